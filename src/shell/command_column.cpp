/*
 * Builds the column of commands: a mode menu on top, a scrolling stack of panels in the middle,
 * and the palette box with the help and close buttons at the foot. The stacked panels are all
 * created hidden; ShowPanel shows those of the chosen mode and then calls Restack. Restack settles
 * the layout, lets FitWidth decide whether the column needs a scroll bar and extra width, and
 * scrolls to a panel that has newly appeared. Code that shows or hides a stacked panel by itself
 * needs a Restack afterwards.
 */
#include "shell/command_column.h"

#include "shell/shortcuts.h"
#include "shell/window_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace morubira {

namespace {

// FitWidth subtracts these three heights from the column's to find the room for the panels, so
// they must match what the menu, the palette row and the foot really take up.
constexpr int MenuHeight = 65;
constexpr int PaletteRowHeight = 26;
constexpr int FootHeight = 80;
// The column's buttons and read-outs, inset from the panels' edges.
constexpr int RowWidth = 120;
constexpr int RowInset = 8;

// The button starts disabled and has to be switched on by whoever manages it.
QPushButton* MakeCommandButton(const QString& caption, int height, const QString& tip = QString())
{
    auto* b = new QPushButton(caption);
    b->setFixedSize(RowWidth, height);
    b->setEnabled(false);
    // The column is for the mouse: every key goes to the window's actions.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolTip(tip);
    return b;
}

QLabel* MakeDisplayPanel(const QString& caption, const QFont& font, const QColor& color)
{
    auto* panel = new QLabel(caption);
    // The fixed size keeps the rows below in place when the text changes.
    panel->setFixedSize(RowWidth, 28);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAlignment(Qt::AlignCenter);
    panel->setFont(font);
    SetTextColor(panel, color);
    return panel;
}

// A raised panel of the column: its caption across the top, then its rows,
// returned to be filled. The caption leaves gap above the first row.
QVBoxLayout* MakeCommandPanel(QFrame*& panel, QLabel*& caption, const QString& text, int height, int captionHeight,
                              int gap, int rowGap)
{
    // The panel has no parent yet; adding it to the stack's layout gives it one.
    panel = new QFrame;
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    SetBackground(panel, InactiveCaption);
    panel->setFixedSize(TCommandColumn::Width, height);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    caption = new QLabel(text);
    caption->setFixedHeight(captionHeight);
    caption->setAlignment(Qt::AlignCenter);
    caption->setFont(GothicFont(FixedGothic(), 16, true));
    SetTextColor(caption, Qt::black);
    layout->addWidget(caption);
    layout->addSpacing(gap);
    auto* rows = new QVBoxLayout;
    // The frame's own line is inside the panel's edge, so the inset counts from it.
    const int frame = panel->frameWidth();
    // The margins are chosen so that everything adds up to the column's width: (8 - frame) + 120 +
    // (Width - 128 - frame) plus the two frame lines is Width.
    rows->setContentsMargins(RowInset - frame, 0, TCommandColumn::Width - RowInset - RowWidth - frame, 0);
    rows->setSpacing(rowGap);
    layout->addLayout(rows);
    // The stretch takes the spare height, so the rows keep their exact gaps.
    layout->addStretch();
    panel->hide();
    return rows;
}

// Places a panel's rows now rather than when it is first shown, so a panel
// is whole before it appears.
void PlaceRows(QWidget* panel)
{
    // The panel must already have a layout.
    panel->layout()->activate();
}

// One of the editor's panels in the edit panel's colours, as wide as the
// column, whole before it first shows and hidden until it is asked for.
template <class TPanelWidget>
TPanelWidget* AddEditorPanel(QVBoxLayout& stack, TPanelWidget* panel)
{
    // The width is fixed before the rows are placed, so they are laid out at their final width.
    // The panel comes back with its own type, ready to be stored in a member.
    panel->setFixedWidth(TCommandColumn::Width);
    PlaceRows(panel);
    SetBackground(panel, InactiveCaption);
    SetTextColor(panel, Qt::black);
    panel->hide();
    stack.addWidget(panel);
    return panel;
}

} // namespace

