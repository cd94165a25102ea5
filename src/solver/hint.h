// Hints for the player: the squares that contradict the solution, or one
// undecided square with the state it must take and the simplest rule that says so.
#pragma once

#include "solver/rule.h"
#include "solver/solver.h"

#include <vector>

namespace morubira {

enum class THintKind {
    Wrong,            // WrongSquares holds the squares that differ from the solution
    Square,           // Row, Col, State and Rule name one forced square
    Solved,           // nothing left to decide
    NoUniqueSolution, // the puzzle has no single solution to measure against (see Verdict)
};

struct THintResult {
    THintKind Kind = THintKind::Solved;
    std::vector<int> WrongSquares; // (r - 1) * Cols + (c - 1), in reading order
    int Row = 0;
    int Col = 0;
    TSquareState State = TSquareState::Undecided;
    TSolverRule Rule = TSolverRule::Search;
    TSolveVerdict Verdict = TSolveVerdict::Unique;
};

// board: the player's squares in the grid order of TSolverGrid; clue squares
// count as island whatever the board says of them.
THintResult FindHint(const SolverPuzzle& puzzle, const TSolverGrid& board, const TSolveOptions& options = {});

}  // namespace morubira
