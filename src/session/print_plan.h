// What 印刷 puts on paper: the puzzle as composed (its clues on an unpainted
// board) and, when asked for, its solution on a second page, found by the
// solver only when the clues have exactly one. The solve may run on a worker:
// PrintSolutionSolve there, then PlanPrintAfterSolve back on the caller's side.
#pragma once

#include "board/board_core.h"
#include "session/solution_board.h"
#include "solver/solver.h"

#include <memory>
#include <string>

namespace morubira {

// The solution is sought before anything is printed, while the user waits:
// a puzzle the solver cannot settle so fast goes without it.
constexpr double PrintSolveSeconds = 20;

enum class TPrintCourse {
    Print,          // the pages as planned
    AskPuzzleAlone, // the solution is missing: Question asks whether to print the puzzle alone
    Stopped,        // 中止 during the solve: nothing is printed
    Outdated,       // the clues changed while the solver worked: nothing is printed
};

struct TPrintPlan {
    TPrintCourse Course = TPrintCourse::Print;
    // Null when nothing is printed.
    std::unique_ptr<TBoardCore> Puzzle;
    // Null when not asked for or not found.
    std::unique_ptr<TBoardCore> Solution;
    // Why the solution page is missing although it was asked for (Japanese).
    std::string Refusal;
    // With AskPuzzleAlone: the question to the user (Japanese).
    std::string Question;
};

// The whole plan at once, the solve (when withSolution) included.
// screen: the screen of the two boards made here (a null one will do).
TPrintPlan PlanPrint(const Board& board, bool withSolution, const TSolveOptions& options, TBoardScreen& screen);

// The solution page's solve, touching nothing but its arguments: options'
// limit becomes 印刷's where none is given.
TSolutionOutcome PrintSolutionSolve(const SolverPuzzle& clues, TSolveOptions options);

// The plan once the solve of clues has ended with outcome, for board as it is
// now; stopped: the user stopped the solve.
TPrintPlan PlanPrintAfterSolve(const Board& board, const SolverPuzzle& clues, const TSolutionOutcome& outcome,
                               bool stopped, TBoardScreen& screen);

}  // namespace morubira
