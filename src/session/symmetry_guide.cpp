/*
 * Reflects 1-based coordinates to find a square's partner, and walks the board with that mapping
 * to collect the clues that stand alone under the chosen symmetry.
 */
#include "session/symmetry_guide.h"

namespace morubira {

TGridPos PartnerSquare(TSymmetry symmetry, int rows, int cols, TGridPos square)
{
    const int r = square.Row;
    const int c = square.Col;
    switch (symmetry) {
    case TSymmetry::None: break;
    // Adding 1 keeps the result in 1..rows: with 10 rows and 8 columns, (2, 3) maps to (9, 6), and
    // (9, 6) back to (2, 3).
    case TSymmetry::HalfTurn: return {static_cast<GridIndex>(rows + 1 - r), static_cast<GridIndex>(cols + 1 - c)};
    case TSymmetry::MirrorLeftRight: return {static_cast<GridIndex>(r), static_cast<GridIndex>(cols + 1 - c)};
    case TSymmetry::MirrorTopBottom: return {static_cast<GridIndex>(rows + 1 - r), static_cast<GridIndex>(c)};
    }
    return square;
}

std::vector<TGridPos> UnpairedClues(TSymmetry symmetry, const Board& board)
{
    std::vector<TGridPos> unpaired;
    if (symmetry == TSymmetry::None)
        return unpaired;
    for (int r = 1; r <= board.Rows; ++r)
        for (int c = 1; c <= board.Cols; ++c) {
            if (board.At(r, c).Clue == 0)
                continue;
            const TGridPos here{static_cast<GridIndex>(r), static_cast<GridIndex>(c)};
            const TGridPos partner = PartnerSquare(symmetry, board.Rows, board.Cols, here);
            // A clue on the centre or axis is its own partner, so it is not listed.
            if (board.At(partner.Row, partner.Col).Clue == 0)
                unpaired.push_back(here);
        }
    return unpaired;
}

}  // namespace morubira
