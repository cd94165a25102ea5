// Helpers shared by the view tests: a board on the heap with its survey, and
// small pixel queries on a canvas.
#pragma once

#include "board/board.h"
#include "board/board_screen.h"
#include "board/region_survey.h"
#include "view/painting/world_canvas.h"

#include <QRect>

#include <memory>

namespace morubira {

struct TTestBoard {
    TNullBoardScreen Screen;
    std::unique_ptr<Board> B = std::make_unique<Board>();
    std::unique_ptr<TRegionSurvey> Survey = std::make_unique<TRegionSurvey>(*B, Screen);

    TTestBoard(int rows, int cols) { B->InitBoard(rows, cols); }
    Cell& At(int row, int col) { return B->Raw(row, col); }
};

// Pixel of a world point, as the canvas maps it.
inline QPoint PixelOf(TWorldCanvas& c, double x, double y)
{
    std::int32_t px = 0, py = 0;
    c.WorldToPixel(x, y, px, py);
    return {px, py};
}

inline TColor ColorAt(const TWorldCanvas& c, QPoint p)
{
    return c.PixelColor(p.x(), p.y()).value_or(0xDEADBEEF);
}

// How many pixels inside r have exactly colour k.
inline int CountColor(const TWorldCanvas& c, const QRect& r, TColor k)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (c.PixelColor(x, y) == k)
                ++n;
    return n;
}

// The smallest rectangle holding every pixel of colour k (empty when none).
inline QRect BoundsOfColor(const TWorldCanvas& c, TColor k)
{
    QRect r;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (c.PixelColor(x, y) == k)
                r |= QRect(x, y, 1, 1);
    return r;
}

}  // namespace morubira
