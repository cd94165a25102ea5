/*
 * Makes a window action for each shortcut and keeps button and conditional actions enabled only
 * while they can be used. The Add overloads all end in the first one, which appends an entry; the
 * others then fill in its command, buttons or condition through Entries.back(). Update recomputes
 * the enabled states, so it has to run after buttons or conditions change.
 */
#include "shell/command_actions.h"

namespace morubira {

QAction* TCommandActions::Add(const QList<QKeySequence>& keys, std::function<void()> run, bool repeats)
{
    auto* action = new QAction(&Window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A held key changes nothing by repeating: the help stays, a pause is not undone.
    action->setAutoRepeat(repeats);
    QObject::connect(action, &QAction::triggered, &Window, [run = std::move(run)] { run(); });
    Window.addAction(action);
    Entries.push_back({std::nullopt, action, {}, {}});
    return action;
}

QAction* TCommandActions::Add(TShortcutCommand command, std::function<void()> run, bool repeats)
{
    QAction* action = Add(ShortcutKeys(command), std::move(run), repeats);
    Entries.back().Command = command;
    return action;
}

QAction* TCommandActions::Add(TShortcutCommand command, std::vector<QAbstractButton*> buttons)
{
    // The index is captured, not a reference, because later Add calls may move the entries in
    // memory. The buttons are looked up at key time, after they are stored below.
    const std::size_t index = Entries.size();
    QAction* action = Add(command, [this, index] {
        if (QAbstractButton* b = FirstUsable(Entries[index]))
            b->click();
    });
    Entries.back().Buttons = std::move(buttons);
    action->setEnabled(FirstUsable(Entries.back()) != nullptr);
    return action;
}

QAction* TCommandActions::Add(const QList<QKeySequence>& keys, std::function<void()> run, std::function<bool()> when)
{
    QAction* action = Add(keys, std::move(run), false);
    action->setEnabled(when());
    Entries.back().When = std::move(when);
    return action;
}

QAction* TCommandActions::Add(TShortcutCommand command, std::function<void()> run, std::function<bool()> when)
{
    QAction* action = Add(ShortcutKeys(command), std::move(run), std::move(when));
    Entries.back().Command = command;
    return action;
}

QAbstractButton* TCommandActions::FirstUsable(const TEntry& entry) const
{
    // isVisibleTo ignores whether the window itself is shown, so buttons can be judged before it
    // opens.
    for (QAbstractButton* b : entry.Buttons)
        if (b->isEnabled() && b->isVisibleTo(&Window))
            return b;
    return nullptr;
}

void TCommandActions::Update()
{
    // Entries with neither buttons nor a condition keep the state they have.
    for (const TEntry& e : Entries) {
        if (!e.Buttons.empty())
            e.Action->setEnabled(FirstUsable(e) != nullptr);
        else if (e.When)
            e.Action->setEnabled(e.When());
    }
}

QAction* TCommandActions::Of(TShortcutCommand command) const
{
    // Entries without a command never match; the first match wins.
    for (const TEntry& e : Entries)
        if (e.Command == command)
            return e.Action;
    return nullptr;
}

}  // namespace morubira