// Scrolls no further than needed to show w, which must lie inside the area's widget.
void ScrollIntoView(QScrollArea& area, const QWidget& w)
{
    QScrollBar* bar = area.verticalScrollBar();
    // Measured within the scrolled widget, so the position does not depend on the current scroll
    // value.
    const int top = w.mapTo(area.widget(), QPoint(0, 0)).y();
    const int seen = area.viewport()->height();
    // With 300 pixels seen and the bar at 0, a widget at 500 and 200 high ends at 700, so the bar
    // goes to 400.
    if (top + w.height() > bar->value() + seen)
        bar->setValue(top + w.height() - seen);
    // Checked second so that the top wins when the widget is taller than the view: at 500 and 400
    // high, the step above goes to 600 and this one returns to 500.
    if (top < bar->value())
        bar->setValue(top);
}

TCommandColumn::TCommandColumn(QWidget* parent) : QWidget(parent)
{
    setFont(GothicFont(FixedGothic(), 16, true));
    SetTextColor(this, QApplication::palette().color(QPalette::WindowText));
    setFixedWidth(Width);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // ShowPanel picks an item by TPanel's numeric value, so the order of these captions has to
    // agree with the enum.
    RadioGroupMenu = new TRadioGroup(QString(), {QStringLiteral("問題編集"), QStringLiteral("パズル実行")}, 1, nullptr);
    RadioGroupMenu->setFixedHeight(MenuHeight);
    column->addWidget(RadioGroupMenu);

    PanelStack = new QWidget;
    auto* stack = new QVBoxLayout(PanelStack);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The stack is as tall as its shown panels; the scroll area shows what fits.
    stack->setSizeConstraint(QLayout::SetFixedSize);

    // The order in which panels are added from here on is their order from top to bottom.
    BuildEditPanel();
    stack->addWidget(PanelMondai);

    // The captions follow the table's order, so an item's index is also its index in
    // FixedBoardSizes.
    QStringList sizeCaptions;
    for (const TFixedBoardSize& size : FixedBoardSizes)
        sizeCaptions << QString::fromUtf8(size.Caption);
    RadioGroupSize = new TRadioGroup(QStringLiteral("サイズ"), sizeCaptions, 1, nullptr);
    RadioGroupSize->setFixedSize(Width, 129);
    // Centred like the panels' captions, not flush against the column's edge.
    RadioGroupSize->setAlignment(Qt::AlignHCenter);
    RadioGroupSize->setFont(GothicFont(FixedGothic(), 16, false));
    SetTextColor(RadioGroupSize, Qt::black);
    RadioGroupSize->hide();
    stack->addWidget(RadioGroupSize);

    PanelCustomSize = new TCustomSizePanel(nullptr);
    PanelCustomSize->setFixedWidth(Width);
    PlaceRows(PanelCustomSize);
    PanelCustomSize->setFont(GothicFont(FixedGothic(), 16, false));
    SetTextColor(PanelCustomSize, Qt::black);
    PanelCustomSize->hide();
    stack->addWidget(PanelCustomSize);

    GeneratePanel = AddEditorPanel(*stack, new TGeneratePanel(nullptr));
    // Last of the editor's panels: what 新規 and 自動作成 open stays next to their buttons.
    ComposerPanel = AddEditorPanel(*stack, new TComposerPanel(nullptr));

    BuildPlayPanel();
    stack->addWidget(PanelPuzzle);

    ScrollPanels = new QScrollArea;
    ScrollPanels->setFrameShape(QFrame::NoFrame);
    // No horizontal bar is needed because FitWidth widens the column when the vertical one
    // appears.
    ScrollPanels->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollPanels->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollPanels->setFocusPolicy(Qt::NoFocus);
    ScrollPanels->verticalScrollBar()->setPalette(QApplication::palette());
    // The scroll area takes ownership of the stack. QScrollArea wants the widget's layout set
    // before this call, or its contents may not show.
    ScrollPanels->setWidget(PanelStack);
    // The only stretching part of the column: it gets the height that the menu and the foot leave.
    column->addWidget(ScrollPanels, 1);

    BuildFoot(*column);
}

