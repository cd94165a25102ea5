/*
 * Hosts the painted board surface between a zoom slider and two scroll bars, with the help text,
 * the clue picker and the step list floating over it. The constructor builds the controls and
 * overlays; MakeSurface comes later and adds the image, the painter and the viewport. Painting
 * goes to the painter, zooming and scrolling to the viewport, and mouse events on the image leave
 * through eventFilter as signals. The surface counts device pixels while widgets are placed in
 * logical ones, so the picker and pointer methods convert by the device pixel ratio.
 */
#include "shell/board_view.h"

#include "shell/error_guard.h"
#include "shell/help_text.h"
#include "shell/window_style.h"
#include "view/painting/board_canvas.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace morubira {

namespace {

// The low byte is red, the reverse of QColor's usual hex order.
const TColor HighlightFrameColor = 0x0000FF; // red
const double HighlightInset = 0.25;            // world units inside the square's outline
// PlaceStepList also computes with these two widths, so the controls are fixed to them.
constexpr int ZoomWidth = 33;
constexpr int ScrollBarWidth = 17;

} // namespace

TBoardView::TBoardView(TPlatform& platform, QWidget* parent) : QWidget(parent), Platform(platform)
{
    // The viewport sets the slider's range and steps when the surface is made.
    TrackBarUnit = new QSlider(Qt::Vertical);
    // The smallest unit sits at the top of the slider.
    TrackBarUnit->setInvertedAppearance(true);
    // A focused slider or scroll bar would take the arrow keys for itself; panning by key goes
    // through PanByKey instead.
    TrackBarUnit->setFocusPolicy(Qt::NoFocus);
    TrackBarUnit->setFixedWidth(ZoomWidth);
    ScrollBarYoko = new QScrollBar(Qt::Horizontal);
    ScrollBarYoko->setFixedHeight(ScrollBarWidth);
    ScrollBarTate = new QScrollBar(Qt::Vertical);
    ScrollBarTate->setFixedWidth(ScrollBarWidth);
    for (QScrollBar* bar : {ScrollBarYoko, ScrollBarTate}) {
        bar->setPageStep(5);
        bar->setSingleStep(1);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    // The window's text colours are for text only, not for the ticks and arrows of the view controls.
    for (QWidget* w : std::initializer_list<QWidget*>{TrackBarUnit, ScrollBarYoko, ScrollBarTate})
        w->setPalette(QApplication::palette());

    // The zoom on the left, the surface, its vertical bar, and the horizontal
    // bar under the surface and the vertical bar.
    Grid = new QGridLayout(this);
    Grid->setContentsMargins(0, 0, 0, 0);
    Grid->setSpacing(0);
    Grid->addWidget(TrackBarUnit, 0, 0, 2, 1);
    Grid->addWidget(ScrollBarTate, 0, 2);
    Grid->addWidget(ScrollBarYoko, 1, 1, 1, 2);
    // Cell (0, 1) stays empty until MakeSurface puts the image there. Only that cell stretches, so
    // the surface gets all the room the slider and bars leave.
    Grid->setColumnStretch(1, 1);
    Grid->setRowStretch(0, 1);

    // The help, the picker and the step list are children of the view but not in Grid, so they can
    // overlap the surface and have to be placed by hand.
    MemoSetsumei = new QPlainTextEdit(this);
    MemoSetsumei->setReadOnly(true);
    MemoSetsumei->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoSetsumei->setFont(GothicFont(ProportionalGothic(), 17, true));
    SetTextColor(MemoSetsumei, Qt::black);
    MemoSetsumei->setPlainText(HelpTextLines().join(QLatin1Char('\n')));
    MemoSetsumei->resize(HelpSize);
    MemoSetsumei->hide();

    // The empty caption comes first so that an item's index equals its number: index 0 is blank,
    // index 29 reads 29.
    QStringList clues{QString()};
    for (int i = 1; i <= 29; ++i)
        clues << QString::number(i);
    RadioGroupTarget = new TRadioGroup(QStringLiteral("島の広さ"), clues, 3, this);
    RadioGroupTarget->resize(169, 241);
    RadioGroupTarget->setFont(GothicFont(ProportionalGothic(), 16, true));
    SetBackground(RadioGroupTarget, QColor(0xFF, 0xE0, 0xE0));
    SetTextColor(RadioGroupTarget, Qt::black);
    RadioGroupTarget->hide();

    WalkPanel = new TWalkthroughPanel(this);
}

// Call this once the view has its real size. Core keeps a pointer to core, so core has to live as
// long as the view uses it. The steps depend on each other: image size, origin, painter, viewport,
// then the connections.
void TBoardView::MakeSurface(TBoardCore& core)
{
    Core = &core;
    Image = new TMyImage(this);
    Grid->addWidget(Image, 0, 1);
    // Places the image in its cell now; otherwise FollowWidgetSize and the origin below would work
    // from a size the layout has not yet set.
    Grid->activate();
    Image->FollowWidgetSize();
    Image->SetOrigin(Image->Width() / 2, Image->Height() / 2);
    Image->show();
    // A new child widget lies above its older siblings, so the image would cover the overlays
    // without these calls.
    MemoSetsumei->raise();
    RadioGroupTarget->raise();
    WalkPanel->raise();
    Painter = std::make_unique<TBoardPainter>(*Image, core.B, core.Survey);
    // Hands over a decor source that was given before the painter existed.
    Painter->SetDecor(Decor);
    Viewport = std::make_unique<TViewport>(*Image, *Painter, core.B, ScrollBarYoko, ScrollBarTate, TrackBarUnit);
    // The slider is read only after the viewport has set its range, so the canvas starts with a
    // valid unit.
    SetUpBoardCanvas(*Image, TrackBarUnit->value());
    // The filter and the connections come last, so slider and bar changes made during the set-up
    // do not run the handlers below.
    Image->installEventFilter(this);
    auto guarded = [this](auto body) { return [this, body] { RunGuarded(Platform.Messages, body); }; };
    connect(Image, &TMyImage2::PictureResized, this, guarded([this] { Viewport->KeepViewCentre(); }));
    connect(TrackBarUnit, &QSlider::valueChanged, this, guarded([this] { Viewport->TrackBarUnitChange(); }));
    for (QScrollBar* bar : {ScrollBarYoko, ScrollBarTate})
        connect(bar, &QScrollBar::valueChanged, this, guarded([this] { Viewport->ScrollBarTateScroll(); }));
}

void TBoardView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceHelp();
    PlaceStepList();
}

