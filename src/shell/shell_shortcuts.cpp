// The keyboard shortcuts of TFormMain and the board's palette choice.
#include "shell/MorubiraU.h"

#include <QSignalBlocker>

#include <initializer_list>

namespace morubira {

namespace {

// The first of the buttons the mouse could press now: enabled, on a shown panel.
QPushButton* FirstUsable(QWidget* window, std::initializer_list<QPushButton*> buttons)
{
    for (QPushButton* b : buttons)
        if (b->isEnabled() && b->isVisibleTo(window))
            return b;
    return nullptr;
}

} // namespace

bool TFormMain::RunShortcut(const QKeyEvent& key)
{
    const auto command = ShortcutCommandForKey(key.key(), key.modifiers());
    if (!command)
        return false;
    // Key repeats while a key is held change nothing: the help stays, a pause is not undone.
    if (key.isAutoRepeat())
        return true;
    if (*command == TShortcutCommand::Help) {
        if (key.type() == QEvent::KeyPress)
            Handle([this] { ButtonSetsumeiMouseDown(); });
        else
            Handle([this] { ButtonSetsumeiMouseUp(); });
        return true;
    }
    if (key.type() != QEvent::KeyPress)
        return true;
    QPushButton* target = nullptr;
    switch (*command) {
    case TShortcutCommand::Open:
        target = FirstUsable(this, {ButtonOpen, ButtonOpenAll});
        break;
    case TShortcutCommand::Save:
        target = FirstUsable(this, {ButtonSave, ButtonSaveAll});
        break;
    case TShortcutCommand::New:
        target = FirstUsable(this, {ButtonNew});
        break;
    case TShortcutCommand::Start:
        target = FirstUsable(this, {ButtonStart});
        break;
    case TShortcutCommand::PauseOrContinue:
        target = FirstUsable(this, {ButtonPause, ButtonContinue});
        break;
    case TShortcutCommand::Undo:
        target = FirstUsable(this, {ButtonUndo});
        break;
    case TShortcutCommand::Redo:
        target = FirstUsable(this, {ButtonRedo});
        break;
    case TShortcutCommand::Hint:
        target = FirstUsable(this, {ButtonHint});
        break;
    case TShortcutCommand::Help:
        break;
    }
    if (target != nullptr)
        target->click();
    return true;
}

void TFormMain::CheckBoxPaletteClick(bool colorBlind)
{
    Handle([this, colorBlind] {
        const TPaletteChoice choice = colorBlind ? TPaletteChoice::ColorBlind : TPaletteChoice::Standard;
        ApplyPaletteChoice(choice);
        SavePaletteChoice(choice);
    });
}

void TFormMain::ApplyPaletteChoice(TPaletteChoice choice)
{
    const QSignalBlocker quiet(CheckBoxPalette);
    CheckBoxPalette->setChecked(choice == TPaletteChoice::ColorBlind);
    if (Painter != nullptr) {
        // Every square changes colour: the whole board is repainted.
        Painter->SetPalette(PaletteOf(choice));
        Painter->DrawBoard();
    }
}

}  // namespace morubira
