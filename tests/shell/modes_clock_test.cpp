// Modes, the command buttons' masks, the play clock and the unsaved flag.
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

// One user step, by name: m0/m1 pick a menu item, then the command buttons.
void Step(TTestableForm& w, const QString& step)
{
    // The clicks go through the real buttons, so the masks and handlers take part. An unknown name
    // fails the test, but QFAIL returns only from this function, so the calling test still runs
    // its remaining steps.
    if (step == "m0")
        QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    else if (step == "m1")
        QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    else if (step == "start")
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    else if (step == "pause")
        QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    else if (step == "continue")
        QTest::mouseClick(w.ButtonContinue, Qt::LeftButton);
    else
        QFAIL(qPrintable("unknown step " + step));
}

} // namespace

// Checks how the menu and the command buttons move the window between its modes: 0 is neither
// editing nor playing, 1 is editing, 2 is playing. Step performs the user's clicks; time passes
// only when a test raises f.P.Clock.Now, and a direct call of TimerTimer makes the window notice
// it. Pause stores the time played so far as BaseSeconds, and the next start or continue counts on
// from there.
class TModesClockTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void transitions_data();
    void transitions();
    void setButtonsFollowsEveryBitOfTheMask_data();
    void setButtonsFollowsEveryBitOfTheMask();
    void clockGoesOnAcrossPauseAndContinue();
    void clockStopsAtItsLimitWithOneMessage();
    void clockRoundsHalfToEven_data();
    void clockRoundsHalfToEven();
    void startAsksOnlyWithLoggedMovesAndUnsavedChanges_data();
    void startAsksOnlyWithLoggedMovesAndUnsavedChanges();
    void continueEnablesUndoExactlyWithLoggedMoves();
    void modeCommandsLeaveModifiedAlone();
};

// A mask is a sum of bits, one per command button. The play menu's 392 is 256 + 128 + 8; a paused
// game's 459 has 64 + 2 + 1 on top, and while playing only 32 is left as long as no move is
// logged.
void TModesClockTest::transitions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("panel"); // -1 none, 0 edit, 1 play
    QTest::addColumn<int>("mask");
    QTest::addColumn<bool>("running");

    // Before a menu item is picked neither panel shows, yet some commands are on already: 267 is
    // 256 + 8 + 2 + 1.
    QTest::newRow("start-up") << QStringList{} << 0 << -1 << 267 << false;
    QTest::newRow("edit menu") << QStringList{"m0"} << 1 << 0 << 7 << false;
    QTest::newRow("play menu") << QStringList{"m1"} << 0 << 1 << 392 << false;
    QTest::newRow("edit then play menu") << QStringList{"m0", "m1"} << 0 << 1 << 392 << false;
    QTest::newRow("playing") << QStringList{"m1", "start"} << 2 << 1 << 32 << true;
    QTest::newRow("paused") << QStringList{"m1", "start", "pause"} << 0 << 1 << 459 << false;
    QTest::newRow("continued") << QStringList{"m1", "start", "pause", "continue"} << 2 << 1 << 32 << true;
    QTest::newRow("started again after pause") << QStringList{"m1", "start", "pause", "start"} << 2 << 1 << 32 << true;
    // The play menu's mask leaves Continue off: a paused game can only be started again.
    QTest::newRow("paused, menus switched") << QStringList{"m1", "start", "pause", "m0", "m1"} << 0 << 1 << 392 << false;
    // Switching the menu while playing stops the moves but not the clock.
    QTest::newRow("playing, edit menu") << QStringList{"m1", "start", "m0"} << 1 << 0 << 7 << true;
    // Going back to the play menu does not resume the game: the mode is 0 although the clock still
    // runs.
    QTest::newRow("playing, edit and play menu") << QStringList{"m1", "start", "m0", "m1"} << 0 << 1 << 392 << true;
}

void TModesClockTest::transitions()
{
    QFETCH(QStringList, steps);
    QFETCH(int, mode);
    QFETCH(int, panel);
    QFETCH(int, mask);
    QFETCH(bool, running);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    for (const QString& s : steps)
        Step(w, s);
    QCOMPARE(int(w.Session().Mode()), mode);
    QCOMPARE(w.PanelMondai->isVisible(), panel == 0);
    QCOMPARE(w.PanelPuzzle->isVisible(), panel == 1);
    QCOMPARE(int(w.ButtonMask()), mask);
    QCOMPARE(w.Timer->isActive(), running);
    // None of these sequences logs a move, so even the second start of "started again after pause"
    // has nothing to ask about.
    QCOMPARE(f.P.Messages.Questions.size(), 0);
    // The shown panel sits right under the menu.
    if (panel >= 0)
        QCOMPARE((panel == 0 ? w.PanelMondai : static_cast<QWidget*>(w.PanelPuzzle))->mapTo(w.PanelMain, QPoint()).y(),
                 65);
}

