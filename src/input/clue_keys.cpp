/*
 * Translates one key press into the key TClueEntry::Press takes, or into nothing when it is no
 * clue key.
 */
#include "input/clue_keys.h"

namespace morubira {

std::optional<TClueKey> ClueKeyFor(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift is let through, so it does not stop a digit or Enter.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    // Qt numbers the digit keys consecutively: Key_7 - Key_0 is 7.
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return TClueKey{TClueKey::Digit, key - Qt::Key_0};
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return TClueKey{TClueKey::Enter};
    case Qt::Key_Delete:
    case Qt::Key_Backspace: return TClueKey{TClueKey::Clear};
    case Qt::Key_Escape: return TClueKey{TClueKey::Leave};
    default: return std::nullopt;
    }
}

}  // namespace morubira
