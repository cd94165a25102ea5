// One solve from the squares the rules leave: the turns of the walks, the
// conflict-driven search and the finder on this side, and the race with the
// rival and the helpers where the options ask for it.
#include "solver/common/faults.h"
#include "solver/local/finder_turns.h"
#include "solver/local/neighbour_solution.h"
#include "solver/race/search_race.h"
#include "solver/reasoning/engine.h"
#include "solver/sat/search.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include "solver/common/search_state.h"

namespace morubira {

namespace {
// Variables per square of the encoding above which the walks go first: large
// islands make counters and levels grow with each clue's value times the
// squares it reaches, every conflict then costs much, and the rules, strong
// on large islands, meet such boards' solutions sooner.
constexpr long long HeavyEncodingPerSquare = 40;
// Each helper makes the encoding once more: beyond so many clauses (some
// 100 MB each) the main side and the rival go on without them.
constexpr long long HelperClauseBudget = 1'000'000;
} // namespace

// The rules settle what they can without trial placements: on the boards
// that need a search at all, trials at the root cost more than they save.
// Then two searches take turns with growing budgets, each keeping what it
// had: the conflict-driven search, which learns a clause from every
// conflict, proves what the walks cannot and meets the first solution of
// most drafts within its first turn; a depth-first walk by the rules alone
// meets the solutions of loose drafts with few clues and large islands,
// where the conflict-driven search may wander long among candidates with
// broken walls, and goes first where the encoding is heavy. When the first
// turns leave the board open, the solution finder (local search over island
// shapes) takes a turn before each further one: drafts with many solutions
// and large islands give it a solution in moments while both searches
// wander. Solutions found by any of them count: two different ones prove
// "multiple"; after the first, a second one next to it settles most drafts
// at once. "Unique" and "none" come only from a walk that ends complete or
// the conflict-driven search running out of candidates.
// In a raced solve, once the first search leaves the board open, the rival
// thread takes the finder's turns between its own search's, and this side
// only proves, without turns.
TSolveResult TSolverEngine::Search()
{
    TSolveResult result;
    TStatePtr<TSatSearch> sat(nullptr, TStateDeleter{ProcessEndsAfter});
    std::unique_ptr<TSearchRace> race;
    auto finish = [&](TSolveVerdict verdict) {
        result.Verdict = verdict;
        if (verdict == TSolveVerdict::Timeout || verdict == TSolveVerdict::None)
            result.Solutions.clear();
        result.Nodes = Nodes + (sat ? sat->Steps() : 0);
        if (!race)
            return result;
        race->Answer(result);
        std::optional<TSolveResult> answer = race->Finish();
        // The race's flag goes with the race.
        Cancel.Settled = nullptr;
        const std::uint64_t nodes = result.Nodes + race->RivalSteps();
        if (answer)
            result = std::move(*answer);
        result.Nodes = nodes;
        return result;
    };
    if (!Propagate())
        return finish(Stopped ? TSolveVerdict::Timeout : TSolveVerdict::None);
    const TSolverGrid rootGrid = ToGrid();
    if (UnknownCount == 0) {
        KeepSolution(result, rootGrid);
        return finish(result.Solutions.empty() ? TSolveVerdict::None : TSolveVerdict::Unique);
    }
    const std::size_t root = TrailMark();
    Blame.assign(St.size(), 0);
    BlameStep = 1;
    std::uint64_t budget = std::max<std::uint64_t>(WalkFirstBudget, 1);
    std::uint64_t conflicts = std::max<std::uint64_t>(SatFirstConflicts, 1);
    std::size_t excluded = 0;
    // The solution the finder met, if any.
    std::size_t finderMet = static_cast<std::size_t>(-1);
    TSearchLimits limits;
    limits.Start = Start;
    limits.Seconds = LimitSeconds;
    limits.Cancel = Cancel;
    limits.Progress = Progress;
    limits.ClauseBudget = ClauseBudget;
    limits.ProcessEndsAfter = ProcessEndsAfter;
    bool neighbourTried = false;
    auto tryNeighbour = [&] {
        if (result.Solutions.size() != 1 || neighbourTried)
            return false;
        neighbourTried = true;
        std::optional<TSolverGrid> next = FindNeighbourSolution(*Puzzle, result.Solutions[0], rootGrid, limits);
        if (next)
            result.Solutions.push_back(std::move(*next));
        return next.has_value();
    };
    if (RivalWanted) {
        const TSatBackend main = MainSatBackend();
        race = std::make_unique<TSearchRace>(
            *Puzzle, limits, main == TSatBackend::Own ? TSatBackend::CaDiCaL : TSatBackend::Own, FinderThreadWanted);
        // This side stops too once the rival has answered.
        Cancel.Settled = race->OverFlag();
        limits.Cancel = Cancel;
    }
    // Solutions of this side not yet told to the rival's; true once the race is answered.
    std::size_t posted = 0;
    auto postNew = [&] {
        for (; race && posted < result.Solutions.size(); ++posted)
            if (race->Post(result.Solutions[posted]))
                return true;
        return false;
    };
    if (race && RivalOnlySearch()) {
        race->StartRival(rootGrid);
        race->WaitForRival();
        return finish(TSolveVerdict::Timeout);
    }
    sat = MakeState<TSatSearch>(ProcessEndsAfter, *Puzzle, rootGrid, limits);
    const bool walkFirst = sat->EstimatedVariables() > HeavyEncodingPerSquare * SquareCount();

    // At most one walk a turn: the search's turn may have taken it already.
    int walkedTurn = -1;
    auto walkTurn = [&](int turn) -> std::optional<TSolveVerdict> {
        if (walkedTurn == turn)
            return std::nullopt;
        walkedTurn = turn;
        Order = std::min(turn, 2);
        OrderSeed = 0x9E3779B9U * static_cast<std::uint32_t>(turn + 1);
        const TWalkEnd end = Walk(result, budget);
        UndoTo(root);
        if (result.Solutions.size() == 2)
            return TSolveVerdict::Multiple;
        if (end == TWalkEnd::Stopped)
            return TSolveVerdict::Timeout;
        if (end == TWalkEnd::Complete)
            return result.Solutions.empty() ? TSolveVerdict::None : TSolveVerdict::Unique;
        if (tryNeighbour())
            return TSolveVerdict::Multiple;
        return std::nullopt;
    };
    // Each turn gives a verdict or nothing (budget spent).
    auto satTurn = [&](int turn) -> std::optional<TSolveVerdict> {
        // An encoding too large to make: the walks take its turns.
        if (sat->TooLarge())
            return walkTurn(turn);
        // Not the finder's: told of a solution it had not met yet, the
        // conflict-driven search proved boards with one solution up to
        // twice as slowly; it skips that one once it meets it.
        for (; excluded < result.Solutions.size(); ++excluded)
            if (excluded != finderMet)
                sat->Exclude(result.Solutions[excluded]);
        for (;;) {
            const TSatSearch::TEnd end = sat->Run(result, conflicts);
            excluded = result.Solutions.size();
            if (result.Solutions.size() == 2)
                return TSolveVerdict::Multiple;
            if (postNew())
                return TSolveVerdict::Timeout;
            if (end == TSatSearch::TEnd::Stopped)
                return TSolveVerdict::Timeout;
            if (end == TSatSearch::TEnd::Complete)
                return result.Solutions.empty() ? TSolveVerdict::None : TSolveVerdict::Unique;
            if (tryNeighbour())
                return TSolveVerdict::Multiple;
            if (end != TSatSearch::TEnd::Found)
                return std::nullopt;
        }
    };
    TStatePtr<TFinderTurns> finder(nullptr, TStateDeleter{ProcessEndsAfter});
    auto finderTurn = [&](double searchSeconds) -> std::optional<TSolveVerdict> {
        if (!finder)
            finder = MakeState<TFinderTurns>(ProcessEndsAfter, *Puzzle, rootGrid, limits);
        finder->Open(searchSeconds);
        // After a first solution it searches on from there within the
        // same turn: a second one is often a few moves away.
        for (;;) {
            std::optional<TSolverGrid> found = finder->Next(result.Solutions);
            if (finder->SolveStopped())
                return TSolveVerdict::Timeout;
            if (!found)
                return std::nullopt;
            finderMet = result.Solutions.size();
            result.Solutions.push_back(std::move(*found));
            if (result.Solutions.size() == 2 || tryNeighbour())
                return TSolveVerdict::Multiple;
            if (postNew())
                return TSolveVerdict::Timeout;
        }
    };
    using TClock = std::chrono::steady_clock;
    double searchSeconds = 0;
    // Once the rival runs, the finder takes its turns there, and the walks,
    // which after the first turn met nothing the finder and the rival did
    // not meet as soon, give way: on a board with one solution this side's
    // proof is what the answer waits for.
    bool rivalRunning = false;
    for (int turn = 0;; ++turn) {
        std::optional<TSolveVerdict> verdict;
        if (postNew())
            return finish(TSolveVerdict::Timeout);
        if (turn > 0 && !rivalRunning)
            verdict = finderTurn(searchSeconds);
        const TClock::time_point searchStart = TClock::now();
        if (!verdict)
            verdict = walkFirst && !rivalRunning ? walkTurn(turn) : satTurn(turn);
        // Boards the first search settles are left to this side alone.
        if (!verdict && race && !rivalRunning) {
            const bool helped = !sat->TooLarge() && sat->EstimatedClauses() <= HelperClauseBudget;
            rivalRunning = race->StartRival(rootGrid, helped ? HelpersWanted : 0);
            // Its proof is all this side does from now on: no more turns,
            // or short ones to share between with the helpers.
            if (rivalRunning && race->Sharing()) {
                conflicts = TSearchRace::ShareTurnConflicts;
                sat->ShareLearned(TSearchRace::SharedClauseLength);
            } else if (rivalRunning)
                conflicts = 0;
        }
        if (!verdict && !rivalRunning)
            verdict = walkFirst ? satTurn(turn) : walkTurn(turn);
        if (verdict)
            return finish(*verdict);
        searchSeconds = std::chrono::duration<double>(TClock::now() - searchStart).count();
        budget = DoubledBudget(budget);
        if (rivalRunning && race->Sharing()) {
            race->Share(0, *sat, result);
            excluded = result.Solutions.size();
            if (result.Solutions.size() >= 2)
                return finish(TSolveVerdict::Multiple);
        } else
            conflicts = DoubledBudget(conflicts);
    }
}

}  // namespace morubira
