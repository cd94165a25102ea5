/*
 * Paints a board on the canvas in layers, square by square, and converts between squares and world
 * coordinates. DrawCell picks a fill from the decor, the overlay or the cell, in that order, then
 * draws the box, the clue, the overlay's marks and the decor on top. The colour functions hold the
 * choice of colours and return nothing where the canvas should keep its brush or draw no number.
 * Canvas pen, brush and font settings carry over from one call to the next, so the drawing helpers
 * depend on what the others leave behind, above all on a pen width of 1.
 */
#include "view/painting/board_painter.h"

#include "board/checked.h"

#include <QString>

namespace morubira {

// The divided-walls warning outranks a mark on undecided squares and walls. Islands ignore it, and
// touching the border matters only for a marked island.
std::optional<TColor> CellFillColor(const Cell& cell, bool wallsDivided, bool touchesBorder, const TViewPalette& p)
{
    switch (cell.State) {
    case CellState::Empty:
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

// With a clue of 5, an IslandSize of 3 is short, 5 exact and 6 over.
std::optional<TColor> ClueColor(const Cell& cell, const TViewPalette& p)
{
    if (cell.Clue == 0)
        return std::nullopt;
    if (cell.IslandSize == cell.Clue)
        return p.ClueExact;
    return cell.IslandSize < cell.Clue ? p.ClueShort : p.ClueOver;
}

std::optional<TColor> OverlaidFillColor(const Cell& cell, const TSquareOverlay* over, bool wallsDivided,
                                        bool touchesBorder, const TViewPalette& p)
{
    // A decided mark colours only undecided squares without a clue, and there it also replaces the
    // divided-walls colour. No overlay or no mark falls through to the cell's own fill.
    if (over != nullptr && cell.State == CellState::Empty && cell.Clue == 0) {
        if (over->Decided == TDecidedMark::Island)
            return p.DecidedIsland;
        if (over->Decided == TDecidedMark::Wall)
            return p.DecidedWall;
    }
    return CellFillColor(cell, wallsDivided, touchesBorder, p);
}

// On a 5 x 5 board, square (1, 1) spans -5 to -3 on both axes and the middle square (3, 3) spans
// -1 to 1.
TWorldBox SquareBox(int rows, int cols, int row, int col)
{
    return {2.0 * col - 2 - cols, 2.0 * col - cols, 2.0 * row - 2 - rows, 2.0 * row - rows};
}

TGridPos SquareAt(int rows, int cols, double x, double y)
{
    // The inverse of SquareBox: a square's centre lies at 2 * row - 1 - rows, which gives exactly
    // row here. With 5 rows, y = -3.6 gives 1.2 and so row 1; the line at y = -3 gives 1.5 and so
    // row 2, and the one at y = -1 gives 2.5 and again row 2.
    const std::int32_t row = RoundToInt32((y + rows + 1) / 2);
    const std::int32_t col = RoundToInt32((x + cols + 1) / 2);
    // The range is checked on the 32-bit value, before the cast to GridIndex could change it.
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
    // At indexes by the overlay's own column count, so an overlay of another size would put its
    // marks on the wrong squares.
    const TSquareOverlay* over =
        Overlay != nullptr && Overlay->Rows == B.Rows && Overlay->Cols == B.Cols ? Overlay->At(row, col) : nullptr;
    const TSquareDecor decor = Decor != nullptr && B.IsPlaying(row, col) ? Decor->DecorAt(row, col) : TSquareDecor{};
    // A shown state replaces the fill of both cell and overlay, but the clue and its colour below
    // still come from the cell.
    if (decor.ShownAs) {
        const TDeskColors& desk = DeskColorsFor(*Palette);
        const bool island = *decor.ShownAs == CellState::Island;
        Image.SetBrushColor(decor.DecidedNow ? (island ? desk.StepIsland : desk.StepWall)
                                             : (island ? Palette->Island : Palette->Wall));
    } else if (const auto fill = OverlaidFillColor(cell, over, Survey.WallsDivided, Survey.TouchesBorder, *Palette)) {
        Image.SetBrushColor(*fill);
    }
    Image.SetPenColor(Palette->GridLine);
    Image.DrawBox(xc - 1 - B.Cols, xc + 1 - B.Cols, yc - 1 - B.Rows, yc + 1 - B.Rows);
    if (const auto clue = ClueColor(cell, *Palette)) {
        Image.SetFontColor(*clue);
        Image.TextNear(0, 0, xc - B.Cols, yc - B.Rows, QString::number(cell.Clue));
    }
    // After the number, whose cell is opaque. A square with a number is
    // decided by it and keeps its own look.
    if (over != nullptr && *over != TSquareOverlay{}) {
        // The same condition as in OverlaidFillColor, so dot or hatching goes with the light fill.
        // The other marks stay: a clash or a missing partner concerns squares that do have a clue.
        TSquareOverlay marks = *over;
        if (cell.State != CellState::Empty || cell.Clue != 0)
            marks.Decided = TDecidedMark::None;
        DrawOverlayMarks(marks, xc - B.Cols, yc - B.Rows);
    }
    if (Decor != nullptr)
        DrawDecor(decor, {xc - 1.0 - B.Cols, xc + 1.0 - B.Cols, yc - 1.0 - B.Rows, yc + 1.0 - B.Rows});
}

void TBoardPainter::DrawOverlayMarks(const TSquareOverlay& over, double cx, double cy)
{
    // Put back at the end, because a Border square sets no brush and is filled with the one it
    // finds.
    const TColor brush = Image.GetBrushColor();
    if (over.Decided == TDecidedMark::Island) {
        Image.SetPenColor(Palette->DecidedMark);
        Image.SetBrushColor(Palette->DecidedMark);
        Image.DrawBox(cx - DecidedDotHalf, cx + DecidedDotHalf, cy - DecidedDotHalf, cy + DecidedDotHalf);
    } else if (over.Decided == TDecidedMark::Wall) {
        // Three parallel strokes, the middle one corner to corner.
        Image.SetPenColor(Palette->DecidedMark);
        // The outer strokes cut off the corners of this reach: from (-0.6, 0) to (0, -0.6) and
        // from (0, 0.6) to (0.6, 0) around the centre.
        const double r = HatchReach;
        Image.DrawLine(cx - r, cy + r, cx + r, cy - r);
        Image.DrawLine(cx - r, cy, cx, cy - r);
        Image.DrawLine(cx, cy + r, cx + r, cy);
    }
    // With y downwards, subtracting on both axes puts this mark in the upper left, from 0.7 to 0.4
    // before the centre.
    if (over.Unpaired) {
        Image.SetPenColor(Palette->GuideMark);
        Image.SetBrushColor(Palette->GuideMark);
        Image.DrawBox(cx - GuideMarkFrom, cx - GuideMarkTo, cy - GuideMarkFrom, cy - GuideMarkTo);
    }
    // The width returns to 1 because DrawCell sets only the pen's colour; otherwise the next
    // square's outline would be as thick as this frame.
    const auto frame = [&](TColor color, int width, double inset) {
        Image.SetPenColor(color);
        Image.SetPenWidth(width);
        Image.DrawFrame(cx - 1 + inset, cx + 1 - inset, cy - 1 + inset, cy + 1 - inset);
        Image.SetPenWidth(1);
    };
    // The two insets differ, so a square that is both partner and clash shows one frame inside the
    // other.
    if (over.Partner)
        frame(Palette->GuideFrame, 2, GuideFrameInset);
    if (over.Clash)
        frame(Palette->ClashFrame, 3, ClashFrameInset);
    Image.SetBrushColor(brush);
}

void TBoardPainter::DrawDecor(const TSquareDecor& decor, const TWorldBox& box)
{
    const TDeskColors& desk = DeskColorsFor(*Palette);
    const double cx = (box.X1 + box.X2) / 2, cy = (box.Y1 + box.Y2) / 2;
    if (decor.Tried) {
        // Half a square, so the square's own colour still shows around it.
        Image.SetBrushColor(*decor.Tried == CellState::Island ? Palette->Island : Palette->Wall);
        Image.SetPenColor(Palette->GridLine);
        Image.DrawBox(cx - 0.5, cx + 0.5, cy - 0.5, cy + 0.5);
    }
    // Half a unit wide, the dot leaves the one-unit box of a trial visible around it.
    if (decor.Dot) {
        Image.SetBrushColor(desk.Dot);
        Image.SetPenColor(desk.Dot);
        Image.DrawBox(cx - 0.25, cx + 0.25, cy - 0.25, cy + 0.25);
    }
    auto frame = [&](TColor color, double inset, int width) {
        Image.SetPenColor(color);
        Image.SetPenWidth(width);
        Image.DrawFrame(box.X1 + inset, box.X2 - inset, box.Y1 + inset, box.Y2 - inset);
        Image.SetPenWidth(1);
    };
    // The cursor's frame lies closer to the outline, 0.06 against 0.2, so both can be seen on one
    // square.
    if (decor.Framed)
        frame(desk.ReadFrame, 0.2, 2);
    if (decor.Cursor)
        frame(desk.Cursor, 0.06, 3);
}

const TDeskColors& DeskColorsFor(const TViewPalette& palette)
{
    // Compares addresses, not colours: a copy of ColorBlindPalette would get the standard desk
    // colours. SetPalette keeps a pointer to the caller's palette, so the identity survives until
    // here.
    return &palette == &ColorBlindPalette ? ColorBlindDeskColors : StandardDeskColors;
}

void TBoardPainter::DrawGrid()
{
    Image.FillBackground(Palette->Background);
    Image.SetPenWidth(1);
    Image.SetPenColor(Palette->GridLine);
    Image.SetBrushColor(Palette->BoardArea);
    const int rows = B.Rows, cols = B.Cols;
    Image.DrawBox(-cols, cols, -rows, rows);
    // Only the inner lines, as the box has drawn the outer ones: with 5 rows they lie at -3, -1, 1
    // and 3, the edges SquareBox gives.
    for (int i = 1; i <= rows - 1; ++i)
        Image.DrawLine(-cols, 2 * i - rows, cols, 2 * i - rows);
    for (int j = 1; j <= cols - 1; ++j)
        Image.DrawLine(2 * j - cols, -rows, 2 * j - cols, rows);
}

void TBoardPainter::DrawBoard()
{
    // Must come first, since it fills the whole canvas and would wipe out squares already drawn.
    DrawGrid();
    for (int r = 1; r <= B.Rows; ++r)
        for (int c = 1; c <= B.Cols; ++c)
            DrawCell(static_cast<GridIndex>(r), static_cast<GridIndex>(c));
}

// Islands are left out because CellFillColor gives them the same colour whatever the flag says.
// Background and grid are not cleared; each DrawCell covers its own square.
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
