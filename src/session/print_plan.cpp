/*
 * Builds the boards to print from a board's clues and tells the caller which course to take.
 * PlanPrint solves within the call; a caller that solves separately gives PlanPrintAfterSolve the
 * outcome together with the very clues that were solved. The given board is only read.
 */
#include "session/print_plan.h"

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
    if (!withSolution) {
        TPrintPlan plan;
        plan.Puzzle = CluesOf(board, screen);
        return plan;
    }
    const SolverPuzzle clues = SolverPuzzleFromBoard(board);
    return PlanPrintAfterSolve(board, clues, PrintSolutionSolve(clues, options), false, screen);
}

TSolutionOutcome PrintSolutionSolve(const SolverPuzzle& clues, TSolveOptions options)
{
    // Zero or a negative limit becomes 20 seconds, while 5 stays 5. options is a copy, so the
    // caller's own is unchanged.
    if (options.TimeLimitSeconds <= 0)
        options.TimeLimitSeconds = PrintSolveSeconds;
    return SolveForPicture(clues, options);
}

TPrintPlan PlanPrintAfterSolve(const Board& board, const SolverPuzzle& clues, const TSolutionOutcome& outcome,
                               bool stopped, TBoardScreen& screen)
{
    TPrintPlan plan;
    if (stopped) {
        plan.Course = TPrintCourse::Stopped;
        return plan;
    }
    // A solution to clues the board no longer has would print a wrong page.
    if (clues != SolverPuzzleFromBoard(board)) {
        plan.Course = TPrintCourse::Outdated;
        return plan;
    }
    plan.Puzzle = CluesOf(board, screen);
    if (!outcome.Found) {
        // Puzzle is already filled here, so a yes to Question can print it without planning again.
        plan.Course = TPrintCourse::AskPuzzleAlone;
        plan.Refusal = outcome.Refusal;
        plan.Question = outcome.Refusal + "．問題だけ印刷しますか";
        return plan;
    }
    // A second board is needed because PaintSolution paints the one it is given, and the puzzle
    // page must stay unpainted.
    plan.Solution = CluesOf(board, screen);
    PaintSolution(*plan.Solution, outcome.Grid);
    return plan;
}

}  // namespace morubira
