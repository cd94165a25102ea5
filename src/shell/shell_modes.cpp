// Modes, the command buttons and the play clock of TFormMain.
#include "shell/MorubiraU.h"

#include "board/display_text.h"

namespace morubira {

void TFormMain::SetButtons(TButtonMask mask)
{
    for (int i = 0; i < CommandButtonCount; ++i)
        CommandButtons[static_cast<std::size_t>(i)]->setEnabled((mask >> i) & 1u);
    // Only the playing mask leaves the board to the player; the session sets its mode after the mask.
    CommandColumn->ButtonHint->setEnabled(mask == MaskPlaying && !SolverJob.Running());
    // A new mask is a new state of the game (started again, paused, solved, laid out anew):
    // steps shown for the board before it would mislead.
    CloseWalkthrough();
    UpdateDeskButtons(mask == MaskPlaying);
    Actions.Update();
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
        if (index != 0 && index != 1)
            return;
        const TPanel panel = index == 0 ? TPanel::Edit : TPanel::Play;
        ShowMenuPanel(panel);
        Game->ChooseMenu(panel);
        // The overlay and the typed clue's keys belong to the editor.
        FollowClues();
        Actions.Update();
    });
}

void TFormMain::ShowMenuPanel(TPanel panel)
{
    CommandColumn->ShowPanel(panel);
    // A panel shown or hidden takes its buttons' keys with it.
    Actions.Update();
}

void TFormMain::ShowClock(std::int32_t seconds)
{
    CommandColumn->PanelTime->setText(QString::fromStdString(FormatPlayTime(seconds)));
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
    Handle([this] {
        BoardMoved();
        Game->Undo();
    });
}

void TFormMain::ButtonRedoClick()
{
    Handle([this] {
        BoardMoved();
        Game->Redo();
    });
}

void TFormMain::SetRedoEnabled(bool enabled)
{
    CommandColumn->ButtonRedo->setEnabled(enabled);
    Actions.Update();
}

void TFormMain::TimerTimer()
{
    Handle([this] { Game->Tick(); });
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
