// The session's file commands: a new board, the sample, open and save, and
// the read of a puzzle text with its replay.
#include "session/game_session.h"

#include "session/recovery_copy.h"

#include "storage/puzzle_forms.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

namespace morubira {

// The screen and clock steps of a read, at their places in it.
class TGameSession::TReadHooks : public TPuzzleReadHooks {
public:
    explicit TReadHooks(TGameSession& session) : S(session) {}
    void BoardLaidOut(bool withMoves) override
    {
        // A count left from the board before would describe nothing on this one.
        S.Board.Screen.BlankRegionCount();
        S.Host.ShowNewBoard();
        if (!withMoves)
            S.SetButtons(MaskPuzzleLoaded);
    }
    void PlayReset() override { S.Host.LetEventsRun(); }
    void MoveSectionFound(std::int32_t seconds) override
    {
        S.SetButtons(MaskGameLoaded);
        S.Base = seconds;
        S.Elapsed = seconds;
        S.Best = seconds;
    }
    void MoveReplayed(const TMoveLine&, bool) override { S.Host.LetEventsRun(); }
    void ReplaySolved() override { S.FinishSolvedGame(); }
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

void TGameSession::LayOut(const TPuzzleText& text, bool withMoves)
{
    if (withMoves)
        Base = 0;
    TReadHooks hooks(*this);
    LayPuzzleText(Board, text, withMoves, hooks);
    ForgetUndone();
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
    Board.InitBoard(rows, cols);
    ForgetUndone();
    Host.ShowNewGrid();
    SetPuzzleName(names);
    Unsaved = true;
}

void TGameSession::NewGenerated(const std::string& puzzleText, const TPuzzleNames& names)
{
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
    LayOut(parsed.Puzzle, withMoves);
    SetPuzzleName(names);
}

void TGameSession::Save(const std::string& file, const std::string& folder, bool withMoves,
                        const TPuzzleNames* renameTo)
{
    Host.EnterFolder(folder);
    SavePuzzleFile(file, Board.B, Board.Log, withMoves, Elapsed);
    Unsaved = false;
    if (renameTo != nullptr)
        SetPuzzleName(*renameTo);
}

void TGameSession::Restore(const TRecoveryCopy& copy, const TPuzzleNames& names)
{
    ChooseMenu(copy.Menu == 0 ? 0 : 1);
    LayOut(copy.Puzzle, true);
    SetPuzzleName(names);
    // The read's masks are the play panel's; a puzzle being composed gets the edit panel's back.
    if (copy.Menu == 0)
        ChooseMenu(0);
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