void TCommandColumn::BuildEditPanel()
{
    // The height holds the caption and six buttons: 25 + 6 * 29 + 5 * 5 = 224 of 245, and the rest
    // is spare.
    QVBoxLayout* rows = MakeCommandPanel(PanelMondai, LabelMondai, QStringLiteral("問題編集"), 245, 25, 0, 5);
    ButtonOpen = MakeCommandButton(QStringLiteral("開く"), 29,
                                   ShortcutToolTip(QStringLiteral("問題を開く"), TShortcutCommand::Open));
    ButtonNew = MakeCommandButton(QStringLiteral("新規"), 29,
                                  ShortcutToolTip(QStringLiteral("新しい盤を作る"), TShortcutCommand::New));
    ButtonSave = MakeCommandButton(QStringLiteral("保存"), 29,
                                   ShortcutToolTip(QStringLiteral("問題を保存する"), TShortcutCommand::Save));
    // Not command buttons: the masks leave them alone, the solver's runs switch them.
    ButtonCheck = MakeCommandButton(QStringLiteral("解の検査"), 29);
    ButtonGenerate = MakeCommandButton(QStringLiteral("自動作成"), 29);
    ButtonPrint = MakeCommandButton(QStringLiteral("印刷"), 29);
    // MakeCommandButton leaves buttons disabled, so these three are switched on by hand.
    for (QPushButton* b : {ButtonCheck, ButtonGenerate, ButtonPrint})
        b->setEnabled(true);
    for (QWidget* w : {ButtonOpen, ButtonNew, ButtonSave, ButtonCheck, ButtonGenerate, ButtonPrint})
        rows->addWidget(w);
    PlaceRows(PanelMondai);
}

void TCommandColumn::BuildPlayPanel()
{
    // The height has to hold the desk rows too: caption and gap 30, ten rows of 28, then 28, 28,
    // 28 and 24, with 13 gaps of 6, make 496 of 515. A further row needs a taller panel.
    QVBoxLayout* rows = MakeCommandPanel(PanelPuzzle, LabelPuzzle, QStringLiteral("パズル実行"), 515, 27, 3, 6);
    ButtonOpenAll = MakeCommandButton(QStringLiteral("開く"), 28,
                                      ShortcutToolTip(QStringLiteral("問題か途中の対局を開く"), TShortcutCommand::Open));
    ButtonStart = MakeCommandButton(QStringLiteral("開始"), 28,
                                    ShortcutToolTip(QStringLiteral("最初から始める"), TShortcutCommand::Start));
    ButtonContinue = MakeCommandButton(
        QStringLiteral("続行"), 28, ShortcutToolTip(QStringLiteral("続きから始める"), TShortcutCommand::PauseOrContinue));
    ButtonUndo = MakeCommandButton(QStringLiteral("一手戻る"), 28,
                                   ShortcutToolTip(QStringLiteral("一手戻す"), TShortcutCommand::Undo));
    // Shares its shortcut with 続行 above: one key serves both buttons.
    ButtonPause = MakeCommandButton(QStringLiteral("中断"), 28,
                                    ShortcutToolTip(QStringLiteral("時計を止める"), TShortcutCommand::PauseOrContinue));
    ButtonSaveAll = MakeCommandButton(
        QStringLiteral("保存"), 28, ShortcutToolTip(QStringLiteral("対局を手順と時間ごと保存する"), TShortcutCommand::Save));
    PanelMarksuu = MakeDisplayPanel(QString(), GothicFont(FixedGothic(), 21, true), QColor(0x80, 0x00, 0x80));
    PanelTime = MakeDisplayPanel(QStringLiteral("  00分00秒"), GothicFont(FixedGothic(), 16, true), QColor(0xFF, 0x00, 0x00));
    ButtonHint = MakeCommandButton(QStringLiteral("ヒント"), 28,
                                   ShortcutToolTip(QStringLiteral("決まるマスを一つ示す"), TShortcutCommand::Hint));
    ButtonRedo = MakeCommandButton(QStringLiteral("一手進む"), 28,
                                   ShortcutToolTip(QStringLiteral("戻した手をもう一度指す"), TShortcutCommand::Redo));
    for (QWidget* w : std::initializer_list<QWidget*>{ButtonOpenAll, ButtonStart, ButtonContinue, ButtonUndo, ButtonPause,
                                                      ButtonSaveAll, PanelMarksuu, PanelTime, ButtonHint, ButtonRedo})
        rows->addWidget(w);
    AddDeskRows(*rows);
    PlaceRows(PanelPuzzle);
}

