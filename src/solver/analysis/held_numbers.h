// Whether clues have a solution when only some keep their numbers: the
// others' squares stay the seats of islands, of any size. On our own
// conflict-driven solver, whose propagators keep every island joined to its
// clue and the walls joinable while it searches; each question is a fresh
// encoding of its own.
#pragma once

#include "solver/common/limits.h"
#include "solver/solver.h"

#include <vector>

namespace morubira {

enum class THeldAnswer { Solvable, Unsolvable, Stopped };

// held[k]: the k-th clue of puzzle.Clues with a value above 0 keeps its number.
// solution, if given, receives the solution of a Solvable answer.
THeldAnswer SolveWithNumbersHeld(const SolverPuzzle& puzzle, const std::vector<char>& held,
                                 const TSearchLimits& limits, TSolverGrid* solution = nullptr);

// The independent checker on a finished grid, with the numbers of the clues
// not held read off the sizes of their islands.
bool ValidWithNumbersHeld(const SolverPuzzle& puzzle, const std::vector<char>& held, const TSolverGrid& grid);

}  // namespace morubira
