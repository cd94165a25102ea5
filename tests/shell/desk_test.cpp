// The player's desk in the window: the walkthrough stepped through on screen
// and played onto the board, trial moves kept and taken back, and a game
// played with the keyboard alone; each time the whole board on screen is
// compared with the game's squares.
#include "session/solver_puzzle_source.h"
#include "solver/walkthrough.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "whole_board_check.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

const QString Congratulation = QStringLiteral("　　お　め　で　と　う　　");

// A failed QCOMPARE here returns from this helper only, so the calling test runs on with a window
// that is not playing. Look at this failure first when later checks fail with it.
void StartSample(TWindowFixture& f)
{
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
    QCOMPARE(f.W->Session().Mode(), TMode::Playing);
}

// The picture's colour of square (r, c) a little inside its top-left corner,
// clear of the frame, the failing trial's half square and the dot.
TColor SquareColor(TWindowFixture& f, int r, int c)
{
    const Board& b = f.W->Session().Core().B;
    const TWorldBox box = SquareBox(b.Rows, b.Cols, r, c);
    const QPoint p = f.W->WorldToPixel(box.X1 + 0.4, box.Y1 + 0.4);
    // When PixelColor has no value to give, the fallback has bits above the lower 24, so it cannot
    // equal an ordinary RRGGBB colour and an equality check fails instead of passing by chance.
    return f.W->Image->PixelColor(p.x(), p.y()).value_or(0xDEADBEEF);
}

// Samples the middle of the square, where a trial's dot is drawn. SquareColor keeps clear of that
// very spot, so the two helpers answer different questions.
TColor CentreColor(TWindowFixture& f, int r, int c)
{
    const QPoint p = f.SquarePoint(r, c);
    return f.W->Image->PixelColor(p.x(), p.y()).value_or(0xDEADBEEF);
}

// The board on screen against the board plus steps 1..k of steps, square by square.
QStringList ShownAgainstSteps(TWindowFixture& f, const TSolverGrid& start, const std::vector<TWalkStep>& steps, int k)
{
    const Board& b = f.W->Session().Core().B;
    // Replays the first k steps over a copy of the starting grid, leaving the game's board alone.
    // With k = 0 nothing is replayed and the board itself is what should show.
    TSolverGrid expected = start;
    std::vector<char> now(start.size(), 0);
    for (int i = 0; i < k; ++i) {
        const TWalkStep& s = steps[static_cast<std::size_t>(i)];
        for (std::size_t t = 0; t < s.Decided.size(); ++t) {
            expected[static_cast<std::size_t>(s.Decided[t])] = s.States[t];
            // Only squares of the last step replayed count as new. For k = 3 the squares of step 3
            // are flagged, those of steps 1 and 2 are not.
            now[static_cast<std::size_t>(s.Decided[t])] = i == k - 1;
        }
    }
    QStringList wrong;
    for (int r = 1; r <= b.Rows; ++r)
        for (int c = 1; c <= b.Cols; ++c) {
            // Rows and columns count from 1, the solver's grid from 0, row after row. On a board
            // 17 wide, square (2, 1) is index 17.
            const auto i = static_cast<std::size_t>((r - 1) * b.Cols + c - 1);
            const Cell& cell = b.Raw(r, c);
            TColor want = *CellFillColor(cell, false, false);
            // A step's colour replaces the fill only where the game's square is still empty.
            // Squares already played keep the board's own fill, even though the starting grid has
            // them as decided.
            if (cell.State == CellState::Empty && expected[i] != TSquareState::Undecided) {
                const bool island = expected[i] == TSquareState::Island;
                // Two sets of colours are told apart here: the step just shown has its own pair,
                // while squares from earlier steps look like ordinary islands and walls.
                want = now[i] ? (island ? StandardDeskColors.StepIsland : StandardDeskColors.StepWall)
                              : (island ? StandardPalette.Island : StandardPalette.Wall);
            }
            if (cell.Clue > 0)
                continue; // its fill is the board's own, under its number
            const TColor got = SquareColor(f, r, c);
            if (got != want)
                wrong << QStringLiteral("(%1, %2): 0x%3 for 0x%4").arg(r).arg(c).arg(got, 6, 16).arg(want, 6, 16);
        }
    return wrong;
}

// One byte per square, row after row, holding the state alone. Mistake marks and trial membership
// are left out, so equal arrays mean equal squares and nothing about either of those.
QByteArray BoardStates(const TTestableForm& w)
{
    QByteArray bytes;
    for (int r = 1; r <= w.Session().Core().B.Rows; ++r)
        for (int c = 1; c <= w.Session().Core().B.Cols; ++c)
            bytes += char(w.Session().Core().B.Raw(r, c).State);
    return bytes;
}

