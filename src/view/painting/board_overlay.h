// What the editor lays over the board's own picture: the squares the clues
// decide, the clues that clash, and the symmetry guide's marks. Plain data,
// one entry per square; the painter draws it as part of each square, so the
// picture never depends on what was drawn before.
#pragma once

#include <cstdint>
#include <vector>

namespace morubira {

enum class TDecidedMark : std::uint8_t { None, Island, Wall };

struct TSquareOverlay {
    TDecidedMark Decided = TDecidedMark::None;
    bool Clash = false;    // framed: a clue of a set that cannot all hold
    bool Partner = false;  // framed: the symmetry partner of the square under the mouse
    bool Unpaired = false; // a clue whose partner square holds no clue

    bool operator==(const TSquareOverlay&) const = default;
};

struct TBoardOverlay {
    int Rows = 0;
    int Cols = 0;
    std::vector<TSquareOverlay> Squares; // row by row from the top left

    // Nothing over the square: off the overlay's board, or a plain square.
    const TSquareOverlay* At(int row, int col) const
    {
        if (row < 1 || row > Rows || col < 1 || col > Cols)
            return nullptr;
        return &Squares[static_cast<std::size_t>((row - 1) * Cols + (col - 1))];
    }
    TSquareOverlay* At(int row, int col)
    {
        return const_cast<TSquareOverlay*>(static_cast<const TBoardOverlay&>(*this).At(row, col));
    }
    bool operator==(const TBoardOverlay&) const = default;
};

// An overlay of plain squares for a rows x cols board.
inline TBoardOverlay PlainOverlay(int rows, int cols)
{
    return {rows, cols, std::vector<TSquareOverlay>(static_cast<std::size_t>(rows > 0 && cols > 0 ? rows * cols : 0))};
}

}  // namespace morubira
