// The main window as built: controls, their look, the help overlay, quitting.
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QtTest>

#include <functional>

using namespace morubira;

using TControlOf = std::function<QWidget*(TTestableForm&)>;
// Checks the built window against fixed expectations: geometry, fonts, button masks, the help
// overlay, quitting, keyboard handling and error reporting. Each test, and each data row of a
// test, builds its own TWindowFixture, so no window state carries over from one to the next. Rows
// are filled before that window exists, which is why they name a control by a function that
// fetches it later. The metatype declaration lets Qt Test store such a function in a column.
// Simulated input goes in through QTest, and dialogs are answered and recorded by the scripted
// platform.
Q_DECLARE_METATYPE(TControlOf)

class TWindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the font substitutions are in place before
    // any window is built.
    void initTestCase() { InstallGothicSubstitutions(); }

    // Qt Test pairs a slot ending in _data with the slot of the same name without it, and runs the
    // latter once per row. Renaming one without the other breaks the pair.
    void commandColumnControls_data();
    void commandColumnControls();
    void buttonsAreCollectedInMaskOrder();
    void startStateShowsNoPanelAndMask267();
    void disabledCommandsLookDisabledInEveryMask_data();
    void disabledCommandsLookDisabledInEveryMask();
    void viewControlsSurroundTheSurface();
    void cluePickerAndHelpAreBuiltHidden();
    void helpShowsWhileAnyMouseButtonIsHeld_data();
    void helpShowsWhileAnyMouseButtonIsHeld();
    void quitAsksOnlyWhenModified_data();
    void quitAsksOnlyWhenModified();
    void keysNeverReachAControl();
    void aFailingHandlerShowsItsErrorAndTheWindowGoesOn();
};