// The comparison is given the board and its survey but not the walkthrough, so the tests call it
// only once the steps have closed and no trial is on. An empty list means that picture and board
// agree.
QStringList Stale(TWindowFixture& f)
{
    return WholeBoardMismatches(*f.W->Image, f.W->Session().Core().B, f.W->Session().Core().Survey);
}

// Until the run's end has been handled: the steps shown, or a message.
bool OpenWalkthrough(TWindowFixture& f)
{
    // Counted before the click, so that a message left from earlier in the test cannot end the
    // wait below.
    const auto told = f.P.Messages.Informed.size();
    QTest::mouseClick(f.W->ButtonWalkthrough, Qt::LeftButton);
    return QTest::qWaitFor(
        [&] {
            // The job's end alone is not enough, because its result may still be waiting to be
            // handled. True means either outcome, steps or message, so callers check the panel
            // themselves; after 20 seconds without one the result is false.
            return !f.W->SolverJob.Running() &&
                   (f.W->WalkPanel->isVisible() || f.P.Messages.Informed.size() > told);
        },
        20000);
}

} // namespace

// QtTest runs the private slots as tests. Each test builds its own TWindowFixture, so no board,
// message or palette choice is carried from one to the next through the window.
class TDeskTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the font substitutions are in place before a window is
    // made.
    void initTestCase() { InstallGothicSubstitutions(); }
    void walkthroughStepsFromTheSampleToItsSolutionOnScreen();
    void walkthroughClosedLeavesTheBoardAndOnAWrongBoardFramesTheMistake();
    void trialKeptAndTrialTakenBack();
    void aGamePlayedToTheEndWithTheKeyboardAlone();
    void deskButtonsFollowTheMode();
};

void TDeskTest::walkthroughStepsFromTheSampleToItsSolutionOnScreen()
{
    TWindowFixture f;
    StartSample(f);
    const SolverPuzzle puzzle = SolverPuzzleFromBoard(f.W->Session().Core().B);
    const TSolverGrid start = SolverGridFromBoard(f.W->Session().Core().B);
    // The test works out the steps itself, from the same clues and squares the window will start
    // from. The screen checks below rely on the window's own run arriving at the same steps in the
    // same order.
    const TWalkthroughResult reasoning = FindWalkthrough(puzzle, start);
    QVERIFY(reasoning.ReachesSolution);
    const int n = static_cast<int>(reasoning.Steps.size());

    QVERIFY(OpenWalkthrough(f));
    QVERIFY(f.W->WalkPanel->isVisible());
    QVERIFY(!f.W->ButtonWalkthrough->isEnabled());
    // It opens on the first step.
    QStringList wrong = ShownAgainstSteps(f, start, reasoning.Steps, 1);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    // Starts at 2 because the first step is already shown. Next is then clicked n - 1 times, which
    // must leave it disabled at step n.
    for (int k = 2; k <= n; ++k) {
        QTest::mouseClick(f.W->WalkPanel->ButtonNext, Qt::LeftButton);
        wrong = ShownAgainstSteps(f, start, reasoning.Steps, k);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("step %1\n").arg(k) + wrong.join('\n')));
        QVERIFY(f.W->WalkPanel->Caption->text().contains(QStringLiteral("手順 %1 / %2").arg(k).arg(n)));
    }
    QVERIFY(!f.W->WalkPanel->ButtonNext->isEnabled());
    // Runs down to 0, one place before the first step, where the starting board shows bare. That
    // takes n presses of Page Up from step n.
    for (int k = n - 1; k >= 0; --k) {
        QTest::keyClick(f.W.get(), Qt::Key_PageUp);
        wrong = ShownAgainstSteps(f, start, reasoning.Steps, k);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("back to step %1\n").arg(k) + wrong.join('\n')));
    }
    QVERIFY(!f.W->WalkPanel->ButtonPrevious->isEnabled());
    // Nothing of the game changed while stepping.
    QCOMPARE(f.W->Session().Core().Log.MoveTop, 0);
    QCOMPARE(SolverGridFromBoard(f.W->Session().Core().B), start);

    // The display stands at step 0, so n presses bring it back to the last step. Apply comes only
    // then, since the checks below expect the squares of every step on the board.
    for (int k = 1; k <= n; ++k)
        QTest::keyClick(f.W.get(), Qt::Key_PageDown);
    QTest::mouseClick(f.W->WalkPanel->ButtonApply, Qt::LeftButton);
    QVERIFY(!f.W->WalkPanel->isVisible());
    QVERIFY(f.W->ShownWalkthrough() == nullptr);
    // value(0) gives an empty string when nothing was said, so a missing message fails the
    // comparison instead of reading past the list.
    QCOMPARE(f.P.Messages.Informed.value(0), Congratulation);
    QCOMPARE(f.W->Session().Mode(), TMode::Stopped);
    // Applying logs one move for each square, not one for each step: steps deciding 2, 1 and 4
    // squares would leave MoveTop at 7.
    int decided = 0;
    for (const TWalkStep& s : reasoning.Steps)
        decided += static_cast<int>(s.Decided.size());
    QCOMPARE(int(f.W->Session().Core().Log.MoveTop), decided);
    QCOMPARE(SolverGridFromBoard(f.W->Session().Core().B), SolvePuzzle(puzzle).Solutions.at(0));
    const QStringList stale = Stale(f);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));
}

