// TFormMain, the one main window: it holds the controls and the view, forwards
// every event to the game session or the board input, and shows what they
// decide through the screen, input and session seams it implements.
#pragma once

#include "board/board_core.h"
#include "input/board_input.h"
#include "session/board_sizes.h"
#include "session/command_masks.h"
#include "session/game_session.h"
#include "session/session_host.h"
#include "session/solver_report.h"
#include "shell/generate_panel.h"
#include "shell/palette_choice.h"
#include "shell/command_actions.h"
#include "shell/custom_size_panel.h"
#include "shell/platform.h"
#include "shell/radio_group.h"
#include "shell/recovery_store.h"
#include "shell/shortcuts.h"
#include "shell/solver_job.h"
#include "view/painting/board_painter.h"
#include "view/widgets/MyImageU.h"
#include "view/widgets/viewport.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace morubira {

struct TPrintPlan;

// The files named on a command line (arguments[0] is the program): every
// argument that is not an option, and all after "--".
QStringList FileArguments(const QStringList& arguments);

// Scrolls area just far enough that w, a widget inside it, shows whole (its
// top when it is taller than the view). Unlike the area's own helper it
// shows a text box whole, not only its cursor.
void ScrollIntoView(QScrollArea& area, const QWidget& w);

class TFormMain : public QWidget, public TBoardScreen, public TInputHost, public TSessionHost {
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
    // The help overlay's own size; a smaller board view shrinks it to fit.
    static constexpr QSize HelpSize{665, 519};

    // The game: board, log, mode, clock, names, record book.
    TGameSession& Session() { return *Game; }
    const TGameSession& Session() const { return *Game; }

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
    // play panel's open would open it, without the dialog.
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

    // The window's keys, one action per command.
    const TCommandActions& CommandActions() const { return Actions; }

    // Runs a handler body behind the error guard.
    template <class F>
    void Handle(F&& body);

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

    // --- TBoardScreen ---
    void DrawCell(GridIndex row, GridIndex col) override;
    void WallsDividedChanged() override;
    void ShowRegionCount(std::uint16_t count) override;
    void BlankRegionCount() override;
    void ShowPlayTime(std::int32_t seconds) override;
    void SetUndoEnabled(bool enabled) override;

    // --- TInputHost ---
    TMode CurrentMode() const override { return Game->Mode(); }
    void MarkModified() override { Game->MarkModified(); }
    // The input reports every move it tried here, after MarkModified.
    void CheckSolved() override { Game->MoveTried(); }
    QPointF PixelToWorld(int x, int y) const override;
    QPoint WorldToPixel(double x, double y) override;
    int UnitScale() const override;
    QSize SurfaceSize() const override;
    QPointF ViewCentre() const override;
    void PanTo(double x, double y) override;
    void DrawBoard() override;
    void DrawGrid();
    void FitBoard();
    QSize PickerSize() const override;
    void ShowPickerAt(QPoint surfaceTopLeft) override;
    void HidePicker() override;
    void ClearPickerChoice() override;
    void MovePointerToSurfacePixel(QPoint pixel) override;

    // --- TSessionHost ---
    bool AskYesCancel(const std::string& text) override;
    void Inform(const std::string& text) override;
    void StartTimer() override;
    void StopTimer() override;
    void SetTitle(const std::string& title) override;
    void EnterFolder(const std::string& folder) override;
    void ShowNewBoard() override;
    void ShowNewGrid() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Controls, and what the window keeps of its own; tests reach them through
    // a testing subclass.
    std::unique_ptr<TGameSession> Game;
    std::unique_ptr<TBoardInput> Input;
    std::array<QPushButton*, CommandButtonCount> CommandButtons{};
    // The open dialog offers the file chosen last.
    QString OpenFileName = QStringLiteral("Morubira*");

