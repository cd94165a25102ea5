// The session's file commands: a new board, the sample, open and save, and
// the read of a puzzle text with its replay.
#include "session/game_session.h"

#include "session/recovery_copy.h"

#include "storage/puzzle_forms.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

namespace morubira {

// The buttons and clock steps of a read, at their places in it.
class TGameSession::TReadHooks : public TPuzzleReadHooks {
public:
    explicit TReadHooks(TGameSession& session) : S(session) {}
    void BoardLaidOut(bool withMoves) override
    {
        // A count left from the board before would describe nothing on this one.
        S.Board.Screen.BlankRegionCount();
        if (!withMoves)
            S.SetButtons(MaskPuzzleLoaded);
    }
    void MoveSectionFound(std::int32_t seconds) override
    {
        S.SetButtons(MaskGameLoaded);
        S.Base = seconds;
        S.Elapsed = seconds;
        S.Best = seconds;
    }
    void ReplaySolved() override
    {
        // The congratulation is shown over the solved board.
        S.ShowReadBoard();
        S.FinishSolvedGame();
    }
    void ReadFinished(std::int32_t baseSeconds) override
    {
        // The replay's surveys leave their count behind, but not their marks.
        S.Board.Screen.BlankRegionCount();
        S.Host.ShowClock(baseSeconds);
    }

private:
    TGameSession& S;
};

bool TGameSession::MayDiscard(const std::string& question)
{
    return !Unsaved || Host.AskYesCancel(question);
}

void TGameSession::ForgetGame()
{
    EndTrial();
    Host.StopTimer();
    if (CurrentMode == TMode::Playing)
        CurrentMode = TMode::Stopped;
    Board.Log.Clear();
    ForgetUndone();
    Base = 0;
    Elapsed = 0;
    Host.ShowClock(0);
    // What was unsaved went with the game; the caller says what the new one
    // is once it is laid out. A message box during the read (the
    // congratulation of a solving replay) lets the recovery timer run, and
    // it must not keep the new board under the old game's name.
    Unsaved = false;
}

TReplaySummary TGameSession::LayOut(const TPuzzleText& text, bool withMoves)
{
    ForgetGame();
    TReadHooks hooks(*this);
    // The read runs to its end in one go, so no window event meets a
    // half-replayed board, and drawing each move would cost time nobody sees.
    Screen.Hold();
    TReplaySummary summary;
    try {
        summary = LayPuzzleText(Board, text, withMoves, hooks);
    } catch (...) {
        ShowReadBoard();
        throw;
    }
    ShowReadBoard();
    ForgetUndone();
    return summary;
}

void TGameSession::ShowReadBoard()
{
    if (!Screen.Held())
        return;
    Screen.Release();
    Host.ShowNewBoard();
}

void TGameSession::LoadSample(const TPuzzleNames& names)
{
    Names = names;
    MemoMondai = SamplePuzzle();
    const TParseResult parsed = ParsePuzzleText(MemoMondai, true);
    if (!parsed.Ok)
        throw EPuzzleTextError(parsed.Error);
    LayOut(parsed.Puzzle, true);
    Unsaved = false;
}

void TGameSession::NewBoard(int rows, int cols, const TPuzzleNames& names)
{
    SettleTrial();
    Board.InitBoard(rows, cols);
    ForgetGame();
    // The size chooser can be left open on the play panel: there the new
    // board has no game to pause or continue, as if the panel had just been chosen.
    if (CurrentMode != TMode::Editing)
        SetButtons(MaskPlayMenu);
    Host.ShowNewGrid();
    SetPuzzleName(names);
    Unsaved = true;
}

void TGameSession::NewGenerated(const std::string& puzzleText, const TPuzzleNames& names)
{
    SettleTrial();
    const TParseResult parsed = ParsePuzzleText(puzzleText, false);
    if (!parsed.Ok)
        throw EPuzzleTextError(parsed.Error);
    MemoMondai.SetText(puzzleText);
    LayOut(parsed.Puzzle, false);
    // Unsaved work the composer will want to keep: 保存 is offered at once.
    SetButtons(MaskPuzzleLoaded | Bit(CmdSave));
    SetPuzzleName(names);
    Unsaved = true;
}

void TGameSession::Open(const std::string& file, const std::string& folder, bool withMoves, const TPuzzleNames& names)
{
    SettleTrial();
    // Everything that can refuse the file runs before anything changes, so a
    // refused open leaves the game as it was: board, log, clock, name, book.
    TLineList text;
    text.LoadFromFile(file);
    const TFormParseResult parsed = ParseAnyPuzzleText(text, withMoves);
    if (!parsed.Ok)
        throw EPuzzleTextError(parsed.Error);
    TRecordBook book;
    book.LoadRecords(folder);

    Host.EnterFolder(folder);
    MemoMondai = std::move(text);
    Book = std::move(book);
    const TReplaySummary replay = LayOut(parsed.Puzzle, withMoves);
    // A puzzle alone on the play panel has no game to continue: the panel is
    // as if just chosen.
    if (withMoves && !replay.HasMoveSection)
        SetButtons(MaskPlayMenu);
    SetPuzzleName(names);
    // What was opened is what the file holds: nothing to save yet, nothing to recover.
    Unsaved = false;
}

void TGameSession::Save(const std::string& file, const std::string& folder, bool withMoves,
                        const TPuzzleNames* renameTo)
{
    SettleTrial();
    Host.EnterFolder(folder);
    SavePuzzleFile(file, Board.B, Board.Log, withMoves, Elapsed);
    Unsaved = false;
    if (renameTo != nullptr)
        SetPuzzleName(*renameTo);
}

void TGameSession::Restore(const TRecoveryCopy& copy, const TPuzzleNames& names)
{
    ChooseMenu(copy.Panel);
    const TReplaySummary replay = LayOut(copy.Puzzle, true);
    SetPuzzleName(names);
    // The read's masks are those of a game just opened; a restored game is
    // one that was paused (save it, continue it), and a puzzle being
    // composed gets the edit panel's back.
    if (copy.Panel == TPanel::Edit)
        ChooseMenu(TPanel::Edit);
    else if (!replay.Solved)
        SetButtons(MaskPaused);
    Unsaved = true;
}

void TGameSession::SetPuzzleName(const TPuzzleNames& names)
{
    Names = names;
    Best = NoRecordSeconds;
    Best = Book.FindRecord(Names.Book);
    Host.SetTitle(PuzzleTitle(Names.Shown, Best));
}

}  // namespace morubira