void TBoardView::SetDecor(const TSquareDecorSource* decor)
{
    Decor = decor;
    if (Painter != nullptr)
        Painter->SetDecor(decor);
}

void TBoardView::ShowStepList()
{
    WalkPanel->show();
    WalkPanel->raise();
    PlaceStepList();
}

void TBoardView::PlaceStepList()
{
    // Right of the zoom, above the horizontal scroll bar.
    constexpr int Gap = 7;
    // In a view 600 high, a panel 200 high goes to x = 33 + 7 = 40 and y = 600 - 200 - 17 - 7 =
    // 376. A panel too tall for the view is held at y = 0, so its top stays in sight.
    WalkPanel->move(ZoomWidth + Gap, std::max(0, height() - WalkPanel->height() - ScrollBarWidth - Gap));
}

void TBoardView::PlaceHelp()
{
    // Bounding the size first keeps the upper limits of the clamps below from going negative, as
    // std::clamp needs its low limit not above its high one.
    const QSize help = HelpSize.boundedTo(size());
    MemoSetsumei->resize(help);
    // A view 1000 wide puts the help at (1000 - 665) / 2 + 8 = 175. At 670 the sum gives 10, but
    // only 5 pixels are free, so it goes to 5; at 500 the help shrinks to 500 and sits at 0.
    MemoSetsumei->move(std::clamp((width() - HelpSize.width()) / 2 + 8, 0, width() - help.width()),
                       std::clamp((height() - HelpSize.height()) / 2 + 8, 0, height() - help.height()));
}

bool TBoardView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != Image || Image == nullptr)
        return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Qt sends the second press of a quick pair as a double click instead of a press, so both
    // count here or fast clicking would lose presses.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        const auto* m = static_cast<QMouseEvent*>(event);
        // A button that is neither right nor middle counts as left.
        const TMouseButton button = m->button() == Qt::RightButton    ? TMouseButton::Right
                                    : m->button() == Qt::MiddleButton ? TMouseButton::Middle
                                                                      : TMouseButton::Left;
        emit SurfacePressed(button, m->modifiers().testFlag(Qt::ControlModifier), Image->EventPixel(m->position()));
        return true;
    }
    if (type == QEvent::MouseMove) {
        emit SurfaceMoved(Image->EventPixel(static_cast<QMouseEvent*>(event)->position()));
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        emit SurfaceReleased();
        return true;
    }
    // Leaving is reported but not consumed: the image still handles the event itself.
    if (type == QEvent::Leave)
        emit SurfaceLeft();
    return false;
}

void TBoardView::DrawCell(GridIndex row, GridIndex col)
{
    if (Painter != nullptr)
        Painter->DrawCell(row, col);
}

void TBoardView::WallsDividedChanged()
{
    if (Painter != nullptr)
        Painter->DrawEmptyAndWallCells();
}

void TBoardView::DrawBoard()
{
    if (Painter != nullptr)
        Painter->DrawBoard();
}

void TBoardView::DrawGrid()
{
    if (Painter != nullptr)
        Painter->DrawGrid();
}

void TBoardView::FitBoard()
{
    if (Viewport != nullptr)
        Viewport->FitBoard();
}

