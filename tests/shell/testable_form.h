// The main window with its controls in reach of the tests; the game itself is
// reached through Session() like any caller would.
#pragma once

#include "shell/MorubiraU.h"

namespace morubira {

class TTestableForm : public TFormMain {
public:
    using TFormMain::TFormMain;

    using TFormMain::CheckSeconds;
    using TFormMain::CommandButtons;
    using TFormMain::HintSeconds;
    using TFormMain::Image;
    using TFormMain::Input;
    using TFormMain::SolverJob;
    using TFormMain::SolverProgress;
    using TFormMain::Timer;

    using TFormMain::ButtonCheck;
    using TFormMain::ButtonClose;
    using TFormMain::ButtonContinue;
    using TFormMain::ButtonGenerate;
    using TFormMain::ButtonHint;
    using TFormMain::ButtonNew;
    using TFormMain::ButtonOpen;
    using TFormMain::ButtonOpenAll;
    using TFormMain::ButtonPause;
    using TFormMain::ButtonPrint;
    using TFormMain::ButtonSave;
    using TFormMain::ButtonSaveAll;
    using TFormMain::ButtonSetsumei;
    using TFormMain::ButtonStart;
    using TFormMain::ButtonUndo;
    using TFormMain::ButtonRedo;
    using TFormMain::CheckBoxPalette;
    using TFormMain::RecoveryTimer;
    using TFormMain::GeneratePanel;
    using TFormMain::LabelMondai;
    using TFormMain::LabelPuzzle;
    using TFormMain::MemoSetsumei;
    using TFormMain::PanelClose;
    using TFormMain::PanelCustomSize;
    using TFormMain::PanelImage;
    using TFormMain::PanelMain;
    using TFormMain::PanelMarksuu;
    using TFormMain::PanelMondai;
    using TFormMain::PanelPuzzle;
    using TFormMain::PanelTime;
    using TFormMain::RadioGroupMenu;
    using TFormMain::RadioGroupSize;
    using TFormMain::RadioGroupTarget;
    using TFormMain::ScrollPanels;
    using TFormMain::ScrollBarTate;
    using TFormMain::ScrollBarYoko;
    using TFormMain::TrackBarUnit;
};

}  // namespace morubira
