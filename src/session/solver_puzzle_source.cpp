/*
 * Converts boards and parsed puzzle texts into the solver's own types, leaving the sources
 * unchanged.
 */
#include "session/solver_puzzle_source.h"

namespace morubira {

SolverPuzzle SolverPuzzleFromBoard(const Board& board)
{
    SolverPuzzle p;
    p.Rows = board.Rows;
    p.Cols = board.Cols;
    // Reading order gives the same clues the same list each time, which PlanPrintAfterSolve relies
    // on when it compares two such puzzles.
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c)
            if (const int clue = board.Raw(r, c).Clue; clue > 0)
                p.Clues.push_back({r, c, clue});
    return p;
}

SolverPuzzle SolverPuzzleFromText(const TPuzzleText& text)
{
    SolverPuzzle p;
    p.Rows = text.Rows;
    p.Cols = text.Cols;
    for (const TClueSquare& clue : text.Clues)
        p.Clues.push_back({clue.Row, clue.Col, clue.Clue});
    return p;
}

TSolverGrid SolverGridFromBoard(const Board& board)
{
    // One entry per square, row by row, while the board counts from 1: with 10 columns, row 2,
    // column 3 lands at index 12. PaintSolution reads its grid by the same rule.
    TSolverGrid g;
    g.reserve(static_cast<std::size_t>(board.SquareCount()));
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c)
            switch (board.Raw(r, c).State) {
            case CellState::Island:
                g.push_back(TSquareState::Island);
                break;
            case CellState::Wall:
                g.push_back(TSquareState::Wall);
                break;
            default:
                g.push_back(TSquareState::Undecided);
                break;
            }
    return g;
}

TSolveOptions WindowSolveOptions(double seconds, const std::atomic<bool>& cancel)
{
    TSolveOptions options;
    options.TimeLimitSeconds = seconds;
    // Only the flag's address is kept, so it must outlive each solve that uses these options.
    options.Cancel = &cancel;
    options.RivalSearch = true;
    return options;
}

}  // namespace morubira