void TDeskTest::walkthroughClosedLeavesTheBoardAndOnAWrongBoardFramesTheMistake()
{
    TWindowFixture f;
    StartSample(f);
    // One real move before the steps open. It must still be the only one, with MoveTop at 1, after
    // the steps are closed with Escape, and it gives the undo below something to take back.
    f.Click(1, 4, Qt::RightButton);
    const QByteArray before = BoardStates(*f.W);
    QVERIFY(OpenWalkthrough(f));
    QTest::mouseClick(f.W->WalkPanel->ButtonNext, Qt::LeftButton);
    QTest::mouseClick(f.W->WalkPanel->ButtonNext, Qt::LeftButton);
    QTest::keyClick(f.W.get(), Qt::Key_Escape);
    QVERIFY(!f.W->WalkPanel->isVisible());
    QCOMPARE(BoardStates(*f.W), before);
    QCOMPARE(f.W->Session().Core().Log.MoveTop, 1);
    QStringList stale = Stale(f);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));

    // An undo and a click while the steps show close them: they were for the board before.
    QVERIFY(OpenWalkthrough(f));
    QTest::keyClick(f.W.get(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!f.W->WalkPanel->isVisible());
    QCOMPARE(f.W->Session().Core().Log.MoveTop, 0);
    QVERIFY(OpenWalkthrough(f));
    f.Click(16, 17, Qt::RightButton);
    QVERIFY(!f.W->WalkPanel->isVisible());
    stale = Stale(f);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));

    // A wall on the first open square the only solution makes an island.
    const Board& b = f.W->Session().Core().B;
    const TSolverGrid solution = SolvePuzzle(SolverPuzzleFromBoard(b)).Solutions.at(0);
    // Looks for a square that is an island in the solution, bears no clue and is still empty. The
    // loop has no end test, so the sample must have such a square. On a board 17 wide, i = 20
    // stands for (2, 4): 20 / 17 + 1 and 20 % 17 + 1.
    int i = 0;
    while (solution[static_cast<std::size_t>(i)] != TSquareState::Island || b.Raw(i / b.Cols + 1, i % b.Cols + 1).Clue > 0 ||
           b.Raw(i / b.Cols + 1, i % b.Cols + 1).State != CellState::Empty)
        ++i;
    f.Click(i / b.Cols + 1, i % b.Cols + 1, Qt::RightButton);
    // True here comes from the message, not from the panel. Reading message 0 also shows that the
    // earlier walkthroughs in this test said nothing.
    QVERIFY(OpenWalkthrough(f));
    QCOMPARE(f.P.Messages.Informed.value(0), QStringLiteral("間違いがあります"));
    QVERIFY(!f.W->WalkPanel->isVisible());
    QVERIFY(b.Raw(i / b.Cols + 1, i % b.Cols + 1).Marked != 0);
}

