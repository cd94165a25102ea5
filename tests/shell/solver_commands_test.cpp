// The solver's two buttons: the uniqueness check of the edit panel with its
// verdicts, highlight and cancel, and the hint of the play panel.
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

// Opens a puzzle through the edit panel's open button.
void OpenForEditing(TWindowFixture& f, const QStringList& lines)
{
    WriteTextFile(f.File("Morubira950.txt"), lines);
    // Menu item 0 brings up the edit panel, so it has to be chosen before that panel's open button
    // can be clicked.
    QTest::mouseClick(f.W->RadioGroupMenu->Item(0), Qt::LeftButton);
    f.P.Dialogs.OpenChoices << f.File("Morubira950.txt");
    QTest::mouseClick(f.W->ButtonOpen, Qt::LeftButton);
}

// The counterpart for play: opens the puzzle through the play panel and presses Start, which
// leaves the window in play with no move made.
void OpenAndStart(TWindowFixture& f, const QStringList& lines)
{
    WriteTextFile(f.File("Morubira951.txt"), lines);
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    f.P.Dialogs.OpenChoices << f.File("Morubira951.txt");
    QTest::mouseClick(f.W->ButtonOpenAll, Qt::LeftButton);
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
}

// The highlighted squares as "r,c" in reading order.
QStringList MarkedSquares(const TTestableForm& w)
{
    // Board coordinates start at 1. Going row by row gives a fixed order, so a result can be
    // compared directly with a list such as "1,2", "2,1".
    QStringList marked;
    for (int r = 1; r <= w.Session().Core().B.Rows; ++r)
        for (int c = 1; c <= w.Session().Core().B.Cols; ++c)
            if (w.Session().Core().B.Raw(r, c).Marked)
                marked << QStringLiteral("%1,%2").arg(r).arg(c);
    return marked;
}

// The picture's pixel on the left side of the highlight frame of square "r,c".
QColor FramePixel(TWindowFixture& f, const QString& square)
{
    const QStringList rc = square.split(',');
    const int r = rc[0].toInt();
    const int c = rc[1].toInt();
    const int rows = f.W->Session().Core().B.Rows;
    const int cols = f.W->Session().Core().B.Cols;
    // A square is 2 world units wide and the board is centred on the origin. For "1,2" on a 2 by 2
    // board, x is 4 - 2 - 2 + 0.25 = 0.25 and y is 2 - 1 - 2 = -1: just inside the square's left
    // edge, at half its height.
    const QPoint p = f.W->WorldToPixel(2.0 * c - 2 - cols + 0.25, 2.0 * r - 1 - rows);
    return f.W->Image->Picture().pixelColor(p);
}

// Everything of the board a solver run must leave alone.
QByteArray BoardBytes(const TTestableForm& w)
{
    QByteArray bytes;
    for (int r = 1; r <= w.Session().Core().B.Rows; ++r)
        for (int c = 1; c <= w.Session().Core().B.Cols; ++c) {
            // Marked is left out on purpose, since a finished run may highlight squares. State and
            // clue take one byte each in a fixed order, so boards of the same size compare square
            // by square.
            const Cell& cell = w.Session().Core().B.Raw(r, c);
            bytes += char(cell.State);
            bytes += char(cell.Clue);
        }
    return bytes;
}

// The first message after the run has ended, or "<none>".
QString Verdict(TWindowFixture& f)
{
    // Waiting this way keeps the event loop running, which the end of the run needs to reach the
    // window. After 20 seconds it gives up and returns a text that no expected verdict equals.
    if (!QTest::qWaitFor([&] { return !f.W->SolverJob.Running(); }, 20000))
        return QStringLiteral("<still running>");
    return f.P.Messages.Informed.isEmpty() ? QStringLiteral("<none>") : f.P.Messages.Informed.first();
}

// In the first puzzle the island of 2 at (1,1) can grow right to (1,2) or down to (2,1), and both
// fill the board correctly. In the second, the two islands of 1 lie side by side, which the rules
// forbid.
const QStringList TwoSolutions{QStringLiteral("   2   2"), QStringLiteral("2."), QStringLiteral("..")};
const QStringList TouchingOnes{QStringLiteral("   2   2"), QStringLiteral("11"), QStringLiteral("..")};

} // namespace

// Tests that start a run wait for its end in Verdict, except the closing test, where closing the
// window itself has to end the run.
class TSolverCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void checkShowsTheVerdict_data();
    void checkShowsTheVerdict();
    void aCheckOutOfTimeSaysSo();
    void cancelledCheckLeavesTheWindowAsItWas();
    void aVerdictOnChangedCluesIsDropped();
    void closingDuringACheckEndsTheWorker();
    void hintIsForPlayOnlyAndOutsideTheMasks();
    void hintShowsAForcedSquareAndChangesNothing();
    void hintOnAWrongBoardShowsTheWrongSquares();
};

