// The board view, left of the command column: the surface the board is
// painted on, its zoom slider and scroll bars, the clue picker over it and
// the help. It is the board's screen and the view the board's input works
// through; what it cannot show itself (the count, the clock, the undo
// button) it passes on as signals.
#pragma once

#include "board/board_core.h"
#include "input/board_input.h"
#include "shell/palette_choice.h"
#include "shell/platform.h"
#include "shell/radio_group.h"
#include "shell/walkthrough_panel.h"
#include "view/painting/board_painter.h"
#include "view/widgets/MyImageU.h"
#include "view/widgets/viewport.h"

#include <QGridLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace morubira {

class TBoardView : public QWidget, public TBoardScreen, public TInputView {
    Q_OBJECT
public:
    // The help overlay's own size; a smaller board view shrinks it to fit.
    static constexpr QSize HelpSize{665, 519};

    TBoardView(TPlatform& platform, QWidget* parent);

    // The surface is made once the view has its first size, for core's board.
    bool HasSurface() const { return Image != nullptr; }
    void MakeSurface(TBoardCore& core);

    void DrawGrid();
    void FitBoard();
    // Marks squares (indices in the solver's grid order) with the board's
    // highlight and frames them until they are redrawn.
    void HighlightSquares(const std::vector<int>& squares);
    void ShowHelp();
    void HideHelp();
    // Every square changes colour: the whole board is repainted.
    void SetPalette(TPaletteChoice choice);
    const TViewPalette& CurrentPalette() const;
    // What is laid over the squares from now on (null: nothing); the caller
    // keeps it alive and redraws the squares it changes.
    void SetOverlay(const TBoardOverlay* overlay);
    // The arrows' pan: a step, and the whole board drawn once the key is let go.
    void PanByKey(int key, Qt::KeyboardModifiers modifiers);
    void EndKeyPan();
    // What lies over each square (trial dots, the cursor, a walkthrough's
    // step), asked by the painting; given before the surface is made.
    void SetDecor(const TSquareDecorSource* decor);
    // The walkthrough's step list at the foot of the view, where the board's
    // top rows stay in sight; placed again as the view is resized.
    void ShowStepList();

    // --- TBoardScreen ---
    void DrawCell(GridIndex row, GridIndex col) override;
    void WallsDividedChanged() override;
    void ShowRegionCount(std::uint16_t count) override { emit RegionCountShown(count); }
    void BlankRegionCount() override { emit RegionCountShown(-1); }
    void ShowPlayTime(std::int32_t seconds) override { emit PlayTimeShown(seconds); }
    void SetUndoEnabled(bool enabled) override { emit UndoEnabled(enabled); }

    // --- TInputView ---
    QPointF PixelToWorld(int x, int y) const override;
    QPoint WorldToPixel(double x, double y) override;
    int UnitScale() const override;
    QSize SurfaceSize() const override;
    QPointF ViewCentre() const override;
    void PanTo(double x, double y) override;
    void DrawBoard() override;
    QSize PickerSize() const override;
    void ShowPickerAt(QPoint surfaceTopLeft) override;
    void HidePicker() override;
    void ClearPickerChoice() override;
    void MovePointerToSurfacePixel(QPoint pixel) override;
    void ShowTypedClue(const std::string& typed) override;

    QSlider* TrackBarUnit = nullptr;
    QScrollBar* ScrollBarYoko = nullptr;
    QScrollBar* ScrollBarTate = nullptr;
    TMyImage* Image = nullptr;
    QPlainTextEdit* MemoSetsumei = nullptr;
    TRadioGroup* RadioGroupTarget = nullptr;
    TWalkthroughPanel* WalkPanel = nullptr;

signals:
    // count -1: the count is blank.
    void RegionCountShown(int count);
    void PlayTimeShown(int seconds);
    void UndoEnabled(bool enabled);
    void PickerShown();
    void PickerHidden();
    // The mouse on the surface, in the surface's pixels.
    void SurfacePressed(TMouseButton button, bool ctrl, QPoint pixel);
    void SurfaceMoved(QPoint pixel);
    void SurfaceReleased();
    void SurfaceLeft();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The help keeps its place relative to the view's centre while there is
    // room, and never leaves the view when there is not.
    void PlaceHelp();
    void PlaceStepList();

    TPlatform& Platform;
    QGridLayout* Grid = nullptr;
    const Board* ShownBoard = nullptr;
    TBoardCore* Core = nullptr;
    std::unique_ptr<TBoardPainter> Painter;
    const TSquareDecorSource* Decor = nullptr;
    std::unique_ptr<TViewport> Viewport;
};

}  // namespace morubira
