#include "board/board_core.h"

void TBoardCore::InitBoard(int rows, int cols)
{
    B.InitBoard(rows, cols);
    Survey.WallsDivided = false;
}

void TBoardCore::ResetPlay(std::int32_t baseSeconds)
{
    B.ResetClues();
    Log.Clear();
    Survey.WallsDivided = false;
    Screen.ShowPlayTime(baseSeconds);
}
