// The editor's symmetry guide: the partner of a square under the chosen
// symmetry, and the clues whose partner square holds no clue. It only shows;
// nothing is forced on the composer.
#pragma once

#include "board/board.h"

#include <vector>

namespace morubira {

enum class TSymmetry { None, HalfTurn, MirrorLeftRight, MirrorTopBottom };

// The partner of (row, col) on a rows x cols board; the square itself when
// it lies on the symmetry's centre or axis, or when there is no symmetry.
TGridPos PartnerSquare(TSymmetry symmetry, int rows, int cols, TGridPos square);

// Clue squares whose partner square holds no clue, in reading order; none
// without a symmetry.
std::vector<TGridPos> UnpairedClues(TSymmetry symmetry, const Board& board);

}  // namespace morubira
