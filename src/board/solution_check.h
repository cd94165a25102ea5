// The rule side of the solution check: the four conditions in their order.
#pragma once

#include "board/board.h"
#include "board/region_survey.h"

namespace morubira {

// True when the board is solved. Only when the counters and every clue's
// island size agree does it survey the walls, with that survey's usual effects.
bool BoardIsSolved(const Board& board, TRegionSurvey& survey);

}  // namespace morubira
