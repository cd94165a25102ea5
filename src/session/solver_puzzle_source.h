// The one way from the program's puzzles to the solver's input: the clues of a
// board (as the editor has them) or of a parsed puzzle text, and a player's
// painting as a solver grid.
#pragma once

#include "board/board.h"
#include "solver/solver.h"
#include "storage/puzzle_text.h"

#include <atomic>

namespace morubira {

SolverPuzzle SolverPuzzleFromBoard(const Board& board);
SolverPuzzle SolverPuzzleFromText(const TPuzzleText& text);

// Island and wall squares as painted; clue squares count as island.
TSolverGrid SolverGridFromBoard(const Board& board);

// The window's solves: raced (they run while the user waits), within a time,
// stopped by the worker's cancel.
TSolveOptions WindowSolveOptions(double seconds, const std::atomic<bool>& cancel);

}  // namespace morubira
