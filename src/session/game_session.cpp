// Modes, the play clock and the end of a game.
#include "session/game_session.h"

#include "board/errors.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace morubira {

TGameSession::TGameSession(TBoardScreen& screen, TSessionHost& host, TTimeSource& clock)
    : Board(screen), Host(host), Clock(clock)
{
    Board.InitBoard(10, 10);
}

void TGameSession::ChooseMenu(int index)
{
    if (index == 0) {
        SetButtons(MaskEditMenu);
        CurrentMode = TMode::Editing;
    } else if (index == 1) {
        SetButtons(MaskPlayMenu);
        CurrentMode = TMode::Stopped;
    }
}

void TGameSession::StartClock()
{
    CurrentMode = TMode::Playing;
    StartTime = Clock.NowSeconds();
    Host.StartTimer();
    SetButtons(MaskPlaying);
}

void TGameSession::Start()
{
    if (Board.Log.MoveTop > 0 && Unsaved && !Host.AskYesCancel("途中ですが，最初からやり直しますか ? "))
        return;
    Board.ResetPlay(Base);
    Host.DrawBoard();
    StartClock();
}

void TGameSession::Pause()
{
    CurrentMode = TMode::Stopped;
    Host.StopTimer();
    Base = Elapsed;
    SetButtons(MaskPaused);
}

void TGameSession::Continue()
{
    StartClock();
    Board.Screen.SetUndoEnabled(Board.Log.MoveTop > 0);
}

void TGameSession::Undo()
{
    Board.UndoMove();
}

void TGameSession::Tick()
{
    const long double d = static_cast<long double>(Clock.NowSeconds()) - StartTime;
    const long double sum = Base + std::nearbyint(d);
    if (sum < INT32_MIN)
        throw ERangeError("範囲外の値です: 経過時間");
    if (sum >= INT32_MAX) {
        // The clock cannot count further: it stops at its limit, and says so once.
        Host.StopTimer();
        Elapsed = INT32_MAX;
        Base = INT32_MAX;
        Host.ShowClock(Elapsed);
        Host.Inform("経過時間が上限に達したため、時計を止めました");
        return;
    }
    Elapsed = static_cast<std::int32_t>(sum);
    Host.ShowClock(Elapsed);
}

void TGameSession::MoveTried()
{
    Unsaved = true;
    CheckSolved();
}

void TGameSession::CheckSolved()
{
    if (Board.IsSolved())
        FinishSolvedGame();
}

void TGameSession::FinishSolvedGame()
{
    Host.StopTimer();
    Host.Inform("　　お　め　で　と　う　　");
    SetButtons(MaskSolved);
    CurrentMode = TMode::Stopped;
    if (Elapsed < Best)
        RecordBestTime();
    Unsaved = false;
}

void TGameSession::RecordBestTime()
{
    Best = Elapsed;
    Book.RecordBestTime(std::string(), Names.Book, Names.Local, Best, Board.B, Board.Log, RecordStamp());
    Unsaved = false;
}

std::string PuzzleTitle(const std::string& shownName, std::int32_t bestSeconds)
{
    char best[64];
    std::snprintf(best, sizeof best, "%10d分%2d秒", static_cast<int>(bestSeconds / 60),
                  static_cast<int>(bestSeconds % 60));
    return "ザルモパズル　もるびら　　" + shownName + best;
}

}  // namespace morubira
