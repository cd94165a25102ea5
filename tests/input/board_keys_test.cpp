// The keyboard on the board: which key does what with keyboard play on and
// off, and the cursor's moves, clicks and the view that follows it.
#include "input/board_input.h"

#include <QtTest>

#include <memory>

using namespace morubira;

// QTest stores the values of a data row by their meta type, so the enum must be declared to Qt
// before addColumn and QFETCH can use it. The macro specialises a Qt template and has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(TBoardKeyAction)

namespace {

// A 400 x 300 surface at 10 pixels a unit, the view centred at (CentreX, CentreY).
class TKeyHost : public TInputGame, public TInputView {
public:
    // A test sets this to Stopped to see what the keys do when the board is out of play.
    TMode Mode = TMode::Playing;
    double CentreX = 0, CentreY = 0;
    // Pans counts the calls of PanTo, and Solves those of CheckSolved, so a test can tell whether
    // the view moved and how often the input asked for a solution check.
    int Pans = 0, Solves = 0;
    TMode CurrentMode() const override { return Mode; }
    void MarkModified() override {}
    void CheckSolved() override { ++Solves; }
    // The surface's middle, pixel (200, 150), is the view's centre. With the view at the origin
    // pixel (210, 150) is the world point (1, 0).
    QPointF PixelToWorld(int x, int y) const override { return {CentreX + (x - 200) / 10.0, CentreY + (y - 150) / 10.0}; }
    QPoint WorldToPixel(double x, double y) override
    {
        // The inverse of PixelToWorld, with the fraction of a pixel cut off. Both have to use the
        // same middle and scale, and these have to agree with SurfaceSize and UnitScale.
        return {int(200 + (x - CentreX) * 10), int(150 + (y - CentreY) * 10)};
    }
    int UnitScale() const override { return 10; }
    QSize SurfaceSize() const override { return {400, 300}; }
    QPointF ViewCentre() const override { return {CentreX, CentreY}; }
    void PanTo(double x, double y) override
    {
        // The new centre takes effect at once, so a WorldToPixel call after a key press already
        // answers for the moved view.
        CentreX = x;
        CentreY = y;
        ++Pans;
    }
    void DrawBoard() override {}
    QSize PickerSize() const override { return {}; }
    void ShowPickerAt(QPoint) override {}
    void HidePicker() override {}
    void ClearPickerChoice() override {}
    void MovePointerToSurfacePixel(QPoint) override {}
    void ShowTypedClue(const std::string&) override {}
};

// The members are built in the order they are declared: Core needs Screen, and Input needs Core
// and Host, so Input must come last. Host is passed twice because it plays both the game and the
// view.
struct TKeyFixture {
    TNullBoardScreen Screen;
    std::unique_ptr<TBoardCore> Core = std::make_unique<TBoardCore>(Screen);
    TKeyHost Host;
    TBoardInput Input{*Core, Host, Host};
    // A square is 2 units wide, so the default 30 x 40 board is 80 units by 60 while the surface
    // shows 40 by 30. The cursor can therefore leave the view, which the test of the view's
    // following needs.
    explicit TKeyFixture(int rows = 30, int cols = 40)
    {
        Core->InitBoard(rows, cols);
        // A board with a side of 1 has no square (2, 2) and stays without a clue, which leaves the
        // only square of a 1 x 1 board free to be marked.
        if (rows >= 2 && cols >= 2)
            Core->B.AddClue(2, 2, 3);
        Core->ResetPlay(0);
    }
    // Passes on the input's answer, which is false for a key it leaves to others, as an arrow
    // while keyboard play is off.
    bool Key(int key, Qt::KeyboardModifiers m = Qt::NoModifier) { return Input.BoardKeyPress(key, m); }
};

} // namespace

