// How the board is laid on a canvas: the unit (pixels per world unit) and its
// limits, the fit of a board into a surface, and the canvas set-up shared by
// the window and the command-line renderer.
#pragma once

#include "view/painting/world_canvas.h"

namespace morubira {

// The unit track bar's range and starting position.
inline constexpr int UnitMin = 3;
inline constexpr int UnitMax = 40;
inline constexpr int UnitStart = 20;

// Default text on the board's canvas: olive, the window's text colour.
inline constexpr TColor ColorCanvasText = 0x008080;

// The unit that fits a rows x cols board into a surface of width x height
// pixels with half a square of margin on each side, limited to UnitMin..UnitMax.
int FitUnit(int width, int height, int rows, int cols);

// Readies a canvas for the board: maroon background, y downwards, bold text in
// the canvas text colour, the given unit as scale and font size, and the
// origin at the picture's centre.
void SetUpBoardCanvas(TWorldCanvas& image, int unit);

}  // namespace morubira