void TBoardView::HighlightSquares(const std::vector<int>& squares)
{
    if (Core == nullptr)
        return;
    // Dropping the old marks repaints nothing; frames from an earlier call stay until their
    // squares are redrawn.
    Core->Survey.ClearMarks();
    const int cols = Core->B.Cols;
    // Indices run along the rows from 0, while rows and columns count from 1: with 10 columns,
    // index 23 is row 3, column 4.
    for (int i : squares)
        Core->Survey.RegionPush(static_cast<GridIndex>(i / cols + 1), static_cast<GridIndex>(i % cols + 1));
    // Drawing waits until the whole set is marked, and the frames wait until the drawing is done,
    // so no repaint here covers a frame.
    for (int i : squares)
        DrawCell(static_cast<GridIndex>(i / cols + 1), static_cast<GridIndex>(i % cols + 1));
    // The marked colours alone are faint on open squares and hidden under the
    // divided-walls warning, so a frame goes over them until the square is redrawn.
    Image->SetPenColor(HighlightFrameColor);
    Image->SetPenWidth(3);
    for (int i : squares) {
        const TWorldBox box = SquareBox(Core->B.Rows, cols, i / cols + 1, i % cols + 1);
        Image->DrawFrame(box.X1 + HighlightInset, box.X2 - HighlightInset, box.Y1 + HighlightInset,
                         box.Y2 - HighlightInset);
    }
    // The board painting draws its outlines with the one-pixel pen.
    Image->SetPenWidth(1);
}

void TBoardView::ShowHelp()
{
    MemoSetsumei->show();
    MemoSetsumei->raise();
}

void TBoardView::HideHelp()
{
    MemoSetsumei->hide();
}

void TBoardView::SetPalette(TPaletteChoice choice)
{
    // A choice made before the surface exists is not remembered, unlike the decor.
    if (Painter == nullptr)
        return;
    Painter->SetPalette(PaletteOf(choice));
    Painter->DrawBoard();
}

void TBoardView::SetOverlay(const TBoardOverlay* overlay)
{
    if (Painter != nullptr)
        Painter->SetOverlay(overlay);
}

const TViewPalette& TBoardView::CurrentPalette() const
{
    // The reference may point into the painter, so it should not be kept beyond the view's life.
    return Painter != nullptr ? Painter->CurrentPalette() : StandardPalette;
}

void TBoardView::PanByKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (Viewport != nullptr)
        Viewport->FormKeyDown(key, modifiers);
}

void TBoardView::EndKeyPan()
{
    if (Viewport != nullptr)
        Viewport->FormKeyUp(false);
}

QPointF TBoardView::PixelToWorld(int x, int y) const
{
    double wx = 0;
    double wy = 0;
    // Needs the surface: call only when HasSurface() is true.
    Image->PixelToWorld(x, y, wx, wy);
    return {wx, wy};
}

QPoint TBoardView::WorldToPixel(double x, double y)
{
    std::int32_t px = 0;
    std::int32_t py = 0;
    Image->WorldToPixel(x, y, px, py);
    return {px, py};
}

int TBoardView::UnitScale() const
{
    return Image->Scale;
}

QSize TBoardView::SurfaceSize() const
{
    // Without a surface the size is invalid, which QSize::isEmpty() reports as empty.
    return Image != nullptr ? Image->Picture().size() : QSize();
}

QPointF TBoardView::ViewCentre() const
{
    return {Viewport->ViewCentreX, Viewport->ViewCentreY};
}

void TBoardView::PanTo(double x, double y)
{
    Viewport->PanTo(x, y);
}

// The surface counts device pixels; the picker and the pointer live in the widget's logical ones.
QSize TBoardView::PickerSize() const
{
    const double ratio = Image != nullptr ? Image->devicePixelRatioF() : 1.0;
    // At a ratio of 2, a picker of 169 by 241 takes up 338 by 482 surface pixels.
    return RadioGroupTarget->size() * ratio;
}

void TBoardView::ShowPickerAt(QPoint surfaceTopLeft)
{
    const double ratio = Image != nullptr ? Image->devicePixelRatioF() : 1.0;
    const QPoint offset = Image != nullptr ? Image->pos() : QPoint();
    // With the image at (33, 0) and a ratio of 2, surface pixel (200, 100) becomes (33 + 100, 0 +
    // 50) = (133, 50) in the view.
    RadioGroupTarget->move(offset + (QPointF(surfaceTopLeft) / ratio).toPoint());
    RadioGroupTarget->show();
    RadioGroupTarget->raise();
    RadioGroupTarget->setFocus();
    emit PickerShown();
}

void TBoardView::HidePicker()
{
    RadioGroupTarget->hide();
    // Sent even when the picker was already hidden, so receivers must accept repeats.
    emit PickerHidden();
}

void TBoardView::ClearPickerChoice()
{
    RadioGroupTarget->ClearSelection();
}

void TBoardView::MovePointerToSurfacePixel(QPoint pixel)
{
    if (Image != nullptr)
        Platform.Pointer.MoveTo(Image->mapToGlobal((QPointF(pixel) / Image->devicePixelRatioF()).toPoint()));
}

void TBoardView::ShowTypedClue(const std::string& typed)
{
    const QString caption = QStringLiteral("島の広さ");
    // Typing 12 gives 島の広さ：12, and empty input brings back the plain caption the constructor set.
    RadioGroupTarget->setTitle(typed.empty() ? caption : caption + QStringLiteral("：") + QString::fromStdString(typed));
}

}  // namespace morubira
