// The mouse on the board and the clue picker: what a press, a move and a
// release over the surface do in each mode, and what choosing a clue does.
// The window supplies the mode (TInputGame), the view and the picker (TInputView).
#pragma once

#include "board/board_core.h"
#include "session/clue_entry.h"
#include "input/board_keys.h"
#include "session/game_mode.h"

#include <QPoint>
#include <QPointF>
#include <QSize>

#include <cstdint>
#include <optional>
#include <string>

namespace morubira {

enum class TMouseButton { Left, Right, Middle };

// The game's side of the board's input: the mode, and what a move or a
// changed clue means for the game.
class TInputGame {
public:
    virtual ~TInputGame() = default;
    virtual TMode CurrentMode() const = 0;
    virtual void MarkModified() = 0;
    virtual void CheckSolved() = 0;
};

// The view's side: the surface's pixels and world, panning, drawing and the clue picker.
class TInputView {
public:
    virtual ~TInputView() = default;
    virtual QPointF PixelToWorld(int x, int y) const = 0;
    virtual QPoint WorldToPixel(double x, double y) = 0;
    virtual int UnitScale() const = 0;
    virtual QSize SurfaceSize() const = 0;
    virtual QPointF ViewCentre() const = 0;
    virtual void PanTo(double x, double y) = 0;
    virtual void DrawBoard() = 0;

    virtual QSize PickerSize() const = 0;
    // Shows the picker with its top-left at a pixel of the surface, gives it the
    // keyboard focus and enables ButtonSave.
    virtual void ShowPickerAt(QPoint surfaceTopLeft) = 0;
    virtual void HidePicker() = 0;
    virtual void ClearPickerChoice() = 0;
    virtual void MovePointerToSurfacePixel(QPoint pixel) = 0;
    // The clue typed so far for the chosen square (UTF-8, empty before the first digit).
    virtual void ShowTypedClue(const std::string& typed) = 0;
};

// The playing square under world point (x, y), or nothing off the board.
std::optional<TGridPos> SquareAtWorld(const Board& board, double x, double y);

// The picker's top-left: centred on corner, then held within the surface,
// left (top) edge first, so a surface smaller than the picker shows its right (bottom) part.
QPoint PlacePicker(QPoint corner, QSize picker, QSize surface);

class TBoardInput {
public:
    TBoardInput(TBoardCore& core, TInputGame& game, TInputView& view) : Core(core), Game(game), View(view) {}

    bool Dragging = false;
    std::int32_t DragX = 0;
    std::int32_t DragY = 0;
    GridIndex EditRow = 0;
    GridIndex EditCol = 0;

    void ImageMouseDown(TMouseButton button, bool ctrl, int x, int y);
    void ImageMouseMove(int x, int y);
    void ImageMouseUp();
    void RadioGroupTargetClick(int index);
    // A key of a clue typed while the picker shows for EditRow, EditCol:
    // Enter writes the number (up to 61, past the picker's 29), Delete or
    // Backspace takes the clue away, Escape closes the picker.
    void PickerKey(TClueKey key);

    // The keyboard's square cursor, drawn while keyboard play is on.
    bool KeyboardPlay() const { return KeyboardOn; }
    void SetKeyboardPlay(bool on);
    bool CursorAt(int row, int col) const;
    TGridPos CursorSquare() const;
    // A key over the board: false when it is none of the board's keys now.
    bool BoardKeyPress(int key, Qt::KeyboardModifiers modifiers);
    // Z's and X's click on the cursor's square while keyboard play is on and the game is played.
    void ClickCursorSquare(TMouseButton button);

private:
    // The picker's choice written into the chosen square, the square drawn
    // and the picker closed.
    void WriteClue(int value);

    std::optional<TGridPos> SquareUnderMouse(int x, int y) const;
    // A click's move on a square in play: left towards island, right towards wall.
    void PlaySquare(TMouseButton button, int row, int col);
    void MoveCursor(int dRow, int dCol);
    // Pans the view to the cursor when its square is not well inside the surface.
    void FollowCursor();
    void DrawCursorSquare();

    bool KeyboardOn = false;
    TGridPos Cursor{1, 1};

    TBoardCore& Core;
    TInputGame& Game;
    TInputView& View;
    TClueEntry Entry;
};

}  // namespace morubira
