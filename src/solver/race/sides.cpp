// The rival, the finder's thread and the helpers: each takes a turn and
// says how it ended; the race does the rest.
#include "solver/race/sides.h"

#include "solver/common/search_state.h"
#include "solver/local/finder_turns.h"
#include "solver/race/search_race.h"

#include <chrono>
#include <optional>

namespace morubira {

namespace {
// Twice the main side's first turn: boards a short search settles are
// answered by the search before the finder takes its first turn.
constexpr std::uint64_t RivalFirstConflicts = 1000;
// The finder on its own thread reads what the searches met after so many
// moves (about a tenth of a second), so it does not hand on one of theirs.
constexpr std::uint64_t FinderMovesBetweenReads = std::uint64_t{1} << 20;
// Without a search to share the rival's thread with, the finder's turns are
// as long as after a search turn of a second.
constexpr double FinderTurnSecondsAlone = 1.0;

using TClock = std::chrono::steady_clock;

class TRivalSide final : public TRaceSide {
public:
    TRivalSide(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits, TSatBackend backend,
               bool finderTurns, bool encodes)
        : Puzzle(puzzle), Root(root), Limits(limits), Backend(backend), FinderTurns(finderTurns), Encodes(encodes)
    {
    }

    TTurnEnd Turn(const TMetSoFar& metSoFar) override
    {
        if (!Made) {
            Made = true;
            if (Encodes)
                Sat = MakeState<TSatSearch>(Limits.ProcessEndsAfter, Puzzle, Root, Limits, Backend);
            if (FinderTurns)
                Finder = MakeState<TFinderTurns>(Limits.ProcessEndsAfter, Puzzle, Root, Limits);
        }
        if (!Sat || Sat->TooLarge()) {
            // Only the finder, in turns until a turn makes no move (the
            // islands cannot be laid out at all).
            if (!Finder)
                return TTurnEnd::Spent;
            if (!FinderOpen) {
                MovesAtOpen = Finder->Moves();
                Finder->Open(FinderTurnSecondsAlone);
                FinderOpen = true;
            }
            if (FinderMet(metSoFar))
                return TTurnEnd::Open;
            if (Finder->SolveStopped())
                return TTurnEnd::Stopped;
            return Finder->Moves() == MovesAtOpen ? TTurnEnd::Spent : TTurnEnd::Open;
        }
        if (FinderDue) {
            // Opened only now, after the race has posted what the search
            // met and tried the square next to it.
            FinderDue = false;
            Finder->Open(FinderDueSeconds);
            FinderOpen = true;
        }
        if (FinderOpen) {
            if (FinderMet(metSoFar))
                return TTurnEnd::Open;
            if (Finder->SolveStopped())
                return TTurnEnd::Stopped;
        }
        const TClock::time_point searchStart = TClock::now();
        const TSatSearch::TEnd end = Sat->Run(Mine, Conflicts);
        if (end == TSatSearch::TEnd::OutOfBudget) {
            Conflicts = DoubledBudget(Conflicts);
            FinderDue = Finder != nullptr;
            FinderDueSeconds = std::chrono::duration<double>(TClock::now() - searchStart).count();
        }
        return SearchTurnEnd(end);
    }

    TSolveResult& Held() override { return Mine; }
    std::uint64_t Steps() const override { return Sat ? Sat->Steps() : 0; }

private:
    // The finder's next solution within its open turn; closes the turn when
    // there is none. Its solutions are not told to the search: it skips one
    // once it meets it, and stays as quick at proving. Every solution of
    // this side is posted before the finder is asked again, so what it
    // gives is new to this side too.
    bool FinderMet(const TMetSoFar& metSoFar)
    {
        if (std::optional<TSolverGrid> found = Finder->Next(metSoFar())) {
            Mine.Solutions.push_back(std::move(*found));
            return true;
        }
        FinderOpen = false;
        return false;
    }

