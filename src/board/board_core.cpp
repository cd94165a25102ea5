/*
 * Lays out or resets the board first, so an error thrown there leaves the survey flag and move log
 * untouched.
 */
#include "board/board_core.h"

namespace morubira {

void TBoardCore::InitBoard(int rows, int cols)
{
    B.InitBoard(rows, cols);
    Survey.SetWallsDivided(false);
}

void TBoardCore::ResetPlay(std::int32_t baseSeconds)
{
    B.ResetClues();
    Log.Clear();
    Survey.SetWallsDivided(false);
    Screen.ShowPlayTime(baseSeconds);
}

}  // namespace morubira
