// The board: a fixed 256 x 256 grid of cells indexed -2..253 with the Border
// ring around the playing area, its running counters and the clue list.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace morubira {

using GridIndex = std::int16_t;
inline constexpr int GridIndexMin = -2;
inline constexpr int GridIndexMax = 253;
inline constexpr int MaxBoardSide = 252;
// ClueCells, MoveLog and RegionCells hold entries 0..65535; entry 0 is never used.
inline constexpr int FixedListSize = 65536;

enum class CellState : std::uint8_t { Empty = 0, Island = 1, Wall = 2, Border = 3 };

struct Cell {
    CellState State = CellState::Empty;
    std::uint16_t IslandNo = 0;
    std::uint8_t Clue = 0;
    std::uint8_t IslandSize = 0;
    std::uint8_t Marked = 0;
};

struct TGridPos {
    GridIndex Row = 0;
    GridIndex Col = 0;
};

class Board {
public:
    GridIndex Rows = 0;
    GridIndex Cols = 0;
    std::uint16_t EmptyCount = 0;
    std::uint16_t IslandCount = 0;
    std::uint16_t WallCount = 0;
    std::uint16_t ClueCount = 0;
    std::uint16_t ClueSum = 0;
    std::array<TGridPos, FixedListSize> ClueCells{};

    // Checked access: a row or column outside -2..253 is the range error.
    Cell& At(int row, int col);
    const Cell& At(int row, int col) const;
    // Unchecked access for hot loops whose indices are known to be inside the ring.
    Cell& Raw(int row, int col) { return Cells[Slot(row, col)]; }
    const Cell& Raw(int row, int col) const { return Cells[Slot(row, col)]; }

    bool IsPlaying(int row, int col) const { return row >= 1 && row <= Rows && col >= 1 && col <= Cols; }
    int SquareCount() const { return Rows > 0 && Cols > 0 ? Rows * Cols : 0; }

    // Lays out an empty board of rows x cols with its Border ring; a side above
    // 252 is the range error, raised before anything changes.
    void InitBoard(int rows, int cols);
    // Lays down a clue square as the puzzle reader does, in reading order.
    void AddClue(int row, int col, std::uint8_t clue);
    // Brings every playing square back to its clue and rebuilds the counters
    // and the clue list from the Clue fields, so an edited puzzle plays at once.
    void ResetClues();

    // Counter steps, each checked against 0..65535.
    void CountChange(CellState from, CellState to);

private:
    static int Slot(int row, int col) { return (row + 2) * 256 + (col + 2); }
    std::array<Cell, 256 * 256> Cells{};
};

}  // namespace morubira
