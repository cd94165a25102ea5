// Board painting: the board's world coordinates (one square is 2 units, the
// board's centre at (0, 0), y downwards), its colour tables, and the drawing of
// the grid, one square and the whole board on the view's canvas.
#pragma once

#include "board/board.h"
#include "board/region_survey.h"
#include "view/painting/world_canvas.h"

#include <optional>

namespace morubira {

inline constexpr TColor ColorBackground = 0x000080; // maroon, outside the board
inline constexpr TColor ColorBoardArea = 0xFFFF00;  // aqua, the grid's board area
inline constexpr TColor ColorGridLine = 0x000000;   // black
inline constexpr TColor ColorEmptyDivided = 0xFF00FF;
inline constexpr TColor ColorEmptyMarked = 0xFFFF00;
inline constexpr TColor ColorEmpty = 0xFFFF80;
inline constexpr TColor ColorIslandMarkedAtBorder = 0x005FAF;
inline constexpr TColor ColorIslandMarked = 0x00AFFF;
inline constexpr TColor ColorIsland = 0x00FFFF;
inline constexpr TColor ColorWallDivided = 0x0000FF;
inline constexpr TColor ColorWallMarked = 0x007F00;
inline constexpr TColor ColorWall = 0x00FF00;
inline constexpr TColor ColorClueExact = 0xFF0000; // island as large as its clue: blue
inline constexpr TColor ColorClueShort = 0x0000FF; // smaller: red
inline constexpr TColor ColorClueOver = 0x00FF00;  // larger: lime

// Fill of a square; a Border square has none (the brush keeps its colour).
std::optional<TColor> CellFillColor(const Cell& cell, bool wallsDivided, bool touchesBorder);
// Colour of the clue number; none when the square holds no clue.
std::optional<TColor> ClueColor(const Cell& cell);

struct TWorldBox {
    double X1, X2, Y1, Y2;
};
// The square (row, col) of a rows x cols board in world coordinates.
TWorldBox SquareBox(int rows, int cols, int row, int col);
// The square under a world point, rounding half to even (a point on a line
// between two squares belongs to the even-numbered one). The result may lie
// off the board; the caller checks it against 1..rows and 1..cols.
TGridPos SquareAt(int rows, int cols, double x, double y);

class TBoardPainter {
public:
    TBoardPainter(TWorldCanvas& image, const Board& board, const TRegionSurvey& survey)
        : Image(image), B(board), Survey(survey)
    {
    }

    // Repaints one square from its cell and the survey flags: a box of its fill
    // colour in a black outline, its clue centred in the clue colour. Rows and
    // columns up to 253 are drawn (range error outside -2..253).
    void DrawCell(GridIndex row, GridIndex col);
    // Background, board area and grid lines, no squares: the quick picture while panning.
    void DrawGrid();
    // DrawGrid, then every square row by row from the top left.
    void DrawBoard();
    // Repaints every Empty and Wall square: their colour follows WallsDivided,
    // so a change of that flag changes all of them at once.
    void DrawEmptyAndWallCells();

private:
    TWorldCanvas& Image;
    const Board& B;
    const TRegionSurvey& Survey;
};

}  // namespace morubira
