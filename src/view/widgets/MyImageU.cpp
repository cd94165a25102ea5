/*
 * Shows the canvas picture in a Qt widget and adds a 3D view that reduces world axes to plane
 * coordinates. Drawing calls reach PictureChanged, which gathers the damage and queues
 * FlushDamage; that requests an update, and paintEvent copies the picture to the screen. Picture
 * sizes and damage are in device pixels, widget geometry in logical ones, with devicePixelRatioF
 * between them. In the 3D part each setter rebuilds what depends on it: the rotation first, then
 * the projection.
 */
#include "view/widgets/MyImageU.h"

#include "board/errors.h"

#include <QMetaObject>
#include <QPaintEvent>
#include <QPainter>
#include <QRectF>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace morubira {

TMyImage2::TMyImage2(QWidget* owner) : QWidget(owner)
{
    // paintEvent covers its whole region with the picture, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    if (owner)
        setGeometry(owner->contentsRect());
    // Has to come before SetOrigin, which takes the centre from the picture's size.
    FollowWidgetSize();
    SetOrigin(Width() / 2, Height() / 2);
    SetScale(60);
    SetFontSize(12);
    ResetAxes();
}

QPoint TMyImage2::EventPixel(const QPointF& widgetPos) const
{
    const double ratio = devicePixelRatioF();
    // Floor rather than truncation keeps a position just left of the widget at -1 instead of
    // column 0. At ratio 1.5, 10.5 becomes 15.
    return QPoint(static_cast<int>(std::floor(widgetPos.x() * ratio)), static_cast<int>(std::floor(widgetPos.y() * ratio)));
}

bool TMyImage2::FollowWidgetSize()
{
    const double ratio = devicePixelRatioF();
    // paintEvent compares sizes with the same rounding; if the two differed, it would ask for a
    // redraw on every paint.
    const QSize pixels(qRound(width() * ratio), qRound(height() * ratio));
    if (pixels == Picture().size())
        return false;
    ResizePicture(pixels);
    return true;
}

void TMyImage2::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (FollowWidgetSize())
        emit PictureResized();
}

void TMyImage2::paintEvent(QPaintEvent* event)
{
    const double ratio = devicePixelRatioF();
    if (qRound(width() * ratio) != Width() || qRound(height() * ratio) != Height()) {
        // The widget moved to a screen of another pixel density: resize now,
        // and let the window redraw once this paint is over.
        FollowWidgetSize();
        QMetaObject::invokeMethod(this, [this] { emit PictureResized(); }, Qt::QueuedConnection);
    }
    QPainter p(this);
    for (const QRect& r : event->region()) {
        // The region is in logical units and the source in device pixels: at ratio 2, x = 10 with
        // width 20 reads from 20 with width 40.
        const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
        p.drawImage(QRectF(r), Picture(), source);
    }
}

void TMyImage2::PictureChanged(const QRect& pixels)
{
    if (pixels.isEmpty())
        return;
    // A right edge left of the left edge marks the damage as empty.
    if (DamageRight < DamageLeft) {
        DamageLeft = pixels.left();
        DamageTop = pixels.top();
        DamageRight = pixels.right();
        DamageBottom = pixels.bottom();
    } else {
        DamageLeft = std::min(DamageLeft, pixels.left());
        DamageTop = std::min(DamageTop, pixels.top());
        DamageRight = std::max(DamageRight, pixels.right());
        DamageBottom = std::max(DamageBottom, pixels.bottom());
    }
    if (FlushQueued)
        return;
    // One repaint request per batch of drawing calls: a full redraw changes
    // thousands of small rectangles and the screen needs only their union.
    FlushQueued = true;
    QMetaObject::invokeMethod(this, &TMyImage2::FlushDamage, Qt::QueuedConnection);
}

void TMyImage2::FlushDamage()
{
    // Cleared first, so drawing after this point queues a new flush.
    FlushQueued = false;
    if (DamageRight < DamageLeft)
        return;
    const QRect damage(QPoint(DamageLeft, DamageTop), QPoint(DamageRight, DamageBottom));
    DamageRight = DamageLeft - 1;
    const double ratio = devicePixelRatioF();
    const QRectF logical(damage.x() / ratio, damage.y() / ratio, damage.width() / ratio, damage.height() / ratio);
    // Rounds outward so partly covered logical pixels are repainted too. At ratio 1.5, device
    // pixel 10 spans 6.67 to 7.33 and updates logical pixels 6 and 7.
    update(logical.toAlignedRect());
}

