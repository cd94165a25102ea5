/*
 * Builds the boards to print from the clues of the given board, and paints the solver's grid on
 * the second one when a solution is asked for and found.
 */
#include "session/print_plan.h"

#include "session/solution_board.h"
#include "session/solver_puzzle_source.h"

namespace morubira {

namespace {

// A fresh board with the clues of board alone, in reading order.
std::unique_ptr<TBoardCore> CluesOf(const Board& board, TBoardScreen& screen)
{
    auto core = std::make_unique<TBoardCore>(screen);
    core->InitBoard(board.Rows, board.Cols);
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c)
            if (const std::uint8_t clue = board.Raw(r, c).Clue; clue > 0)
                core->B.AddClue(r, c, clue);
    return core;
}

} // namespace

TPrintPlan PlanPrint(const Board& board, bool withSolution, const TSolveOptions& options, TBoardScreen& screen)
{
    TPrintPlan plan;
    plan.Puzzle = CluesOf(board, screen);
    if (!withSolution)
        return plan;
    const TSolutionOutcome outcome = SolveForPicture(SolverPuzzleFromBoard(board), options);
    if (!outcome.Found) {
        // The puzzle page is still returned; Solution stays null and Refusal says why.
        plan.Refusal = outcome.Refusal;
        return plan;
    }
    // A second board of its own, because painting plan.Puzzle would put the answer on the puzzle
    // page.
    plan.Solution = CluesOf(board, screen);
    PaintSolution(*plan.Solution, outcome.Grid);
    return plan;
}

}  // namespace morubira
