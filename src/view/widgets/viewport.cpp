/*
 * Keeps one exact world point, the view centre, on the surface's middle pixel and redraws the
 * board around it. Panning, scrolling, zooming and fitting change the stored centre or the unit,
 * then go through ShowViewCentre, which places the origin and moves both scroll bars with their
 * signals blocked. The painter is called after that, so it draws with the new origin. Arrow keys
 * draw the grid alone until the key is released, which brings the full redraw.
 */
#include "view/widgets/viewport.h"

#include "board/checked.h"

#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace morubira {

TViewport::TViewport(TWorldCanvas& image, TBoardPainter& painter, const Board& board, QScrollBar* scrollBarYoko,
                     QScrollBar* scrollBarTate, QSlider* trackBarUnit)
    : Image(image), Painter(painter), B(board), ScrollBarYoko(scrollBarYoko), ScrollBarTate(scrollBarTate),
      TrackBarUnit(trackBarUnit)
{
    // Setting the range can move the value and emit valueChanged; the block holds until the
    // constructor ends.
    const QSignalBlocker blockUnit(TrackBarUnit);
    TrackBarUnit->setOrientation(Qt::Vertical);
    TrackBarUnit->setRange(UnitMin, UnitMax);
    TrackBarUnit->setValue(UnitStart);
    TrackBarUnit->setPageStep(4);
    TrackBarUnit->setSingleStep(1);
    TrackBarUnit->setTickInterval(1);
    TrackBarUnit->setTickPosition(QSlider::TicksLeft);
    TrackBarUnit->setToolTip(QStringLiteral("爪を移動すると拡大・縮小します"));
    for (QScrollBar* bar : {ScrollBarYoko, ScrollBarTate}) {
        const QSignalBlocker blockBar(bar);
        bar->setSingleStep(1);
        bar->setPageStep(5);
        // A range of 0 to 0 leaves the bars nothing to scroll until FitBoard gives them the
        // board's size.
        bar->setRange(0, 0);
    }
    ScrollBarYoko->setOrientation(Qt::Horizontal);
    ScrollBarTate->setOrientation(Qt::Vertical);
}

void TViewport::ShowViewCentre()
{
    const double scale = Image.Scale;
    // With a width of 600, a scale of 60 and a centre X of 2, the origin lands at 300 - 120 = 180,
    // so world 2 falls on pixel 180 + 120 = 300, the middle.
    Image.SetOrigin(RoundToInt32(Image.Width() / 2 - scale * ViewCentreX),
                    RoundToInt32(Image.Height() / 2 - scale * ViewCentreY));
    const std::int32_t tate = RoundToInt32(ViewCentreY);
    const std::int32_t yoko = RoundToInt32(ViewCentreX);
    {
        const QSignalBlocker block(ScrollBarTate);
        ScrollBarTate->setValue(tate);
    }
    const QSignalBlocker block(ScrollBarYoko);
    ScrollBarYoko->setValue(yoko);
}

void TViewport::PanTo(double x, double y)
{
    ViewCentreX = std::clamp(x, -static_cast<double>(B.Cols), static_cast<double>(B.Cols));
    ViewCentreY = std::clamp(y, -static_cast<double>(B.Rows), static_cast<double>(B.Rows));
    ShowViewCentre();
    Painter.DrawGrid();
}

void TViewport::FitBoard()
{
    const int unit = FitUnit(Image.Width(), Image.Height(), B.Rows, B.Cols);
    ViewCentreX = 0;
    ViewCentreY = 0;
    {
        const QSignalBlocker block(ScrollBarTate);
        ScrollBarTate->setMaximum(B.Rows);
        ScrollBarTate->setMinimum(-B.Rows);
        ScrollBarTate->setValue(0);
    }
    {
        const QSignalBlocker block(ScrollBarYoko);
        ScrollBarYoko->setMaximum(B.Cols);
        ScrollBarYoko->setMinimum(-B.Cols);
        ScrollBarYoko->setValue(0);
    }
    {
        // Exactly one ApplyUnit, whether or not the track bar moves.
        const QSignalBlocker block(TrackBarUnit);
        TrackBarUnit->setValue(unit);
    }
    ApplyUnit();
}

void TViewport::ApplyUnit()
{
    Image.SetScale(TrackBarUnit->value());
    Image.SetFontSize(Image.Scale);
    KeepViewCentre();
}

void TViewport::KeepViewCentre()
{
    ShowViewCentre();
    Painter.DrawBoard();
}

void TViewport::ScrollBarTateScroll()
{
    // Both bars are read, so the axis that did not move also takes its bar's whole number: a
    // centre of 1.4 becomes 1.
    ViewCentreX = ScrollBarYoko->value();
    ViewCentreY = ScrollBarTate->value();
    ShowViewCentre();
    Painter.DrawBoard();
}

void TViewport::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    std::int32_t dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
        // A square is 2 world units wide, as the bars run from -Cols to Cols; with Shift the step
        // is 20.
        dx = -2;
        break;
    case Qt::Key_Up:
        dy = -2;
        break;
    case Qt::Key_Right:
        dx = 2;
        break;
    case Qt::Key_Down:
        dy = 2;
        break;
    default:
        break;
    }
    if (shift.testFlag(Qt::ShiftModifier)) {
        dx = CheckedMul(dx, 10);
        dy = CheckedMul(dy, 10);
    }
    if (dx != 0 || dy != 0) {
        PanTo(ViewCentreX + dx, ViewCentreY + dy);
        KeyPanned = true;
    }
}

void TViewport::FormKeyUp(bool autoRepeat)
{
    if (autoRepeat)
        return;
    if (KeyPanned)
        Painter.DrawBoard();
    KeyPanned = false;
}

}  // namespace morubira
