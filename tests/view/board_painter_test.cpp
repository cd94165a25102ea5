// Board painting read back from the picture: square colours, clue colours,
// the board's world geometry and the grid.
#include "board/errors.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "view/painting/board_canvas.h"
#include "view_test_support.h"
#include "overlay_board_check.h"
#include "whole_board_check.h"

#include <QtTest>

using namespace morubira;

// Lets a CellState travel through the test tables, which store their values as QVariant. The macro
// has to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(CellState)

namespace {

// A picture set up as the window sets it: unit u, world (0, 0) at the centre.
std::unique_ptr<TWorldCanvas> BoardCanvas(int size, int unit)
{
    // A square is two world units wide. Unit 10 therefore gives squares of 20 pixels, and a 10 x
    // 10 board covers 200 of 240 pixels with background all round.
    auto c = std::make_unique<TWorldCanvas>(QSize(size, size));
    SetUpBoardCanvas(*c, unit);
    return c;
}

QRect Inside(TWorldCanvas& c, const Board& b, int row, int col)
{
    return SquareInside(c, b, row, col);
}

} // namespace

// Qt Test runs initTestCase once and then the tests, each repeated for every row its _data slot
// adds, so the names in addColumn and QFETCH must agree. Colours have red in the lowest byte:
// 0x0000FF is red, 0xFF0000 is blue and 0xFFFF00 is aqua.
class TBoardPainterTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    // In these rows WallsDivided changes the colour of empty squares and marked walls, and
    // TouchesBorder that of marked islands. Others set a flag that must make no difference, such
    // as "island" with both true. A border square has no fill of its own, so its row expects the
    // brush set by the test.
    void squareFill_data()
    {
        QTest::addColumn<CellState>("state");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("divided");
        QTest::addColumn<bool>("touches");
        QTest::addColumn<TColor>("fill");
        using S = CellState;
        QTest::newRow("empty") << S::Empty << false << false << false << TColor(0xFFFF80);
        QTest::newRow("empty marked") << S::Empty << true << false << true << TColor(0xFFFF00);
        QTest::newRow("empty, walls divided") << S::Empty << false << true << false << TColor(0xFF00FF);
        QTest::newRow("empty marked, walls divided") << S::Empty << true << true << false << TColor(0xFF00FF);
        QTest::newRow("island") << S::Island << false << true << true << TColor(0x00FFFF);
        QTest::newRow("island marked") << S::Island << true << true << false << TColor(0x00AFFF);
        QTest::newRow("island marked at the border") << S::Island << true << false << true << TColor(0x005FAF);
        QTest::newRow("wall") << S::Wall << false << false << true << TColor(0x00FF00);
        QTest::newRow("wall marked") << S::Wall << true << false << false << TColor(0x007F00);
        QTest::newRow("wall marked, walls divided") << S::Wall << true << true << false << TColor(0x0000FF);
        QTest::newRow("border keeps the brush") << S::Border << true << true << true << TColor(0x123456);
    }
    void squareFill()
    {
        QFETCH(CellState, state);
        QFETCH(bool, marked);
        QFETCH(bool, divided);
        QFETCH(bool, touches);
        QFETCH(TColor, fill);
        TTestBoard t(10, 10);
        auto c = BoardCanvas(240, 10);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.DrawGrid();
        // Changed after DrawGrid, so the grid's aqua is already there and DrawCell has to paint
        // over it.
        t.At(3, 4).State = state;
        t.At(3, 4).Marked = marked;
        t.Survey->WallsDivided = divided;
        t.Survey->TouchesBorder = touches;
        // Neither colour may be relied on by DrawCell: the odd brush shows through in the border
        // row alone, and the red pen must have turned black by the end.
        c->SetBrushColor(0x123456);
        c->SetPenColor(0x0000FF);
        painter.DrawCell(3, 4);
        // Square (3, 4) of a 10 x 10 board: x from -4 to -2, y from -6 to -4.
        const QRect inside = Inside(*c, *t.B, 3, 4);
        // World 0 is pixel 120 and a unit is 10 pixels, so x = -4 falls on pixel 80 and x = -2 on
        // pixel 100. Those two columns are lines, which leaves 81 to 99 as the inside.
        QCOMPARE(inside, QRect(QPoint(81, 61), QPoint(99, 79)));
        QCOMPARE(CountColor(*c, inside, fill), inside.width() * inside.height());
        for (QPoint edge : {QPoint(80, 70), QPoint(100, 70), QPoint(90, 60), QPoint(90, 80), QPoint(80, 60), QPoint(100, 80)})
            QCOMPARE(ColorAt(*c, edge), TColor(0x000000));
        QCOMPARE(c->GetPenColor(), TColor(0x000000));
        // The neighbours are untouched: still the grid's board area.
        QCOMPARE(ColorAt(*c, QPoint(110, 70)), TColor(0xFFFF00));
        QCOMPARE(ColorAt(*c, QPoint(90, 50)), TColor(0xFFFF00));
    }

    // The ink compares the island's size with its clue: equal gives blue, smaller red, larger
    // green. The last row, clue 7 with size 0 on an empty square, shows that the state plays no
    // part.
    void clueColor_data()
    {
        QTest::addColumn<int>("clue");
        QTest::addColumn<int>("size");
        QTest::addColumn<CellState>("state");
        QTest::addColumn<TColor>("ink");
        QTest::newRow("island as large as its clue") << 3 << 3 << CellState::Island << TColor(0xFF0000);
        QTest::newRow("island too small") << 3 << 2 << CellState::Island << TColor(0x0000FF);
        QTest::newRow("island too large") << 3 << 4 << CellState::Island << TColor(0x00FF00);
        QTest::newRow("two digits") << 12 << 12 << CellState::Island << TColor(0xFF0000);
        QTest::newRow("whatever the state") << 7 << 0 << CellState::Empty << TColor(0x0000FF);
    }
    void clueColor()
    {
        QFETCH(int, clue);
        QFETCH(int, size);
        QFETCH(CellState, state);
        QFETCH(TColor, ink);
        TTestBoard t(10, 10);
        auto c = BoardCanvas(240, 12);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.DrawGrid();
        Cell& cell = t.At(5, 5);
        cell.State = state;
        cell.Clue = static_cast<std::uint8_t>(clue);
        cell.IslandSize = static_cast<std::uint8_t>(size);
        painter.DrawCell(5, 5);
        const TColor fill = *CellFillColor(cell, false, false);
        const QRect inside = Inside(*c, *t.B, 5, 5);
        const int inkPixels = CountColor(*c, inside, ink);
        // How many pixels a number covers depends on the font, so just a low bound is asked. It
        // also ensures that the box measured below is not empty.
        QVERIFY2(inkPixels > 8, qPrintable(QString::number(inkPixels)));
        for (TColor other : {TColor(0xFF0000), TColor(0x0000FF), TColor(0x00FF00)})
            if (other != ink && other != fill)
                QCOMPARE(CountColor(*c, inside, other), 0);
        // Centred on the square: the ink is as far from the left edge as from the right.
        QRect inkBox;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (c->PixelColor(x, y) == ink)
                    inkBox |= QRect(x, y, 1, 1);
        // A digit's ink need not sit in the middle of the space the font gives it, hence a few
        // pixels of tolerance, and one more vertically than horizontally.
        QVERIFY(std::abs((inkBox.left() - inside.left()) - (inside.right() - inkBox.right())) <= 3);
        QVERIFY(std::abs((inkBox.top() - inside.top()) - (inside.bottom() - inkBox.bottom())) <= 4);
        // Two digits are wider than one.
        if (clue >= 10)
            QVERIFY(inkBox.width() > QFontMetrics(c->GetFont()).horizontalAdvance(QStringLiteral("1")));
        // Around the number the square keeps its fill, with no trace of the grid.
        QCOMPARE(ColorAt(*c, inside.topLeft()), fill);
        QCOMPARE(ColorAt(*c, inside.bottomRight()), fill);
    }

    // DrawCell must clear the square before it draws. The first check proves that a red number was
    // there, so the full count of green pixels afterwards proves that it was painted over and not
    // merely absent.
    void redrawReplacesAnOldNumber()
    {
        TTestBoard t(4, 4);
        auto c = BoardCanvas(120, 12);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.DrawGrid();
        Cell& cell = t.At(2, 2);
        cell.State = CellState::Island;
        cell.Clue = 8;
        cell.IslandSize = 1;
        painter.DrawCell(2, 2);
        const QRect inside = Inside(*c, *t.B, 2, 2);
        QVERIFY(CountColor(*c, inside, 0x0000FF) > 8);
        cell.Clue = 0;
        cell.State = CellState::Wall;
        painter.DrawCell(2, 2);
        QCOMPARE(CountColor(*c, inside, 0x00FF00), inside.width() * inside.height());
    }

    void boardGeometry()
    {
        TTestBoard t(10, 10);
        auto c = BoardCanvas(240, 10);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        t.At(10, 10).State = CellState::Wall;
        painter.DrawBoard();
        // Square (1, 1) is the box (-10, -10)..(-8, -8); (10, 10) is (8, 8)..(10, 10).
        QCOMPARE(Inside(*c, *t.B, 1, 1), QRect(QPoint(21, 21), QPoint(39, 39)));
        QCOMPARE(ColorAt(*c, QPoint(30, 30)), TColor(0xFFFF80));
        QCOMPARE(ColorAt(*c, QPoint(20, 30)), TColor(0x000000));
        QCOMPARE(ColorAt(*c, QPoint(40, 30)), TColor(0x000000));
        QCOMPARE(ColorAt(*c, QPoint(19, 30)), TColor(0x000080));
        QCOMPARE(ColorAt(*c, QPoint(210, 210)), TColor(0x00FF00));
        QCOMPARE(ColorAt(*c, QPoint(220, 210)), TColor(0x000000));
        QCOMPARE(ColorAt(*c, QPoint(221, 210)), TColor(0x000080));
        QCOMPARE(ColorAt(*c, QPoint(199, 210)), TColor(0xFFFF80));
        // The board with its outer lines runs from pixel 20 to pixel 220, both included, which is
        // 201 a side. Everything else must be background, so one stray pixel outside changes the
        // count.
        QCOMPARE(CountColor(*c, QRect(0, 0, 240, 240), 0x000080), 240 * 240 - 201 * 201);
    }

    // Column c has its centre at 2c - 11 on this board, so x gives (x + 11) / 2, rounded. On a
    // line that ends in .5 and goes to the even neighbour: -8 gives 1.5 and column 2, -6 gives 2.5
    // and also column 2. Points off the board are not clipped: 11.5 gives 11.25 and column 11,
    // which the caller has to check.
    void squareUnderAWorldPoint_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("centre of (1, 1)") << -9.0 << -9.0 << 1 << 1;
        QTest::newRow("line between columns 1 and 2") << -8.0 << -9.0 << 1 << 2;
        QTest::newRow("line between columns 2 and 3") << -6.0 << -9.0 << 1 << 2;
        QTest::newRow("line between rows 3 and 4") << -9.0 << -4.0 << 4 << 1;
        QTest::newRow("inside (10, 10)") << 9.7 << 8.2 << 10 << 10;
        QTest::newRow("off the board") << 11.5 << -10.5 << 0 << 11;
    }
    void squareUnderAWorldPoint()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, row);
        QFETCH(int, col);
        const TGridPos p = SquareAt(10, 10, x, y);
        QCOMPARE(int(p.Row), row);
        QCOMPARE(int(p.Col), col);
    }

    void gridLines_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("1 x 1: the box only") << 1 << 1;
        QTest::newRow("3 x 2") << 3 << 2;
        QTest::newRow("2 x 5") << 2 << 5;
    }
    void gridLines()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        TTestBoard t(rows, cols);
        auto c = BoardCanvas(160, 10);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        // DrawGrid must set its own pen and brush. If it kept this width or this red, the lines or
        // the area between them would come out wrong.
        c->SetPenWidth(3);
        c->SetBrushColor(0x0000FF);
        painter.DrawGrid();
        QCOMPARE(c->GetPenColor(), TColor(0x000000));
        QCOMPARE(c->GetPenWidth(), 1);
        QCOMPARE(c->GetBrushColor(), TColor(0xFFFF00));
        // Half the board is one unit, 10 pixels, per row or column. For 3 rows and 2 columns the
        // box runs from 60 to 100 across and from 50 to 110 down, closing lines included.
        const int left = 80 - 10 * cols, right = 80 + 10 * cols, top = 80 - 10 * rows, bottom = 80 + 10 * rows;
        // Every pixel of the board area is black on a line, aqua elsewhere; maroon outside.
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x) {
                const bool inBoard = x >= left && x <= right && y >= top && y <= bottom;
                const bool onLine = inBoard && ((x - left) % 20 == 0 || (y - top) % 20 == 0);
                const TColor want = !inBoard ? 0x000080 : onLine ? 0x000000 : 0xFFFF00;
                // QFAIL returns from the test, so the first wrong pixel is the one reported.
                if (ColorAt(*c, QPoint(x, y)) != want)
                    QFAIL(qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
            }
    }

    // With no squares not even the outer box may be drawn; a single black pixel would lower the
    // count.
    void boardWithoutSquaresIsBackgroundOnly()
    {
        TTestBoard t(0, 0);
        auto c = BoardCanvas(60, 10);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.DrawBoard();
        QCOMPARE(CountColor(*c, QRect(0, 0, 60, 60), 0x000080), 60 * 60);
    }

    void squaresPast127AreDrawn()
    {
        TTestBoard t(252, 252);
        auto c = BoardCanvas(200, 10);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        for (int rc : {128, 200, 252}) {
            t.At(rc, rc).State = CellState::Wall;
            // Put the square's centre at the middle of the picture.
            const double centre = 2 * rc - 1 - 252;
            c->SetOrigin(100 - 10 * static_cast<int>(centre), 100 - 10 * static_cast<int>(centre));
            c->FillBackground(0x000080);
            painter.DrawCell(static_cast<GridIndex>(rc), static_cast<GridIndex>(rc));
            QCOMPARE(CountColor(*c, QRect(QPoint(91, 91), QPoint(109, 109)), 0x00FF00), 19 * 19);
            QCOMPARE(ColorAt(*c, QPoint(90, 100)), TColor(0x000000));
            QCOMPARE(ColorAt(*c, QPoint(110, 100)), TColor(0x000000));
        }
        // The ring around 252 squares ends at index 253, so 254 is out of range, as is an index
        // below 0. Both must throw and not draw elsewhere.
        QVERIFY_THROWS_EXCEPTION(ERangeError, painter.DrawCell(254, 1));
        QVERIFY_THROWS_EXCEPTION(ERangeError, painter.DrawCell(1, -3));
    }

    void wholeBoardIsDrawnRowByRow()
    {
        // 130 x 130 reaches past the old limit of 127 on both axes.
        TTestBoard t(130, 130);
        // At 6 pixels a square the 130 squares take 780 of the 800 pixels, so the whole board is
        // in the picture.
        auto c = BoardCanvas(800, 3);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        // 3 * col drops out modulo 3 and 7 * r leaves r, so a row has one state throughout and
        // differs from the rows next to it.
        auto stateOf = [](int r, int col) { return static_cast<CellState>((r * 7 + col * 3) % 3); };
        for (int r = 1; r <= 130; ++r)
            for (int col = 1; col <= 130; ++col)
                t.At(r, col).State = stateOf(r, col);
        painter.DrawBoard();
        QCOMPARE(WholeBoardMismatches(*c, *t.B, *t.Survey), QStringList());
    }

    // The whole-board check against pictures left stale in the ways a missed
    // redraw leaves them; the warning-colour repaint clears the first kind.
    void wholeBoardCheckFindsStaleSquares_data()
    {
        // A stale square is one whose colour would differ if it were drawn now. When the walls
        // become divided, that is true of the empty squares and the marked walls but not of the
        // islands; (1, 3) is missing from the list because it was redrawn. A size of 3 over clue 2
        // turns the number from blue to green, and clearing the marks lightens the two walls.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("stale");
        QTest::newRow("none") << "none" << QStringList();
        QTest::newRow("walls divided, one square redrawn")
            << "divided" << QStringList{"(2, 1)", "(2, 2)", "(2, 3)", "(3, 1)", "(3, 2)", "(3, 3)"};
        QTest::newRow("walls divided, all repainted") << "divided, repainted" << QStringList();
        QTest::newRow("divided no more, all repainted") << "joined, repainted" << QStringList();
        QTest::newRow("island grown past its clue") << "clue" << QStringList{"(1, 1)"};
        QTest::newRow("square stepped, not redrawn") << "state" << QStringList{"(3, 3)"};
        QTest::newRow("marks cleared, not redrawn") << "marks" << QStringList{"(3, 1)", "(3, 2)"};
    }
    void wholeBoardCheckFindsStaleSquares()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, stale);
        // 2 o .      clue 2 with its island, a wall pair at the bottom left
        // . . .
        // # # .
        TTestBoard t(3, 3);
        t.At(1, 1) = Cell{};
        t.At(1, 1).State = CellState::Island;
        t.At(1, 1).Clue = 2;
        t.At(1, 1).IslandSize = 2;
        t.At(1, 2).State = CellState::Island;
        t.At(1, 3).State = CellState::Empty;
        t.At(3, 1).State = CellState::Wall;
        t.At(3, 2).State = CellState::Wall;
        t.At(3, 1).Marked = 1;
        t.At(3, 2).Marked = 1;
        // Set before the first drawing. The "joined" row has to start divided so that the flip
        // below takes it the other way.
        t.Survey->WallsDivided = fault == "joined, repainted";
        auto c = BoardCanvas(200, 14);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.DrawBoard();
        if (fault.startsWith("divided") || fault.startsWith("joined")) {
            t.Survey->WallsDivided = !t.Survey->WallsDivided;
            // Redraws a single square after the flag changes, as after one move, which leaves the
            // other squares in their old colours unless the full repaint follows.
            painter.DrawCell(1, 3);
            if (fault.endsWith("repainted"))
                painter.DrawEmptyAndWallCells();
        } else if (fault == "clue") {
            t.At(1, 1).IslandSize = 3;
        } else if (fault == "state") {
            t.At(3, 3).State = CellState::Wall;
        } else if (fault == "marks") {
            t.At(3, 1).Marked = 0;
            t.At(3, 2).Marked = 0;
        }
        QStringList found;
        // The text before the first colon is the square's position, all that the table compares.
        // The list must also come in reading order to match.
        for (const QString& line : WholeBoardMismatches(*c, *t.B, *t.Survey))
            found << line.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(found, stale);
    }

    // The decided colours, written out: light yellow and light green on the
    // standard palette, light yellow and light blue on the other; only a
    // square without a number takes them.
    void overlaidFill_data()
    {
        QTest::addColumn<bool>("colorBlind");
        QTest::addColumn<int>("clue");
        QTest::addColumn<int>("mark");
        QTest::addColumn<TColor>("fill");
        // Passed as int, since the enum is not registered as a type the test tables can hold; the
        // test casts the value back.
        const int none = int(TDecidedMark::None), island = int(TDecidedMark::Island), wall = int(TDecidedMark::Wall);
        QTest::newRow("standard, island") << false << 0 << island << TColor(0xC0FFFF);
        QTest::newRow("standard, wall") << false << 0 << wall << TColor(0xC0FFC0);
        QTest::newRow("standard, undecided") << false << 0 << none << TColor(0xFFFF80);
        QTest::newRow("standard, clue") << false << 4 << island << TColor(0x00FFFF);
        QTest::newRow("color-blind, island") << true << 0 << island << TColor(0xB0F4FF);
        QTest::newRow("color-blind, wall") << true << 0 << wall << TColor(0xF0D0B0);
        QTest::newRow("color-blind, undecided") << true << 0 << none << TColor(0xFFFFFF);
        QTest::newRow("color-blind, clue") << true << 4 << wall << TColor(0x00FFFF);
    }
    void overlaidFill()
    {
        QFETCH(bool, colorBlind);
        QFETCH(int, clue);
        QFETCH(int, mark);
        QFETCH(TColor, fill);
        Cell cell{};
        cell.State = clue > 0 ? CellState::Island : CellState::Empty;
        cell.Clue = static_cast<std::uint8_t>(clue);
        TSquareOverlay over;
        over.Decided = static_cast<TDecidedMark>(mark);
        const TViewPalette& palette = colorBlind ? ColorBlindPalette : StandardPalette;
        // A missing fill becomes 0, black, which no row expects, so it fails here and does not go
        // unnoticed.
        QCOMPARE(OverlaidFillColor(cell, &over, false, false, palette).value_or(0), fill);
        // Without an overlay the function must agree with the plain fill.
        QCOMPARE(OverlaidFillColor(cell, nullptr, false, false, palette), CellFillColor(cell, false, false, palette));
    }
    // The editor's overlay: every kind of mark on squares with and without a
    // number, in both palettes, read back square by square; a mark left out
    // of the expected overlay, or one too many, is seen.
    void overlayMarksEveryKindInBothPalettes_data()
    {
        QTest::addColumn<bool>("colorBlind");
        QTest::addColumn<QString>("fault");
        for (const bool blind : {false, true}) {
            const QString palette = blind ? QStringLiteral("color-blind") : QStringLiteral("standard");
            for (const char* fault : {"none", "dot forgotten", "hatching taken for a dot", "frame forgotten",
                                      "partner forgotten", "unpaired forgotten", "mark on a plain square",
                                      "overlay cleared"})
                QTest::newRow(qPrintable(palette + QStringLiteral(", ") + QLatin1String(fault))) << blind << QString::fromLatin1(fault);
        }
    }
    // The picture is painted once with the right overlay and then checked against an expected
    // overlay with at most one mark altered. This tests the checker as much as the painter: it
    // must stay silent when both agree, and otherwise name the altered square and no other.
    void overlayMarksEveryKindInBothPalettes()
    {
        QFETCH(bool, colorBlind);
        QFETCH(QString, fault);
        const TViewPalette& palette = colorBlind ? ColorBlindPalette : StandardPalette;
        // 3 o .
        // . 12 #
        // # . 61
        TTestBoard t(3, 3);
        const auto clue = [&](int r, int c, int v) {
            t.At(r, c).State = CellState::Island;
            t.At(r, c).Clue = static_cast<std::uint8_t>(v);
        };
        clue(1, 1, 3);
        clue(2, 2, 12);
        clue(3, 3, 61);
        TBoardOverlay over = PlainOverlay(3, 3);
        over.At(1, 2)->Decided = TDecidedMark::Island;
        over.At(2, 3)->Decided = TDecidedMark::Wall;
        over.At(3, 1)->Decided = TDecidedMark::Wall;
        over.At(1, 1)->Decided = TDecidedMark::Island; // a clue square: drawn as it is
        over.At(1, 1)->Clash = true;
        over.At(2, 2)->Unpaired = true;
        over.At(2, 2)->Clash = true;
        over.At(3, 2)->Partner = true;
        over.At(3, 3)->Partner = true;
        over.At(2, 1)->Unpaired = true; // no number, but marked all the same
        auto c = BoardCanvas(400, 30);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.SetPalette(palette);
        // The painter is given a pointer, so the overlay has to outlive the drawing.
        painter.SetOverlay(&over);
        painter.DrawBoard();
        // A copy, so the changes below affect what is expected and not what was painted.
        TBoardOverlay expected = over;
        QString square;
        if (fault == "dot forgotten")
            expected.At(1, 2)->Decided = TDecidedMark::None, square = "(1, 2)";
        else if (fault == "hatching taken for a dot")
            expected.At(2, 3)->Decided = TDecidedMark::Island, square = "(2, 3)";
        else if (fault == "frame forgotten")
            expected.At(2, 2)->Clash = false, square = "(2, 2)";
        else if (fault == "partner forgotten")
            expected.At(3, 3)->Partner = false, square = "(3, 3)";
        else if (fault == "unpaired forgotten")
            expected.At(2, 1)->Unpaired = false, square = "(2, 1)";
        else if (fault == "mark on a plain square")
            expected.At(1, 3)->Decided = TDecidedMark::Wall, square = "(1, 3)";
        const QStringList mismatches = OverlaidBoardMismatches(*c, *t.B, *t.Survey, expected, palette);
        if (fault == "overlay cleared") {
            // The overlay taken away and the board repainted: plain squares again, plain check passes.
            painter.SetOverlay(nullptr);
            painter.DrawBoard();
            QCOMPARE(OverlaidBoardMismatches(*c, *t.B, *t.Survey, PlainOverlay(3, 3), palette), QStringList());
            // The plain picture must also fail against the marked overlay; otherwise the
            // comparison before it could pass with a checker that sees no marks.
            QCOMPARE(OverlaidBoardMismatches(*c, *t.B, *t.Survey, over, palette).isEmpty(), false);
            return;
        }
        if (square.isEmpty()) {
            QCOMPARE(mismatches, QStringList());
            return;
        }
        // The loop below accepts an empty list, so this line is what makes an unseen fault fail.
        QVERIFY2(!mismatches.isEmpty(), qPrintable(fault));
        for (const QString& line : mismatches)
            QVERIFY2(line.startsWith(square), qPrintable(line));
    }
    // The overlay has one row more than the board and a wall mark on each square, so using any
    // part of it would change the picture. The plain check passes only if it is left out as a
    // whole.
    void overlayOfAnotherBoardSizeIsNotDrawn()
    {
        TTestBoard t(3, 3);
        TBoardOverlay over = PlainOverlay(4, 3);
        for (TSquareOverlay& s : over.Squares)
            s.Decided = TDecidedMark::Wall;
        auto c = BoardCanvas(300, 20);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.SetOverlay(&over);
        painter.DrawBoard();
        QCOMPARE(WholeBoardMismatches(*c, *t.B, *t.Survey), QStringList());
    }
    // What the desk lays over square (3, 4), read at its centre and near its corner and edge.
    void decorOverASquare_data()
    {
        QTest::addColumn<bool>("colorBlind");
        QTest::addColumn<int>("kind");
        for (bool cb : {false, true}) {
            // The number at the end of each row picks the case in the switch of the test, so the
            // two must be changed together.
            const char* p = cb ? "colour-blind: " : "standard: ";
            QTest::newRow(qPrintable(QString(p) + "island the step decides")) << cb << 0;
            QTest::newRow(qPrintable(QString(p) + "wall an earlier step decided")) << cb << 1;
            QTest::newRow(qPrintable(QString(p) + "trial dot")) << cb << 2;
            QTest::newRow(qPrintable(QString(p) + "read frame")) << cb << 3;
            QTest::newRow(qPrintable(QString(p) + "cursor")) << cb << 4;
            QTest::newRow(qPrintable(QString(p) + "failing trial's island")) << cb << 5;
        }
    }
    void decorOverASquare()
    {
        QFETCH(bool, colorBlind);
        QFETCH(int, kind);
        // Gives its decoration to square (3, 4) and an empty one to the rest. D is filled in after
        // the source is made but before DrawBoard, which is when the painter asks for it.
        struct TOne : TSquareDecorSource {
            TSquareDecor D;
            TSquareDecor DecorAt(int row, int col) const override { return row == 3 && col == 4 ? D : TSquareDecor{}; }
        } source;
        const TViewPalette& palette = colorBlind ? ColorBlindPalette : StandardPalette;
        const TDeskColors& desk = DeskColorsFor(palette);
        // Apart from every fill of the palette.
        for (TColor own : {palette.Empty, palette.Island, palette.Wall, palette.IslandMarked, palette.WallMarked})
            QVERIFY(own != desk.StepIsland && own != desk.StepWall);
        // The three sample points start as a plain empty square, and each case overrides those its
        // decoration should reach. A shown state fills all three, with the step's own colour if
        // DecidedNow is set and the ordinary one if not. The dot and the tried island touch the
        // centre alone, the frame and the cursor the edge alone.
        TColor centre = palette.Empty, corner = palette.Empty, edge = palette.Empty;
        switch (kind) {
        case 0:
            source.D.ShownAs = CellState::Island;
            source.D.DecidedNow = true;
            centre = corner = edge = desk.StepIsland;
            break;
        case 1:
            source.D.ShownAs = CellState::Wall;
            centre = corner = edge = palette.Wall;
            break;
        case 2:
            source.D.Dot = true;
            centre = desk.Dot;
            break;
        case 3:
            source.D.Framed = true;
            edge = desk.ReadFrame;
            break;
        case 4:
            source.D.Cursor = true;
            edge = desk.Cursor;
            break;
        case 5:
            source.D.Tried = CellState::Island;
            centre = palette.Island;
            break;
        }
        TTestBoard t(10, 10);
        auto c = BoardCanvas(240, 10);
        TBoardPainter painter(*c, *t.B, *t.Survey);
        painter.SetPalette(palette);
        painter.SetDecor(&source);
        painter.DrawBoard();
        // Square (3, 4): pixels 80 to 100 across, 60 to 80 down.
        QCOMPARE(ColorAt(*c, QPoint(90, 70)), centre);
        QCOMPARE(ColorAt(*c, QPoint(84, 64)), corner);
        // The left line of the square is pixel 80. The cursor is read directly beside it at 81,
        // the other kinds one pixel further in. The corner sample at (84, 64) lies inside both
        // outlines and must stay plain for them.
        const QPoint edgePixel = kind == 4 ? QPoint(81, 70) : QPoint(82, 70);
        QCOMPARE(ColorAt(*c, edgePixel), edge);
        // Its neighbour carries nothing.
        QCOMPARE(ColorAt(*c, QPoint(110, 70)), palette.Empty);
    }
};

QTEST_MAIN(TBoardPainterTest)
#include "board_painter_test.moc"