void TCommandColumn::AddDeskRows(QVBoxLayout& rows)
{
    ButtonWalkthrough = MakeCommandButton(
        QStringLiteral("解説"), 28,
        ShortcutToolTip(QStringLiteral("今の盤から解までの筋道を一手ずつ示す"), TShortcutCommand::Walkthrough));
    ButtonTrial = MakeCommandButton(
        QStringLiteral("仮置き"), 28,
        ShortcutToolTip(QStringLiteral("ここからの手を仮の手として印を付ける"), TShortcutCommand::Trial));
    // Checkable, so the button can stay pressed in to show a state.
    ButtonTrial->setCheckable(true);
    // Each half is (120 - 4) / 2 = 58 wide, and the spacing below is 120 - 2 * 58 = 4. Taking the
    // spacing as the remainder keeps the pair exactly one row wide even if the halving rounds
    // down.
    constexpr int HalfRow = (RowWidth - 4) / 2;
    ButtonKeepTrial = MakeCommandButton(
        QStringLiteral("確定"), 28, ShortcutToolTip(QStringLiteral("仮の手を普通の手にする"), TShortcutCommand::KeepTrial));
    ButtonTakeBackTrial = MakeCommandButton(
        QStringLiteral("取消"), 28,
        ShortcutToolTip(QStringLiteral("仮の手をまとめて戻す（一手進むで元に戻る）"), TShortcutCommand::TakeBackTrial));
    CheckBoxKeys = new QCheckBox(QStringLiteral("キーで操作"));
    // Two pixels narrower than a row, to make up for the left margin of keysRow.
    CheckBoxKeys->setFixedSize(RowWidth - 2, 24);
    CheckBoxKeys->setFocusPolicy(Qt::NoFocus);
    SetTextColor(CheckBoxKeys, Qt::black);
    CheckBoxKeys->setToolTip(ShortcutToolTip(
        QStringLiteral("矢印キーでカーソルを動かし，Z で左クリック，X で右クリック．Shift+矢印で10マス"),
        TShortcutCommand::KeyboardPlay));
    rows.addWidget(ButtonWalkthrough);
    rows.addWidget(ButtonTrial);
    auto* trialRow = new QHBoxLayout;
    trialRow->setSpacing(RowWidth - 2 * HalfRow);
    for (QPushButton* b : {ButtonKeepTrial, ButtonTakeBackTrial}) {
        // Replaces the full row width that MakeCommandButton set.
        b->setFixedWidth(HalfRow);
        trialRow->addWidget(b);
    }
    rows.addLayout(trialRow);
    // A check box draws its box at its left edge: two pixels in, as the buttons' captions sit.
    auto* keysRow = new QHBoxLayout;
    keysRow->setContentsMargins(2, 0, 0, 0);
    keysRow->addWidget(CheckBoxKeys);
    rows.addLayout(keysRow);
}

void TCommandColumn::BuildFoot(QVBoxLayout& column)
{
    CheckBoxPalette = new QCheckBox(QStringLiteral("色覚配慮の配色"));
    CheckBoxPalette->setFont(GothicFont(ProportionalGothic(), 13, true));
    CheckBoxPalette->setFocusPolicy(Qt::NoFocus);
    CheckBoxPalette->setToolTip(QStringLiteral("島・壁・未定のマスと警告の色を，赤緑の色覚でも見分けやすい配色にする"));
    // Together with the bottom margin of 2 below, this makes up PaletteRowHeight.
    CheckBoxPalette->setFixedHeight(PaletteRowHeight - 2);
    auto* paletteRow = new QHBoxLayout;
    paletteRow->setContentsMargins(RowInset, 0, 0, 2);
    paletteRow->addWidget(CheckBoxPalette);
    column.addLayout(paletteRow);

    PanelClose = new QWidget;
    PanelClose->setFixedHeight(FootHeight);
    auto* foot = new QVBoxLayout(PanelClose);
    ButtonSetsumei = new QPushButton(QStringLiteral("説明表示"));
    ButtonSetsumei->setToolTip(QStringLiteral("押している間，説明が表示されます．（F1 を押している間も）"));
    ButtonClose = new QPushButton(QStringLiteral("終了"));
    constexpr QSize FootButton(96, 30);
    // Centres the buttons on Width, not on the current width, so with the left alignment they stay
    // put when the column widens for the scroll bar. Down the foot, 7 + 30 + 4 + 30 = 71 of the 80
    // pixels are used.
    foot->setContentsMargins((Width - FootButton.width()) / 2, 7, 0, 0);
    foot->setSpacing(4);
    for (QPushButton* b : {ButtonSetsumei, ButtonClose}) {
        b->setFixedSize(FootButton);
        b->setFocusPolicy(Qt::NoFocus);
        foot->addWidget(b, 0, Qt::AlignLeft);
    }
    foot->addStretch();
    column.addWidget(PanelClose);
}

