// One solve from the squares the rules leave: the main side's turns on the
// caller's thread, and, where the options ask for it, the race's other sides
// beside it once its first search turn leaves the board open.
#include "solver/common/faults.h"
#include "solver/common/search_state.h"
#include "solver/race/encoding_plan.h"
#include "solver/race/main_side.h"
#include "solver/race/search_race.h"
#include "solver/race/sides.h"
#include "solver/reasoning/engine.h"
#include "solver/sat/search.h"

#include <algorithm>
#include <optional>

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
// Then the main side takes its turns (main_side.h); solutions found by any
// search count: two different ones prove "multiple". "Unique" and "none"
// come only from a walk that ends complete or a conflict-driven search
// running out of candidates. Without the rival the main side runs alone and
// the solve gives the same solutions every time.
TSolveResult TSolverEngine::Search()
{
    TSolveResult result;
    if (!Propagate()) {
        result.Verdict = Stopped ? TSolveVerdict::Timeout : TSolveVerdict::None;
        result.Nodes = Nodes;
        return result;
    }
    const TSolverGrid rootGrid = ToGrid();
    if (UnknownCount == 0) {
        KeepSolution(result, rootGrid);
        result.Verdict = result.Solutions.empty() ? TSolveVerdict::None : TSolveVerdict::Unique;
        result.Nodes = Nodes;
        return result;
    }
    const std::size_t root = TrailMark();
    Blame.assign(St.size(), 0);
    BlameStep = 1;
    TSearchLimits solveLimits;
    solveLimits.Start = Start;
    solveLimits.Seconds = LimitSeconds;
    solveLimits.Cancel = Cancel;
    solveLimits.Progress = Progress;
    solveLimits.ClauseBudget = ClauseBudget;
    solveLimits.ProcessEndsAfter = ProcessEndsAfter;
    TSearchRace race(*Puzzle, rootGrid, solveLimits);
    // Every search of this side stops too once the race is answered.
    const TSearchLimits& limits = race.SideLimits();
    Cancel = limits.Cancel;

    auto sat = MakeState<TSatSearch>(ProcessEndsAfter, *Puzzle, rootGrid, limits);
    const bool walkFirst = sat->EstimatedVariables() > HeavyEncodingPerSquare * SquareCount();
    const bool helped = !sat->TooLarge() && sat->EstimatedClauses() <= HelperClauseBudget;
    const TSatBackend mainBackend = MainSatBackend();
    const TSatBackend rivalBackend = mainBackend == TSatBackend::Own ? TSatBackend::CaDiCaL : TSatBackend::Own;
    const int helpersWanted = RivalOnlySearch() || !helped ? 0 : std::min(HelpersWanted, TSearchRace::MostHelpers);
    const TEncodingPlan plan =
        PlanEncodings(sat->EstimatedClauses(), mainBackend, rivalBackend, RivalWanted, helpersWanted);
    if (!plan.Main)
        sat->LeaveUnmade();
    if (RivalWanted) {
        if (FinderThreadWanted)
            race.Add(MakeFinderSide(*Puzzle, rootGrid, limits));
        // Without its encoding the rival is only the finder's turns.
        if (plan.Rival || !FinderThreadWanted)
            race.Add(MakeRivalSide(*Puzzle, rootGrid, limits, rivalBackend, !FinderThreadWanted, plan.Rival));
        for (int seed = 1; seed <= plan.Helpers; ++seed)
            race.Add(MakeHelperSide(*Puzzle, rootGrid, limits, seed));
    }
    auto walk = [this, root](int turn, std::uint64_t budget, TSolveResult& met) {
        Order = std::min(turn, 2);
        OrderSeed = 0x9E3779B9U * static_cast<std::uint32_t>(turn + 1);
        const TWalkEnd end = Walk(met, budget);
        UndoTo(root);
        return end == TWalkEnd::Complete  ? TTurnEnd::Complete
               : end == TWalkEnd::Stopped ? TTurnEnd::Stopped
                                          : TTurnEnd::Open;
    };
    TMainSide main(*Puzzle, rootGrid, limits, std::move(sat), walk, {WalkFirstBudget, SatFirstConflicts}, walkFirst,
                   RivalWanted && RivalOnlySearch());
    std::optional<TSolveResult> answer = race.Run(main);
    // The race's flag goes with the race.
    Cancel.Settled = nullptr;
    if (answer)
        result = std::move(*answer);
    else
        result.Verdict = TSolveVerdict::Timeout;
    if (result.Verdict == TSolveVerdict::Timeout || result.Verdict == TSolveVerdict::None)
        result.Solutions.clear();
    result.Nodes = Nodes + main.Steps() + race.Steps();
    return result;
}

}  // namespace morubira
