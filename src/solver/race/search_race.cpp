// The rival side of a solve and the rule that settles it: the first verdict,
// or any two different solutions that either side met.
#include "solver/race/search_race.h"

#include "solver/common/faults.h"
#include "solver/common/search_state.h"
#include "solver/local/finder_turns.h"
#include "solver/local/neighbour_solution.h"

#include <algorithm>
#include <chrono>
#include <system_error>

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

// A search that ran out of candidates: the solutions it holds are all there are.
TSolveVerdict CompleteVerdict(const TSolveResult& held)
{
    return held.Solutions.empty()       ? TSolveVerdict::None
           : held.Solutions.size() == 1 ? TSolveVerdict::Unique
                                        : TSolveVerdict::Multiple;
}
} // namespace

TSearchRace::TSearchRace(const SolverPuzzle& puzzle, const TSearchLimits& limits, TSatBackend rival,
                         bool finderThread)
    : Puzzle(puzzle), RivalLimits(limits), RivalBackend(rival), FinderThreadWanted(finderThread)
{
    RivalLimits.Cancel = TStopSignal(limits.Cancel.Cancel, &Over);
}

TSearchRace::~TSearchRace()
{
    Finish();
}

bool TSearchRace::StartRival(const TSolverGrid& root, int helpers)
{
    if (Rival.joinable())
        return true;
    if (FinderThreadWanted)
        StartFinder(root);
    try {
        Rival = std::thread(&TSearchRace::RunRival, this, root);
    } catch (const std::system_error&) {
        // No thread to be had: the main side answers alone.
        return false;
    }
    for (int side = 1; side <= std::min(helpers, MostHelpers); ++side) {
        try {
            Helpers.emplace_back(&TSearchRace::RunHelper, this, side, root);
        } catch (const std::system_error&) {
            break; // the helpers there are share alone
        }
    }
    return true;
}

bool TSearchRace::StartFinder(const TSolverGrid& root)
{
    if (!Finder.joinable() && !Rival.joinable()) {
        try {
            Finder = std::thread(&TSearchRace::RunFinder, this, root);
        } catch (const std::system_error&) {
            // The rival takes the finder's turns.
        }
    }
    FinderOnOwnThread = Finder.joinable();
    return FinderOnOwnThread;
}

std::vector<TSolverGrid> TSearchRace::MetSoFar()
{
    const std::lock_guard<std::mutex> hold(Lock);
    return Met;
}

bool TSearchRace::Post(const TSolverGrid& solution)
{
    const std::lock_guard<std::mutex> hold(Lock);
    if (Answered)
        return true;
    if (std::find(Met.begin(), Met.end(), solution) == Met.end())
        Met.push_back(solution);
    if (Met.size() < 2)
        return false;
    TSolveResult two;
    two.Verdict = TSolveVerdict::Multiple;
    two.Solutions = {Met[0], Met[1]};
    Answered = std::move(two);
    Over = true;
    return true;
}

void TSearchRace::Answer(const TSolveResult& result)
{
    if (result.Verdict == TSolveVerdict::Timeout)
        return;
    const std::lock_guard<std::mutex> hold(Lock);
    if (!Answered)
        Answered = result;
    Over = true;
}

void TSearchRace::WaitForRival()
{
    if (Rival.joinable())
        Rival.join();
}

std::optional<TSolveResult> TSearchRace::Finish()
{
    Over = true;
    WaitForRival();
    if (Finder.joinable())
        Finder.join();
    for (std::thread& helper : Helpers)
        if (helper.joinable())
            helper.join();
    const std::lock_guard<std::mutex> hold(Lock);
    return Answered;
}

