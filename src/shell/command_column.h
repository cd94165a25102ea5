// The command column on the window's right: the mode choice, the panels of
// the two modes with the size chooser, 自動作成's choices and the composer's
// panel under the edit panel (scrolling when the window is too short for them), the palette's
// check box, and help and quit at the foot. Qt layouts place everything; the
// column keeps one width, wider by a scroll bar while its panels scroll.
//
// A new command's button: make it with MakeCommandButton and add it to its
// panel's rows in the constructor, then connect it and give it its key in
// TFormMain (ConnectHandlers and BuildActions).
#pragma once

#include "session/command_masks.h"
#include "session/game_mode.h"
#include "shell/composer_panel.h"
#include "shell/custom_size_panel.h"
#include "shell/generate_panel.h"
#include "shell/radio_group.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <array>
#include <vector>

namespace morubira {

// Scrolls area just far enough that w, a widget inside it, shows whole (its
// top when it is taller than the view). Unlike the area's own helper it
// shows a text box whole, not only its cursor.
void ScrollIntoView(QScrollArea& area, const QWidget& w);

class TCommandColumn : public QWidget {
    Q_OBJECT
public:
    // The column's width while its panels fit.
    static constexpr int Width = 134;

    explicit TCommandColumn(QWidget* parent);

    // The panel shown and its item checked; the composer's panel goes with the
    // edit panel, 自動作成's choices are hidden with it.
    void ShowPanel(TPanel panel);
    // Lays the shown panels out anew after one was shown or hidden; a panel
    // that has just appeared is scrolled into view.
    void Restack();
    // The command buttons in the order of the mask's bits.
    std::array<QPushButton*, CommandButtonCount> CommandButtons() const;

    TRadioGroup* RadioGroupMenu = nullptr;
    QScrollArea* ScrollPanels = nullptr;
    QWidget* PanelStack = nullptr;
    QFrame* PanelMondai = nullptr;
    QLabel* LabelMondai = nullptr;
    QPushButton* ButtonOpen = nullptr;
    QPushButton* ButtonNew = nullptr;
    QPushButton* ButtonSave = nullptr;
    QPushButton* ButtonCheck = nullptr;
    QPushButton* ButtonGenerate = nullptr;
    QPushButton* ButtonPrint = nullptr;
    TComposerPanel* ComposerPanel = nullptr;
    TRadioGroup* RadioGroupSize = nullptr;
    TCustomSizePanel* PanelCustomSize = nullptr;
    TGeneratePanel* GeneratePanel = nullptr;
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
    QPushButton* ButtonRedo = nullptr;
    // The player's desk: not command buttons, the window switches them with the game.
    QPushButton* ButtonWalkthrough = nullptr;
    QPushButton* ButtonTrial = nullptr; // checked while a trial lasts
    QPushButton* ButtonKeepTrial = nullptr;
    QPushButton* ButtonTakeBackTrial = nullptr;
    QCheckBox* CheckBoxKeys = nullptr;
    QCheckBox* CheckBoxPalette = nullptr;
    QWidget* PanelClose = nullptr;
    QPushButton* ButtonSetsumei = nullptr;
    QPushButton* ButtonClose = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildEditPanel();
    void BuildPlayPanel();
    // The desk's rows under the play panel's own: 解説, 仮置き, 確定 and 取消, キーで操作.
    void AddDeskRows(QVBoxLayout& rows);
    void BuildFoot(QVBoxLayout& column);
    // The scroll bar gets a width of its own rather than covering the panels' right edge.
    void FitWidth();

    // The panels shown at the last stacking, to tell which one has just appeared.
    std::vector<QWidget*> StackedPanels;
};

}  // namespace morubira