void TWindowLayoutTest::commandColumnControls_data()
{
    QTest::addColumn<TControlOf>("control");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("face");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");

    // The values must be streamed in the order and with the exact types of the columns above. The
    // table relies on two conventions: a top left of (0, 0) has only the size compared, and an
    // empty caption on a label leaves its text unchecked.
    auto row = [](const char* name, TControlOf c, QRect g, const QString& caption, const QString& face, int px,
                  bool bold) { QTest::newRow(name) << c << g << caption << face << px << bold; };
    const QString fixed = FixedGothicFamily();
    const QString prop = ProportionalGothicFamily();
    row("ButtonOpen", [](TTestableForm& w) { return w.ButtonOpen; }, {8, 26, 120, 29}, "開く", fixed, 16, true);
    row("ButtonNew", [](TTestableForm& w) { return w.ButtonNew; }, {8, 60, 120, 29}, "新規", fixed, 16, true);
    row("ButtonSave", [](TTestableForm& w) { return w.ButtonSave; }, {8, 94, 120, 29}, "保存", fixed, 16, true);
    row("ButtonOpenAll", [](TTestableForm& w) { return w.ButtonOpenAll; }, {8, 31, 120, 28}, "開く", fixed, 16, true);
    row("ButtonStart", [](TTestableForm& w) { return w.ButtonStart; }, {8, 65, 120, 28}, "開始", fixed, 16, true);
    row("ButtonContinue", [](TTestableForm& w) { return w.ButtonContinue; }, {8, 99, 120, 28}, "続行", fixed, 16, true);
    row("ButtonUndo", [](TTestableForm& w) { return w.ButtonUndo; }, {8, 133, 120, 28}, "一手戻る", fixed, 16, true);
    row("ButtonPause", [](TTestableForm& w) { return w.ButtonPause; }, {8, 167, 120, 28}, "中断", fixed, 16, true);
    row("ButtonSaveAll", [](TTestableForm& w) { return w.ButtonSaveAll; }, {8, 201, 120, 28}, "保存", fixed, 16, true);
    row("ButtonPrint", [](TTestableForm& w) { return w.ButtonPrint; }, {8, 196, 120, 29}, "印刷", fixed, 16, true);
    row("ButtonCheck", [](TTestableForm& w) { return w.ButtonCheck; }, {8, 128, 120, 29}, "解の検査", fixed, 16, true);
    row("ButtonGenerate", [](TTestableForm& w) { return w.ButtonGenerate; }, {8, 162, 120, 29}, "自動作成", fixed, 16, true);
    row("ButtonHint", [](TTestableForm& w) { return w.ButtonHint; }, {8, 303, 120, 28}, "ヒント", fixed, 16, true);
    row("PanelMondai", [](TTestableForm& w) { return w.PanelMondai; }, {0, 0, 134, 245}, "", fixed, 16, true);
    row("PanelPuzzle", [](TTestableForm& w) { return w.PanelPuzzle; }, {0, 0, 134, 515}, "", fixed, 16, true);
    row("ButtonWalkthrough", [](TTestableForm& w) { return w.ButtonWalkthrough; }, {8, 371, 120, 28}, "解説", fixed, 16, true);
    row("ButtonTrial", [](TTestableForm& w) { return w.ButtonTrial; }, {8, 405, 120, 28}, "仮置き", fixed, 16, true);
    // The two half-width buttons share one line and keep the column's edges: 8 + 58 = 66, a gap of
    // 4, then 70 + 58 = 128, the same right edge as a full button at 8 + 120.
    row("ButtonKeepTrial", [](TTestableForm& w) { return w.ButtonKeepTrial; }, {8, 439, 58, 28}, "確定", fixed, 16, true);
    row("ButtonTakeBackTrial", [](TTestableForm& w) { return w.ButtonTakeBackTrial; }, {70, 439, 58, 28}, "取消", fixed, 16,
        true);
    row("CheckBoxKeys", [](TTestableForm& w) { return w.CheckBoxKeys; }, {10, 473, 118, 24}, "キーで操作", fixed, 16, true);
    row("ButtonRedo", [](TTestableForm& w) { return w.ButtonRedo; }, {8, 337, 120, 28}, "一手進む", fixed, 16, true);
    row("PanelMarksuu", [](TTestableForm& w) { return w.PanelMarksuu; }, {8, 235, 120, 28}, "", fixed, 21, true);
    row("PanelTime", [](TTestableForm& w) { return w.PanelTime; }, {8, 269, 120, 28}, "", fixed, 16, true);
    // The labels sit one pixel inside their panel: 1 + 132 + 1 = 134, the panel's full width.
    row("LabelMondai", [](TTestableForm& w) { return w.LabelMondai; }, {1, 1, 132, 25}, "問題編集", fixed, 16, true);
    row("LabelPuzzle", [](TTestableForm& w) { return w.LabelPuzzle; }, {1, 1, 132, 27}, "パズル実行", fixed, 16, true);
    row("ButtonSetsumei", [](TTestableForm& w) { return w.ButtonSetsumei; }, {19, 7, 96, 30}, "説明表示", fixed, 16, true);
    row("ButtonClose", [](TTestableForm& w) { return w.ButtonClose; }, {19, 41, 96, 30}, "終了", fixed, 16, true);
    row("RadioGroupSize", [](TTestableForm& w) { return w.RadioGroupSize; }, {0, 0, 134, 129}, "サイズ", fixed, 16, false);
    row("RadioGroupTarget", [](TTestableForm& w) { return w.RadioGroupTarget; }, {0, 0, 169, 241}, "島の広さ", prop, 16,
        true);
}

void TWindowLayoutTest::commandColumnControls()
{
    QFETCH(TControlOf, control);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);
    QFETCH(QString, face);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    TWindowFixture f;
    QWidget* c = control(*f.W);
    QVERIFY(c != nullptr);
    // geometry() is relative to the control's parent, so the rows hold positions inside a panel,
    // not in the window. Controls listed at (0, 0) are compared by size alone.
    if (geometry.topLeft() != QPoint(0, 0))
        QCOMPARE(c->geometry(), geometry);
    else
        QCOMPARE(c->size(), geometry.size());
    // The caption sits in a different property for each kind of control. A plain frame matches
    // none of the branches, so the caption in its row has no effect.
    if (auto* b = qobject_cast<QAbstractButton*>(c))
        QCOMPARE(b->text(), caption);
    else if (auto* l = qobject_cast<QLabel*>(c); l && !caption.isEmpty())
        QCOMPARE(l->text(), caption);
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        QCOMPARE(g->title(), caption);
    // QFont::family() returns the family that was asked for, not the one the system found, so this
    // does not depend on the installed fonts.
    QCOMPARE(c->font().family(), face);
    // pixelSize() is -1 for a font sized in points, so this also requires that the size was set in
    // pixels.
    QCOMPARE(c->font().pixelSize(), pixels);
    QCOMPARE(c->font().bold(), bold);
}

