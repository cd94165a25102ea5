#include "solver/race/main_side.h"

#include "solver/race/search_race.h"
#include "solver/race/sides.h"

namespace morubira {

TMainSide::TMainSide(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits,
                     TStatePtr<TSatSearch> sat, TWalk walk, TFirstBudgets first, bool walkFirst, bool idle)
    : Puzzle(puzzle), Root(root), Limits(limits), Sat(std::move(sat)), Finder(nullptr, TStateDeleter{limits.ProcessEndsAfter}),
      Walk(std::move(walk)), WalkFirst(walkFirst), Idle(idle), WalkBudget(std::max<std::uint64_t>(first.Walk, 1)),
      Conflicts(std::max<std::uint64_t>(first.Conflicts, 1))
{
}

TTurnEnd TMainSide::Turn(const TMetSoFar&)
{
    if (Idle)
        return TTurnEnd::Spent;
    switch (Step) {
    case TStep::Finder:
        return FinderRun();
    case TStep::First: {
        if (!SearchTimed) {
            SearchTimed = true;
            SearchStart = std::chrono::steady_clock::now();
        }
        bool done = true;
        const TTurnEnd end = WalkFirst && Alone ? WalkRun() : SearchRun(done);
        if (done) {
            FirstSearchDone = true;
            if (Alone)
                Step = TStep::Second;
            else
                EndTurn();
        }
        return end;
    }
    case TStep::Second: {
        bool done = true;
        const TTurnEnd end = WalkFirst ? SearchRun(done) : WalkRun();
        if (done)
            EndTurn();
        return end;
    }
    }
    return TTurnEnd::Open;
}

void TMainSide::OthersStarted(bool sharing)
{
    Alone = false;
    Sharing = sharing;
    if (sharing) {
        Conflicts = TSearchRace::ShareTurnConflicts;
        Sat->ShareLearned(TSearchRace::SharedClauseLength);
    } else
        Conflicts = 0;
    if (Step == TStep::Second)
        EndTurn();
}

void TMainSide::EndTurn()
{
    SearchSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - SearchStart).count();
    SearchTimed = false;
    WalkBudget = DoubledBudget(WalkBudget);
    if (!Sharing)
        Conflicts = DoubledBudget(Conflicts);
    ++TurnNumber;
    Step = Alone ? TStep::Finder : TStep::First;
}

TTurnEnd TMainSide::SearchRun(bool& done)
{
    // An encoding too large to make: the walks take its turns.
    if (Sat->TooLarge()) {
        done = true;
        return WalkRun();
    }
    // Not the finder's: told of a solution it had not met yet, the
    // conflict-driven search proved boards with one solution up to twice as
    // slowly; it skips that one once it meets it.
    for (; Excluded < Result.Solutions.size(); ++Excluded)
        if (Excluded != FinderMet)
            Sat->Exclude(Result.Solutions[Excluded]);
    const TSatSearch::TEnd end = Sat->Run(Result, Conflicts);
    Excluded = Result.Solutions.size();
    done = end != TSatSearch::TEnd::Found;
    return SearchTurnEnd(end);
}

TTurnEnd TMainSide::WalkRun()
{
    if (WalkedTurn == TurnNumber)
        return TTurnEnd::Open;
    WalkedTurn = TurnNumber;
    return Walk(TurnNumber, WalkBudget, Result);
}

// After a first solution it searches on from there within the same turn: a
// second one is often a few moves away.
TTurnEnd TMainSide::FinderRun()
{
    if (!Finder)
        Finder = MakeState<TFinderTurns>(Limits.ProcessEndsAfter, Puzzle, Root, Limits);
    if (!FinderOpen) {
        Finder->Open(SearchSeconds);
        FinderOpen = true;
    }
    std::optional<TSolverGrid> found = Finder->Next(Result.Solutions);
    if (Finder->SolveStopped())
        return TTurnEnd::Stopped;
    if (found) {
        FinderMet = Result.Solutions.size();
        Result.Solutions.push_back(std::move(*found));
    } else {
        FinderOpen = false;
        Step = TStep::First;
    }
    return TTurnEnd::Open;
}

}  // namespace morubira
