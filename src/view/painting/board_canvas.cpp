#include "view/painting/board_canvas.h"

#include "board/errors.h"
#include "view/painting/board_painter.h"

#include <algorithm>

namespace morubira {

int FitUnit(int width, int height, int rows, int cols)
{
    if (rows < 0 || cols < 0)
        throw ERangeError("範囲外の値です: 盤の大きさが負です");
    // Only the smaller fit matters and the track bar limits it anyway, so a
    // tiny board on a large surface simply gets the largest unit.
    const int fitY = height / (2 * rows + 2);
    const int fitX = width / (2 * cols + 2);
    return std::clamp(std::min(fitY, fitX), UnitMin, UnitMax);
}

void SetUpBoardCanvas(TWorldCanvas& image, int unit)
{
    image.FillBackground(ColorBackground);
    image.ResetAxes();
    image.ScaleAxes(1, -1);
    image.SetFontColor(ColorCanvasText);
    image.SetFontStyle(FontBold);
    image.SetScale(unit);
    image.SetFontSize(unit);
    image.SetOrigin(image.Width() / 2, image.Height() / 2);
}

}  // namespace morubira
