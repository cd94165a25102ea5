#include "session/solution_board.h"

#include "board/errors.h"

namespace morubira {

TSolutionOutcome SolveForPicture(const SolverPuzzle& puzzle, const TSolveOptions& options)
{
    // Only a unique solution is drawn, the same whichever side of the race
    // proves it.
    TSolveOptions raced = options;
    raced.RivalSearch = true;
    const TSolveResult result = SolvePuzzle(puzzle, raced);
    TSolutionOutcome outcome;
    switch (result.Verdict) {
    case TSolveVerdict::Unique:
        outcome.Found = true;
        outcome.Grid = result.Solutions.front();
        break;
    case TSolveVerdict::None:
        outcome.Refusal = "解がないため、解答は描けません";
        break;
    case TSolveVerdict::Multiple:
        outcome.Refusal = "解が複数あるため、解答は描けません";
        break;
    case TSolveVerdict::Timeout:
        outcome.Refusal = "時間内に解けなかったため、解答は描けません";
        break;
    }
    return outcome;
}

void PaintSolution(TBoardCore& core, const TSolverGrid& grid)
{
    const Board& b = core.B;
    if (grid.size() != static_cast<std::size_t>(b.SquareCount()))
        throw ERangeError("解答の大きさが盤と合いません");
    core.ResetPlay(0);
    for (int r = 1; r <= b.Rows; ++r)
        for (int c = 1; c <= b.Cols; ++c) {
            if (b.Raw(r, c).Clue > 0)
                continue;
            const TSquareState s = grid[static_cast<std::size_t>((r - 1) * b.Cols + (c - 1))];
            // From undecided one step towards island (1) or wall (2).
            if (s != TSquareState::Undecided)
                core.ApplyMove(s == TSquareState::Island ? 1 : 2, r, c);
        }
    // The wall survey sets the colours a solved board shows.
    core.IsSolved();
    core.Survey.ClearMarks();
}

}  // namespace morubira
