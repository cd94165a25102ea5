// The two pieces of geometry of the board input: the square under a world
// point and the clue picker's place on the surface.
#include "input/board_input.h"

#include <QtTest>

using namespace morubira;

class TBoardInputTest : public QObject {
    Q_OBJECT
private slots:
    void squareAtWorld_data();
    void squareAtWorld();
    void placePicker_data();
    void placePicker();
};

void TBoardInputTest::squareAtWorld_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("row"); // 0: off the board
    QTest::addColumn<int>("col");
    // A 10 x 10 board: square (r, c) covers y from 2r - 12 to 2r - 10.
    QTest::newRow("centre of (1, 1)") << -9.0 << -9.0 << 1 << 1;
    QTest::newRow("line between rows 2 and 3 -> 2") << -9.0 << -6.0 << 2 << 1;
    QTest::newRow("line between rows 3 and 4 -> 4") << -9.0 << -4.0 << 4 << 1;
    QTest::newRow("line between columns 5 and 6 -> 6") << 0.0 << 0.0 << 6 << 6;
    QTest::newRow("bottom right corner square") << 9.9 << 9.9 << 10 << 10;
    QTest::newRow("margin above") << 0.0 << -10.5 << 0 << 0;
    QTest::newRow("margin right") << 11.0 << 0.0 << 0 << 0;
    QTest::newRow("far away") << 1e12 << -1e12 << 0 << 0;
    QTest::newRow("not a number") << qQNaN() << 0.0 << 0 << 0;
}

void TBoardInputTest::squareAtWorld()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, row);
    QFETCH(int, col);
    auto board = std::make_unique<Board>();
    board->InitBoard(10, 10);
    const auto sq = SquareAtWorld(*board, x, y);
    QCOMPARE(sq.has_value(), row > 0);
    if (sq) {
        QCOMPARE(int(sq->Row), row);
        QCOMPARE(int(sq->Col), col);
    }
}

void TBoardInputTest::placePicker_data()
{
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<QPoint>("topLeft");
    const QSize picker(169, 241);
    Q_UNUSED(picker);
    QTest::newRow("room all round") << QPoint(400, 300) << QSize(800, 600) << QPoint(400 - 84, 300 - 120);
    QTest::newRow("near top left") << QPoint(20, 30) << QSize(800, 600) << QPoint(0, 0);
    QTest::newRow("near bottom right") << QPoint(790, 590) << QSize(800, 600) << QPoint(800 - 169, 600 - 241);
    // Narrower and lower than the picker: the right and bottom rules win.
    QTest::newRow("surface too small") << QPoint(50, 50) << QSize(100, 200) << QPoint(100 - 169, 200 - 241);
}

void TBoardInputTest::placePicker()
{
    QFETCH(QPoint, corner);
    QFETCH(QSize, surface);
    QFETCH(QPoint, topLeft);
    QCOMPARE(PlacePicker(corner, QSize(169, 241), surface), topLeft);
}

QTEST_APPLESS_MAIN(TBoardInputTest)
#include "board_input_test.moc"
