// A generator's clues as a grid numbered row by row (0 for a plain square),
// turned into the solver's input.
#pragma once

#include "solver/solver.h"

#include <vector>

namespace morubira {

inline SolverPuzzle ToPuzzle(int rows, int cols, const std::vector<int>& clueAt)
{
    SolverPuzzle puzzle;
    puzzle.Rows = rows;
    puzzle.Cols = cols;
    for (int i = 0; i < rows * cols; ++i)
        if (clueAt[i] > 0)
            puzzle.Clues.push_back({i / cols + 1, i % cols + 1, clueAt[i]});
    return puzzle;
}

}  // namespace morubira
