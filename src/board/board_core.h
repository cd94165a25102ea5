// The board with its region survey and move log, as one object the window owns.
// It is large (fixed lists), so create it on the heap with std::make_unique.
#pragma once

#include "board/board.h"
#include "board/board_screen.h"
#include "board/move_log.h"
#include "board/move_rules.h"
#include "board/region_survey.h"
#include "board/solution_check.h"

#include <cstdint>

namespace morubira {

class TBoardCore {
public:
    explicit TBoardCore(TBoardScreen& screen) : Screen(screen), Survey(B, screen), Rules(B, Survey, Log, screen) {}
    TBoardCore(const TBoardCore&) = delete;
    TBoardCore& operator=(const TBoardCore&) = delete;

    TBoardScreen& Screen;
    Board B;
    TRegionSurvey Survey;
    TMoveLog Log;
    TMoveRules Rules;

    // Lays out an empty board and clears the warning colours.
    void InitBoard(int rows, int cols);
    // Back to the clues with an empty move log; shows baseSeconds as the play time.
    void ResetPlay(std::int32_t baseSeconds);
    bool ApplyMove(std::uint8_t kind, int row, int col) { return Rules.ApplyMove(kind, row, col); }
    void UndoMove() { Rules.UndoMove(); }
    bool IsSolved() { return BoardIsSolved(B, Survey); }
};

}  // namespace morubira
