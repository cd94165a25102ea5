// The board as vector shapes for paper and documents (PDF, SVG, a printer):
// filled squares, black grid lines and the clue numbers in bold Gothic, from
// the board's own geometry, black on white or in the screen's colours. The
// screen's picture stays the pixel-exact canvas; this is its scalable twin.
#pragma once

#include "board/board.h"
#include "board/region_survey.h"
#include "view/painting/view_color.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

namespace morubira {

// Paper: black on white, for a pencil and a monochrome printer: white squares,
// walls shaded grey, black numbers, a black grid inside a heavier frame.
// Screen: the painting's colours in a palette and even thin lines, as on screen.
enum class TFigureStyle { Paper, Screen };

// The shade of a wall on paper: mid grey, solid on any printer, with the
// black grid still clear across it.
constexpr TColor PaperWallColor = 0x808080;

struct TFigureSquare {
    TColor Fill = 0;
    int Clue = 0; // 0: no number
    TColor ClueColor = 0;
};

struct TBoardFigure {
    int Rows = 0;
    int Cols = 0;
    TFigureStyle Style = TFigureStyle::Paper;
    std::vector<TFigureSquare> Squares; // row by row from the top left
    const TFigureSquare& At(int row, int col) const
    {
        return Squares[static_cast<std::size_t>((row - 1) * Cols + (col - 1))];
    }
};

// The board's squares in style; in the screen's, with the colours the painting
// gives them now in palette.
TBoardFigure BoardFigure(const Board& board, const TRegionSurvey& survey, TFigureStyle style = TFigureStyle::Paper,
                         const TViewPalette& palette = StandardPalette);

// The board's rectangle inside target: as large as fits with half a square of
// margin on every side, centred.
QRectF FigureRect(const TBoardFigure& figure, const QRectF& target);
void PaintBoardFigure(QPainter& painter, const TBoardFigure& figure, const QRectF& target);

// An SVG document: side user units per square, half a square of margin.
std::string BoardFigureSvg(const TBoardFigure& figure, double side);

struct TFigurePage {
    QString Caption;
    TBoardFigure Figure;
};
// One sheet of device per page: the caption at the top, the board centred and
// scaled into the rest. False when the device cannot be painted on.
bool PrintFigurePages(QPagedPaintDevice& device, const std::vector<TFigurePage>& pages);

}  // namespace morubira