    const SolverPuzzle& Puzzle;
    const TSolverGrid Root;
    const TSearchLimits Limits;
    const TSatBackend Backend;
    const bool FinderTurns;
    const bool Encodes;
    bool Made = false;
    TStatePtr<TSatSearch> Sat{nullptr, TStateDeleter{}};
    TStatePtr<TFinderTurns> Finder{nullptr, TStateDeleter{}};
    TSolveResult Mine;
    std::uint64_t Conflicts = RivalFirstConflicts;
    // A finder's turn is due after a search turn of so many seconds.
    bool FinderDue = false;
    double FinderDueSeconds = 0;
    bool FinderOpen = false;
    std::uint64_t MovesAtOpen = 0;
};

class TFinderSide final : public TRaceSide {
public:
    TFinderSide(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits)
        : Puzzle(puzzle), Root(root), ProcessEndsAfter(limits.ProcessEndsAfter)
    {
        Limits.Cancel = limits.Cancel;
        Limits.Progress = limits.Progress;
        if (limits.Seconds > 0)
            Limits.Deadline =
                limits.Start + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(limits.Seconds));
    }

    TTurnEnd Turn(const TMetSoFar& metSoFar) override
    {
        if (!Finder)
            Finder = MakeState<TSolutionFinder>(ProcessEndsAfter, Puzzle, Root, FinderSeed);
        const std::uint64_t moved = Finder->Moves();
        std::optional<TSolverGrid> found = Finder->Run(Limits, FinderMovesBetweenReads, metSoFar());
        if (Finder->Stopped() || Limits.Cancel.Raised())
            return TTurnEnd::Stopped;
        if (found)
            Mine.Solutions.push_back(std::move(*found));
        // Not a move made: the islands cannot be laid out at all.
        else if (Finder->Moves() == moved)
            return TTurnEnd::Spent;
        return TTurnEnd::Open;
    }

    TSolveResult& Held() override { return Mine; }

private:
    const SolverPuzzle& Puzzle;
    const TSolverGrid Root;
    const bool ProcessEndsAfter;
    TFinderLimits Limits;
    TStatePtr<TSolutionFinder> Finder{nullptr, TStateDeleter{}};
    TSolveResult Mine;
};

class THelperSide final : public TRaceSide {
public:
    THelperSide(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits, int seed)
        : Puzzle(puzzle), Root(root), Limits(limits), Seed(seed)
    {
    }

    TTurnEnd Turn(const TMetSoFar&) override
    {
        if (!Sat) {
            Sat = MakeState<TSatSearch>(Limits.ProcessEndsAfter, Puzzle, Root, Limits, TSatBackend::CaDiCaL, Seed);
            Sat->ShareLearned(TSearchRace::SharedClauseLength);
        }
        return SearchTurnEnd(Sat->Run(Mine, TSearchRace::ShareTurnConflicts));
    }

    TSolveResult& Held() override { return Mine; }
    std::uint64_t Steps() const override { return Sat ? Sat->Steps() : 0; }
    // Its solutions are the main side's to follow up: it only proves.
    bool TriesNeighbour() const override { return false; }
    bool CanShare() const override { return true; }
    TSatSearch* SharedSearch() override { return Sat.get(); }

private:
    const SolverPuzzle& Puzzle;
    const TSolverGrid Root;
    const TSearchLimits Limits;
    const int Seed;
    TStatePtr<TSatSearch> Sat{nullptr, TStateDeleter{}};
    TSolveResult Mine;
};
} // namespace

TTurnEnd SearchTurnEnd(TSatSearch::TEnd end)
{
    switch (end) {
    case TSatSearch::TEnd::Complete: return TTurnEnd::Complete;
    case TSatSearch::TEnd::Stopped: return TTurnEnd::Stopped;
    // The others go on to the limit.
    case TSatSearch::TEnd::ShortOfTime:
    case TSatSearch::TEnd::TooLarge: return TTurnEnd::Spent;
    case TSatSearch::TEnd::Found:
    case TSatSearch::TEnd::OutOfBudget: break;
    }
    return TTurnEnd::Open;
}

std::unique_ptr<TRaceSide> MakeRivalSide(const SolverPuzzle& puzzle, const TSolverGrid& root,
                                         const TSearchLimits& limits, TSatBackend backend, bool finderTurns,
                                         bool encodes)
{
    return std::make_unique<TRivalSide>(puzzle, root, limits, backend, finderTurns, encodes);
}

std::unique_ptr<TRaceSide> MakeFinderSide(const SolverPuzzle& puzzle, const TSolverGrid& root,
                                          const TSearchLimits& limits)
{
    return std::make_unique<TFinderSide>(puzzle, root, limits);
}

std::unique_ptr<TRaceSide> MakeHelperSide(const SolverPuzzle& puzzle, const TSolverGrid& root,
                                          const TSearchLimits& limits, int seed)
{
    return std::make_unique<THelperSide>(puzzle, root, limits, seed);
}

}  // namespace morubira
