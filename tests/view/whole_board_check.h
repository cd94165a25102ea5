// The whole board on a canvas against the core's state: every square's
// colours taken from the painting's tables (warning colours included), so a
// test sees every square that is stale, not only those it touched.
#pragma once

#include "board/board.h"
#include "board/region_survey.h"
#include "view/painting/board_painter.h"
#include "view/painting/world_canvas.h"

#include <QRect>
#include <QString>
#include <QStringList>

namespace morubira {

// The pixels strictly inside square (row, col): its outline excluded.
inline QRect SquareInside(TWorldCanvas& image, const Board& b, int row, int col)
{
    const TWorldBox box = SquareBox(b.Rows, b.Cols, row, col);
    std::int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    image.WorldToPixel(box.X1, box.Y1, x1, y1);
    image.WorldToPixel(box.X2, box.Y2, x2, y2);
    return QRect(QPoint(std::min(x1, x2) + 1, std::min(y1, y2) + 1), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
}

// One line for each square whose picture differs from the colours its cell and
// the survey's flags call for; empty when the picture matches the core. A square
// without a clue must be its fill colour throughout; a clue square must keep its
// fill along the inside of its outline and show its number in the clue colour.
// Squares are compared where they lie on the picture (a panned view may cut
// some), those whose centre is off the picture not at all.
inline QStringList WholeBoardMismatches(TWorldCanvas& image, const Board& b, const TRegionSurvey& survey)
{
    const auto hex = [](TColor c) { return QStringLiteral("0x%1").arg(c, 6, 16, QLatin1Char('0')); };
    const QRect picture(0, 0, image.Width(), image.Height());
    QStringList out;
    for (int r = 1; r <= b.Rows; ++r)
        for (int c = 1; c <= b.Cols; ++c) {
            const Cell& cell = b.Raw(r, c);
            const TColor fill = CellFillColor(cell, survey.WallsDivided, survey.TouchesBorder).value_or(0xDEADBEEF);
            const std::optional<TColor> ink = ClueColor(cell);
            const QRect full = SquareInside(image, b, r, c);
            // The fill starts at the square's centre: a square cut off there
            // keeps the board area's colour, as any flood fill from off the picture would.
            if (!picture.contains(full.center()))
                continue;
            const QRect inside = full & picture;
            const QString where = QStringLiteral("(%1, %2)").arg(r).arg(c);
            int inkPixels = 0;
            bool wrong = false;
            for (int y = inside.top(); y <= inside.bottom() && !wrong; ++y)
                for (int x = inside.left(); x <= inside.right(); ++x) {
                    const TColor got = image.PixelColor(x, y).value_or(0xDEADBEEF);
                    const bool edge = x == full.left() || x == full.right() || y == full.top() || y == full.bottom();
                    if (ink && got == *ink)
                        ++inkPixels;
                    if (got != fill && (!ink || edge)) {
                        out << QStringLiteral("%1: fill %2 expected, %3 at pixel (%4, %5)")
                                   .arg(where, hex(fill), hex(got))
                                   .arg(x)
                                   .arg(y);
                        wrong = true;
                        break;
                    }
                }
            if (!wrong && ink && inside == full && inkPixels == 0)
                out << QStringLiteral("%1: clue %2 not drawn in %3").arg(where).arg(cell.Clue).arg(hex(*ink));
        }
    return out;
}

}  // namespace morubira