void TModesClockTest::setButtonsFollowsEveryBitOfTheMask_data()
{
    QTest::addColumn<int>("mask");
    // The masks the window uses, and the two extremes: 0 turns all nine buttons off, 511 turns
    // them all on.
    for (int m : {7, 32, 267, 331, 392, 395, 459, 0, 511})
        QTest::newRow(qPrintable(QString::number(m))) << m;
}

void TModesClockTest::setButtonsFollowsEveryBitOfTheMask()
{
    QFETCH(int, mask);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // Whatever was enabled before, the mask alone decides.
    w.SetButtons(static_cast<TButtonMask>(~mask & 511));
    // The call above set the exact opposite, 504 for a mask of 7, so all nine buttons have to
    // change state here. One that SetButtons forgot would keep the wrong state.
    w.SetButtons(static_cast<TButtonMask>(mask));
    // Bit i belongs to CommandButtons[i], so the order of that array and the bit values of the
    // masks must change together.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(w.CommandButtons[std::size_t(i)]->isEnabled(), bool(mask & (1 << i)));
}

void TModesClockTest::clockGoesOnAcrossPauseAndContinue()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    Step(w, "m1");
    Step(w, "start");
    f.P.Clock.Now += 30;
    w.TimerTimer();
    QCOMPARE(w.PanelTime->text(), QStringLiteral("   0分30秒"));
    f.P.Clock.Now += 60;
    w.TimerTimer();
    QCOMPARE(w.Session().ElapsedSeconds(), 90);
    Step(w, "pause");
    // Pausing moves the 30 + 60 seconds into the base, from which the next run counts on.
    QCOMPARE(w.Session().BaseSeconds(), 90);
    f.P.Clock.Now += 500; // paused time does not count
    Step(w, "continue");
    f.P.Clock.Now += 15;
    w.TimerTimer();
    // 90 seconds from before the pause and 15 after it make 105, shown as 1 minute 45.
    QCOMPARE(w.PanelTime->text(), QStringLiteral("   1分45秒"));
    Step(w, "pause");
    // Start again goes on from the paused time, not from 0.
    Step(w, "start");
    QCOMPARE(w.PanelTime->text(), QStringLiteral("   1分45秒"));
    f.P.Clock.Now += 6000;
    w.TimerTimer();
    // 105 + 6000 = 6105 seconds, which is 101 minutes and 45 seconds. Minutes are not turned into
    // hours, and they are padded to four places.
    QCOMPARE(w.PanelTime->text(), QStringLiteral(" 101分45秒"));
}

void TModesClockTest::clockStopsAtItsLimitWithOneMessage()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // A saved game without moves whose time is one second below 2147483647, the largest signed
    // 32-bit number, so a single tick reaches the limit.
    WriteTextFile(f.File("Morubira1_.txt"), CornerPuzzle + QStringList{"   0 2147483646"});
    f.P.Dialogs.OpenChoices << f.File("Morubira1_.txt");
    Step(w, "m1");
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QCOMPARE(w.Session().BaseSeconds(), 2147483646);
    Step(w, "continue");
    QVERIFY(w.Timer->isActive());
    f.P.Clock.Now += 1;
    w.TimerTimer();
    // The time reaches the limit and stays there; counting on would overflow. The timer is
    // switched off with it, so the message cannot come again with the next tick.
    QCOMPARE(w.Session().ElapsedSeconds(), 2147483647);
    QVERIFY(!w.Timer->isActive());
    QCOMPARE(f.P.Messages.Informed.size(), 1);
    QVERIFY(f.P.Messages.Errors.isEmpty());
    // The game goes on without the clock; a save keeps the limit.
    QCOMPARE(int(w.Session().Mode()), 2);
    // One right click must still log a move, which shows that only the clock has stopped and not
    // the game.
    f.Click(2, 2, Qt::RightButton);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 1);
    Step(w, "pause");
    QCOMPARE(w.Session().BaseSeconds(), 2147483647);
}