void TWindowLayoutTest::buttonsAreCollectedInMaskOrder()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The position in this list is the button's bit in a mask. A mask of 267, which is 1 + 2 + 8 +
    // 256, stands for entries 0, 1, 3 and 8: ButtonOpen, ButtonNew, ButtonStart and ButtonOpenAll.
    // Moving an entry changes which button a mask enables.
    const std::array<QPushButton*, 10> expected{w.ButtonOpen,  w.ButtonNew,      w.ButtonSave,    w.ButtonStart,
                                                w.ButtonUndo,  w.ButtonPause,    w.ButtonContinue, w.ButtonSaveAll,
                                                w.ButtonOpenAll, w.ButtonRedo};
    QCOMPARE(w.CommandButtons, expected);
    // With the tab bit clear, the Tab key cannot move the focus onto a command button.
    for (QPushButton* b : w.CommandButtons)
        QVERIFY(!(b->focusPolicy() & Qt::TabFocus));
}

void TWindowLayoutTest::startStateShowsNoPanelAndMask267()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QCOMPARE(w.ButtonMask(), MaskPuzzleLoaded);
    // -1 means that no menu item is chosen yet, which goes with both panels being hidden below.
    QCOMPARE(w.RadioGroupMenu->ItemIndex(), -1);
    // isHidden() asks about the panel's own state, so it would not pass merely because a parent is
    // not on screen.
    QVERIFY(w.PanelMondai->isHidden());
    QVERIFY(w.PanelPuzzle->isHidden());
    QVERIFY(w.RadioGroupSize->isHidden());
    QCOMPARE(int(w.Session().Mode()), 0);
    QVERIFY(!w.Session().Modified());
    QVERIFY(!w.Timer->isActive());
    QCOMPARE(w.Timer->interval(), 1000);
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira000"));
    QCOMPARE(w.windowTitle(), QStringLiteral("ザルモパズル　もるびら"));
    // The clock shows the zero time in its format, not the layout's caption.
    QCOMPARE(w.PanelTime->text(), QStringLiteral("   0分 0秒"));
    // The column: the menu at the top, help and quit at the foot.
    QCOMPARE(w.PanelMain->width(), 134);
    // QRect::right() is left + width - 1, so a column flush with the window's edge ends at width -
    // 1.
    QCOMPARE(w.PanelMain->geometry().right(), w.width() - 1);
    QCOMPARE(w.RadioGroupMenu->geometry(), QRect(0, 0, 134, 65));
    QCOMPARE(w.PanelClose->geometry(), QRect(0, w.PanelMain->height() - 80, 134, 80));
}

void TWindowLayoutTest::disabledCommandsLookDisabledInEveryMask_data()
{
    QTest::addColumn<int>("mask");
    for (const TButtonMask m : {MaskEditMenu, MaskPlaying, MaskPuzzleLoaded, MaskGameLoaded, MaskPlayMenu, MaskSolved,
                                MaskPaused})
        QTest::addRow("%d", int(m)) << int(m);
}

// What the player sees must tell a usable command from one that is not: each
// button's picture changes with its enabled state, and a disabled caption is
// drawn in the platform's disabled text colour.
void TWindowLayoutTest::disabledCommandsLookDisabledInEveryMask()
{
    QFETCH(int, mask);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The start state hides both panels; they are opened together here so that the buttons of both
    // can be pictured in one pass.
    w.PanelMondai->show();
    w.PanelPuzzle->show();
    w.SetButtons(static_cast<TButtonMask>(mask));
    const QColor platformDisabled = QApplication::palette().color(QPalette::Disabled, QPalette::ButtonText);
    for (std::size_t i = 0; i < w.CommandButtons.size(); ++i) {
        QPushButton* b = w.CommandButtons[i];
        const bool enabled = b->isEnabled();
        // Bit i decides entry i: with i = 3 the test is mask & 8. isEnabled() is also false under
        // a disabled parent, so the panels themselves must be enabled too.
        QCOMPARE(enabled, bool(mask & (1 << i)));
        const QImage now = b->grab().toImage();
        // The state is flipped only to picture the same button the other way, then put back. Using
        // one button for both pictures leaves the enabled state as the difference between them.
        b->setEnabled(!enabled);
        const QImage other = b->grab().toImage();
        b->setEnabled(enabled);
        QVERIFY2(now != other, qPrintable(b->text() + " looks the same enabled and disabled"));
        QCOMPARE(b->palette().color(QPalette::Disabled, QPalette::ButtonText), platformDisabled);
        // The active colour must differ as well, or the check on the disabled colour would pass
        // for a button that uses one colour for both states.
        QVERIFY(b->palette().color(QPalette::Active, QPalette::ButtonText) != platformDisabled);
    }
}

