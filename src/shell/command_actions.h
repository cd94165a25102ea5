// The window's keys as Qt programs give them: one QAction per command, with
// its shortcuts, pressing its button when the mouse could press it (enabled,
// on a shown panel) and enabled exactly then.
//
// A new command with a key: a row in shortcuts.cpp's table (its enum value and
// keys), its button in the command column, and one Add call in
// TFormMain::BuildActions naming the buttons the key may press, first first.
#pragma once

#include "shell/shortcuts.h"

#include <QAction>
#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace morubira {

class TCommandActions {
public:
    explicit TCommandActions(QWidget& window) : Window(window) {}

    // The key presses the first of buttons the mouse could press now.
    QAction* Add(TShortcutCommand command, std::vector<QAbstractButton*> buttons);
    // A key that acts on its own (the help while it is held, the view's pans).
    QAction* Add(TShortcutCommand command, std::function<void()> run, bool repeats = false);
    QAction* Add(const QList<QKeySequence>& keys, std::function<void()> run, bool repeats);
    // A key that is only wanted while when() holds; enabled exactly then.
    QAction* Add(const QList<QKeySequence>& keys, std::function<void()> run, std::function<bool()> when);
    // The same for a command's keys: Of(command) finds it.
    QAction* Add(TShortcutCommand command, std::function<void()> run, std::function<bool()> when);
    // Each button command's action enabled when one of its buttons could be
    // pressed, each conditional key's while its condition holds.
    void Update();
    // The action of a command; null when none was added.
    QAction* Of(TShortcutCommand command) const;

private:
    struct TEntry {
        std::optional<TShortcutCommand> Command;
        QAction* Action;
        std::vector<QAbstractButton*> Buttons;
        std::function<bool()> When;
    };
    QAbstractButton* FirstUsable(const TEntry& entry) const;

    QWidget& Window;
    std::vector<TEntry> Entries;
};

}  // namespace morubira
