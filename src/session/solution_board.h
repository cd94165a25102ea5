// A puzzle's solution for a picture or a printed page: asked of the solver,
// and painted onto the board square by square as a player would paint it, so
// that its colours are those of a solved game.
#pragma once

#include "board/board_core.h"
#include "solver/solver.h"

#include <string>

namespace morubira {

struct TSolutionOutcome {
    bool Found = false;
    TSolverGrid Grid;
    // Japanese, when nothing was found: no solution, several, or out of time.
    std::string Refusal;
};

// The solution when the clues have exactly one.
TSolutionOutcome SolveForPicture(const SolverPuzzle& puzzle, const TSolveOptions& options = {});

// Back to the clues, then every other square painted as grid says; the last
// survey's marks are cleared. grid holds core's Rows * Cols squares.
void PaintSolution(TBoardCore& core, const TSolverGrid& grid);

}  // namespace morubira
