// The rules of a finished board, checked from scratch: every square decided,
// each island one clue of its size, the walls one network, no 2 x 2 of walls.
#pragma once

#include "solver/solver.h"

namespace morubira {

bool IsValidSolution(const SolverPuzzle& puzzle, const TSolverGrid& grid);

}  // namespace morubira
