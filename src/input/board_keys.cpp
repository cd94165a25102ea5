/*
 * Turns a key press into one board action, keeping no state of its own. K is matched before the
 * keyboardPlay check, so it can switch the mode on as well as off.
 */
#include "input/board_keys.h"

namespace morubira {

TBoardKey DecideBoardKey(int key, Qt::KeyboardModifiers modifiers, bool keyboardPlay)
{
    // Other bits, such as the keypad's, are dropped so that the exact comparisons below still
    // match.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (key == Qt::Key_K && held == Qt::NoModifier)
        return {TBoardKeyAction::ToggleKeyboardPlay};
    if (!keyboardPlay)
        return {};
    if (held == Qt::NoModifier && key == Qt::Key_Z)
        return {TBoardKeyAction::StepLeft};
    if (held == Qt::NoModifier && key == Qt::Key_X)
        return {TBoardKeyAction::StepRight};
    // Shift goes on for the arrows alone: Shift+Z missed its test above and ends in the default.
    if (held != Qt::NoModifier && held != Qt::ShiftModifier)
        return {};
    const int step = held == Qt::ShiftModifier ? CursorLongStep : 1;
    switch (key) {
    case Qt::Key_Up:
        return {TBoardKeyAction::MoveCursor, -step, 0};
    case Qt::Key_Down:
        return {TBoardKeyAction::MoveCursor, step, 0};
    case Qt::Key_Left:
        return {TBoardKeyAction::MoveCursor, 0, -step};
    case Qt::Key_Right:
        return {TBoardKeyAction::MoveCursor, 0, step};
    default:
        return {};
    }
}

}  // namespace morubira