void TDeskTest::trialKeptAndTrialTakenBack()
{
    TWindowFixture f;
    StartSample(f);
    // Played before the trial begins, so that taking the trial back can be seen to stop at its
    // start and leave this wall.
    f.Click(1, 4, Qt::RightButton);
    const QByteArray beforeTrial = BoardStates(*f.W);
    QTest::keyClick(f.W.get(), Qt::Key_T);
    QVERIFY(f.W->Session().InTrial());
    QVERIFY(f.W->ButtonTrial->isChecked());
    QVERIFY(f.W->ButtonTakeBackTrial->isEnabled());
    f.Click(2, 1);
    f.Click(3, 3, Qt::RightButton);
    const QByteArray afterTrial = BoardStates(*f.W);
    QVERIFY(afterTrial != beforeTrial);
    // The trial's squares carry the dot, the earlier wall does not.
    QCOMPARE(CentreColor(f, 2, 1), StandardDeskColors.Dot);
    QCOMPARE(CentreColor(f, 3, 3), StandardDeskColors.Dot);
    QVERIFY(CentreColor(f, 1, 4) != StandardDeskColors.Dot);

    // Both trial moves go in one click, and the single redo below must bring both back and open
    // the trial again.
    QTest::mouseClick(f.W->ButtonTakeBackTrial, Qt::LeftButton);
    QVERIFY(!f.W->Session().InTrial());
    QVERIFY(!f.W->ButtonTrial->isChecked());
    QCOMPARE(BoardStates(*f.W), beforeTrial);
    QStringList stale = Stale(f);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));
    // One redo brings the whole trial back, marked.
    QVERIFY(f.W->ButtonRedo->isEnabled());
    QTest::mouseClick(f.W->ButtonRedo, Qt::LeftButton);
    QCOMPARE(BoardStates(*f.W), afterTrial);
    QVERIFY(f.W->Session().InTrial());
    QCOMPARE(CentreColor(f, 2, 1), StandardDeskColors.Dot);

    // Return keeps the trial: its squares stay and it ends. MoveTop is 3, the wall played before
    // plus the trial's two moves, so keeping adds no move of its own.
    QTest::keyClick(f.W.get(), Qt::Key_Return);
    QVERIFY(!f.W->Session().InTrial());
    QCOMPARE(BoardStates(*f.W), afterTrial);
    QCOMPARE(f.W->Session().Core().Log.MoveTop, 3);
    stale = Stale(f);
    QVERIFY2(stale.isEmpty(), qPrintable(stale.join('\n')));

    // In the colour-blind palette too.
    QTest::mouseClick(f.W->CheckBoxPalette, Qt::LeftButton);
    QTest::keyClick(f.W.get(), Qt::Key_T);
    f.Click(16, 17, Qt::RightButton);
    QCOMPARE(CentreColor(f, 16, 17), ColorBlindDeskColors.Dot);
    // Backspace takes back only this second trial. The squares of the first were kept, so the
    // board returns to afterTrial and not to beforeTrial.
    QTest::keyClick(f.W.get(), Qt::Key_Backspace);
    QCOMPARE(BoardStates(*f.W), afterTrial);
}

void TDeskTest::aGamePlayedToTheEndWithTheKeyboardAlone()
{
    TWindowFixture f;
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::keyClick(f.W.get(), Qt::Key_F5);
    QCOMPARE(f.W->Session().Mode(), TMode::Playing);
    const Board& b = f.W->Session().Core().B;
    // Solved before the first key is played, as the plan for every square below.
    const TSolverGrid solution = SolvePuzzle(SolverPuzzleFromBoard(b)).Solutions.at(0);
    QTest::keyClick(f.W.get(), Qt::Key_K);
    QVERIFY(f.W->CheckBoxKeys->isChecked());
    // The cursor's frame on the first square, none beside it.
    auto cursorEdge = [&](int r, int c) {
        const TWorldBox box = SquareBox(b.Rows, b.Cols, r, c);
        // Just inside the left edge, half way down and one pixel further right, to land on the
        // cursor's frame and not on the line between squares.
        const QPoint p = f.W->WorldToPixel(box.X1 + 0.06, (box.Y1 + box.Y2) / 2) + QPoint(1, 0);
        return f.W->Image->PixelColor(p.x(), p.y()).value_or(0xDEADBEEF);
    };
    QCOMPARE(cursorEdge(1, 1), StandardDeskColors.Cursor);
    QVERIFY(cursorEdge(1, 2) != StandardDeskColors.Cursor);
    const int rows = b.Rows, cols = b.Cols;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            // Checked before each key, so a cursor that strays is reported at the square where it
            // happens and not as a wrong board at the end.
            QVERIFY(f.W->Input->CursorAt(r, c));
            // Clue squares are given and take no key; the cursor only passes over them.
            if (b.Raw(r, c).Clue == 0)
                QTest::keyClick(f.W.get(), solution[static_cast<std::size_t>((r - 1) * cols + c - 1)] == TSquareState::Island
                                               ? Qt::Key_Z
                                               : Qt::Key_X);
            if (c < cols)
                QTest::keyClick(f.W.get(), Qt::Key_Right);
        }
        // The cursor keeps its column when it goes down, so it has to be brought back to the
        // first. Two Shift+Left must cover the whole width; CursorAt(r, 1) at the start of the
        // next row confirms it.
        if (r < rows) {
            QTest::keyClick(f.W.get(), Qt::Key_Down);
            QTest::keyClick(f.W.get(), Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(f.W.get(), Qt::Key_Left, Qt::ShiftModifier);
        }
    }
    QCOMPARE(f.P.Messages.Informed.value(0), Congratulation);
    QCOMPARE(SolverGridFromBoard(b), solution);
}

