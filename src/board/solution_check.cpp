#include "board/solution_check.h"

bool BoardIsSolved(const Board& board, TRegionSurvey& survey)
{
    if (board.EmptyCount != 0)
        return false;
    if (board.IslandCount != board.ClueSum)
        return false;
    for (std::uint32_t i = 1; i <= board.ClueCount; ++i) {
        const GridPos p = board.ClueCells[i];
        const Cell& clue = board.Raw(p.Row, p.Col);
        if (clue.IslandSize != clue.Clue)
            return false;
    }
    return survey.SurveyWalls() == board.WallCount;
}
