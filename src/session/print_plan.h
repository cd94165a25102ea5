// What 印刷 puts on paper: the puzzle as composed (its clues on an unpainted
// board) and, when asked for, its solution on a second page, found by the
// solver only when the clues have exactly one.
#pragma once

#include "board/board_core.h"
#include "solver/solver.h"

#include <memory>
#include <string>

namespace morubira {

// The solution is sought before anything is printed or drawn, while the user
// waits: a puzzle the solver cannot settle so fast goes without it.
constexpr double PrintSolveSeconds = 20;

struct TPrintPlan {
    std::unique_ptr<TBoardCore> Puzzle;
    // Null when not asked for or not found.
    std::unique_ptr<TBoardCore> Solution;
    // Why the solution page is missing although it was asked for (Japanese).
    std::string Refusal;
};

// screen: the screen of the two boards made here (a null one will do).
TPrintPlan PlanPrint(const Board& board, bool withSolution, const TSolveOptions& options, TBoardScreen& screen);

}  // namespace morubira