void TDeskTest::deskButtonsFollowTheMode()
{
    TWindowFixture f;
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    // The play panel is shown but no game has started, so the desk is still closed.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(f.W->ButtonWalkthrough),
                               static_cast<QAbstractButton*>(f.W->ButtonTrial)})
        QVERIFY(!b->isEnabled());
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
    QVERIFY(f.W->ButtonWalkthrough->isEnabled());
    QVERIFY(f.W->ButtonTrial->isEnabled());
    QVERIFY(!f.W->ButtonKeepTrial->isEnabled());
    // K, Z and X follow keyboard play and the shown panel, as the buttons' keys follow their buttons.
    const TCommandActions& keys = f.W->CommandActions();
    QVERIFY(keys.Of(TShortcutCommand::KeyboardPlay)->isEnabled());
    QVERIFY(!keys.Of(TShortcutCommand::CursorLeftClick)->isEnabled());
    QTest::keyClick(f.W.get(), Qt::Key_K);
    QVERIFY(f.W->CheckBoxKeys->isChecked());
    QVERIFY(keys.Of(TShortcutCommand::CursorLeftClick)->isEnabled());
    QVERIFY(keys.Of(TShortcutCommand::CursorRightClick)->isEnabled());
    QVERIFY(OpenWalkthrough(f));
    // A pause closes the steps and takes the desk away.
    QTest::mouseClick(f.W->ButtonPause, Qt::LeftButton);
    QVERIFY(!f.W->WalkPanel->isVisible());
    QVERIFY(!f.W->ButtonWalkthrough->isEnabled());
    QVERIFY(!f.W->ButtonTrial->isEnabled());
    // The first four are checked just after the pause, when the desk is away: a button that cannot
    // be used must still explain itself.
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(f.W->ButtonWalkthrough),
                               static_cast<QAbstractButton*>(f.W->ButtonTrial),
                               static_cast<QAbstractButton*>(f.W->ButtonKeepTrial),
                               static_cast<QAbstractButton*>(f.W->ButtonTakeBackTrial),
                               static_cast<QAbstractButton*>(f.W->CheckBoxKeys)})
        QVERIFY(!b->toolTip().isEmpty());

    // Keyboard play still on and the edit panel shown: its keys go with the panel.
    QVERIFY(f.W->CheckBoxKeys->isChecked());
    QTest::mouseClick(f.W->RadioGroupMenu->Item(0), Qt::LeftButton);
    // The tick in the box is not enough: these commands also need the play panel, so they go off
    // although the box stays checked.
    for (const TShortcutCommand k :
         {TShortcutCommand::KeyboardPlay, TShortcutCommand::CursorLeftClick, TShortcutCommand::CursorRightClick})
        QVERIFY(!keys.Of(k)->isEnabled());
    // There the arrows pan the board again; the cursor stays where play left it.
    const TGridPos cursor = f.W->Input->CursorSquare();
    const QPointF centre = f.W->ViewCentre();
    QTest::keyClick(f.W.get(), Qt::Key_Right);
    QCOMPARE(f.W->ViewCentre(), centre + QPointF(2, 0));
    QCOMPARE(f.W->Input->CursorSquare().Col, cursor.Col);
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    // K works again once the play panel is back. The box was still ticked, so this press turns
    // keyboard play off, and the cursor's click keys go with it.
    QTest::keyClick(f.W.get(), Qt::Key_K);
    QVERIFY(!f.W->CheckBoxKeys->isChecked());
    QVERIFY(!keys.Of(TShortcutCommand::CursorLeftClick)->isEnabled());
}

// Supplies main for this test class. The moc file is included after it because a class with
// Q_OBJECT declared in a .cpp file needs its generated code in the same translation unit.
QTEST_MAIN(TDeskTest)
#include "desk_test.moc"