void TSolverCommandsTest::checkShowsTheVerdict_data()
{
    QTest::addColumn<QStringList>("puzzle");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("marked");
    // The message is compared whole, so a change to the grade, to the rule it names or to its
    // count of 2 steps also fails this row.
    QTest::newRow("one solution, with its grade")
        << CornerPuzzle << "解は一つです\n難易度：入門（どの島も届かないマスは壁 まで，2 手）" << QStringList{};
    QTest::newRow("two solutions mark where they differ")
        << TwoSolutions << "解が複数あります" << QStringList{"1,2", "2,1"};
    QTest::newRow("touching clues have none") << TouchingOnes << "解がありません" << QStringList{};
}

void TSolverCommandsTest::checkShowsTheVerdict()
{
    QFETCH(QStringList, puzzle);
    QFETCH(QString, message);
    QFETCH(QStringList, marked);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenForEditing(f, puzzle);
    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    // Checked straight after the click, before Verdict lets events run; the end of the run enables
    // both buttons again.
    QVERIFY(!w.ButtonCheck->isEnabled());
    QVERIFY(!w.ButtonPrint->isEnabled());
    QCOMPARE(Verdict(f), message);
    // Verdict returns only the first message, so the count shows that no second one followed.
    QCOMPARE(f.P.Messages.Informed.size(), 1);
    QCOMPARE(MarkedSquares(w), marked);
    for (const QString& square : marked)
        QCOMPARE(FramePixel(f, square), QColor(Qt::red));
    QVERIFY(w.ButtonCheck->isEnabled());
    QVERIFY(w.ButtonPrint->isEnabled());
    QCOMPARE(w.ButtonMask(), MaskPuzzleLoaded);
    // Highlighting is not an edit: the marks must not make the puzzle count as changed.
    QVERIFY(!w.Session().Modified());

    // The next click on the board ends the highlight.
    QTest::mouseClick(w.Image, Qt::LeftButton, Qt::NoModifier, f.SquarePoint(2, 2));
    QCOMPARE(MarkedSquares(w), QStringList{});
    // Clearing the flags is not enough; the picture has to be drawn again without the red frames.
    for (const QString& square : marked)
        QVERIFY(FramePixel(f, square) != QColor(Qt::red));
}

void TSolverCommandsTest::aCheckOutOfTimeSaysSo()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    // Spent before the solver's first look at the clock.
    w.CheckSeconds = 1e-9;
    // The limit has to be set before this click, which starts the run.
    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    QCOMPARE(Verdict(f), QStringLiteral("時間内に判定できませんでした"));
    // Without a verdict there are no differing squares to show, so nothing may be highlighted.
    QCOMPARE(MarkedSquares(w), QStringList{});
}

void TSolverCommandsTest::cancelledCheckLeavesTheWindowAsItWas()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The built-in sample, edited: a check has real work to do.
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    // Board, mask and modified flag are read after the menu click but before the check, so the
    // later comparisons cover the run alone.
    const QByteArray board = BoardBytes(w);
    const TButtonMask mask = w.ButtonMask();
    const bool modified = w.Session().Modified();
    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    QVERIFY(w.SolverProgress != nullptr);
    QVERIFY(w.SolverProgress->isVisible());
    QCOMPARE(w.SolverProgress->labelText(), QStringLiteral("解を検査しています…\n経過 0 秒"));
    QCOMPARE(w.SolverProgress->findChild<QPushButton*>()->text(), QStringLiteral("中止"));
    // Cancelled before any event runs, so the verdict cannot come first.
    QTest::mouseClick(w.SolverProgress->findChild<QPushButton*>(), Qt::LeftButton);
    // The click on the cancel button only asks for the end. Verdict waits until the run has
    // stopped and its single message has arrived.
    QCOMPARE(Verdict(f), QStringLiteral("中止しました"));
    QCOMPARE(f.P.Messages.Informed.size(), 1);
    QVERIFY(w.SolverProgress == nullptr);
    QCOMPARE(BoardBytes(w), board);
    QCOMPARE(w.ButtonMask(), mask);
    QCOMPARE(w.Session().Modified(), modified);
    QCOMPARE(int(w.Session().Mode()), 1);
    QCOMPARE(MarkedSquares(w), QStringList{});
    QVERIFY(w.ButtonCheck->isEnabled());
    QVERIFY(f.P.Messages.Errors.isEmpty());
}

