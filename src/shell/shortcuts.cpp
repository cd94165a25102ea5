/*
 * One table, Keys, is read in both directions: a key press is matched to its command, and a
 * command is matched to its keys, either as key sequences or as tooltip text. The functions hold
 * no other state, so a changed row alters the key and its spelling together. Row order within a
 * command sets the order of its keys in lists and tooltips.
 */
#include "shell/shortcuts.h"

#include <QKeySequence>
#include <QStringList>

#include <array>

namespace morubira {

namespace {

// A command with several keys has several rows, and a key may recur while its modifiers differ: Z
// stands for three commands, bare, with Ctrl and with Ctrl+Shift.
struct TShortcutKey {
    TShortcutCommand Command;
    int Key;
    Qt::KeyboardModifiers Modifiers;
};

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers CtrlShift = Qt::ControlModifier | Qt::ShiftModifier;

// The first key of a command is the one its tooltip names first.
const std::array<TShortcutKey, 24> Keys{{
    {TShortcutCommand::Open, Qt::Key_O, Ctrl},
    {TShortcutCommand::Save, Qt::Key_S, Ctrl},
    {TShortcutCommand::New, Qt::Key_N, Ctrl},
    {TShortcutCommand::Start, Qt::Key_F5, None},
    {TShortcutCommand::PauseOrContinue, Qt::Key_Space, None},
    {TShortcutCommand::PauseOrContinue, Qt::Key_P, None},
    {TShortcutCommand::Undo, Qt::Key_Z, Ctrl},
    {TShortcutCommand::Redo, Qt::Key_Y, Ctrl},
    {TShortcutCommand::Redo, Qt::Key_Z, CtrlShift},
    {TShortcutCommand::Hint, Qt::Key_H, None},
    {TShortcutCommand::Help, Qt::Key_F1, None},
    {TShortcutCommand::Walkthrough, Qt::Key_W, None},
    {TShortcutCommand::WalkNext, Qt::Key_PageDown, None},
    {TShortcutCommand::WalkNext, Qt::Key_N, None},
    {TShortcutCommand::WalkPrevious, Qt::Key_PageUp, None},
    {TShortcutCommand::WalkPrevious, Qt::Key_B, None},
    {TShortcutCommand::WalkApply, Qt::Key_Return, Ctrl},
    {TShortcutCommand::WalkClose, Qt::Key_Escape, None},
    {TShortcutCommand::Trial, Qt::Key_T, None},
    {TShortcutCommand::KeepTrial, Qt::Key_Return, None},
    {TShortcutCommand::TakeBackTrial, Qt::Key_Backspace, None},
    {TShortcutCommand::KeyboardPlay, Qt::Key_K, None},
    // The board's own keys while keyboard play is on (input/board_keys.h).
    {TShortcutCommand::CursorLeftClick, Qt::Key_Z, None},
    {TShortcutCommand::CursorRightClick, Qt::Key_X, None},
}};

} // namespace

std::optional<TShortcutCommand> ShortcutCommandForKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The comparison below is exact, so a leftover keypad bit would make a key match no row. Shift
    // counts: Shift+H finds nothing, though H does.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // The first match wins; a second row with the same key and modifiers would never be reached.
    for (const TShortcutKey& k : Keys)
        if (k.Key == key && k.Modifiers == held)
            return k.Command;
    return std::nullopt;
}

QList<QKeySequence> ShortcutKeys(TShortcutCommand command)
{
    QList<QKeySequence> keys;
    for (const TShortcutKey& k : Keys)
        if (k.Command == command)
            keys << QKeySequence(QKeyCombination(k.Modifiers, static_cast<Qt::Key>(k.Key)));
    return keys;
}

QString ShortcutKeysText(TShortcutCommand command)
{
    QStringList names;
    for (const TShortcutKey& k : Keys) {
        if (k.Command != command)
            continue;
        // Only Ctrl and Shift are spelled, which covers the table's rows; a row with Alt or Meta
        // would need its name added here. Redo gives "Ctrl+Y / Ctrl+Shift+Z".
        QString name;
        if (k.Modifiers.testFlag(Qt::ControlModifier))
            name += QStringLiteral("Ctrl+");
        if (k.Modifiers.testFlag(Qt::ShiftModifier))
            name += QStringLiteral("Shift+");
        name += k.Key == Qt::Key_Space ? QStringLiteral("Space") : QKeySequence(k.Key).toString();
        if (!names.contains(name))
            names << name;
    }
    return names.join(QStringLiteral(" / "));
}

QString ShortcutToolTip(const QString& what, TShortcutCommand command)
{
    return what + QStringLiteral("（") + ShortcutKeysText(command) + QStringLiteral("）");
}

}  // namespace morubira