    QWidget* PanelImage = nullptr;
    QSlider* TrackBarUnit = nullptr;
    QScrollBar* ScrollBarYoko = nullptr;
    QScrollBar* ScrollBarTate = nullptr;
    TMyImage* Image = nullptr;
    std::unique_ptr<TBoardPainter> Painter;
    std::unique_ptr<TViewport> Viewport;
    QPlainTextEdit* MemoSetsumei = nullptr;
    TRadioGroup* RadioGroupTarget = nullptr;

    QWidget* PanelMain = nullptr;
    TRadioGroup* RadioGroupMenu = nullptr;
    // The panels under the mode choice scroll when the window is too short
    // for them; the mode choice and the foot of the column never do.
    QScrollArea* ScrollPanels = nullptr;
    QWidget* PanelStack = nullptr;
    QFrame* PanelMondai = nullptr;
    QLabel* LabelMondai = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCheck = nullptr;
    QPushButton* ButtonGenerate = nullptr;
    TGeneratePanel* GeneratePanel = nullptr;
    TRadioGroup* RadioGroupSize = nullptr;
    TCustomSizePanel* PanelCustomSize = nullptr;
    QPushButton* ButtonPrint = nullptr;
    QFrame* PanelPuzzle = nullptr;
    QLabel* LabelPuzzle = nullptr;
    QPushButton* ButtonOpenAll = nullptr;
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonContinue = nullptr;
    QPushButton* ButtonUndo = nullptr;
    QPushButton* ButtonRedo = nullptr;
    QPushButton* ButtonPause = nullptr;
    QPushButton* ButtonSaveAll = nullptr;
    QLabel* PanelMarksuu = nullptr;
    QLabel* PanelTime = nullptr;
    QPushButton* ButtonHint = nullptr;
    QWidget* PanelClose = nullptr;
    QPushButton* ButtonSetsumei = nullptr;
    QPushButton* ButtonClose = nullptr;
    QCheckBox* CheckBoxPalette = nullptr;
    QTimer* Timer = nullptr;
    QTimer* RecoveryTimer = nullptr;
    std::unique_ptr<TRecoveryStore> Recovery;

    double CheckSeconds = 60;
    double HintSeconds = 10;
    TSolverJob SolverJob;
    QPointer<QProgressDialog> SolverProgress;

private:
    void BuildControls();
    void BuildCommandColumn();
    void ConnectHandlers();
    void ConnectView();
    // Places the column (wider by a scroll bar when its panels scroll) and the board view beside it.
    void LayoutWindow();
    // Stacks the shown panels, then lays out the window; a panel that has
    // just appeared is scrolled into view.
    void LayoutCommandColumn();
    void OpenFile(const QString& chosen, TPanel panel);
    void OfferRecovery();
    // The panel shown and its item checked, the session left alone.
    void ShowMenuPanel(TPanel panel);
    // One QAction per key: the commands, the help, the view's pans.
    void BuildActions();
    QPushButton* MakeCommandButton(QWidget* parent, const QString& caption, int x, int y, int h);

    // A modal run keeps the board as it is until the work ends or is cancelled.
    void StartSolverRun(const QString& label, TSolverJob::TWork work, std::function<void()> done,
                        std::shared_ptr<std::atomic<std::uint64_t>> steps = nullptr,
                        Qt::WindowModality modality = Qt::NonModal);
    void EndSolverRun();
    // 印刷's end: the question a plan asks, then the printer and the pages,
    // black on white or in the screen's colours.
    void PrintPlanned(TPrintPlan plan, bool screenColors);

    TPlatform& Platform;
    TCommandActions Actions{*this};
    bool CloseConfirmed = false;
    // The panels shown at the last stacking, to tell which one has just appeared.
    std::vector<QWidget*> StackedPanels;
};

}  // namespace morubira

#include "shell/error_guard.h"

namespace morubira {

template <class F>
void TFormMain::Handle(F&& body)
{
    RunGuarded(Platform.Messages, std::forward<F>(body));
}

}  // namespace morubira