void TWindowLayoutTest::viewControlsSurroundTheSurface()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    const QRect panel = w.PanelImage->rect();
    // The view takes all that the 134 pixel column leaves, at full height.
    QCOMPARE(w.PanelImage->geometry(), QRect(0, 0, w.width() - 134, w.height()));
    QCOMPARE(w.TrackBarUnit->geometry(), QRect(0, 0, 33, panel.height()));
    QCOMPARE(w.TrackBarUnit->minimum(), 3);
    QCOMPARE(w.TrackBarUnit->maximum(), 40);
    QCOMPARE(w.TrackBarUnit->pageStep(), 4);
    QCOMPARE(w.TrackBarUnit->tickPosition(), QSlider::TicksLeft);
    QCOMPARE(w.TrackBarUnit->toolTip(), QStringLiteral("爪を移動すると拡大・縮小します"));
    QCOMPARE(w.ScrollBarYoko->height(), 17);
    QCOMPARE(w.ScrollBarYoko->geometry().bottom(), panel.bottom());
    QCOMPARE(w.ScrollBarYoko->pageStep(), 5);
    QCOMPARE(w.ScrollBarTate->width(), 17);
    QCOMPARE(w.ScrollBarTate->geometry().right(), panel.right());
    QCOMPARE(w.ScrollBarTate->pageStep(), 5);
    QVERIFY(w.Image != nullptr);
    // The surface fills what lies between the bars: 33 for the slider and 17 for the vertical
    // scroll bar make the 50. In a view 600 wide it is 550 wide, covers x from 33 to 582, and the
    // scroll bar starts at 583.
    QCOMPARE(w.Image->geometry(), QRect(33, 0, panel.width() - 50, panel.height() - 17));
    QCOMPARE(w.ButtonSetsumei->toolTip(), QStringLiteral("押している間，説明が表示されます．（F1 を押している間も）"));
}

void TWindowLayoutTest::cluePickerAndHelpAreBuiltHidden()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QVERIFY(w.RadioGroupTarget->isHidden());
    // The item index doubles as the clue: item 29 reads 29, while item 0 has no text. Thirty items
    // in three columns give ten to a column, so items 0 to 9 share one x and item 10 begins the
    // next column.
    QCOMPARE(w.RadioGroupTarget->ItemCount(), 30);
    QCOMPARE(w.RadioGroupTarget->Item(0)->text(), QString());
    QCOMPARE(w.RadioGroupTarget->Item(29)->text(), QStringLiteral("29"));
    QCOMPARE(w.RadioGroupTarget->palette().color(QPalette::Window), QColor(0xFF, 0xE0, 0xE0));
    // Three columns, filled column by column.
    w.ShowPickerAt(QPoint(0, 0));
    QCOMPARE(w.RadioGroupTarget->Item(9)->x(), w.RadioGroupTarget->Item(0)->x());
    QVERIFY(w.RadioGroupTarget->Item(10)->x() > w.RadioGroupTarget->Item(9)->x());
    QVERIFY(w.ButtonSave->isEnabled());
    QVERIFY(w.MemoSetsumei->isHidden());
    QVERIFY(w.MemoSetsumei->isReadOnly());
    // boundedTo() takes the smaller width and the smaller height separately, so the help shrinks
    // to the view where the view is smaller than HelpSize.
    QCOMPARE(w.MemoSetsumei->size(), TFormMain::HelpSize.boundedTo(w.PanelImage->size()));
    const QStringList lines = w.MemoSetsumei->toPlainText().split(QLatin1Char('\n'));
    // The lines below are picked by index counted from 0. Adding or removing a line in the help
    // text shifts all later indexes along with this count.
    QCOMPARE(lines.size(), 35);
    QCOMPARE(lines[1], QStringLiteral("    ザルモパズル　もるびら"));
    QCOMPARE(lines[7], QStringLiteral("      (6) 壁が２×２のかたまりを含んではいけない．"));
    QCOMPARE(lines[13], QStringLiteral("      (1) マスを左クリックすると，黄（島）←水（空）←緑（壁）と変化する．"));
    QCOMPARE(lines[17], QStringLiteral("      (4) 解説（W）: 今の盤から解までの筋道を一手ずつ示す．次へ PgDown，前へ PgUp，"));
    QCOMPARE(lines[25], QStringLiteral("      (3) 下端にあるスクロールバーの爪を移動すると，盤が左右に移動する。"));
    QCOMPARE(lines[34], QStringLiteral(" "));
}

