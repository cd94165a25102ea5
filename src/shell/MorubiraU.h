// TFormMain, the one main window: it holds the controls and the view, forwards
// every event to the game session or the board input, and shows what they
// decide through the screen, input and session seams it implements.
#pragma once

#include "board/board_core.h"
#include "input/board_input.h"
#include "session/command_masks.h"
#include "session/game_session.h"
#include "session/session_host.h"
#include "shell/platform.h"
#include "shell/radio_group.h"
#include "shell/solver_job.h"
#include "view/painting/board_painter.h"
#include "view/widgets/MyImageU.h"
#include "view/widgets/viewport.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace morubira {

class TFormMain : public QWidget, public TBoardScreen, public TInputHost, public TSessionHost {
    Q_OBJECT
public:
    explicit TFormMain(TPlatform& platform, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The restored size: 926 x 466 plus the hint button's row, so the play
    // panel never runs under the help and quit buttons.
    static constexpr int RestoredWidth = 926;
    static constexpr int RestoredHeight = 466 + 34;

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

    // --- Modes, buttons, clock ---
    void SetButtons(TButtonMask mask) override;
    TButtonMask ButtonMask() const;
    void RadioGroupMenuClick(int index);
    void ButtonStartClick();
    void ButtonPauseClick();
    void ButtonContinueClick();
    void ButtonUndoClick();
    void TimerTimer();
    void ShowClock(std::int32_t seconds) override;

    // --- File commands ---
    void ButtonNewClick();
    void RadioGroupSizeClick(int index);
    void ButtonOpenClick(int tag);
    void ButtonSaveClick(int tag);
    // Lets pending events run; user input to this window is dropped meanwhile.
    void LetEventsRun() override;

    // Runs a handler body behind the error guard; ignored while a game replays.
    template <class F>
    void Handle(F&& body);

    // --- The solver: the uniqueness check and the hint ---
    // Not command buttons: the masks leave them alone. Enabled while no solver
    // run is under way, the hint only while playing.
    void ButtonCheckClick();
    void ButtonHintClick();
    void CancelSolverRun();
    void UpdateSolverButtons();
    // Marks squares (indices in the solver's grid order) with the board's highlight.
    void HighlightSquares(const std::vector<int>& squares);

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
    void CheckSolved() override { Game->CheckSolved(); }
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

    // Controls, and what the window keeps of its own; tests reach them through
    // a testing subclass.
    std::unique_ptr<TGameSession> Game;
    std::unique_ptr<TBoardInput> Input;
    std::array<QPushButton*, CommandButtonCount> CommandButtons{};
    // The open dialog offers the file chosen last.
    QString OpenFileName = QStringLiteral("Morubira*");
    // True while a saved game replays: the window paints but takes no input.
    bool Replaying = false;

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
    QFrame* PanelMondai = nullptr;
    QLabel* LabelMondai = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCheck = nullptr;
    TRadioGroup* RadioGroupSize = nullptr;
    QFrame* PanelPuzzle = nullptr;
    QLabel* LabelPuzzle = nullptr;
    QPushButton* ButtonOpenAll = nullptr;
    QPushButton* ButtonStart = nullptr;
    QPushButton* ButtonContinue = nullptr;
    QPushButton* ButtonUndo = nullptr;
    QPushButton* ButtonPause = nullptr;
    QPushButton* ButtonSaveAll = nullptr;
    QLabel* PanelMarksuu = nullptr;
    QLabel* PanelTime = nullptr;
    QPushButton* ButtonHint = nullptr;
    QWidget* PanelClose = nullptr;
    QPushButton* ButtonSetsumei = nullptr;
    QPushButton* ButtonClose = nullptr;
    QTimer* Timer = nullptr;

    double CheckSeconds = 60;
    double HintSeconds = 10;
    TSolverJob SolverJob;
    QPointer<QProgressDialog> SolverProgress;

private:
    void BuildControls();
    void BuildCommandColumn();
    void ConnectHandlers();
    void ConnectView();
    void LayoutWindow();
    void LayoutCommandColumn();
    QPushButton* MakeCommandButton(QWidget* parent, const QString& caption, int x, int y, int h, int tag);

    void StartSolverRun(const QString& label, TSolverJob::TWork work, std::function<void()> done,
                        std::shared_ptr<std::atomic<std::uint64_t>> steps = nullptr);
    void EndSolverRun();

    TPlatform& Platform;
    bool CloseConfirmed = false;
};

}  // namespace morubira

#include "shell/error_guard.h"

namespace morubira {

template <class F>
void TFormMain::Handle(F&& body)
{
    if (Replaying)
        return;
    RunGuarded(Platform.Messages, std::forward<F>(body));
}

}  // namespace morubira
