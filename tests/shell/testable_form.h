// The main window with its parts in reach of the tests under the names the
// window gives them; the game itself is reached through Session() like any
// caller would, the view's geometry through View().
#pragma once

#include "shell/MorubiraU.h"

namespace morubira {

// Opens the protected parts of the window to tests as public members, without adding behaviour of
// its own. The base constructor builds the window first; the member initialisers then run in
// declaration order and collect what View(), Column() and the other accessors hand out. Most
// members are pointers taken once at that moment, so they hold only while the window keeps the
// same widgets. The methods, by contrast, ask the view afresh on each call.
class TTestableForm : public TFormMain {
public:
    explicit TTestableForm(TPlatform& platform) : TFormMain(platform) {}

    // TWindowFixture::SquarePoint builds its click positions on this, so simulated clicks land
    // where the view itself places a square.
    QPoint WorldToPixel(double x, double y) { return View().WorldToPixel(x, y); }
    QPointF ViewCentre() const { return View().ViewCentre(); }
    int UnitScale() { return View().UnitScale(); }
    void ShowPickerAt(QPoint surfaceTopLeft) { View().ShowPickerAt(surfaceTopLeft); }

    // The array is copied but its pointers still lead to the window's own buttons. The order
    // matters: the layout tests match entry i with bit i of a button mask.
    const std::array<QPushButton*, CommandButtonCount> CommandButtons = Column().CommandButtons();
    TBoardInput* const Input = &BoardInput();
    TSolverJob& SolverJob = Job();
    // A reference to the window's own QPointer, so a test sees a dialog opened after construction,
    // and null once that dialog is destroyed. A copy would keep what was there at construction.
    QPointer<QProgressDialog>& SolverProgress = SolverProgressBox();
    QTimer* const Timer = ClockTimer();
    QTimer* const RecoveryTimer = RecoveryBeat();

    QWidget* const PanelImage = &View();
    // A reference to the view's pointer, unlike the plain copies around it: should the view assign
    // another surface, this follows.
    TMyImage*& Image = View().Image;
    QSlider* const TrackBarUnit = View().TrackBarUnit;
    QScrollBar* const ScrollBarYoko = View().ScrollBarYoko;
    QScrollBar* const ScrollBarTate = View().ScrollBarTate;
    QPlainTextEdit* const MemoSetsumei = View().MemoSetsumei;
    TRadioGroup* const RadioGroupTarget = View().RadioGroupTarget;
    TWalkthroughPanel* const WalkPanel = View().WalkPanel;

    QWidget* const PanelMain = &Column();
    TRadioGroup* const RadioGroupMenu = Column().RadioGroupMenu;
    QScrollArea* const ScrollPanels = Column().ScrollPanels;
    QFrame* const PanelMondai = Column().PanelMondai;
    QLabel* const LabelMondai = Column().LabelMondai;
    QPushButton* const ButtonOpen = Column().ButtonOpen;
    QPushButton* const ButtonNew = Column().ButtonNew;
    QPushButton* const ButtonSave = Column().ButtonSave;
    QPushButton* const ButtonCheck = Column().ButtonCheck;
    QPushButton* const ButtonGenerate = Column().ButtonGenerate;
    QPushButton* const ButtonPrint = Column().ButtonPrint;
    TComposerPanel* const ComposerPanel = Column().ComposerPanel;
    TRadioGroup* const RadioGroupSize = Column().RadioGroupSize;
    TCustomSizePanel* const PanelCustomSize = Column().PanelCustomSize;
    TGeneratePanel* const GeneratePanel = Column().GeneratePanel;
    QFrame* const PanelPuzzle = Column().PanelPuzzle;
    QLabel* const LabelPuzzle = Column().LabelPuzzle;
    QPushButton* const ButtonOpenAll = Column().ButtonOpenAll;
    QPushButton* const ButtonStart = Column().ButtonStart;
    QPushButton* const ButtonContinue = Column().ButtonContinue;
    QPushButton* const ButtonUndo = Column().ButtonUndo;
    QPushButton* const ButtonPause = Column().ButtonPause;
    QPushButton* const ButtonSaveAll = Column().ButtonSaveAll;
    QLabel* const PanelMarksuu = Column().PanelMarksuu;
    QLabel* const PanelTime = Column().PanelTime;
    QPushButton* const ButtonHint = Column().ButtonHint;
    QPushButton* const ButtonRedo = Column().ButtonRedo;
    QPushButton* const ButtonWalkthrough = Column().ButtonWalkthrough;
    QPushButton* const ButtonTrial = Column().ButtonTrial;
    QPushButton* const ButtonKeepTrial = Column().ButtonKeepTrial;
    QPushButton* const ButtonTakeBackTrial = Column().ButtonTakeBackTrial;
    QCheckBox* const CheckBoxKeys = Column().CheckBoxKeys;
    QCheckBox* const CheckBoxPalette = Column().CheckBoxPalette;
    QWidget* const PanelClose = Column().PanelClose;
    QPushButton* const ButtonSetsumei = Column().ButtonSetsumei;
    QPushButton* const ButtonClose = Column().ButtonClose;
};

}  // namespace morubira