// Exact halves go to the even neighbour: 0.5 to 0, but 1.5 and 2.5 both to 2. Rounding halves up
// would give 1 and 3 in the first and third rows. 2.51 is past the half and goes to 3.
void TModesClockTest::clockRoundsHalfToEven_data()
{
    QTest::addColumn<double>("elapsed");
    QTest::addColumn<int>("shown");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("2.51") << 2.51 << 3;
}

void TModesClockTest::clockRoundsHalfToEven()
{
    QFETCH(double, elapsed);
    QFETCH(int, shown);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    f.P.Clock.Now = 1024; // exact in binary, so the halves stay halves
    Step(w, "m1");
    Step(w, "start");
    f.P.Clock.Now += elapsed;
    w.TimerTimer();
    QCOMPARE(w.Session().ElapsedSeconds(), shown);
}

// The question needs both a logged move and unsaved changes; the first two rows lack one of them
// each. A start that goes ahead empties the log, a refused one keeps its single move.
void TModesClockTest::startAsksOnlyWithLoggedMovesAndUnsavedChanges_data()
{
    QTest::addColumn<bool>("withMove");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("movesAfter");
    QTest::newRow("no move") << false << true << true << false << 0;
    QTest::newRow("saved") << true << false << true << false << 0;
    QTest::newRow("move, unsaved, yes") << true << true << true << true << 0;
    QTest::newRow("move, unsaved, cancel") << true << true << false << true << 1;
}

void TModesClockTest::startAsksOnlyWithLoggedMovesAndUnsavedChanges()
{
    QFETCH(bool, withMove);
    QFETCH(bool, modified);
    QFETCH(bool, answer);
    QFETCH(bool, asked);
    QFETCH(int, movesAfter);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    Step(w, "m1");
    Step(w, "start");
    if (withMove)
        QVERIFY(w.Session().Core().ApplyMove(2, 1, 2));
    Step(w, "pause");
    // Set after the pause, so the move and the steps before it cannot change the value under test.
    w.Session().SetModified(modified);
    // Always queued, even for the rows that must not ask; there the empty list of questions is the
    // proof.
    f.P.Messages.Answers = {answer};
    Step(w, "start");
    QCOMPARE(f.P.Messages.Questions.size(), asked ? 1 : 0);
    if (asked)
        QCOMPARE(f.P.Messages.Questions.first(), QStringLiteral("途中ですが，最初からやり直しますか ? "));
    QCOMPARE(int(w.Session().Core().Log.MoveTop), movesAfter);
    // In these rows no moves left means that the start went ahead, so the mode is 2; after a
    // cancel the game stays paused in mode 0.
    QCOMPARE(int(w.Session().Mode()), movesAfter == 0 ? 2 : 0);
}

void TModesClockTest::continueEnablesUndoExactlyWithLoggedMoves()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    Step(w, "m1");
    Step(w, "start");
    Step(w, "pause");
    Step(w, "continue");
    QVERIFY(!w.ButtonUndo->isEnabled());
    QVERIFY(w.Session().Core().ApplyMove(2, 1, 2));
    // The first move switches Undo on by itself, without a pause or another command in between.
    QVERIFY(w.ButtonUndo->isEnabled());
    Step(w, "pause");
    // The move is still in the log, but a paused game must not be changed, so Undo goes off and
    // only Continue brings it back.
    QVERIFY(!w.ButtonUndo->isEnabled());
    Step(w, "continue");
    QVERIFY(w.ButtonUndo->isEnabled());
    // 16 is the bit of Undo, added to the 32 of a running game; no other command is on while
    // playing.
    QCOMPARE(int(w.ButtonMask()), 32 | 16);
}

void TModesClockTest::modeCommandsLeaveModifiedAlone()
{
    // Run with the flag off and on, each in a fresh window, so a command that sets the flag and
    // one that clears it would both be caught.
    for (bool modified : {false, true}) {
        TWindowFixture f;
        TTestableForm& w = *f.W;
        w.Session().SetModified(modified);
        f.P.Messages.Answers = {true, true};
        // Uses each step that Step knows, and ends with a start after a pause, the one place where
        // a question could come up; the queued yes answers keep it from stopping the sequence.
        for (const char* s : {"m0", "m1", "start", "pause", "continue", "pause", "start"})
            Step(w, s);
        QCOMPARE(w.Session().Modified(), modified);
    }
}

QTEST_MAIN(TModesClockTest)
#include "modes_clock_test.moc"
