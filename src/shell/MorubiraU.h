// TFormMain, the one main window: it owns the board, the move log, the clock,
// the names, the view and every control, and it implements the screen seam of
// the core and the host side of the board input.
#pragma once

#include "board/board_core.h"
#include "input/board_input.h"
#include "shell/command_masks.h"
#include "shell/platform.h"
#include "shell/radio_group.h"
#include "shell/solver_job.h"
#include "solver/solver.h"
#include "storage/line_list.h"
#include "storage/record_book.h"
#include "view/widgets/MyImageU.h"
#include "view/painting/board_painter.h"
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

class TFormMain : public QWidget, public TBoardScreen, public TInputHost {
    Q_OBJECT
public:
    explicit TFormMain(TPlatform& platform, QWidget* parent = nullptr);
    ~TFormMain() override;

    // The restored size: 926 x 466 plus the hint button's row, so the play
    // panel never runs under the help and quit buttons.
    static constexpr int RestoredWidth = 926;
    static constexpr int RestoredHeight = 466 + 34;

    // --- State (all of it lives here) ---
    std::unique_ptr<TBoardCore> Core;
    std::unique_ptr<TBoardInput> Input;
    std::uint8_t Mode = 0;
    bool Modified = false;
    double StartTime = 0;
    std::int32_t BaseSeconds = 0;
    std::int32_t ElapsedSeconds = 0;
    std::int32_t BestSeconds = 0;
    QString PuzzleName;
    std::array<QPushButton*, CommandButtonCount> CommandButtons{};
    // The puzzle-text buffer; the record book holds MemoRecord and RecordIndex.
    TLineList MemoMondai;
    TRecordBook Records;
    // The open dialog offers the file chosen last.
    QString OpenFileName = QStringLiteral("Morubira*");
    // True while a saved game replays: the window paints but takes no input.
    bool Replaying = false;

    // --- Controls ---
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

    // --- Start, layout, help, quit ---
    void FormCreate();
    void FormResize();
    void CollectButtons();
    void LoadSamplePuzzle();
    void ButtonCloseClick();
    void ButtonSetsumeiMouseDown();
    void ButtonSetsumeiMouseUp();

    // --- Modes, buttons, clock ---
    void SetButtons(TButtonMask mask);
    TButtonMask ButtonMask() const;
    void RadioGroupMenuClick(int index);
    void ButtonStartClick();
    void ButtonPauseClick();
    void ButtonContinueClick();
    void ButtonUndoClick();
    void TimerTimer();
    void ShowClock(std::int32_t seconds);

    // --- The window's side of the end of a game ---
    void CheckSolved() override;
    void FinishSolvedGame();
    void RecordBestTime();

    // --- File commands ---
    void ButtonNewClick();
    void RadioGroupSizeClick(int index);
    void ButtonOpenClick(int tag);
    void ButtonSaveClick(int tag);
    void SetPuzzleName(const QString& fileName);
    void LoadRecords();
    void LoadPuzzleText(bool withMoves);
    // Lets pending events run; user input to this window is dropped meanwhile.
    void LetEventsRun();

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
    double CheckSeconds = 60;
    double HintSeconds = 10;
    TSolverJob SolverJob;
    QPointer<QProgressDialog> SolverProgress;

    // --- TBoardScreen ---
    void DrawCell(GridIndex row, GridIndex col) override;
    void ShowRegionCount(std::uint16_t count) override;
    void BlankRegionCount() override;
    void ShowPlayTime(std::int32_t seconds) override;
    void SetUndoEnabled(bool enabled) override;

    // --- TInputHost ---
    std::uint8_t CurrentMode() const override { return Mode; }
    void MarkModified() override { Modified = true; }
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

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildCommandColumn();
    void ConnectHandlers();
    void ConnectView();
    void LayoutWindow();
    void LayoutCommandColumn();
    QPushButton* MakeCommandButton(QWidget* parent, const QString& caption, int x, int y, int h, int tag);

    void StartSolverRun(const QString& label, TSolverJob::TWork work, std::function<void()> done);
    void EndSolverRun();

    TPlatform& Platform;
    bool CloseConfirmed = false;
};

#include "shell/error_guard.h"

template <class F>
void TFormMain::Handle(F&& body)
{
    if (Replaying)
        return;
    RunGuarded(Platform.Messages, std::forward<F>(body));
}
