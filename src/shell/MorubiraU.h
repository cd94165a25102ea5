// TFormMain, the one main window: it owns the game session, the board view,
// the command column, the composer's overlay, the commands' keys and the
// solver job. Its handlers forward to the session, the board input or the
// view, and it shows what the session decides through the host seam it
// implements.
//
// Adding a command: its button in TCommandColumn, its handler here (named as
// the other handlers are) connected in ConnectHandlers, and, when it has keys,
// a row in shortcuts.cpp and one Actions.Add in BuildActions.
#pragma once

#include "input/board_input.h"
#include "session/board_sizes.h"
#include "session/command_masks.h"
#include "session/game_session.h"
#include "session/session_host.h"
#include "session/solver_report.h"
#include "session/walkthrough_model.h"
#include "shell/board_view.h"
#include "shell/command_actions.h"
#include "shell/command_column.h"
#include "shell/composer_overlay.h"
#include "shell/desk_decor.h"
#include "shell/palette_choice.h"
#include "shell/platform.h"
#include "shell/recovery_store.h"
#include "shell/solver_job.h"

#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace morubira {

struct TPrintPlan;

// The files named on a command line (arguments[0] is the program): every
// argument that is not an option, and all after "--".
QStringList FileArguments(const QStringList& arguments);

class TFormMain : public QWidget, public TInputGame, public TSessionHost {
    Q_OBJECT
public:
    explicit TFormMain(TPlatform& platform, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The restored size: 926 x 466 plus the rows of the hint and redo buttons
    // and the palette's check box, so the play panel never runs under them
    // or under the help and quit buttons.
    static constexpr int RestoredWidth = 926;
    static constexpr int RestoredHeight = 466 + 34 + 34 + 26;
    // The smallest window: the mode choice, a few rows of the panels (the
    // rest scrolls), the palette, help and quit, and a board view that still
    // shows a board.
    static constexpr int MinimumWidth = 560;
    static constexpr int MinimumHeight = 420;
    static constexpr QSize HelpSize = TBoardView::HelpSize;

    // The game: board, log, mode, clock, names, record book.
    TGameSession& Session() { return *Game; }
    const TGameSession& Session() const { return *Game; }
    // The window's parts, for the window's tests and tools.
    TCommandColumn& Column() { return *CommandColumn; }
    TBoardView& View() { return *BoardView; }
    const TBoardView& View() const { return *BoardView; }
    TBoardInput& BoardInput() { return *Input; }
    const TCommandActions& CommandActions() const { return Actions; }
    // The composer's live overlay; made with the board's surface.
    const TComposerOverlay& Overlay() const { return *Composer; }
    TSolverJob& Job() { return SolverJob; }
    // The walkthrough shown over the board, or null.
    const TWalkthroughModel* ShownWalkthrough() const { return Walkthrough.get(); }
    QPointer<QProgressDialog>& SolverProgressBox() { return SolverProgress; }
    QTimer* ClockTimer() const { return Timer; }
    QTimer* RecoveryBeat() const { return RecoveryTimer; }
    // How long the check and the hint may take before they give up.
    double CheckSeconds = 60;
    double HintSeconds = 10;

    // --- Start, layout, help, quit ---
    void FormCreate();
    void FormResize();
    void CollectButtons();
    void LoadSamplePuzzle();
    void ButtonCloseClick();
    void ButtonSetsumeiMouseDown();
    void ButtonSetsumeiMouseUp();

    // --- Once the window is shown ---
    // The palette the player chose, the recovery copy of a run that did not
    // end normally (recovery: null when no copy is kept), then the first of
    // files, opened as from outside.
    void StartUp(const QStringList& files, std::unique_ptr<TRecoveryStore> recovery);
    // A puzzle or a saved game from the command line or a drop, opened as the
    // play panel's open would open it, without the dialog. One that comes
    // while another command waits on a dialog opens once that command is done.
    void OpenFromOutside(const QString& file);
    // One beat of the recovery timer: the copy follows the unsaved game.
    void KeepRecovery();
    // The palette check box: the board repainted, the choice remembered.
    void CheckBoxPaletteClick(bool colorBlind);
    void ApplyPaletteChoice(TPaletteChoice choice);

    // --- Modes, buttons, clock ---
    void SetButtons(TButtonMask mask) override;
    TButtonMask ButtonMask() const;
    void RadioGroupMenuClick(int index);
    void ButtonStartClick();
    void ButtonPauseClick();
    void ButtonContinueClick();
    void ButtonUndoClick();
    void ButtonRedoClick();
    void SetRedoEnabled(bool enabled) override;
    void TimerTimer();
    void ShowClock(std::int32_t seconds) override;

    // --- File commands ---
    void ButtonNewClick();
    void RadioGroupSizeClick(int index);
    // The edit panel's open and save take the puzzle alone, the play panel's the game.
    void ButtonOpenClick(TPanel panel);
    void ButtonSaveClick(TPanel panel);
    // The size of a chooser item: the four fixed sizes, CustomSizeItem for the
    // composer's own; nothing for any other item.
    std::optional<TBoardSize> ChosenBoardSize(int item) const;
    // 印刷: the puzzle, and on request its solution on a second page.
    void ButtonPrintClick();

    // Runs a handler body behind the error guard.
    template <class F>
    void Handle(F&& body);
    // The same; false when the body failed (its error was shown).
    template <class F>
    bool Guarded(F&& body);

    // --- The solver: the uniqueness check and the hint ---
    // Not command buttons: the masks leave them alone. Enabled while no solver
    // run is under way, the hint only while playing.
    void ButtonCheckClick();
    void ButtonHintClick();
    // 自動作成: shows or hides its panel; the panel's 作成 makes a puzzle on a worker.
    void ButtonGenerateClick();
    void ButtonMakeClick();
    void CancelSolverRun();
    void UpdateSolverButtons();
    // Marks squares (indices in the solver's grid order) with the board's highlight.
    void HighlightSquares(const std::vector<int>& squares);
    // A check's or hint's end: its squares framed, then its message.
    void ShowSolverReport(const std::optional<TSolverReport>& report);

    // --- The composer: the live overlay and clues typed for the chosen square ---
    // The clues or the mode may have changed: the overlay follows them.
    void FollowClues();
    // --- The player's desk (desk_commands.cpp): walkthrough, trial moves, keyboard play ---
    void ButtonWalkthroughClick();
    void WalkthroughStep(bool forward);
    // 盤に反映: the shown steps played as moves, the walkthrough closed.
    void WalkthroughApply();
    // Closes the step list; the board is drawn as it is.
    void CloseWalkthrough();
    void ButtonTrialClick();
    void ButtonKeepTrialClick();
    void ButtonTakeBackTrialClick();
    void CheckBoxKeysClick(bool on);
    // playing: the board is the player's (the session may set its mode after the mask).
    void UpdateDeskButtons(bool playing);
    void TrialChanged() override;

    // --- TInputGame ---
    TMode CurrentMode() const override { return Game->Mode(); }
    void MarkModified() override { Game->MarkModified(); }
    // The input reports every move it tried here, after MarkModified.
    void CheckSolved() override
    {
        Game->MoveTried();
        BoardMoved();
    }

    // --- TSessionHost ---
    bool AskYesCancel(const std::string& text) override;
    void Inform(const std::string& text) override;
    void StartTimer() override;
    void StopTimer() override;
    void SetTitle(const std::string& title) override;
    void EnterFolder(const std::string& folder) override;
    void ShowNewBoard() override;
    void ShowNewGrid() override;
    void DrawBoard() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildControls();
    void ConnectHandlers();
    void ConnectView();
    // One QAction per key: the commands, the help, the view's pans.
    void BuildActions();
    // The keys of a clue typed for the chosen square, the picker's while it shows in the editor.
    void AddClueKeys();
    // The column's panels laid out anew, the keys following the shown buttons.
    void LayoutCommandColumn();
    void OpenFile(const QString& chosen, TPanel panel);
    void OfferRecovery();
    // The panel shown and its item checked, the session left alone.
    void ShowMenuPanel(TPanel panel);
    // Runs the files from outside that waited for a dialog to close.
    void OpenWaitingFiles();
    // A move was made on the board: a walkthrough of the board before it is gone.
    void BoardMoved();
    void OpenWalkthrough(TWalkthroughModel model);
    // An arrow: the keyboard's cursor while keyboard play is on, else the view's pan.
    void ArrowKey(int key, Qt::KeyboardModifiers modifiers);
    // Keyboard play is on and its check box shown: the play panel is up.
    bool KeyboardPlayShown() const;

    // A modal run keeps the board as it is until the work ends or is cancelled.
    void StartSolverRun(const QString& label, TSolverJob::TWork work, std::function<void()> done,
                        std::shared_ptr<std::atomic<std::uint64_t>> steps = nullptr,
                        Qt::WindowModality modality = Qt::NonModal);
    void EndSolverRun();
    // 印刷's end: the question a plan asks, then the printer and the pages,
    // black on white or in the screen's colours.
    void PrintPlanned(TPrintPlan plan, bool screenColors);

    TPlatform& Platform;
    TBoardView* BoardView = nullptr;
    TCommandColumn* CommandColumn = nullptr;
    std::unique_ptr<TGameSession> Game;
    std::unique_ptr<TBoardInput> Input;
    // Made with the surface; it goes before the view's painter does.
    std::unique_ptr<TComposerOverlay> Composer;
    std::unique_ptr<TWalkthroughModel> Walkthrough;
    std::unique_ptr<TDeskDecor> Decor;
    std::array<QPushButton*, CommandButtonCount> CommandButtons{};
    TCommandActions Actions{*this};
    // The open dialog offers the file chosen last.
    QString OpenFileName = QStringLiteral("Morubira*");
    QTimer* Timer = nullptr;
    QTimer* RecoveryTimer = nullptr;
    std::unique_ptr<TRecoveryStore> Recovery;
    TSolverJob SolverJob;
    QPointer<QProgressDialog> SolverProgress;
    bool CloseConfirmed = false;
    // Handlers under way, a dialog of theirs perhaps open; a file from outside waits for them.
    int Busy = 0;
    std::deque<QString> WaitingFiles;
};

}  // namespace morubira

#include "shell/error_guard.h"

namespace morubira {

template <class F>
void TFormMain::Handle(F&& body)
{
    Guarded(std::forward<F>(body));
}

template <class F>
bool TFormMain::Guarded(F&& body)
{
    ++Busy;
    const bool done = RunGuarded(Platform.Messages, std::forward<F>(body));
    if (--Busy == 0 && !WaitingFiles.empty())
        QTimer::singleShot(0, this, [this] { OpenWaitingFiles(); });
    return done;
}

}  // namespace morubira
