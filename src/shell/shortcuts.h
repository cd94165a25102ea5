// The window's keyboard shortcuts: which key stands for which command, and the
// text the tooltips show for it. A shortcut presses its button only when the
// button could be pressed with the mouse; the window decides that.
#pragma once

#include <QtCore/qnamespace.h>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <optional>

namespace morubira {

enum class TShortcutCommand {
    Open, Save, New, Start, PauseOrContinue, Undo, Redo, Hint, Help,
    // The player's desk: the walkthrough and its step list, trial moves,
    // keyboard play and the clicks on the keyboard's cursor.
    Walkthrough, WalkNext, WalkPrevious, WalkApply, WalkClose, Trial, KeepTrial, TakeBackTrial,
    KeyboardPlay, CursorLeftClick, CursorRightClick,
};

// The command of a key press; none for a key that is no shortcut. Keypad and
// group-switch modifiers are ignored.
std::optional<TShortcutCommand> ShortcutCommandForKey(int key, Qt::KeyboardModifiers modifiers);
// The keys of a command, the one its tooltip names first first.
QList<QKeySequence> ShortcutKeys(TShortcutCommand command);
// The keys of a command as the tooltips spell them: "Ctrl+O", "Space / P".
QString ShortcutKeysText(TShortcutCommand command);
// A button's tooltip: what it does and its keys.
QString ShortcutToolTip(const QString& what, TShortcutCommand command);

}  // namespace morubira
