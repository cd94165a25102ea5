#include "board/solution_check.h"

namespace morubira {

namespace {

// With touching clues one island can hold two clues of its size while an
// island without a clue elsewhere makes the counters add up; such a board is
// no solution. A non-clue island square numbered 0 lies on an island without
// a clue, so finding none rules this out.
bool EveryIslandSquareHasItsClue(const Board& board)
{
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            const Cell& cell = board.Raw(r, c);
            if (cell.State == CellState::Island && cell.Clue == 0 && cell.IslandNo == 0)
                return false;
        }
    return true;
}

} // namespace

bool BoardIsSolved(const Board& board, TRegionSurvey& survey)
{
    if (board.EmptyCount != 0)
        return false;
    if (board.IslandCount != board.ClueSum)
        return false;
    for (std::uint32_t i = 1; i <= board.ClueCount; ++i) {
        const TGridPos p = board.ClueCells[i];
        const Cell& clue = board.Raw(p.Row, p.Col);
        if (clue.IslandSize != clue.Clue)
            return false;
    }
    if (!EveryIslandSquareHasItsClue(board))
        return false;
    return survey.SurveyWalls() == board.WallCount;
}

}  // namespace morubira
