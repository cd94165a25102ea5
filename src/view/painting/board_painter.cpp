/*
 * Chooses the colours of squares and clues, converts between squares and world coordinates, and
 * paints the board on the canvas. The colour functions touch no canvas, so BoardFigure shares
 * them. DrawBoard lays down the grid and then calls DrawCell for each square, while DrawCell alone
 * is enough to refresh a single square after a change.
 */
#include "view/painting/board_painter.h"

#include "board/checked.h"

#include <QString>

namespace morubira {

std::optional<TColor> CellFillColor(const Cell& cell, bool wallsDivided, bool touchesBorder, const TViewPalette& p)
{
    switch (cell.State) {
    case CellState::Empty:
        // Divided walls take precedence over a mark, here and for Wall squares. Islands ignore
        // that flag, and touchesBorder matters only for marked ones.
        return wallsDivided ? p.EmptyDivided : cell.Marked ? p.EmptyMarked : p.Empty;
    case CellState::Island:
        if (cell.Marked)
            return touchesBorder ? p.IslandMarkedAtBorder : p.IslandMarked;
        return p.Island;
    case CellState::Wall:
        return wallsDivided ? p.WallDivided : cell.Marked ? p.WallMarked : p.Wall;
    case CellState::Border:
        break;
    }
    return std::nullopt;
}

std::optional<TColor> ClueColor(const Cell& cell, const TViewPalette& p)
{
    if (cell.Clue == 0)
        return std::nullopt;
    if (cell.IslandSize == cell.Clue)
        return p.ClueExact;
    return cell.IslandSize < cell.Clue ? p.ClueShort : p.ClueOver;
}

TWorldBox SquareBox(int rows, int cols, int row, int col)
{
    // The order is left, right, top, bottom: square (1, 1) of a 10 x 10 board gives -10, -8, -10,
    // -8.
    return {2.0 * col - 2 - cols, 2.0 * col - cols, 2.0 * row - 2 - rows, 2.0 * row - rows};
}

TGridPos SquareAt(int rows, int cols, double x, double y)
{
    // Undoes SquareBox, whose centre lies at 2 * row - 1 - rows. With 10 rows, y = -9 gives
    // exactly 1, and the line at y = -8 gives 1.5, which rounds to row 2.
    const std::int32_t row = RoundToInt32((y + rows + 1) / 2);
    const std::int32_t col = RoundToInt32((x + cols + 1) / 2);
    return {static_cast<GridIndex>(CheckRange(row, GridIndexMin, GridIndexMax, "行")),
            static_cast<GridIndex>(CheckRange(col, GridIndexMin, GridIndexMax, "列"))};
}

void TBoardPainter::DrawCell(GridIndex row, GridIndex col)
{
    CheckRange(row, GridIndexMin, GridIndexMax, "行");
    CheckRange(col, GridIndexMin, GridIndexMax, "列");
    const Cell& cell = B.Raw(row, col);
    // The doubled coordinates are plain ints: a GridIndex would overflow past row or column 127.
    const int yc = 2 * row - 1;
    const int xc = 2 * col - 1;
    if (const auto fill = CellFillColor(cell, Survey.WallsDivided, Survey.TouchesBorder, *Palette))
        Image.SetBrushColor(*fill);
    Image.SetPenColor(Palette->GridLine);
    Image.DrawBox(xc - 1 - B.Cols, xc + 1 - B.Cols, yc - 1 - B.Rows, yc + 1 - B.Rows);
    if (const auto clue = ClueColor(cell, *Palette)) {
        Image.SetFontColor(*clue);
        Image.TextNear(0, 0, xc - B.Cols, yc - B.Rows, QString::number(cell.Clue));
    }
}

void TBoardPainter::DrawGrid()
{
    Image.FillBackground(Palette->Background);
    Image.SetPenWidth(1);
    Image.SetPenColor(Palette->GridLine);
    Image.SetBrushColor(Palette->BoardArea);
    const int rows = B.Rows, cols = B.Cols;
    // This box already draws the outer edges, so the loops add only the inner lines: for 10 rows,
    // y = -8 to 8 in steps of 2.
    Image.DrawBox(-cols, cols, -rows, rows);
    for (int i = 1; i <= rows - 1; ++i)
        Image.DrawLine(-cols, 2 * i - rows, cols, 2 * i - rows);
    for (int j = 1; j <= cols - 1; ++j)
        Image.DrawLine(2 * j - cols, -rows, 2 * j - cols, rows);
}

void TBoardPainter::DrawBoard()
{
    // The grid must come first, because its background fill would wipe out squares already
    // painted.
    DrawGrid();
    for (int r = 1; r <= B.Rows; ++r)
        for (int c = 1; c <= B.Cols; ++c)
            DrawCell(static_cast<GridIndex>(r), static_cast<GridIndex>(c));
}

void TBoardPainter::DrawEmptyAndWallCells()
{
    for (int r = 1; r <= B.Rows; ++r)
        for (int c = 1; c <= B.Cols; ++c) {
            const CellState s = B.Raw(r, c).State;
            if (s == CellState::Empty || s == CellState::Wall)
                DrawCell(static_cast<GridIndex>(r), static_cast<GridIndex>(c));
        }
}

}  // namespace morubira
