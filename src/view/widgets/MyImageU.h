// The drawing surface of the board view: TMyImage2 shows a persistent picture
// with world coordinates (TWorldCanvas) as a widget; TMyImage3 adds the
// three-dimensional viewing set-up; TMyImage is the class the window creates.
//
// The picture is kept in device pixels: on a screen with a device pixel ratio
// above 1 it has that many more pixels than the widget has logical ones, and
// the scale (pixels per world unit) counts those pixels, so the board is drawn
// at the screen's own resolution and stays sharp. Mouse positions from events
// go through EventPixel before PixelToWorld.
#pragma once

#include "view/painting/world_canvas.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QWidget>

#include <array>

namespace morubira {

class TMyImage2 : public QWidget, public TWorldCanvas {
    Q_OBJECT
public:
    // Fills the owner's client area when an owner is given (a layout may
    // place it afterwards); origin at the picture's centre, scale 60,
    // 12-point font, identity axes. The widget tracks the mouse without a
    // button held, so hovering reaches its mouse-move events.
    explicit TMyImage2(QWidget* owner = nullptr);

    // The picture pixel under a position of a mouse event on this widget.
    QPoint EventPixel(const QPointF& widgetPos) const;
    // Brings the picture to the widget's size in device pixels; true when it
    // changed. Done by itself on every resize of the widget.
    bool FollowWidgetSize();

signals:
    // The picture changed size (the widget was resized or moved to a screen
    // of another pixel density); the window keeps the view centre on it.
    void PictureResized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void PictureChanged(const QRect& pixels) override;

private:
    void FlushDamage();

    // The union of the changed pixels since the last repaint request, as
    // plain bounds (a full redraw adds thousands of rectangles).
    int DamageLeft = 0, DamageTop = 0, DamageRight = -1, DamageBottom = -1;
    bool FlushQueued = false;
};

class TMyImage3 : public TMyImage2 {
    Q_OBJECT
public:
    explicit TMyImage3(QWidget* owner = nullptr);

    // Indices are 0-based here: Projection[k][i] is world axis k (x, y, z) and
    // view-plane component i (horizontal, vertical); Rotation[row][col] has the
    // view's right, up and viewing direction as rows.
    std::array<std::array<double, 2>, 3> Projection{};
    std::array<std::array<double, 3>, 3> Rotation{};
    std::array<double, 3> LookAt{};
    std::array<double, 3> EyePoint{};
    std::array<double, 3> EyeInView{};
    std::array<double, 3> ViewDir{};
    std::array<double, 3> ViewUp{};
    bool SetUpDone = false;

    void ResetView3D();
    void SetViewDirection(double a, double b, double c);
    void SetViewUp(double a, double b, double c);
    void SetLookAt(double a, double b, double c);
    void SetEyePoint(double a, double b, double c);
    void MarkSetUpDone() { SetUpDone = true; }
    void ToViewSpace(double X, double Y, double Z, double& u, double& v, double& w) const;
    void BuildRotation();
    void BuildProjection();
};

class TMyImage final : public TMyImage3 {
    Q_OBJECT
public:
    explicit TMyImage(QWidget* owner = nullptr) : TMyImage3(owner) {}
};

}  // namespace morubira