void TWindowLayoutTest::helpShowsWhileAnyMouseButtonIsHeld_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TWindowLayoutTest::helpShowsWhileAnyMouseButtonIsHeld()
{
    QFETCH(Qt::MouseButton, button);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // Press and release are sent separately, because a whole click would be over before the
    // visible state could be checked.
    QTest::mousePress(w.ButtonSetsumei, button);
    QVERIFY(w.MemoSetsumei->isVisible());
    QTest::mouseRelease(w.ButtonSetsumei, button);
    QVERIFY(!w.MemoSetsumei->isVisible());
    // Showing the help must leave the enabled commands as they were at the start.
    QCOMPARE(w.ButtonMask(), MaskPuzzleLoaded);
}

void TWindowLayoutTest::quitAsksOnlyWhenModified_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("byTitleBar");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("closed");
    // With nothing modified no question is expected, so the answer in such a row plays no part;
    // the count of 0 is what matters.
    QTest::newRow("button, nothing to save") << false << false << true << 0 << true;
    QTest::newRow("button, modified, yes") << true << false << true << 1 << true;
    QTest::newRow("button, modified, cancel") << true << false << false << 1 << false;
    QTest::newRow("title bar, nothing to save") << false << true << true << 0 << true;
    QTest::newRow("title bar, modified, yes") << true << true << true << 1 << true;
    QTest::newRow("title bar, modified, cancel") << true << true << false << 1 << false;
}

void TWindowLayoutTest::quitAsksOnlyWhenModified()
{
    QFETCH(bool, modified);
    QFETCH(bool, byTitleBar);
    QFETCH(bool, answer);
    QFETCH(int, questions);
    QFETCH(bool, closed);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The flag is set directly, which spares the test from playing a move to get unsaved work.
    w.Session().SetModified(modified);
    f.P.Messages.Answers = {answer};
    if (byTitleBar)
        w.close();
    else
        QTest::mouseClick(w.ButtonClose, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Questions.size(), questions);
    // first() may only be called on a list that has an entry, hence the guard for rows without a
    // question.
    if (questions > 0)
        QCOMPARE(f.P.Messages.Questions.first(), QStringLiteral("保存してませんが，終了しますか"));
    QCOMPARE(w.isVisible(), !closed);
    // Neither answer may touch the flag: quitting with yes does not mark the work as saved, and
    // cancelling does not lose the fact that it is unsaved.
    QCOMPARE(w.Session().Modified(), modified);
}

void TWindowLayoutTest::keysNeverReachAControl()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    // A click gives the column no focus: the keys go where they went before it.
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &w;
    QVERIFY(!w.PanelMain->isAncestorOf(target));
    // In a focused radio group, Space would press an item and Down would move the choice to the
    // next one. The menu index staying 0 and the mode staying 1 show that neither key got there.
    QTest::keyClick(target, Qt::Key_Space);
    QTest::keyClick(target, Qt::Key_Down);
    QCOMPARE(w.RadioGroupMenu->ItemIndex(), 0);
    QCOMPARE(int(w.Session().Mode()), 1);
}

void TWindowLayoutTest::aFailingHandlerShowsItsErrorAndTheWindowGoesOn()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    // No size chooser has an eighth item: the handler raises the range error.
    w.RadioGroupSizeClick(7);
    // Getting here at all means the error was caught inside the handler; an exception leaving the
    // call would have ended the test. It must be reported exactly once.
    QCOMPARE(f.P.Messages.Errors.size(), 1);
    QVERIFY(f.P.Messages.Errors.first().startsWith(QStringLiteral("範囲エラー")));
    // The failed choice must not have replaced the board, which still has its 17 rows.
    QCOMPARE(int(w.Session().Core().B.Rows), 17);
    // The program goes on: the next command works.
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    QCOMPARE(w.ButtonMask(), MaskPaused);
}

// Supplies main() with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TWindowLayoutTest)
#include "window_layout_test.moc"