std::array<QPushButton*, CommandButtonCount> TCommandColumn::CommandButtons() const
{
    // CommandButtonCount has to equal the number of buttons here: with a larger count, the array
    // would end in null pointers. Buttons outside this list, such as 解の検査 and ヒント, are not
    // switched through it.
    return {ButtonOpen, ButtonNew, ButtonSave, ButtonStart, ButtonUndo,
            ButtonPause, ButtonContinue, ButtonSaveAll, ButtonOpenAll, ButtonRedo};
}

void TCommandColumn::ShowPanel(TPanel panel)
{
    {
        // Keeps the menu from announcing this change as if the user had chosen it; the block ends
        // before the panels are switched.
        const QSignalBlocker quiet(RadioGroupMenu);
        RadioGroupMenu->Item(static_cast<int>(panel))->setChecked(true);
    }
    PanelMondai->setVisible(panel == TPanel::Edit);
    ComposerPanel->setVisible(panel == TPanel::Edit);
    PanelPuzzle->setVisible(panel == TPanel::Play);
    // Only ever hidden here: back in the edit mode it stays closed until something opens it again.
    if (panel != TPanel::Edit)
        GeneratePanel->hide();
    Restack();
}

void TCommandColumn::Restack()
{
    // Brings the stack's height and the panels' positions up to date before FitWidth and
    // ScrollIntoView read them.
    PanelStack->layout()->activate();
    FitWidth();
    std::vector<QWidget*> shown;
    // isHidden tells whether a panel was itself hidden, so the list is right even while the window
    // is not on screen.
    for (QWidget* member : {static_cast<QWidget*>(PanelMondai), static_cast<QWidget*>(RadioGroupSize),
                            static_cast<QWidget*>(PanelCustomSize), static_cast<QWidget*>(GeneratePanel),
                            static_cast<QWidget*>(ComposerPanel), static_cast<QWidget*>(PanelPuzzle)})
        if (!member->isHidden())
            shown.push_back(member);
    // What a command has just opened is what the user wants to see next.
    for (QWidget* member : shown)
        if (std::find(StackedPanels.begin(), StackedPanels.end(), member) == StackedPanels.end()) {
            // If the edit and composer panels were shown before and the size group has joined
            // them, the view scrolls to the size group. When several are new, the topmost one
            // wins.
            ScrollIntoView(*ScrollPanels, *member);
            break;
        }
    // Kept for the next call, which finds new panels by comparing with this list.
    StackedPanels = std::move(shown);
}

void TCommandColumn::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitWidth();
}

void TCommandColumn::FitWidth()
{
    // A column 700 high leaves 700 - 65 - 26 - 80 = 529, enough for the play panel's 515; at 600
    // only 429 is left and the bar appears.
    const int room = std::max(0, height() - MenuHeight - PaletteRowHeight - FootHeight);
    const bool scrolls = PanelStack->height() > room;
    // The bar's own as-needed rule lags behind a growing window; the column decides.
    ScrollPanels->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const int wanted =
        Width + (scrolls ? ScrollPanels->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, ScrollPanels) : 0);
    // Changing the width can bring a resize event and so another call to this method; stopping
    // when the width already fits ends that loop.
    if (wanted == width())
        return;
    setFixedWidth(wanted);
    // The window places the column at once, as it places everything else.
    if (QWidget* window = parentWidget(); window != nullptr && window->layout() != nullptr)
        window->layout()->activate();
}

}  // namespace morubira
