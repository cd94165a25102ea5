// The analysis in its order: the rules decide what the clues force, the
// solve gives the verdict and its solutions; then a draft with several
// solutions has its decided squares proved, and one with none its clashing
// clues found.
#include "solver/analysis.h"

#include "solver/analysis/budget.h"
#include "solver/analysis/clue_conflict.h"
#include "solver/analysis/contradiction_place.h"
#include "solver/analysis/decided_squares.h"
#include "solver/common/solution_verify.h"

#include <algorithm>
#include <stdexcept>

namespace morubira {

namespace {

TDecidedGrid DecidedByRules(const TSolverGrid& grid)
{
    TDecidedGrid decided(grid.size(), TDecidedSquare::Unknown);
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (grid[i] != TSquareState::Undecided)
            decided[i] = grid[i] == TSquareState::Island ? TDecidedSquare::Island : TDecidedSquare::Wall;
    return decided;
}

} // namespace

TAnalysis AnalysePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options)
{
    return AnalysePuzzle(puzzle, options, {});
}

TAnalysis AnalysePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options, const TAnalysisProgress& progress)
{
    const TAnalysisBudget budget(options);
    TAnalysis analysis;
    // What is proved so far, the result's fields as they stand.
    auto tell = [&] {
        if (progress) {
            analysis.Seconds = budget.Elapsed();
            progress(analysis);
        }
    };
    auto finish = [&]() -> TAnalysis {
        analysis.Seconds = budget.Elapsed();
        return std::move(analysis);
    };
    // Squares the rules decide from the clues are decided in every solution,
    // and what a time-out still has to show.
    const TReasonResult root = ReasonFromStart(puzzle, TReasonDepth::Rules, budget.StepOptions());
    if (root.Stopped || budget.Spent()) {
        analysis.Decided = DecidedByRules(root.Grid);
        return finish();
    }
    analysis.Decided = DecidedByRules(root.Grid);
    tell();
    const TSolveResult solved = SolvePuzzle(puzzle, budget.StepOptions());
    analysis.Verdict = solved.Verdict;
    for (const TSolverGrid& solution : solved.Solutions)
        if (!IsValidSolution(puzzle, solution))
            throw std::logic_error("analysis: the solve gave a wrong solution");
    switch (solved.Verdict) {
    case TSolveVerdict::Timeout:
        analysis.Decided = DecidedByRules(root.Grid);
        break;
    case TSolveVerdict::Unique:
        analysis.Decided = DecidedByRules(solved.Solutions[0]);
        break;
    case TSolveVerdict::Multiple:
        analysis.Solutions = solved.Solutions;
        analysis.Decided = DecideSquares(puzzle, root.Grid, solved.Solutions, budget, [&](const TDecidedGrid& sofar) {
            analysis.Decided = sofar;
            tell();
        });
        if (std::find(analysis.Decided.begin(), analysis.Decided.end(), TDecidedSquare::Unknown) !=
            analysis.Decided.end())
            analysis.Verdict = TSolveVerdict::Timeout;
        // Two solutions go with a verdict of several only.
        if (analysis.Verdict != TSolveVerdict::Multiple)
            analysis.Solutions.clear();
        break;
    case TSolveVerdict::None:
        analysis.Decided.clear();
        analysis.Conflict = FindClueConflict(puzzle, budget, [&](const TClueConflict& sofar) {
            analysis.Conflict = sofar;
            tell();
        });
        PlaceContradiction(puzzle, budget, analysis.Conflict);
        break;
    }
    return finish();
}

}  // namespace morubira
