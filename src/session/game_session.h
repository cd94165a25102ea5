// The game session: the board with its move log, the mode, the play clock, the
// unsaved flag, the puzzle's name and the record book, and the deciding half
// of every command. It shows and asks through TSessionHost and TBoardScreen;
// it never waits for anything itself.
#pragma once

#include "board/board_core.h"
#include "session/game_mode.h"
#include "session/held_screen.h"
#include "session/session_host.h"
#include "storage/line_list.h"
#include "storage/puzzle_text.h"
#include "storage/record_book.h"

#include <cstdint>
#include <string>
#include <vector>

namespace morubira {

struct TRecoveryCopy;
struct TReplaySummary;

// A puzzle's name as the window shows it (UTF-8), as the record book keeps it
// (Shift-JIS) and as the file system spells its answer file. The window makes
// it from a file name, refusing a name the record book cannot hold.
struct TPuzzleNames {
    std::string Shown;
    std::string Book;
    std::string Local;
};

// What 保存 offers: the name the dialog proposes, and whether the puzzle takes
// the name of the file chosen.
struct TSaveProposal {
    std::string Name;
    bool Renames = false;
};

// The question before a board with unsaved work is replaced by a file.
inline constexpr const char* OpenQuestion = "保存してませんが，新しい問題を開きますか ? ";

class TGameSession {
public:
    TGameSession(TBoardScreen& screen, TSessionHost& host, TTimeSource& clock);
    TGameSession(const TGameSession&) = delete;
    TGameSession& operator=(const TGameSession&) = delete;

    TBoardCore& Core() { return Board; }
    const TBoardCore& Core() const { return Board; }
    TMode Mode() const { return CurrentMode; }
    bool Modified() const { return Unsaved; }
    std::int32_t BaseSeconds() const { return Base; }
    std::int32_t ElapsedSeconds() const { return Elapsed; }
    std::int32_t BestSeconds() const { return Best; }
    const TPuzzleNames& PuzzleName() const { return Names; }
    const TRecordBook& Records() const { return Book; }

    // --- Modes, clock, play ---
    // The panel the window shows: the edit panel edits, the play panel waits for 開始.
    void ChooseMenu(TPanel panel);
    TPanel Panel() const { return ShownPanel; }
    void Start();
    void Pause();
    void Continue();
    void Undo();
    // Plays the last undone move again. Undone moves wait for a redo until a
    // new move is logged, a game starts or another puzzle is laid out.
    void Redo();
    bool CanRedo() const { return !Undone.empty(); }
    // One tick of the clock's timer.
    void Tick();
    // A move was tried on the board: the game is unsaved, and may be solved;
    // a move that entered the log ends what redo could bring back.
    void MoveTried();
    // A clue was changed in the editor.
    void MarkModified() { Unsaved = true; }
    void SetModified(bool modified) { Unsaved = modified; }
    void CheckSolved();
    // Plays moves as clicks would, each logged and undone on its own.
    void PlayMoves(const std::vector<Move>& moves);

    // --- Trial moves ---
    // Moves made during a trial are logged as usual and marked on the board;
    // keeping them makes them ordinary, taking them back undoes them all as
    // one step that one redo brings back.
    bool InTrial() const { return TrialOn; }
    void BeginTrial();
    void KeepTrial();
    void TakeBackTrial();
    // Before a save, a new game or an open: asks whether to keep the trial,
    // and takes it back if not.
    void SettleTrial();
    // A square a move of the trial has painted.
    bool TrialMarked(int row, int col) const;

    // --- Files ---
    // Asks question when something is unsaved; false when the user cancels.
    bool MayDiscard(const std::string& question);
    // A file from outside (the command line, a drop) is about to open as the
    // play panel's open would: a running game is paused, unsaved work asked
    // about; on yes the play panel is chosen. False when the user cancels.
    bool MayOpenFromOutside();
    TSaveProposal ProposeSave(bool withMoves) const;
    // The record book of the current folder, as the program starts.
    void LoadRecords() { Book.LoadRecords(std::string()); }
    // The sample puzzle of the start, laid out for play.
    void LoadSample(const TPuzzleNames& names);
    void NewBoard(int rows, int cols, const TPuzzleNames& names);
    // A puzzle made by the generator, given as puzzle text: laid out for
    // editing as an unsaved new puzzle.
    void NewGenerated(const std::string& puzzleText, const TPuzzleNames& names);
    // Reads file (withMoves: its move section too) and the record book of its
    // folder; raises before anything changes when either cannot be used.
    void Open(const std::string& file, const std::string& folder, bool withMoves, const TPuzzleNames& names);
    // Writes the puzzle (withMoves: with the move log and the time) into
    // folder. Saving the puzzle alone renames it when renameTo is given.
    void Save(const std::string& file, const std::string& folder, bool withMoves, const TPuzzleNames* renameTo);
    // Lays out a recovery copy like an opened saved game, on the panel it was
    // kept from: board, moves, time and name. It is still unsaved.
    void Restore(const TRecoveryCopy& copy, const TPuzzleNames& names);

private:
    void SetButtons(TButtonMask mask) { Host.SetButtons(mask); }
    void StartClock();
    void FinishSolvedGame();
    void RecordBestTime();
    void SetPuzzleName(const TPuzzleNames& names);
    // Every board laid out anew is a game of its own: no moves, the clock
    // stopped at 0. Runs only once the new board is known to be good.
    void ForgetGame();
    TReplaySummary LayOut(const TPuzzleText& text, bool withMoves);
    // Ends the read's hold on the screen and shows the board, fitted and whole.
    void ShowReadBoard();
    void ForgetUndone();
    // Drops the undone moves once the log has moved on without them.
    void CheckUndoneStillFit();
    void ShowRedo();
    // Drops the trial without a question: the game it belonged to is gone or finished.
    void EndTrial();
    // The marks follow the trial's moves in the log, redrawn where they change.
    void UpdateTrialMarks();
    class TReadHooks;

    // A read holds it: the board is drawn once it is laid out and replayed.
    THeldScreen Screen;
    TBoardCore Board;
    TSessionHost& Host;
    TTimeSource& Clock;
    TMode CurrentMode = TMode::Stopped;
    TPanel ShownPanel = TPanel::Play;
    bool Unsaved = false;
    double StartTime = 0;
    std::int32_t Base = 0;
    std::int32_t Elapsed = 0;
    std::int32_t Best = 0;
    TPuzzleNames Names;
    TLineList MemoMondai;
    // Undone moves, the next one to redo last; they fit the log while its top is UndoneTop.
    std::vector<Move> Undone;
    // How many of Undone each redo plays, the next last, and whether they come back as a trial.
    struct TUndoneRun {
        std::uint16_t Moves = 1;
        bool Trial = false;
    };
    std::vector<TUndoneRun> UndoneRuns;
    bool TrialOn = false;
    // The log's top when the trial began.
    std::uint16_t TrialStart = 0;
    // Per square, row by row, and the squares marked now.
    std::vector<std::uint8_t> TrialMarks;
    std::vector<int> TrialMarkedList;
    std::uint16_t UndoneTop = 0;
    TRecordBook Book;
};

// The window's title for a puzzle and its best time.
std::string PuzzleTitle(const std::string& shownName, std::int32_t bestSeconds);

}  // namespace morubira
