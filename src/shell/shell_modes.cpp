// Modes, the command buttons and the play clock of TFormMain.
#include "shell/MorubiraU.h"

#include "board/display_text.h"

#include <QSignalBlocker>

namespace morubira {

void TFormMain::SetButtons(TButtonMask mask)
{
    for (int i = 0; i < CommandButtonCount; ++i)
        CommandButtons[static_cast<std::size_t>(i)]->setEnabled((mask >> i) & 1u);
    // Only the playing mask leaves the board to the player; the session sets its mode after the mask.
    ButtonHint->setEnabled(mask == MaskPlaying && !SolverJob.Running());
}

TButtonMask TFormMain::ButtonMask() const
{
    TButtonMask mask = 0;
    for (int i = 0; i < CommandButtonCount; ++i)
        if (CommandButtons[static_cast<std::size_t>(i)]->isEnabled())
            mask = static_cast<TButtonMask>(mask | (1u << i));
    return mask;
}

void TFormMain::RadioGroupMenuClick(int index)
{
    Handle([this, index] {
        ShowMenuPanel(index);
        Game->ChooseMenu(index);
    });
}

void TFormMain::ShowMenuPanel(int k)
{
    {
        const QSignalBlocker quiet(RadioGroupMenu);
        if (k >= 0 && k < RadioGroupMenu->ItemCount())
            RadioGroupMenu->Item(k)->setChecked(true);
    }
    PanelMondai->setVisible(k == 0);
    PanelPuzzle->setVisible(k == 1);
    if (k != 0)
        GeneratePanel->hide();
    LayoutCommandColumn();
}

void TFormMain::ShowClock(std::int32_t seconds)
{
    PanelTime->setText(QString::fromStdString(FormatPlayTime(seconds)));
}

void TFormMain::ButtonStartClick()
{
    Handle([this] { Game->Start(); });
}

void TFormMain::ButtonPauseClick()
{
    Handle([this] { Game->Pause(); });
}

void TFormMain::ButtonContinueClick()
{
    Handle([this] { Game->Continue(); });
}

void TFormMain::ButtonUndoClick()
{
    Handle([this] { Game->Undo(); });
}

void TFormMain::ButtonRedoClick()
{
    Handle([this] { Game->Redo(); });
}

void TFormMain::SetRedoEnabled(bool enabled)
{
    ButtonRedo->setEnabled(enabled);
}

void TFormMain::TimerTimer()
{
    RunGuarded(Platform.Messages, [this] { Game->Tick(); });
}

void TFormMain::StartTimer()
{
    Timer->start();
}

void TFormMain::StopTimer()
{
    Timer->stop();
}

}  // namespace morubira
