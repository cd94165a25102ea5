// The keys of a clue typed for the square chosen in the editor: a digit
// (main row or keypad), Enter, Delete or Backspace, Escape. Held Ctrl, Alt or
// Meta make a key a shortcut's instead.
#pragma once

#include "session/clue_entry.h"

#include <QtCore/qnamespace.h>

#include <optional>

namespace morubira {

std::optional<TClueKey> ClueKeyFor(int key, Qt::KeyboardModifiers modifiers);

}  // namespace morubira
