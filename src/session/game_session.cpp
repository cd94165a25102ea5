// Modes, the play clock and the end of a game.
#include "session/game_session.h"

#include "board/errors.h"

#include <climits>
#include <cmath>
#include <cstdio>

namespace morubira {

TGameSession::TGameSession(TBoardScreen& screen, TSessionHost& host, TTimeSource& clock)
    : Screen(screen), Board(Screen), Host(host), Clock(clock)
{
    Board.InitBoard(10, 10);
}

void TGameSession::ChooseMenu(TPanel panel)
{
    ShownPanel = panel;
    if (panel == TPanel::Edit) {
        SetButtons(MaskEditMenu);
        CurrentMode = TMode::Editing;
    } else {
        SetButtons(MaskPlayMenu);
        CurrentMode = TMode::Stopped;
    }
}

bool TGameSession::MayOpenFromOutside()
{
    // The play panel's open cannot be pressed while playing; a file from
    // outside pauses the game first, so its time is kept.
    if (CurrentMode == TMode::Playing)
        Pause();
    if (!MayDiscard(OpenQuestion))
        return false;
    ChooseMenu(TPanel::Play);
    return true;
}

TSaveProposal TGameSession::ProposeSave(bool withMoves) const
{
    // A game is saved beside its puzzle, not over it; the puzzle alone takes
    // the name of the file it is saved as.
    if (withMoves)
        return {Names.Shown + "_", false};
    return {Names.Shown, true};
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
    SettleTrial();
    EndTrial();
    Board.ResetPlay(Base);
    ForgetUndone();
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
    ShowRedo();
}

void TGameSession::Undo()
{
    CheckUndoneStillFit();
    const std::uint16_t top = Board.Log.MoveTop;
    if (top == 0)
        return;
    const Move last = Board.Log.Last();
    Board.UndoMove();
    // An undo the island rule refused leaves the move in the log: nothing to redo.
    if (Board.Log.MoveTop < top) {
        Undone.push_back(last);
        UndoneRuns.push_back({});
    }
    UndoneTop = Board.Log.MoveTop;
    UpdateTrialMarks();
    ShowRedo();
}

void TGameSession::Redo()
{
    CheckUndoneStillFit();
    if (Undone.empty())
        return;
    const TUndoneRun run = UndoneRuns.back();
    UndoneRuns.pop_back();
    Board.Survey.ClearMarks();
    if (run.Trial && !TrialOn) {
        TrialOn = true;
        TrialStart = Board.Log.MoveTop;
        Host.TrialChanged();
    }
    for (int k = 0; k < run.Moves && !Undone.empty(); ++k) {
        const Move next = Undone.back();
        Undone.pop_back();
        // The board is as it was before the move, so the rules take it again; if
        // they do not, the rest cannot follow either.
        if (!Board.ApplyMove(next.Kind, next.Row, next.Col)) {
            Undone.clear();
            UndoneRuns.clear();
        }
    }
    UndoneTop = Board.Log.MoveTop;
    UpdateTrialMarks();
    Board.Survey.SurveyWalls();
    // A move played again is a move: unsaved, and it may finish the game.
    Unsaved = true;
    CheckSolved();
    ShowRedo();
}

void TGameSession::ForgetUndone()
{
    Undone.clear();
    UndoneRuns.clear();
    UndoneTop = Board.Log.MoveTop;
    ShowRedo();
}

void TGameSession::CheckUndoneStillFit()
{
    if (Board.Log.MoveTop != UndoneTop)
        ForgetUndone();
}

void TGameSession::ShowRedo()
{
    Host.SetRedoEnabled(CurrentMode == TMode::Playing && !Undone.empty());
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
    CheckUndoneStillFit();
    UpdateTrialMarks();
    CheckSolved();
}

void TGameSession::CheckSolved()
{
    if (Board.IsSolved())
        FinishSolvedGame();
}

void TGameSession::FinishSolvedGame()
{
    // A solved board keeps every move it was solved with.
    EndTrial();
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
