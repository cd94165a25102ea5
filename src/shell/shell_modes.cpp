// Modes, the command buttons and the play clock of TFormMain.
#include "shell/MorubiraU.h"

#include "board/checked.h"
#include "board/display_text.h"

#include <cmath>

void TFormMain::SetButtons(TButtonMask mask)
{
    for (int i = 0; i < CommandButtonCount; ++i)
        CommandButtons[static_cast<std::size_t>(i)]->setEnabled((mask >> i) & 1u);
    // Only the playing mask leaves the board to the player; some callers set Mode after the mask.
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
        PanelMondai->setVisible(index == 0);
        PanelPuzzle->setVisible(index == 1);
        LayoutCommandColumn();
        if (index == 0) {
            SetButtons(MaskEditMenu);
            Mode = 1;
        } else if (index == 1) {
            SetButtons(MaskPlayMenu);
            Mode = 0;
        }
    });
}

void TFormMain::ShowClock(std::int32_t seconds)
{
    PanelTime->setText(QString::fromStdString(FormatPlayTime(seconds)));
}

void TFormMain::ButtonStartClick()
{
    Handle([this] {
        if (Core->Log.MoveTop > 0 && Modified &&
            !Platform.Messages.AskYesCancel(QStringLiteral("途中ですが，最初からやり直しますか ? ")))
            return;
        Core->ResetPlay(BaseSeconds);
        DrawBoard();
        Mode = 2;
        StartTime = Platform.Clock.NowSeconds();
        Timer->start();
        SetButtons(MaskPlaying);
    });
}

void TFormMain::ButtonPauseClick()
{
    Handle([this] {
        Mode = 0;
        Timer->stop();
        BaseSeconds = ElapsedSeconds;
        SetButtons(MaskPaused);
    });
}

void TFormMain::ButtonContinueClick()
{
    Handle([this] {
        Mode = 2;
        StartTime = Platform.Clock.NowSeconds();
        Timer->start();
        SetButtons(MaskPlaying);
        ButtonUndo->setEnabled(Core->Log.MoveTop > 0);
    });
}

void TFormMain::ButtonUndoClick()
{
    Handle([this] { Core->UndoMove(); });
}

void TFormMain::TimerTimer()
{
    // Ticks run during a replay as well: they are not user input.
    RunGuarded(Platform.Messages, [this] {
        const long double d = (static_cast<long double>(Platform.Clock.NowSeconds()) - StartTime);
        const long double sum = BaseSeconds + std::nearbyint(d);
        if (sum < INT32_MIN)
            throw ERangeError("範囲外の値です: 経過時間");
        if (sum >= INT32_MAX) {
            // The clock cannot count further: it stops at its limit, and says so once.
            Timer->stop();
            ElapsedSeconds = INT32_MAX;
            BaseSeconds = INT32_MAX;
            ShowClock(ElapsedSeconds);
            Platform.Messages.Inform(QStringLiteral("経過時間が上限に達したため、時計を止めました"));
            return;
        }
        ElapsedSeconds = static_cast<std::int32_t>(sum);
        ShowClock(ElapsedSeconds);
    });
}

void TFormMain::CheckSolved()
{
    if (Core->IsSolved())
        FinishSolvedGame();
}

void TFormMain::FinishSolvedGame()
{
    Timer->stop();
    Platform.Messages.Inform(QStringLiteral("　　お　め　で　と　う　　"));
    SetButtons(MaskSolved);
    Mode = 0;
    if (ElapsedSeconds < BestSeconds)
        RecordBestTime();
    Modified = false;
}
