/*
 * Turns mouse and keyboard input into moves, clue edits and panning. A pixel becomes a world point
 * and then a square, and the game's mode decides what happens there: in play a move is made, in
 * editing the square is remembered and a picker opens, whose later click or key writes the clue.
 * Keyboard play keeps a cursor square of its own and sends its moves through the same path as the
 * mouse. In world units a square is two wide and the board is centred on the origin.
 */
#include "input/board_input.h"

#include "board/checked.h"

#include <algorithm>
#include <cmath>

namespace morubira {

namespace {

// Round half to even; nothing when the result cannot be a grid index.
std::optional<int> GridRound(double v)
{
    const double r = std::nearbyint(v);
    // Written as a negated test so that NaN fails it too. It must come before the cast, which is
    // undefined for a double that does not fit an int.
    if (!(r >= GridIndexMin && r <= GridIndexMax))
        return std::nullopt;
    return static_cast<int>(r);
}

} // namespace

// Inverts the centre of a square, 2 * col - 1 - Cols. With 10 columns, column 3 has its centre at
// -5, and (10 - 5 + 1) / 2 gives 3 again. A point exactly on an edge goes to the even neighbour:
// -6 gives 2.5 and so column 2, -4 gives 3.5 and so column 4.
std::optional<TGridPos> SquareAtWorld(const Board& board, double x, double y)
{
    const auto r = GridRound((board.Rows + y + 1) / 2);
    const auto c = GridRound((board.Cols + x + 1) / 2);
    if (!r || !c || !board.IsPlaying(*r, *c))
        return std::nullopt;
    return TGridPos{static_cast<GridIndex>(*r), static_cast<GridIndex>(*c)};
}

// Centres the picker on the corner, then pushes it back inside the surface. An extent of 100 in a
// room of 300 starts at 0 for centre 20 and at 200 for centre 290. The far side is held last, so a
// picker larger than the surface runs off the near side.
QPoint PlacePicker(QPoint corner, QSize picker, QSize surface)
{
    auto hold = [](int centre, int extent, int room) {
        int start = centre - extent / 2;
        if (start < 0)
            start = 0;
        if (start + extent > room)
            start = room - extent;
        return start;
    };
    return {hold(corner.x(), picker.width(), surface.width()), hold(corner.y(), picker.height(), surface.height())};
}

std::optional<TGridPos> TBoardInput::SquareUnderMouse(int x, int y) const
{
    const QPointF w = View.PixelToWorld(x, y);
    return SquareAtWorld(Core.B, w.x(), w.y());
}

void TBoardInput::ImageMouseDown(TMouseButton button, bool ctrl, int x, int y)
{
    // With ctrl the press starts a drag in any mode and never reaches a square.
    if (ctrl) {
        Dragging = true;
        DragX = x;
        DragY = y;
        return;
    }
    const auto sq = SquareUnderMouse(x, y);
    if (!sq)
        return;
    switch (Game.CurrentMode()) {
    case TMode::Playing:
        PlaySquare(button, sq->Row, sq->Col);
        break;
    case TMode::Editing: {
        // Kept in members, because the choice comes in a later event, when the pointer is over the
        // picker.
        EditRow = sq->Row;
        EditCol = sq->Col;
        Entry.Reset();
        View.ShowTypedClue(Entry.Typed());
        // One unit beyond the centre both ways: the corner of the square with the larger x and y.
        const QPoint corner = View.WorldToPixel(2.0 * EditCol - Core.B.Cols, 2.0 * EditRow - Core.B.Rows);
        View.ShowPickerAt(PlacePicker(corner, View.PickerSize(), View.SurfaceSize()));
        break;
    }
    default:
        break;
    }
}

void TBoardInput::PlaySquare(TMouseButton button, int row, int col)
{
    // Comes before the clue test, so a press on a clue square also clears the marks, though it
    // makes no move.
    Core.Survey.ClearMarks();
    if (Core.B.At(row, col).Clue > 0)
        return;
    if (button == TMouseButton::Left)
        Core.ApplyMove(1, row, col);
    else if (button == TMouseButton::Right)
        Core.ApplyMove(2, row, col);
    Game.MarkModified();
    // Comes after the move, so the check sees the board with it made.
    Game.CheckSolved();
}

void TBoardInput::ImageMouseMove(int x, int y)
{
    if (Dragging) {
        // Held as a double, so that a move of fewer pixels than one unit still pans by a fraction.
        // The offset is subtracted to make the board follow the pointer: at 10 pixels a unit, 30
        // pixels to the right move the view's centre 3 units left.
        const double scale = View.UnitScale();
        const QPointF centre = View.ViewCentre();
        View.PanTo(centre.x() - (x - DragX) / scale, centre.y() - (y - DragY) / scale);
        // Each event pans only by the distance since the one before.
        DragX = x;
        DragY = y;
    }
    if (Game.CurrentMode() != TMode::Playing)
        return;
    const auto sq = SquareUnderMouse(x, y);
    if (!sq)
        return;
    switch (Core.B.At(sq->Row, sq->Col).State) {
    case CellState::Empty:
        Core.Survey.ClearMarks();
        Core.Screen.BlankRegionCount();
        break;
    case CellState::Island:
        Core.Survey.SurveySame(sq->Row, sq->Col, false);
        Core.Survey.SurveyIsland(sq->Row, sq->Col);
        break;
    case CellState::Wall:
        Core.Survey.SurveySame(sq->Row, sq->Col, false);
        break;
    case CellState::Border:
        break;
    }
}

void TBoardInput::ImageMouseUp()
{
    // The end of a drag redraws the board and makes no survey, since no square was played.
    if (Dragging) {
        Dragging = false;
        View.DrawBoard();
    } else if (Game.CurrentMode() == TMode::Playing) {
        Core.Survey.SurveyWalls();
    }
}

// Sets clue and state together: a clue square is island, and 0 takes the clue away and leaves the
// square empty, whatever was played there.
void TBoardInput::WriteClue(int value)
{
    // The picker may outlive its square: a new, smaller board can be laid out while it shows.
    if (Core.B.IsPlaying(EditRow, EditCol)) {
        Cell& cell = Core.B.At(EditRow, EditCol);
        cell.Clue = static_cast<std::uint8_t>(value);
        cell.State = value > 0 ? CellState::Island : CellState::Empty;
    }
    View.ClearPickerChoice();
    if (Core.B.IsPlaying(EditRow, EditCol))
        Core.Screen.DrawCell(EditRow, EditCol);
    View.HidePicker();
}

void TBoardInput::RadioGroupTargetClick(int index)
{
    CheckRange(index, 0, 29, "島の広さ");
    WriteClue(index);
    // Two units right of the square's centre and one further in y, so the pointer lands in line
    // with the next column's centre: with 10 columns, column 3 has its centre at -5 and the
    // pointer goes to -3.
    if (Core.B.IsPlaying(EditRow, EditCol))
        View.MovePointerToSurfacePixel(View.WorldToPixel(2.0 * EditCol + 1 - Core.B.Cols, 2.0 * EditRow - Core.B.Rows));
}

void TBoardInput::PickerKey(TClueKey key)
{
    if (Game.CurrentMode() != TMode::Editing)
        return;
    // The pointer stays where it is: the hand that typed is on the keyboard.
    const TClueEntryStep step = Entry.Press(key);
    switch (step.Action) {
    case TClueEntryStep::Nothing: return;
    case TClueEntryStep::Typed: break;
    // Typed clues have a limit of their own, not the 29 of the picker's list.
    case TClueEntryStep::Set: WriteClue(CheckRange(step.Value, 1, TClueEntry::LargestClue, "島の広さ")); break;
    case TClueEntryStep::Clear: WriteClue(0); break;
    case TClueEntryStep::Leave:
        View.ClearPickerChoice();
        View.HidePicker();
        break;
    }
    // Reached after a set, a clear or a leave as well, so the display follows whatever the entry
    // then holds.
    View.ShowTypedClue(Entry.Typed());
}

// Callers read the cursor through this, not through the member, which may be out of date. The
// limits are held to at least 1 because clamp needs its low bound no higher than its high one; an
// empty board thus gives row 1, column 1, which is no playing square.
TGridPos TBoardInput::CursorSquare() const
{
    // The board may have shrunk under the cursor since it last moved.
    const int rows = std::max<int>(1, Core.B.Rows), cols = std::max<int>(1, Core.B.Cols);
    return {static_cast<GridIndex>(std::clamp<int>(Cursor.Row, 1, rows)),
            static_cast<GridIndex>(std::clamp<int>(Cursor.Col, 1, cols))};
}

bool TBoardInput::CursorAt(int row, int col) const
{
    const TGridPos at = CursorSquare();
    return KeyboardOn && at.Row == row && at.Col == col;
}

void TBoardInput::DrawCursorSquare()
{
    const TGridPos at = CursorSquare();
    if (Core.B.IsPlaying(at.Row, at.Col))
        Core.Screen.DrawCell(at.Row, at.Col);
}

void TBoardInput::SetKeyboardPlay(bool on)
{
    if (on == KeyboardOn)
        return;
    // Set before the redraw, since CursorAt answers from it.
    KeyboardOn = on;
    Cursor = CursorSquare();
    DrawCursorSquare();
    if (on)
        FollowCursor();
}

void TBoardInput::MoveCursor(int dRow, int dCol)
{
    const TGridPos from = CursorSquare();
    Cursor = {static_cast<GridIndex>(std::clamp<int>(from.Row + dRow, 1, std::max<int>(1, Core.B.Rows))),
              static_cast<GridIndex>(std::clamp<int>(from.Col + dCol, 1, std::max<int>(1, Core.B.Cols)))};
    // The cursor has already moved, so CursorAt no longer names the old square when it is redrawn.
    // At the board's edge both squares are the same one.
    if (Core.B.IsPlaying(from.Row, from.Col))
        Core.Screen.DrawCell(from.Row, from.Col);
    DrawCursorSquare();
    FollowCursor();
}

void TBoardInput::FollowCursor()
{
    const TGridPos at = CursorSquare();
    const double x = 2.0 * at.Col - 1 - Core.B.Cols;
    const double y = 2.0 * at.Row - 1 - Core.B.Rows;
    const QPoint p = View.WorldToPixel(x, y);
    const QSize room = View.SurfaceSize();
    // The whole square in sight with a pixel or two to spare (a square is two
    // units), or its centre when the surface has less room.
    const int margin = std::min({View.UnitScale() + 2, room.width() / 2, room.height() / 2});
    // At 10 pixels a unit the margin is 12: the 10 of half a square and 2 to spare. It is at most
    // half the surface, so a square brought to the centre passes this test.
    if (p.x() < margin || p.y() < margin || p.x() > room.width() - margin || p.y() > room.height() - margin) {
        View.PanTo(x, y);
        View.DrawBoard();
    }
}

// True means the key was used here. KeyboardOn goes into the decision, so the same key can mean
// something else, or nothing, while keyboard play is off.
bool TBoardInput::BoardKeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    const TBoardKey k = DecideBoardKey(key, modifiers, KeyboardOn);
    switch (k.Action) {
    case TBoardKeyAction::None:
        return false;
    case TBoardKeyAction::ToggleKeyboardPlay:
        SetKeyboardPlay(!KeyboardOn);
        return true;
    case TBoardKeyAction::MoveCursor:
        MoveCursor(k.DRow, k.DCol);
        return true;
    case TBoardKeyAction::StepLeft:
    case TBoardKeyAction::StepRight:
        ClickCursorSquare(k.Action == TBoardKeyAction::StepLeft ? TMouseButton::Left : TMouseButton::Right);
        return true;
    }
    return false;
}

void TBoardInput::ClickCursorSquare(TMouseButton button)
{
    // The count of squares matters because on an empty board CursorSquare still gives row 1,
    // column 1, which must not be played.
    if (!KeyboardOn || Game.CurrentMode() != TMode::Playing || Core.B.SquareCount() == 0)
        return;
    const TGridPos at = CursorSquare();
    // This runs CheckSolved, so the mode is read afresh before the survey.
    PlaySquare(button, at.Row, at.Col);
    // As the release of a click: the walls' survey.
    if (Game.CurrentMode() == TMode::Playing)
        Core.Survey.SurveyWalls();
}

}  // namespace morubira
