// Hints for the player: the squares that contradict the solution, or one
// undecided square with the state it must take and the simplest rule that says so.
#pragma once

#include "solver/solver.h"
#include "solver/solver_rule.h"

#include <vector>

enum class HintKind {
    Wrong,            // WrongSquares holds the squares that differ from the solution
    Square,           // Row, Col, State and Rule name one forced square
    Solved,           // nothing left to decide
    NoUniqueSolution, // the puzzle has no single solution to measure against (see Verdict)
};

struct HintResult {
    HintKind Kind = HintKind::Solved;
    std::vector<int> WrongSquares; // (r - 1) * Cols + (c - 1), in reading order
    int Row = 0;
    int Col = 0;
    SquareState State = SquareState::Undecided;
    SolverRule Rule = SolverRule::Search;
    SolveVerdict Verdict = SolveVerdict::Unique;
};

// board: the player's squares in the grid order of SolverGrid; clue squares
// count as island whatever the board says of them.
HintResult FindHint(const SolverPuzzle& puzzle, const SolverGrid& board, const SolveOptions& options = {});
