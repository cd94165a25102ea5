// Board painting: the board's world coordinates (one square is 2 units, the
// board's centre at (0, 0), y downwards), its colour tables, and the drawing of
// the grid, one square and the whole board on the view's canvas.
#pragma once

#include "board/board.h"
#include "board/region_survey.h"
#include "view/painting/board_overlay.h"
#include "view/painting/square_decor.h"
#include "view/painting/world_canvas.h"

#include <optional>

namespace morubira {

// The standard palette's colours by name.
inline constexpr TColor ColorBackground = StandardPalette.Background;
inline constexpr TColor ColorBoardArea = StandardPalette.BoardArea;
inline constexpr TColor ColorGridLine = StandardPalette.GridLine;
inline constexpr TColor ColorEmptyDivided = StandardPalette.EmptyDivided;
inline constexpr TColor ColorEmptyMarked = StandardPalette.EmptyMarked;
inline constexpr TColor ColorEmpty = StandardPalette.Empty;
inline constexpr TColor ColorIslandMarkedAtBorder = StandardPalette.IslandMarkedAtBorder;
inline constexpr TColor ColorIslandMarked = StandardPalette.IslandMarked;
inline constexpr TColor ColorIsland = StandardPalette.Island;
inline constexpr TColor ColorWallDivided = StandardPalette.WallDivided;
inline constexpr TColor ColorWallMarked = StandardPalette.WallMarked;
inline constexpr TColor ColorWall = StandardPalette.Wall;
inline constexpr TColor ColorClueExact = StandardPalette.ClueExact;
inline constexpr TColor ColorClueShort = StandardPalette.ClueShort;
inline constexpr TColor ColorClueOver = StandardPalette.ClueOver;

// Fill of a square; a Border square has none (the brush keeps its colour).
std::optional<TColor> CellFillColor(const Cell& cell, bool wallsDivided, bool touchesBorder,
                                    const TViewPalette& palette = StandardPalette);
// Colour of the clue number; none when the square holds no clue.
std::optional<TColor> ClueColor(const Cell& cell, const TViewPalette& palette = StandardPalette);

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
    // What the editor lays over the squares (null: nothing); the painter reads
    // it at every square it draws, and the caller repaints what changed. An
    // overlay of another board's size is not drawn.
    void SetOverlay(const TBoardOverlay* overlay) { Overlay = overlay; }
    // The colours of the next drawing; the caller repaints the board.
    void SetPalette(const TViewPalette& palette) { Palette = &palette; }
    const TViewPalette& CurrentPalette() const { return *Palette; }
    // What is laid over each square from the next drawing on; null for nothing.
    void SetDecor(const TSquareDecorSource* decor) { Decor = decor; }

private:
    void DrawOverlayMarks(const TSquareOverlay& over, double cx, double cy);

    TWorldCanvas& Image;
    const Board& B;
    const TRegionSurvey& Survey;
    const TViewPalette* Palette = &StandardPalette;
    const TBoardOverlay* Overlay = nullptr;
    const TSquareDecorSource* Decor = nullptr;

    void DrawDecor(const TSquareDecor& decor, const TWorldBox& box);
};

// Where the overlay's marks sit, in world units from the square's centre (a
// square is 2 wide): the dot of a decided island, the hatching of a decided
// wall, the frames' insets from the outline and the guide's corner mark.
inline constexpr double DecidedDotHalf = 0.25;
inline constexpr double HatchReach = 0.6;
inline constexpr double ClashFrameInset = 0.25;
inline constexpr double GuideFrameInset = 0.12;
inline constexpr double GuideMarkFrom = 0.7;
inline constexpr double GuideMarkTo = 0.4;

// The fill of a square with the overlay's decided mark: the light decided
// colours on a square without a clue, the board's own fill otherwise.
std::optional<TColor> OverlaidFillColor(const Cell& cell, const TSquareOverlay* over, bool wallsDivided,
                                        bool touchesBorder, const TViewPalette& palette = StandardPalette);

}  // namespace morubira
