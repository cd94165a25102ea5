// Play moves: the island rule, the wall rule, removal and joining, the move
// log, and undo. A refused move changes nothing and says nothing.
#pragma once

#include "board/board.h"
#include "board/board_screen.h"
#include "board/move_log.h"
#include "board/region_survey.h"

#include <cstdint>

namespace morubira {

class TMoveRules {
public:
    TMoveRules(Board& board, TRegionSurvey& survey, TMoveLog& log, TBoardScreen& screen)
        : B(board), Survey(survey), Log(log), Screen(screen)
    {
    }

    // Applies one move and returns whether it changed the board (and was logged).
    // A kind other than 1 or 2, a square off the playing area, a clue square,
    // or a full log change nothing.
    bool ApplyMove(std::uint8_t kind, int row, int col);
    // The core side of ButtonUndoClick: reverses the last logged move.
    void UndoMove();

private:
    bool IslandRuleAllows(int row, int col, std::uint16_t& islandNo) const;
    bool WallRuleAllows(int row, int col) const;
    void RemoveIsland(int row, int col);

    Board& B;
    TRegionSurvey& Survey;
    TMoveLog& Log;
    TBoardScreen& Screen;
};

}  // namespace morubira