namespace {

constexpr std::array<std::array<double, 3>, 3> Identity3{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Lengths and depths below this count as zero, to avoid dividing by them.
constexpr double Tiny = 1e-10;
constexpr double Steep = 1e20;

// Turns two rows of the rotation by the angle with cosine c and sine s.
void RotateRows(std::array<double, 3>& P, std::array<double, 3>& Q, double c, double s)
{
    for (int j = 0; j < 3; ++j) {
        // Q still needs the old P, so the new value waits in t.
        const double t = c * P[j] - s * Q[j];
        Q[j] = s * P[j] + c * Q[j];
        P[j] = t;
    }
}

double Dot(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

} // namespace

TMyImage3::TMyImage3(QWidget* owner) : TMyImage2(owner)
{
    ResetView3D();
}

void TMyImage3::ResetView3D()
{
    SetViewDirection(0, 0, 1);
    SetViewUp(0, 1, 0);
    SetLookAt(0, 0, 0);
    SetEyePoint(std::sqrt(3.0), 1, 6);
    MarkSetUpDone();
}

void TMyImage3::SetViewDirection(double a, double b, double c)
{
    const double n = std::sqrt(a * a + b * b + c * c);
    // Tested before ViewDir is assigned, so a zero vector leaves the view as it was.
    if (n == 0.0)
        throw EOverflowError("浮動小数点のゼロ除算が発生しました（視線方向の長さが 0）");
    ViewDir = {a / n, b / n, c / n};
    BuildRotation();
}

// The vector need not have unit length or be perpendicular to the view direction; BuildRotation
// uses only its part across that direction.
void TMyImage3::SetViewUp(double a, double b, double c)
{
    ViewUp = {a, b, c};
    BuildRotation();
}

void TMyImage3::SetLookAt(double a, double b, double c)
{
    LookAt = {a, b, c};
    BuildProjection();
}

void TMyImage3::SetEyePoint(double a, double b, double c)
{
    EyePoint = {a, b, c};
    BuildProjection();
}

void TMyImage3::ToViewSpace(double X, double Y, double Z, double& u, double& v, double& w) const
{
    const std::array<double, 3> d{X - LookAt[0], Y - LookAt[1], Z - LookAt[2]};
    u = Dot(Rotation[0], d);
    v = Dot(Rotation[1], d);
    w = Dot(Rotation[2], d);
}

// Composes three turns, so the rows stay perpendicular and of unit length. The first two make the
// third row equal to ViewDir; the last rolls the other two until ViewUp has no part along the
// first row and a positive one along the second.
void TMyImage3::BuildRotation()
{
    Rotation = Identity3;
    const double Dx = ViewDir[0], Dy = ViewDir[1], Dz = ViewDir[2];
    const double h = std::sqrt(Dz * Dz + Dy * Dy);
    if (h > Tiny)
        RotateRows(Rotation[1], Rotation[2], Dz / h, Dy / h);
    // h and Dx serve as cosine and sine, which holds only because ViewDir has unit length.
    RotateRows(Rotation[2], Rotation[0], h, -Dx);
    const double s1 = Dot(Rotation[0], ViewUp);
    const double s2 = Dot(Rotation[1], ViewUp);
    const double h2 = std::sqrt(s2 * s2 + s1 * s1);
    // Skipped when ViewUp runs along the view direction, where it cannot fix the roll.
    if (h2 > Tiny)
        RotateRows(Rotation[0], Rotation[1], s2 / h2, s1 / h2);
    BuildProjection();
}

// Projects along the line from the eye to the look-at point: a and b are that line's sideways
// shift per unit of depth. With the view of ResetView3D they are about 0.289 and 0.167, so one
// unit along Z maps to (-0.289, -0.167). Rotation and LookAt must be current beforehand.
void TMyImage3::BuildProjection()
{
    ToViewSpace(EyePoint[0], EyePoint[1], EyePoint[2], EyeInView[0], EyeInView[1], EyeInView[2]);
    double a = Steep, b = Steep;
    if (std::fabs(EyeInView[2]) >= Tiny) {
        a = EyeInView[0] / EyeInView[2];
        b = EyeInView[1] / EyeInView[2];
    }
    for (int k = 0; k < 3; ++k) {
        Projection[k][0] = Rotation[0][k] - a * Rotation[2][k];
        Projection[k][1] = Rotation[1][k] - b * Rotation[2][k];
    }
}

}  // namespace morubira