void TSolverCommandsTest::aVerdictOnChangedCluesIsDropped()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenForEditing(f, TwoSolutions);
    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    // A new clue through the picker while the worker runs on its copy.
    QTest::mouseClick(w.Image, Qt::LeftButton, Qt::NoModifier, f.SquarePoint(2, 2));
    QRadioButton* item = w.RadioGroupTarget->Item(1);
    // Clicks near the left end, on the round indicator, because the middle of a wide radio button
    // can lie outside the area that reacts to the mouse.
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
    QCOMPARE(int(w.Session().Core().B.Raw(2, 2).Clue), 1);
    // The check of the old clues would have reported several solutions and marked (1,2) and (2,1).
    // Since (2,2) now holds a clue, the run must end with no message and no marks.
    QCOMPARE(Verdict(f), QStringLiteral("<none>"));
    QCOMPARE(MarkedSquares(w), QStringList{});
    QVERIFY(w.ButtonCheck->isEnabled());
}

void TSolverCommandsTest::closingDuringACheckEndsTheWorker()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    QVERIFY(w.close());
    // No events are processed between the close and this check, so close itself must have stopped
    // the worker.
    QVERIFY(!w.SolverJob.Running());
    QVERIFY(w.SolverProgress == nullptr);
    // A result queued before the close must not show up afterwards.
    QCoreApplication::processEvents();
    QVERIFY(f.P.Messages.Informed.isEmpty());
}

void TSolverCommandsTest::hintIsForPlayOnlyAndOutsideTheMasks()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QVERIFY(!w.ButtonHint->isEnabled());
    OpenAndStart(f, CornerPuzzle);
    QVERIFY(w.ButtonHint->isEnabled());
    // The mask is the plain playing one although the hint button is enabled: that button's state
    // is kept apart from the mask.
    QCOMPARE(w.ButtonMask(), MaskPlaying);
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    QVERIFY(!w.ButtonHint->isEnabled());
    QCOMPARE(w.ButtonMask(), MaskPaused);
    // Even called directly, it does nothing outside play.
    w.ButtonHintClick();
    QVERIFY(!w.SolverJob.Running());
    QVERIFY(f.P.Messages.Informed.isEmpty());
    QTest::mouseClick(w.ButtonContinue, Qt::LeftButton);
    QVERIFY(w.ButtonHint->isEnabled());
}

void TSolverCommandsTest::hintShowsAForcedSquareAndChangesNothing()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenAndStart(f, CornerPuzzle);
    const QByteArray board = BoardBytes(w);
    const bool modified = w.Session().Modified();
    QTest::mouseClick(w.ButtonHint, Qt::LeftButton);
    const QString message = Verdict(f);
    // Every open square of the corner puzzle is a wall beside a finished island of 1.
    QVERIFY2(message.startsWith(QStringLiteral("ヒント：")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("壁（緑）")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("完成した島の周りは壁")), qPrintable(message));
    const QStringList marked = MarkedSquares(w);
    // Four squares qualify, but a hint shows only one. The test accepts whichever is chosen and
    // checks that message, mark and picture agree on it.
    QCOMPARE(marked.size(), 1);
    const QStringList rc = marked.first().split(',');
    // For the mark "1,2" the message must say row 1 from the top and column 2 from the left.
    QVERIFY(message.contains(QStringLiteral("上から%1行目，左から%2列目").arg(rc[0], rc[1])));
    QVERIFY(QStringList({"1,2", "2,1", "2,3", "3,2"}).contains(marked.first()));
    QCOMPARE(FramePixel(f, marked.first()), QColor(Qt::red));
    QCOMPARE(BoardBytes(w), board);
    // A hint is no move: with nothing logged, there is nothing for undo to take back.
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 0);
    QCOMPARE(w.Session().Modified(), modified);
    QCOMPARE(int(w.Session().Mode()), 2);
    QCOMPARE(w.ButtonMask(), MaskPlaying);
    QVERIFY(w.ButtonHint->isEnabled());
}

void TSolverCommandsTest::hintOnAWrongBoardShowsTheWrongSquares()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenAndStart(f, CornerPuzzle);
    f.Click(2, 2);
    QCOMPARE(w.Session().Core().B.Raw(2, 2).State, CellState::Island);
    // Read after the wrong click, so that move is included; the hint may neither add a move nor
    // take this one back.
    const int moves = w.Session().Core().Log.MoveTop;
    QTest::mouseClick(w.ButtonHint, Qt::LeftButton);
    QCOMPARE(Verdict(f), QStringLiteral("間違いがあります"));
    QCOMPARE(MarkedSquares(w), QStringList{"2,2"});
    QCOMPARE(FramePixel(f, "2,2"), QColor(Qt::red));
    QCOMPARE(int(w.Session().Core().Log.MoveTop), moves);
    // The hint only points at the mistake. The island stays on the board until the player changes
    // it.
    QCOMPARE(w.Session().Core().B.Raw(2, 2).State, CellState::Island);
}

QTEST_MAIN(TSolverCommandsTest)
#include "solver_commands_test.moc"