// Turns of the conflict-driven search with growing budgets, and the
// finder's turns between them, as the main side takes them when alone.
void TSearchRace::RunRival(TSolverGrid root)
{
    try {
        const auto sat = MakeState<TSatSearch>(RivalLimits.ProcessEndsAfter, Puzzle, root, RivalLimits, RivalBackend);
        const auto finder = MakeState<TFinderTurns>(RivalLimits.ProcessEndsAfter, Puzzle, root, RivalLimits);
        TSolveResult mine;
        std::size_t posted = 0;
        bool neighbourTried = false;
        // Both true once the race is answered.
        auto postNew = [&] {
            for (; posted < mine.Solutions.size(); ++posted)
                if (Post(mine.Solutions[posted]))
                    return true;
            return false;
        };
        auto tryNeighbour = [&] {
            if (neighbourTried || mine.Solutions.size() != 1)
                return false;
            neighbourTried = true;
            if (std::optional<TSolverGrid> next = FindNeighbourSolution(Puzzle, mine.Solutions[0], root, RivalLimits))
                mine.Solutions.push_back(std::move(*next));
            return postNew();
        };
        // True once the race is answered or the solve stopped.
        auto finderTurn = [&](double searchSeconds) {
            finder->Open(searchSeconds);
            // The finder's solutions are not told to the search: it skips
            // one once it meets it, and stays as quick at proving.
            // Every solution of this side is posted before the finder is
            // asked again, so what it gives is new to this side too.
            while (std::optional<TSolverGrid> found = finder->Next(MetSoFar())) {
                mine.Solutions.push_back(std::move(*found));
                if (postNew() || tryNeighbour())
                    return true;
            }
            return finder->SolveStopped();
        };
        if (sat->TooLarge()) {
            // Only the finder: on its own thread, or in turns here until a
            // turn makes no move (the islands cannot be laid out at all).
            if (FinderOnOwnThread)
                return;
            for (;;) {
                const std::uint64_t moved = finder->Moves();
                if (finderTurn(FinderTurnSecondsAlone) || finder->Moves() == moved)
                    return;
            }
        }
        std::uint64_t conflicts = RivalFirstConflicts;
        for (;;) {
            const auto searchStart = std::chrono::steady_clock::now();
            const TSatSearch::TEnd end = sat->Run(mine, conflicts);
            RivalStepCount = sat->Steps();
            if (end == TSatSearch::TEnd::Stopped || postNew())
                return;
            if (end == TSatSearch::TEnd::Complete) {
                mine.Verdict = CompleteVerdict(mine);
                Answer(mine);
                return;
            }
            if (tryNeighbour())
                return;
            if (end == TSatSearch::TEnd::Found)
                continue;
            if (!FinderOnOwnThread && finderTurn(std::chrono::duration<double>(std::chrono::steady_clock::now() - searchStart).count()))
                return;
            conflicts = DoubledBudget(conflicts);
        }
    } catch (const std::exception&) {
        // Out of memory or the like on this side: the main side answers alone.
    }
}

void TSearchRace::Share(int side, TSatSearch& sat, TSolveResult& result)
{
    Exchange.Publish(side, sat.TakeLearned());
    std::vector<int> learned = Exchange.Collect(side, SharedSeen[static_cast<std::size_t>(side)]);
    // A clause may rest on the exclusion of any solution posted before it
    // was published: read after the clauses, those are all among the ones
    // met so far, and each becomes this side's before the clauses do.
    if (!Planted(TSolverFault::SharedWithoutSolutionsMet))
        for (TSolverGrid& met : MetSoFar())
            if (std::find(result.Solutions.begin(), result.Solutions.end(), met) == result.Solutions.end()) {
                sat.Exclude(met);
                result.Solutions.push_back(std::move(met));
            }
    sat.AddLearned(learned);
}

// A helper's turns: each posts what it met, and the verdict of a search
// that ran out of candidates; between turns it shares.
void TSearchRace::RunHelper(int side, TSolverGrid root)
{
    try {
        const auto sat =
            MakeState<TSatSearch>(RivalLimits.ProcessEndsAfter, Puzzle, root, RivalLimits, TSatBackend::CaDiCaL, side);
        sat->ShareLearned(SharedClauseLength);
        TSolveResult mine;
        std::size_t posted = 0;
        for (;;) {
            const TSatSearch::TEnd end = sat->Run(mine, ShareTurnConflicts);
            if (end == TSatSearch::TEnd::Stopped || end == TSatSearch::TEnd::TooLarge)
                return;
            for (; posted < mine.Solutions.size(); ++posted)
                if (Post(mine.Solutions[posted]))
                    return;
            if (end == TSatSearch::TEnd::Complete) {
                mine.Verdict = CompleteVerdict(mine);
                Answer(mine);
                return;
            }
            Share(side, *sat, mine);
            // Those it took from the others are posted already.
            posted = mine.Solutions.size();
        }
    } catch (const std::exception&) {
        // Out of memory or the like: the other sides go on without it.
    }
}

// The finder alone, from one start to the next, until the solve is answered
// or stopped; after its first solution, the search next to it.
void TSearchRace::RunFinder(TSolverGrid root)
{
    try {
        const auto finder = MakeState<TSolutionFinder>(RivalLimits.ProcessEndsAfter, Puzzle, root, FinderSeed);
        TFinderLimits limits;
        limits.Cancel = RivalLimits.Cancel;
        limits.Progress = RivalLimits.Progress;
        if (RivalLimits.Seconds > 0)
            limits.Deadline = RivalLimits.Start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                      std::chrono::duration<double>(RivalLimits.Seconds));
        bool neighbourTried = false;
        for (;;) {
            const std::uint64_t moved = finder->Moves();
            std::optional<TSolverGrid> found = finder->Run(limits, FinderMovesBetweenReads, MetSoFar());
            // Not a move made: the islands cannot be laid out at all.
            if (finder->Stopped() || limits.Cancel.Raised() || (!found && finder->Moves() == moved))
                return;
            if (!found)
                continue;
            if (Post(*found))
                return;
            if (!neighbourTried) {
                neighbourTried = true;
                std::optional<TSolverGrid> next = FindNeighbourSolution(Puzzle, *found, root, RivalLimits);
                if (next && Post(*next))
                    return;
            }
        }
    } catch (const std::exception&) {
        // Out of memory or the like here: the searches answer without it.
    }
}

}  // namespace morubira
