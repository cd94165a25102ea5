/*
 * Lays out the board and keeps its counters and clue list in step with the squares. InitBoard
 * comes first, since it sets the size the other methods rely on; clues then go in one at a time,
 * or are gathered again from the Clue fields. Later state changes are counted by moving one square
 * between two counters. Checks that can fail run before the writes, so a refused change leaves the
 * board as it was.
 */
#include "board/board.h"

#include "board/checked.h"

namespace morubira {

namespace {

void CheckIndex(int row, int col)
{
    CheckRange(row, GridIndexMin, GridIndexMax, "行");
    CheckRange(col, GridIndexMin, GridIndexMax, "列");
}

// Returns a reference so that CountChange can write the counter back. Border squares belong to no
// counter and raise the range error.
std::uint16_t& CounterOf(Board& b, CellState s)
{
    switch (s) {
    case CellState::Empty:
        return b.EmptyCount;
    case CellState::Island:
        return b.IslandCount;
    case CellState::Wall:
        return b.WallCount;
    case CellState::Border:
        break;
    }
    throw ERangeError("盤の枠のマスは数えられません");
}

} // namespace

Cell& Board::At(int row, int col)
{
    CheckIndex(row, col);
    return Cells[Slot(row, col)];
}

const Cell& Board::At(int row, int col) const
{
    CheckIndex(row, col);
    return Cells[Slot(row, col)];
}

void Board::InitBoard(int rows, int cols)
{
    // Every check comes before the first write, so a refused size changes nothing.
    CheckRange(rows, GridIndexMin, MaxBoardSide, "盤の行数");
    CheckRange(cols, GridIndexMin, MaxBoardSide, "盤の列数");
    // The largest board has 252 * 252 = 63504 squares, which fits the 16-bit counters. A side of
    // zero or less gives 0 squares.
    const int squares = rows > 0 && cols > 0 ? rows * cols : 0;
    const auto empty = CheckedNarrow<std::uint16_t>(squares);

    Rows = static_cast<GridIndex>(rows);
    Cols = static_cast<GridIndex>(cols);
    const Cell border{CellState::Border, 0, 0, 0, 0};
    // A negative size lays the ring over -1..0 at worst, still inside the index range.
    for (int r = 0; r <= rows + 1; ++r) {
        At(r, 0) = border;
        At(r, cols + 1) = border;
    }
    for (int c = 0; c <= cols + 1; ++c) {
        At(0, c) = border;
        At(rows + 1, c) = border;
    }
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            Raw(r, c) = Cell{};

    IslandCount = 0;
    WallCount = 0;
    EmptyCount = empty;
    ClueCount = 0;
    ClueSum = 0;
}

// Steps ClueCount and ClueSum only; EmptyCount and IslandCount are not touched here.
void Board::AddClue(int row, int col, std::uint8_t clue)
{
    if (!IsPlaying(row, col))
        throw ERangeError("盤の外にヒントは置けません");
    const auto count = CheckedAdd<std::uint16_t>(ClueCount, 1);
    const int sum = int{ClueSum} + clue;
    if (sum > 65535)
        throw ERangeError("ヒントの合計が 65535 を超えます");
    Cell& cell = Raw(row, col);
    cell.State = CellState::Island;
    cell.Clue = clue;
    cell.IslandSize = 1;
    // Island numbers start at 1 and double as the index into ClueCells, so the third clue has
    // IslandNo 3 and its position in ClueCells[3].
    cell.IslandNo = count;
    ClueCount = count;
    ClueSum = static_cast<std::uint16_t>(sum);
    ClueCells[count] = TGridPos{static_cast<GridIndex>(row), static_cast<GridIndex>(col)};
}

void Board::ResetClues()
{
    // The first pass only totals, in an int that cannot wrap: 300 clues of 250 make 75000, which
    // the narrowing below refuses.
    std::uint16_t count = 0;
    int sum = 0;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c)
            if (Raw(r, c).Clue > 0) {
                ++count;
                sum += Raw(r, c).Clue;
            }
    // Checked before any square changes: an impossible clue total leaves the board as it was.
    const auto clueSum = CheckedNarrow<std::uint16_t>(sum);

    // The second pass renumbers the islands in reading order, whatever numbers they had before.
    std::uint16_t n = 0;
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c) {
            Cell& cell = Raw(r, c);
            cell.Marked = 0;
            if (cell.Clue == 0) {
                cell = Cell{};
            } else {
                ++n;
                cell.State = CellState::Island;
                cell.IslandSize = 1;
                cell.IslandNo = n;
                ClueCells[n] = TGridPos{static_cast<GridIndex>(r), static_cast<GridIndex>(c)};
            }
        }
    ClueCount = count;
    ClueSum = clueSum;
    IslandCount = count;
    WallCount = 0;
    // Every clue is one island square and all others are empty: 100 squares with 12 clues leave
    // 88.
    EmptyCount = CheckedNarrow<std::uint16_t>(SquareCount() - count);
}

// Both new values are worked out before either is stored, so an overflow in one leaves both
// counters unchanged.
void Board::CountChange(CellState from, CellState to)
{
    std::uint16_t& down = CounterOf(*this, from);
    std::uint16_t& up = CounterOf(*this, to);
    const auto newDown = CheckedSub<std::uint16_t>(down, 1);
    const auto newUp = CheckedAdd<std::uint16_t>(up, 1);
    down = newDown;
    up = newUp;
}

}  // namespace morubira
