// The viewport: which part of the board the surface shows and how large.
// It keeps the view centre and the two scroll bars in step with the surface's
// origin, fits new boards, zooms with the unit track bar, pans with the arrow
// keys and the scroll bars, and chooses between the quick grid-only redraw
// while panning and the full redraw.
//
// How the window wires it (the window creates and places the controls; the
// viewport gives them their ranges and steps in its constructor):
//   - TrackBarUnit valueChanged(int)   -> Viewport.TrackBarUnitChange()
//   - ScrollBarYoko valueChanged(int)  -> Viewport.ScrollBarTateScroll()
//   - ScrollBarTate valueChanged(int)  -> Viewport.ScrollBarTateScroll()
//     (the viewport moves these controls itself with their signals blocked, so
//     these fire only for the user's own changes; every step of a thumb drag is
//     followed)
//   - Image PictureResized() (every resize after the first) -> Viewport.KeepViewCentre()
//   - key press on the window  -> Viewport.FormKeyDown(event->key(), event->modifiers()),
//     then accept the event: every key is consumed
//   - key release on the window -> Viewport.FormKeyUp(event->isAutoRepeat())
//   - a new board laid out (puzzle read, new empty board) -> Viewport.FitBoard()
//   - mouse drag panning: Viewport.PanTo(x, y) on each step, Painter.DrawBoard() at its end
// Each of these runs inside the window's own error guard: the operations raise
// the range and overflow errors of board/errors.h and catch nothing.
#pragma once

#include "board/board.h"
#include "view/painting/board_canvas.h"
#include "view/painting/board_painter.h"
#include "view/painting/world_canvas.h"

#include <Qt>

#include <cstdint>

class QScrollBar;
class QSlider;

namespace morubira {

class TViewport {
public:
    TViewport(TWorldCanvas& image, TBoardPainter& painter, const Board& board, QScrollBar* scrollBarYoko,
              QScrollBar* scrollBarTate, QSlider* trackBarUnit);

    // The world point shown at the surface's middle pixel. It is kept exact
    // and the origin is placed from it, never read back from rounded pixels,
    // so resizing and zooming back and forth cannot make the view drift.
    double ViewCentreX = 0;
    double ViewCentreY = 0;
    bool KeyPanned = false;

    // Puts world (x, y), clamped to the board, at the surface's centre; grid only.
    void PanTo(double x, double y);
    // Chooses the fitting unit, centres the board, resets the bars; draws the board.
    void FitBoard();
    // Takes the track bar's position as the unit and keeps the view centre.
    void ApplyUnit();
    // Brings the stored view centre back to the surface's centre and redraws everything.
    void KeepViewCentre();
    void TrackBarUnitChange() { ApplyUnit(); }
    // Either bar moved: the view centre becomes (yoko position, tate position).
    void ScrollBarTateScroll();
    // Arrow keys pan one square (ten with Shift); any other key does nothing here.
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);
    // After arrow-key panning, the one full redraw. A release that only
    // repeats a held key is no end of panning and does nothing.
    void FormKeyUp(bool autoRepeat = false);

private:
    // Puts the view centre on the middle pixel and moves both bars to it.
    void ShowViewCentre();

    TWorldCanvas& Image;
    TBoardPainter& Painter;
    const Board& B;
    QScrollBar* ScrollBarYoko;
    QScrollBar* ScrollBarTate;
    QSlider* TrackBarUnit;
};

}  // namespace morubira
