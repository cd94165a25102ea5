// The keyboard on the board: while keyboard play is on, the arrows move a
// square cursor (by ten with Shift), Z steps its square as a left click does
// and X as a right click; K switches keyboard play. Off, the arrows are the
// view's, as before.
#pragma once

#include <QtCore/qnamespace.h>

namespace morubira {

enum class TBoardKeyAction { None, MoveCursor, StepLeft, StepRight, ToggleKeyboardPlay };

struct TBoardKey {
    TBoardKeyAction Action = TBoardKeyAction::None;
    int DRow = 0;
    int DCol = 0;
};

inline constexpr int CursorLongStep = 10;

TBoardKey DecideBoardKey(int key, Qt::KeyboardModifiers modifiers, bool keyboardPlay);

}  // namespace morubira