class TBoardKeysTest : public QObject {
    Q_OBJECT
private slots:
    void decide_data()
    {
        // Keys and modifiers travel as plain int. QTest wants each value in a row to have exactly
        // its column's type, which is why the rows cast the Qt constants.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Whether keyboard play is on before the key is pressed.
        QTest::addColumn<bool>("on");
        QTest::addColumn<TBoardKeyAction>("action");
        QTest::addColumn<int>("dRow");
        QTest::addColumn<int>("dCol");
        using A = TBoardKeyAction;
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        QTest::newRow("K switches on") << int(Qt::Key_K) << none << false << A::ToggleKeyboardPlay << 0 << 0;
        QTest::newRow("K switches off") << int(Qt::Key_K) << none << true << A::ToggleKeyboardPlay << 0 << 0;
        QTest::newRow("arrows are the view's when off") << int(Qt::Key_Left) << none << false << A::None << 0 << 0;
        QTest::newRow("Z is nothing when off") << int(Qt::Key_Z) << none << false << A::None << 0 << 0;
        QTest::newRow("up") << int(Qt::Key_Up) << none << true << A::MoveCursor << -1 << 0;
        QTest::newRow("down") << int(Qt::Key_Down) << none << true << A::MoveCursor << 1 << 0;
        QTest::newRow("left") << int(Qt::Key_Left) << none << true << A::MoveCursor << 0 << -1;
        QTest::newRow("Shift+right by ten") << int(Qt::Key_Right) << shift << true << A::MoveCursor << 0 << 10;
        QTest::newRow("Shift+up by ten") << int(Qt::Key_Up) << shift << true << A::MoveCursor << -10 << 0;
        QTest::newRow("Ctrl+arrow is not the cursor's") << int(Qt::Key_Up) << ctrl << true << A::None << 0 << 0;
        QTest::newRow("Z as a left click") << int(Qt::Key_Z) << none << true << A::StepLeft << 0 << 0;
        QTest::newRow("X as a right click") << int(Qt::Key_X) << none << true << A::StepRight << 0 << 0;
        QTest::newRow("Ctrl+Z stays the undo") << int(Qt::Key_Z) << ctrl << true << A::None << 0 << 0;
        // Qt adds this modifier to keys of the keypad. It must not count as a held Ctrl or Shift,
        // so the step stays at one row.
        QTest::newRow("keypad arrow") << int(Qt::Key_Down) << int(Qt::KeypadModifier) << true << A::MoveCursor << 1 << 0;
    }
    void decide()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, on);
        QFETCH(TBoardKeyAction, action);
        QFETCH(int, dRow);
        QFETCH(int, dCol);
        const TBoardKey k = DecideBoardKey(key, Qt::KeyboardModifiers(modifiers), on);
        QCOMPARE(k.Action, action);
        QCOMPARE(k.DRow, dRow);
        QCOMPARE(k.DCol, dCol);
    }

    void cursorStaysOnTheBoardAndTheViewFollowsIt()
    {
        TKeyFixture f;
        QVERIFY(!f.Key(Qt::Key_Down)); // off: the view pans, not the cursor
        QVERIFY(f.Key(Qt::Key_K));
        QVERIFY(f.Input.KeyboardPlay());
        QVERIFY(f.Input.CursorAt(1, 1));
        // The cursor starts in the first square, so both of these moves would leave the board and
        // are held.
        f.Key(Qt::Key_Up);
        f.Key(Qt::Key_Left);
        QVERIFY(f.Input.CursorAt(1, 1));
        f.Key(Qt::Key_Down, Qt::ShiftModifier);
        f.Key(Qt::Key_Right);
        // Ten rows down from 1 give 11, and one column right from 1 gives 2.
        QVERIFY(f.Input.CursorAt(11, 2));
        // Far right and down: held at the last square, and the view went there.
        for (int i = 0; i < 5; ++i) {
            // From (11, 2) five steps of ten would reach row 61 and column 52, so both directions
            // run into the edge.
            f.Key(Qt::Key_Right, Qt::ShiftModifier);
            f.Key(Qt::Key_Down, Qt::ShiftModifier);
        }
        QVERIFY(f.Input.CursorAt(30, 40));
        QVERIFY(f.Host.Pans > 0);
        // The centre of square (r, c) is at x = 2c - 1 - columns and y = 2r - 1 - rows. For (30,
        // 40) that is the world point (39, 29).
        const QPoint p = f.Host.WorldToPixel(2.0 * 40 - 1 - 40, 2.0 * 30 - 1 - 30);
        QVERIFY(QRect(0, 0, 400, 300).contains(p));
        // A move inside the view leaves it where it is.
        const int pans = f.Host.Pans;
        f.Key(Qt::Key_Left);
        QCOMPARE(f.Host.Pans, pans);
        // The cursor is drawn only while keyboard play is on.
        f.Key(Qt::Key_K);
        // The step left had put the cursor on (30, 39), so the answer is false because of the
        // switch and not because of the place.
        QVERIFY(!f.Input.CursorAt(30, 39));
    }

    void zAndXStepTheSquareAsTheButtonsDo()
    {
        TKeyFixture f;
        f.Key(Qt::Key_K);
        f.Key(Qt::Key_Right);
        // The cursor is on (1, 2) now. Z turns it from Empty to Island, the first X takes it back
        // to Empty and the second makes it Wall, so the three presses log three moves.
        f.Key(Qt::Key_Z);
        QCOMPARE(f.Core->B.At(1, 2).State, CellState::Island);
        f.Key(Qt::Key_X);
        QCOMPARE(f.Core->B.At(1, 2).State, CellState::Empty);
        f.Key(Qt::Key_X);
        QCOMPARE(f.Core->B.At(1, 2).State, CellState::Wall);
        QCOMPARE(f.Core->Log.MoveTop, 3);
        QCOMPARE(f.Host.Solves, 3);
        // A clue square takes no move; nor does a board out of play.
        f.Key(Qt::Key_Down);
        // Down from (1, 2) leads to (2, 2), where the fixture put its clue, and the log must stay
        // at three moves.
        f.Key(Qt::Key_Z);
        QCOMPARE(f.Core->Log.MoveTop, 3);
        f.Host.Mode = TMode::Stopped;
        f.Key(Qt::Key_Left);
        f.Key(Qt::Key_Z);
        // This square has no clue, so it is the Stopped mode and not the clue rule that has to
        // keep it Empty.
        QCOMPARE(f.Core->B.At(2, 1).State, CellState::Empty);
    }

    void theSmallestAndLargestBoardsHoldTheCursor()
    {
        TKeyFixture f(1, 1);
        f.Key(Qt::Key_K);
        // A step of ten on a board of one square must be cut down to no step at all.
        f.Key(Qt::Key_Down, Qt::ShiftModifier);
        QVERIFY(f.Input.CursorAt(1, 1));
        f.Key(Qt::Key_X);
        QCOMPARE(f.Core->B.At(1, 1).State, CellState::Wall);

        TKeyFixture big(252, 252);
        big.Key(Qt::Key_K);
        // Starting from 1, 25 steps of ten reach only 251. The 26th would give 261 and is held at
        // 252.
        for (int i = 0; i < 26; ++i) {
            big.Key(Qt::Key_Down, Qt::ShiftModifier);
            big.Key(Qt::Key_Right, Qt::ShiftModifier);
        }
        QVERIFY(big.Input.CursorAt(252, 252));
        big.Key(Qt::Key_Z);
        QCOMPARE(big.Core->B.At(252, 252).State, CellState::Island);
        // The view went along: the last square is in sight.
        const QPoint p = big.Host.WorldToPixel(2.0 * 252 - 1 - 252, 2.0 * 252 - 1 - 252);
        // The square's centre is at (251, 251). Had the view stayed at the origin its pixel would
        // be x = 200 + 2510 = 2710, far outside the surface.
        QVERIFY(QRect(0, 0, 400, 300).contains(p));
    }
};

QTEST_MAIN(TBoardKeysTest)
#include "board_keys_test.moc"
