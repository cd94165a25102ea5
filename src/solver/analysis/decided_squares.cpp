// One conflict-driven search is asked, again and again, for a solution that
// differs from the first on at least one square still open. Each solution it
// finds opens every square where it differs, and once it finds none, every
// square left is decided: one proof for all of them, as a proof of
// uniqueness is one. A board whose encoding is too large to make asks the
// solve square by square instead, that square given the other way.
#include "solver/analysis/decided_squares.h"

#include "solver/common/faults.h"
#include "solver/common/solution_verify.h"
#include "solver/sat/search.h"

#include <algorithm>
#include <stdexcept>

namespace morubira {

namespace {

TDecidedSquare DecidedAs(TSquareState state)
{
    return state == TSquareState::Island ? TDecidedSquare::Island : TDecidedSquare::Wall;
}

// Opens the squares still unknown where found differs from first; how many.
int OpenDifferences(const TSolverGrid& first, const TSolverGrid& found, TDecidedGrid& decided)
{
    int opened = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < decided.size(); ++i)
        if (decided[i] == TDecidedSquare::Unknown && found[i] != first[i]) {
            decided[i] = TDecidedSquare::Differs;
            ++opened;
            last = i;
        }
    if (Planted(TSolverFault::AnalysisKeepsLastDifference) && opened > 1) {
        decided[last] = TDecidedSquare::Unknown;
        --opened;
    }
    return opened;
}

void AskTheSearch(TSatSearch& sat, const TSolverGrid& first, TDecidedGrid& decided)
{
    for (;;) {
        TSolverGrid open(first.size(), TSquareState::Undecided);
        bool any = false;
        for (std::size_t i = 0; i < open.size(); ++i)
            if (decided[i] == TDecidedSquare::Unknown) {
                open[i] = first[i];
                any = true;
            }
        if (!any)
            return;
        // Stronger than each such clause before it, which it leaves true.
        sat.Exclude(open);
        TSolveResult found;
        const TSatSearch::TEnd end = sat.Run(found, 0);
        if (!found.Solutions.empty()) {
            if (OpenDifferences(first, found.Solutions[0], decided) == 0)
                throw std::logic_error("analysis: a solution that differs on no open square");
            continue;
        }
        if (end != TSatSearch::TEnd::Complete)
            return;
        for (std::size_t i = 0; i < open.size(); ++i)
            if (decided[i] == TDecidedSquare::Unknown)
                decided[i] = DecidedAs(first[i]);
        return;
    }
}

void AskSquareBySquare(const SolverPuzzle& puzzle, const TSolverGrid& first, TDecidedGrid& decided,
                       const TAnalysisBudget& budget)
{
    for (std::size_t i = 0; i < decided.size(); ++i) {
        if (decided[i] != TDecidedSquare::Unknown)
            continue;
        if (budget.Spent())
            return;
        TSolveOptions step = budget.StepOptions();
        step.Fixed.assign(first.size(), TSquareState::Undecided);
        step.Fixed[i] = first[i] == TSquareState::Island ? TSquareState::Wall : TSquareState::Island;
        const TSolveResult answer = SolvePuzzle(puzzle, step);
        if (answer.Verdict == TSolveVerdict::Timeout)
            return;
        if (answer.Verdict == TSolveVerdict::None) {
            decided[i] = DecidedAs(first[i]);
            continue;
        }
        for (const TSolverGrid& found : answer.Solutions) {
            if (!IsValidSolution(puzzle, found))
                throw std::logic_error("analysis: a solve gave a wrong solution");
            OpenDifferences(first, found, decided);
        }
    }
}

} // namespace

TDecidedGrid DecideSquares(const SolverPuzzle& puzzle, const TSolverGrid& root,
                           const std::vector<TSolverGrid>& solutions, const TAnalysisBudget& budget)
{
    const TSolverGrid& first = solutions.at(0);
    TDecidedGrid decided(first.size(), TDecidedSquare::Unknown);
    for (std::size_t i = 0; i < root.size(); ++i)
        if (root[i] != TSquareState::Undecided) {
            if (root[i] != first[i])
                throw std::logic_error("analysis: the rules decided a square against a solution");
            decided[i] = DecidedAs(root[i]);
        }
    for (std::size_t s = 1; s < solutions.size(); ++s)
        OpenDifferences(first, solutions[s], decided);
    if (std::find(decided.begin(), decided.end(), TDecidedSquare::Unknown) == decided.end())
        return decided;
    TSatSearch sat(puzzle, root, budget.SearchLimits());
    if (sat.TooLarge())
        AskSquareBySquare(puzzle, first, decided, budget);
    else
        AskTheSearch(sat, first, decided);
    return decided;
}

}  // namespace morubira
