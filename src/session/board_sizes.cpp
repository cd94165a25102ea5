/*
 * Checks board sizes, maps chooser items to them and names new puzzles after them.
 */
#include "session/board_sizes.h"

#include "board/board.h"

namespace morubira {

bool IsBoardSize(const TBoardSize& size)
{
    return size.Rows >= 1 && size.Rows <= MaxBoardSide && size.Cols >= 1 && size.Cols <= MaxBoardSide;
}

std::optional<TBoardSize> BoardSizeOfItem(int item, const TBoardSize& custom)
{
    if (item >= 0 && item < CustomSizeItem)
        return FixedBoardSizes[static_cast<std::size_t>(item)].Size;
    if (item == CustomSizeItem && IsBoardSize(custom))
        return custom;
    return std::nullopt;
}

std::string NewPuzzleName(const TBoardSize& size)
{
    // Fixed sizes are tried first, so a custom 17 x 17 is also named MorubiraG; 20 x 30 matches
    // none and becomes MorubiraF20x30.
    for (const TFixedBoardSize& fixed : FixedBoardSizes)
        if (fixed.Size == size)
            return std::string("Morubira") + fixed.Suffix;
    return "MorubiraF" + std::to_string(size.Rows) + "x" + std::to_string(size.Cols);
}

}  // namespace morubira
