// The drawing surface: world coordinates, pixel-exact lines, fills, boxes and text.
#include "board/errors.h"
#include "view/widgets/MyImageU.h"
#include "view/painting/view_fonts.h"
#include "view/painting/world_canvas.h"
#include "view_test_support.h"

#include <QApplication>
#include <QFontInfo>
#include <QtTest>

#include <limits>
#include <memory>

using namespace morubira;

namespace {

// Colours hold red in the lowest byte, green in the next and blue above them, so 0x0000FF is red
// and 0xFF0000 is blue.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Red = 0x0000FF;
constexpr TColor Blue = 0xFF0000;
constexpr TColor Green = 0x00FF00;

// A canvas whose world units are its pixels: origin top-left, y downwards.
std::unique_ptr<TWorldCanvas> PixelCanvas(int w, int h)
{
    // A new canvas has its origin in the middle, scale 60 and world y pointing up. Each of the
    // three calls below undoes one of these, so that tests can write pixel numbers where the
    // canvas expects world coordinates.
    auto c = std::make_unique<TWorldCanvas>(QSize(w, h));
    c->SetOrigin(0, 0);
    c->SetScale(1);
    c->ScaleAxes(1, -1);
    c->FillBackground(White);
    return c;
}

} // namespace

// QtTest runs each private slot as a test of its own. A slot whose name ends in _data fills a
// table, and the slot of the same name then runs once per row, reading the columns with QFETCH.
// Canvases are built inside the tests, so no state passes from one to the next; the font
// substitutions are the one thing set up for them all.
class TWorldCanvasTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the other slots, so the substitutions are in place before a
    // canvas chooses a font. fontSizeAndFaces checks which families they lead to.
    void initTestCase() { InstallGothicSubstitutions(); }

    void constructionCentresTheOrigin()
    {
        TWorldCanvas c(QSize(301, 200));
        // Integer halving drops the remainder: 301 / 2 gives 150.
        QCOMPARE(c.OriginX, 150);
        QCOMPARE(c.OriginY, 100);
        QCOMPARE(c.Scale, 60);
        QCOMPARE(c.GetFontSize(), 12);
        QCOMPARE(c.Axes[0][0], 1.0);
        QCOMPARE(c.Axes[1][1], 1.0);
        QCOMPARE(c.Axes[0][1] + c.Axes[0][2] + c.Axes[1][0] + c.Axes[1][2], 0.0);
    }

    void worldToPixel_data()
    {
        QTest::addColumn<int>("ox");
        QTest::addColumn<int>("oy");
        QTest::addColumn<int>("scale");
        QTest::addColumn<bool>("yDown");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("px");
        QTest::addColumn<int>("py");
        // With y downwards both axes add to the origin: 100 + 1.5 * 20 = 130 and 50 - 2.25 * 20 =
        // 5.
        QTest::newRow("board axes") << 100 << 50 << 20 << true << 1.5 << -2.25 << 130 << 5;
        // Halves go to the even neighbour. Rounding away from zero would also turn 3.5 into 4 but
        // would make 2.5 into 3, so the rows come in pairs that tell the two rules apart.
        QTest::newRow("2.5 rounds to 2") << 0 << 0 << 1 << false << 2.5 << 0.0 << 2 << 0;
        QTest::newRow("3.5 rounds to 4") << 0 << 0 << 1 << false << 3.5 << 0.0 << 4 << 0;
        QTest::newRow("10.5 rounds to 10") << 0 << 0 << 1 << false << 10.5 << 0.0 << 10 << 0;
        QTest::newRow("11.5 rounds to 12") << 0 << 0 << 1 << false << 11.5 << 0.0 << 12 << 0;
        // The even rule holds below zero too: -0.5 goes up to 0, while -1.5 goes down to -2.
        QTest::newRow("-0.5 rounds to 0") << 0 << 0 << 1 << false << -0.5 << 0.0 << 0 << 0;
        QTest::newRow("-1.5 rounds to -2") << 0 << 0 << 1 << false << -1.5 << 0.0 << -2 << 0;
        // One world unit is ten pixels here, so world y = 1 lands at 40 - 10 = 30 with the axes as
        // constructed, and at 40 + 10 = 50 once they are flipped.
        QTest::newRow("identity: world y up") << 0 << 40 << 10 << false << 0.0 << 1.0 << 0 << 30;
        QTest::newRow("flipped: world y down") << 0 << 40 << 10 << true << 0.0 << 1.0 << 0 << 50;
    }
    void worldToPixel()
    {
        QFETCH(int, ox);
        QFETCH(int, oy);
        QFETCH(int, scale);
        QFETCH(bool, yDown);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, px);
        QFETCH(int, py);
        TWorldCanvas c(QSize(10, 10));
        c.SetOrigin(ox, oy);
        c.SetScale(scale);
        if (yDown)
            c.ScaleAxes(1, -1);
        std::int32_t gx = 0, gy = 0;
        c.WorldToPixel(x, y, gx, gy);
        QCOMPARE(gx, px);
        QCOMPARE(gy, py);
        // The canvas remembers the world point exactly as it was passed in, before any rounding to
        // pixels.
        QCOMPARE(c.LastWorldX, x);
        QCOMPARE(c.LastWorldY, y);
        // The way back is checked only for the "board axes" row, the one with scale 20. Its pixels
        // are exact, so nothing was lost: (130 - 100) / 20 = 1.5 and (5 - 50) / 20 = -2.25. A row
        // such as 2.5 to 2 could not return its input.
        if (yDown && scale == 20) {
            double wx = 0, wy = 0;
            c.PixelToWorld(px, py, wx, wy);
            QCOMPARE(wx, x);
            QCOMPARE(wy, y);
        }
    }

    void pixelToWorldRoundTrips()
    {
        TWorldCanvas c(QSize(10, 10));
        c.ScaleAxes(1, -1);
        for (int scale : {3, 7, 20, 40}) {
            c.SetScale(scale);
            // The origin lies far outside the 10 by 10 picture, and so do many of the pixels
            // below. Conversion must work regardless of the picture's bounds.
            c.SetOrigin(517, -233);
            // Starting from a whole pixel the trip must be exact, even at scales such as 3 and 7,
            // where the world coordinate has no exact binary form.
            for (int px = -50; px <= 50; px += 7)
                for (int py = -40; py <= 40; py += 9) {
                    double x = 0, y = 0;
                    c.PixelToWorld(px, py, x, y);
                    std::int32_t bx = 0, by = 0;
                    c.WorldToPixel(x, y, bx, by);
                    QCOMPARE(bx, px);
                    QCOMPARE(by, py);
                }
            // Starting from a world point, rounding may cost up to half a pixel on each axis.
            // Multiplying the error by the scale expresses it in pixels; at scale 3 the allowance
            // is a sixth of a world unit.
            for (double x = -13.3; x < 13; x += 1.37) {
                const double y = 0.61 * x - 2;
                std::int32_t px = 0, py = 0;
                c.WorldToPixel(x, y, px, py);
                double wx = 0, wy = 0;
                c.PixelToWorld(px, py, wx, wy);
                QVERIFY(std::abs(wx - x) * scale <= 0.5);
                QVERIFY(std::abs(wy - y) * scale <= 0.5);
            }
        }
    }

    void pixelToWorldHonoursGeneralAxes()
    {
        TWorldCanvas c(QSize(10, 10));
        c.SetOrigin(5, 6);
        c.SetScale(4);
        // The off-diagonal terms make each pixel coordinate depend on both x and y, so the inverse
        // cannot simply divide each axis by its own factor. The determinant of the left two
        // columns is 2 * 3 - 1 * (-1) = 7, so an inverse exists.
        c.Axes = {{{2.0, 1.0, 0.5}, {-1.0, 3.0, -0.25}}};
        std::int32_t px = 0, py = 0;
        c.WorldToPixel(1.25, -0.5, px, py);
        double x = 0, y = 0;
        c.PixelToWorld(px, py, x, y);
        // Rounding to a pixel at scale 4 loses up to 0.125 along each axis before the inverse is
        // applied, hence a tolerance instead of an exact comparison.
        QVERIFY(std::abs(x - 1.25) < 0.2);
        QVERIFY(std::abs(y + 0.5) < 0.2);
    }

    void arithmeticErrors()
    {
        TWorldCanvas c(QSize(10, 10));
        c.SetScale(1);
        std::int32_t px = 0, py = 0;
        // 3e9 is beyond the 32-bit maximum of 2147483647. NaN has no integer value at all and is
        // reported by the same exception.
        QVERIFY_THROWS_EXCEPTION(ERangeError, c.WorldToPixel(3e9, 0, px, py));
        QVERIFY_THROWS_EXCEPTION(ERangeError, c.WorldToPixel(0, std::numeric_limits<double>::quiet_NaN(), px, py));

        // Starting one below the maximum, a move by 1 reaches the limit exactly and is still
        // accepted; the next move by 1 has to throw.
        c.SetOrigin(std::numeric_limits<std::int32_t>::max() - 1, 7);
        c.MoveOrigin(1, 5);
        QCOMPARE(c.OriginX, std::numeric_limits<std::int32_t>::max());
        QCOMPARE(c.OriginY, 12);
        QVERIFY_THROWS_EXCEPTION(EOverflowError, c.MoveOrigin(1, 0));
        c.SetOrigin(0, std::numeric_limits<std::int32_t>::min());
        // The move in x alone would succeed, giving 3. Only y overflows, which shows that both
        // sums must be checked before either is stored.
        QVERIFY_THROWS_EXCEPTION(EOverflowError, c.MoveOrigin(3, -1));
        QCOMPARE(c.OriginX, 0); // neither coordinate changes when one overflows
        QCOMPARE(c.OriginY, std::numeric_limits<std::int32_t>::min());
        double x = 0, y = 0;
        // The distance from the origin is 1 - (-2147483648) = 2147483649, one more than fits into
        // 32 bits plus the sign's limit, so the subtraction itself is what overflows.
        c.SetOrigin(std::numeric_limits<std::int32_t>::min(), 0);
        QVERIFY_THROWS_EXCEPTION(EOverflowError, c.PixelToWorld(1, 0, x, y));
        c.SetOrigin(0, 0);
        // A scale of zero leaves no way back from pixels to world units, and PixelToWorld reports
        // it with the overflow exception instead of returning infinity.
        c.SetScale(0);
        QVERIFY_THROWS_EXCEPTION(EOverflowError, c.PixelToWorld(1, 0, x, y));

        c.SetScale(1);
        // World (0, 0) now falls on the largest possible pixel, so the text's offset of 1 to the
        // right overflows. The scale has to be made non-zero again first.
        c.SetOrigin(std::numeric_limits<std::int32_t>::max(), 0);
        QVERIFY_THROWS_EXCEPTION(EOverflowError, c.TextAt('L', 'T', 0, 0, 1, 0, QStringLiteral("1")));
    }

    void lineExcludesItsEndPixel_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("rightwards") << QPoint(2, 5) << QPoint(8, 5);
        QTest::newRow("leftwards") << QPoint(8, 5) << QPoint(2, 5);
        QTest::newRow("downwards") << QPoint(4, 1) << QPoint(4, 9);
        QTest::newRow("upwards") << QPoint(4, 9) << QPoint(4, 1);
        QTest::newRow("diagonal") << QPoint(1, 1) << QPoint(7, 7);
        // Three columns over nine rows: x moves by a third of a pixel per row and never hits an
        // exact half, so the nearest pixel is unambiguous.
        QTest::newRow("steep") << QPoint(9, 0) << QPoint(6, 9);
    }
    void lineExcludesItsEndPixel()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        auto c = PixelCanvas(12, 12);
        c->SetPenColor(Black);
        c->DrawLine(from.x(), from.y(), to.x(), to.y());
        QCOMPARE(ColorAt(*c, from), Black);
        QCOMPARE(ColorAt(*c, to), White);
        // A line has one pixel for each step along its longer direction. From (2,5) to (8,5) that
        // is 6 pixels, columns 2 to 7.
        const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
        QCOMPARE(CountColor(*c, QRect(0, 0, 12, 12), Black), steps);
        // Every pixel lies on the segment, within half a pixel across its major axis.
        const bool xMajor = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y());
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                if (c->PixelColor(x, y) != Black)
                    continue;
                // The parameter t is measured along the longer direction, whose difference is
                // never zero in these rows. Converting to double first keeps the division from
                // truncating.
                const double t = xMajor ? double(x - from.x()) / (to.x() - from.x())
                                        : double(y - from.y()) / (to.y() - from.y());
                // t = 0 is the first pixel, and t = 1 would be the end pixel, which must stay
                // undrawn.
                QVERIFY(t >= 0 && t < 1);
                QVERIFY(std::abs(from.x() + t * (to.x() - from.x()) - x) <= 0.5);
                QVERIFY(std::abs(from.y() + t * (to.y() - from.y()) - y) <= 0.5);
            }
    }

    void linesOffThePictureAreClipped()
    {
        auto c = PixelCanvas(10, 10);
        c->SetPenColor(Black);
        c->DrawLine(-1000000, 3, 1000000, 3);
        c->DrawLine(5, -2000000, 5, 2000000);
        c->DrawLine(-50, -50, -10, 500);
        // Row 3 and column 5 give 10 pixels each and share (5,3), which makes 19. The third line
        // stays left of column 0 for its whole length and adds nothing.
        QCOMPARE(CountColor(*c, QRect(0, 0, 10, 10), Black), 19);
    }

    void framesFromEitherCornerOrderAreTheSame()
    {
        auto a = PixelCanvas(10, 8);
        auto b = PixelCanvas(10, 8);
        a->SetPenColor(Black);
        b->SetPenColor(Black);
        // The arguments are both x values, then both y values, not two corner points. The other
        // frame swaps the values within each pair.
        a->DrawFrame(1, 5, 1, 3);
        b->DrawFrame(5, 1, 3, 1);
        QCOMPARE(a->Picture(), b->Picture());
        // All four corners drawn, the inside left alone.
        for (QPoint p : {QPoint(1, 1), QPoint(5, 1), QPoint(1, 3), QPoint(5, 3), QPoint(3, 1), QPoint(5, 2)})
            QCOMPARE(ColorAt(*a, p), Black);
        QCOMPARE(ColorAt(*a, QPoint(3, 2)), White);
        // The frame covers 5 by 3 pixels and leaves 3 by 1 inside: 15 - 3 = 12.
        QCOMPARE(CountColor(*a, QRect(0, 0, 10, 8), Black), 12);
    }

    void boxPaintsOverTextAndLines()
    {
        auto c = PixelCanvas(40, 30);
        c->SetFontSize(14);
        c->SetBrushColor(Green);
        c->SetFontColor(Red);
        c->TextNear(0, 0, 20, 15, QStringLiteral("88"));
        c->SetPenColor(Blue);
        c->DrawLine(6, 15, 34, 15);
        c->DrawLine(20, 4, 20, 26);
        // Makes sure there is text under the box to begin with; otherwise the checks after DrawBox
        // would prove nothing about covering it.
        QVERIFY(CountColor(*c, QRect(4, 4, 32, 22), Red) > 0);

        c->SetPenColor(Black);
        // One step away from the brush used for the text, giving 0x00FE00. A leftover piece of the
        // text's green cell would therefore show up in the count.
        c->SetBrushColor(Green ^ 0x000100);
        c->DrawBox(4, 36, 3, 27);
        QCOMPARE(c->GetPenColor(), Black);
        // The outline runs over x 4 to 36 and y 3 to 27, 33 by 25 pixels, which leaves 31 by 23
        // for the fill.
        QCOMPARE(CountColor(*c, QRect(5, 4, 31, 23), Green ^ 0x000100), 31 * 23);
        QCOMPARE(CountColor(*c, QRect(4, 3, 33, 1), Black), 33);
        QCOMPARE(CountColor(*c, QRect(4, 27, 33, 1), Black), 33);
        QCOMPARE(CountColor(*c, QRect(4, 3, 1, 25), Black), 25);
        QCOMPARE(CountColor(*c, QRect(36, 3, 1, 25), Black), 25);
        // What was drawn earlier lies within the box, so every pixel outside it must still be
        // white.
        QCOMPARE(CountColor(*c, QRect(0, 0, 40, 30), White), 40 * 30 - 33 * 25);
    }

    void filledBoxWithoutOutlineHasOneColor()
    {
        auto c = PixelCanvas(20, 20);
        c->SetPenColor(Black);
        c->DrawLine(0, 10, 20, 10);
        c->SetBrushColor(Red);
        c->SetPenColor(Blue);
        // With true as the first argument the outline takes the brush colour, so the blue pen must
        // leave no trace. The y values are passed in descending order on purpose; either order is
        // valid.
        c->DrawFilledBox(true, 3, 15, 15, 3);
        QCOMPARE(c->GetPenColor(), Blue);
        QCOMPARE(CountColor(*c, QRect(3, 3, 13, 13), Red), 13 * 13);
        QCOMPARE(CountColor(*c, QRect(0, 0, 20, 20), Blue), 0);
        // The black line covered columns 0 to 19, and the box hides 13 of them, leaving 7.
        QCOMPARE(CountColor(*c, QRect(0, 0, 20, 20), Black), 20 - 13);
    }

    // A box is a frame in a colour one step off the outline, a fill up to it and
    // the outline over it; the canvas may take shortcuts but must end the same.
    void boxEqualsFrameThenFill_data()
    {
        QTest::addColumn<QString>("scene");
        QTest::addColumn<bool>("fromBrush");
        QTest::addColumn<QRectF>("box");
        // QRectF takes left, top, width and height, so the first box spans x 4 to 18 and y 3 to
        // 14, and the second x -5 to 7 and y 8 to 28.
        const QRectF inside(4, 3, 14, 11), partlyOut(-5, 8, 12, 20);
        for (bool fromBrush : {false, true}) {
            const char* tag = fromBrush ? " (outline from brush)" : "";
            QTest::addRow("plain%s", tag) << "plain" << fromBrush << inside;
            QTest::addRow("after a background fill%s", tag) << "uniform" << fromBrush << inside;
            QTest::addRow("background of the frame colour%s", tag) << "frame colour" << fromBrush << inside;
            // The ring surrounds the box's centre in the very colour the fill stops at, so the
            // fill stays inside the ring and the area between ring and outline keeps what it had.
            QTest::addRow("ring of the frame colour inside%s", tag) << "ring" << fromBrush << inside;
            // The dot sits at (11,8). The centre is (11, 8.5), and 8.5 rounds to the even 8, so
            // the fill starts on a pixel that already has the border colour.
            QTest::addRow("dot of the frame colour inside%s", tag) << "dot" << fromBrush << inside;
            QTest::addRow("partly off the picture%s", tag) << "plain" << fromBrush << partlyOut;
            QTest::addRow("centre off the picture%s", tag) << "plain" << fromBrush << QRectF(-9, 2, 6, 5);
            // The two vertical sides are neighbouring columns, 5 and 6, with no pixel between them
            // to fill.
            QTest::addRow("too thin for an inside%s", tag) << "plain" << fromBrush << QRectF(5, 5, 1, 6);
            // Its outline on the picture's outermost pixels, or just beyond them.
            QTest::addRow("on the left edge%s", tag) << "plain" << fromBrush << QRectF(-7, 4, 7, 6);
            QTest::addRow("beside the left edge%s", tag) << "plain" << fromBrush << QRectF(-8, 4, 7, 6);
            QTest::addRow("on the right edge%s", tag) << "plain" << fromBrush << QRectF(23, 4, 7, 6);
            QTest::addRow("beside the right edge%s", tag) << "plain" << fromBrush << QRectF(24, 4, 7, 6);
            QTest::addRow("on the top edge%s", tag) << "plain" << fromBrush << QRectF(4, -6, 8, 6);
            QTest::addRow("above the top edge%s", tag) << "plain" << fromBrush << QRectF(4, -7, 8, 6);
            QTest::addRow("on the bottom edge%s", tag) << "plain" << fromBrush << QRectF(4, 17, 8, 5);
            QTest::addRow("below the bottom edge%s", tag) << "plain" << fromBrush << QRectF(4, 18, 8, 5);
        }
    }
    void boxEqualsFrameThenFill()
    {
        QFETCH(QString, scene);
        QFETCH(bool, fromBrush);
        QFETCH(QRectF, box);
        constexpr TColor Pen = 0x000000, Brush = 0x00FFFF;
        // Flipping the two lowest bits turns the pen's 0x000000 into 0x000003 and the brush's
        // 0x00FFFF into 0x00FFFC. The colour is hardly different, yet distinct from the outline
        // drawn afterwards.
        const TColor frame = (fromBrush ? Brush : Pen) ^ 3u;
        // Builds the same scene anew on each call, so the box under test and the step-by-step
        // reference start from identical pictures.
        auto make = [&] {
            auto c = PixelCanvas(24, 18);
            // In this scene and the next, the box is drawn straight after a background fill with
            // nothing painted in between, so the whole picture has one colour. The other scenes
            // have a blue line running through row 7.
            if (scene == "uniform")
                c->FillBackground(0x808080);
            else if (scene == "frame colour")
                c->FillBackground(frame);
            else {
                c->SetPenColor(Blue);
                c->DrawLine(0, 7, 24, 7);
            }
            c->SetPenColor(frame);
            if (scene == "ring")
                c->DrawFrame(8, 13, 5, 10);
            if (scene == "dot")
                c->DrawLine(11, 8, 12, 8);
            // Set last, because preparing the scene changes the pen, and both the outline and the
            // later pen check depend on it.
            c->SetPenColor(Pen);
            c->SetBrushColor(Brush);
            return c;
        };
        // For QRectF, right() is exactly left plus width, without the one-pixel difference that
        // the integer QRect has.
        const double x1 = box.left(), x2 = box.right(), y1 = box.top(), y2 = box.bottom();
        auto actual = make();
        actual->DrawFilledBox(fromBrush, x1, x2, y1, y2);
        auto expected = make();
        expected->SetPenColor(frame);
        expected->DrawFrame(x1, x2, y1, y2);
        expected->FloodFillAt(TFillStyle::FillToBorder, (x1 + x2) / 2, (y1 + y2) / 2);
        expected->SetPenColor(fromBrush ? Brush : Pen);
        expected->DrawFrame(x1, x2, y1, y2);
        // Whole pictures are compared, so a fill that leaks out of the box counts as much as a
        // wrong pixel inside it.
        QCOMPARE(actual->Picture(), expected->Picture());
        QCOMPARE(actual->GetPenColor(), Pen);
    }

    // A box of one pixel draws no frame; filling from its centre would paint
    // the whole picture, so it fills nothing.
    void boxOfOnePixelFillsNothing()
    {
        // Since a line leaves out its end pixel, sides of zero length colour nothing, and no
        // border would be there to stop a fill.
        auto c = PixelCanvas(12, 10);
        c->SetPenColor(Black);
        c->SetBrushColor(Green);
        c->DrawBox(5, 5, 4, 4);
        c->DrawFilledBox(true, 2, 2, 7, 7);
        QCOMPARE(CountColor(*c, QRect(0, 0, 12, 10), White), 120);
    }

    void floodFillStyles()
    {
        // A red ring holding a blue dot, on white.
        auto make = [] {
            auto c = PixelCanvas(16, 16);
            c->SetPenColor(Red);
            // The ring covers 11 by 11 pixels around an inside of 9 by 9: 121 - 81 = 40 red
            // pixels. These numbers return in the counts below.
            c->DrawFrame(2, 12, 2, 12);
            c->SetPenColor(Blue);
            c->DrawLine(7, 7, 8, 7);
            return c;
        };
        auto toBorder = make();
        toBorder->SetBrushColor(Green);
        // FillToBorder stops at the pen's colour. The scene leaves the pen blue, so without this
        // line the red ring would not hold the fill.
        toBorder->SetPenColor(Red);
        toBorder->FloodFillAt(TFillStyle::FillToBorder, 4, 4);
        QCOMPARE(CountColor(*toBorder, QRect(3, 3, 9, 9), Green), 81); // the dot is painted over
        QCOMPARE(CountColor(*toBorder, QRect(0, 0, 16, 16), Red), 40);
        QCOMPARE(CountColor(*toBorder, QRect(0, 0, 16, 16), White), 256 - 40 - 81);

        auto surface = make();
        surface->SetBrushColor(Green);
        // FillSurface goes by the colour of its starting pixel and spreads over connected pixels
        // of that colour. The pen plays no part, so it can stay blue, and the blue dot survives:
        // 81 - 1 = 80.
        surface->FloodFillAt(TFillStyle::FillSurface, 4, 4);
        QCOMPARE(CountColor(*surface, QRect(3, 3, 9, 9), Green), 80); // only the white inside
        QCOMPARE(ColorAt(*surface, QPoint(7, 7)), Blue);
        QCOMPARE(CountColor(*surface, QRect(0, 0, 16, 16), White), 256 - 40 - 81);

        // From outside the ring the fill goes round it and stops at the picture's edge.
        auto outside = make();
        outside->SetBrushColor(Green);
        outside->FloodFillAt(TFillStyle::FillSurface, 0, 15);
        QCOMPARE(CountColor(*outside, QRect(0, 0, 16, 16), Green), 256 - 40 - 81);

        auto off = make();
        const QImage before = off->Picture();
        off->SetBrushColor(Green);
        // A fill that starts off the picture has no starting pixel and must change nothing. Column
        // -1 and row 16 are each just one step outside.
        off->FloodFillAt(TFillStyle::FillSurface, -1, 4);
        off->FloodFillAt(TFillStyle::FillToBorder, 4, 16);
        QCOMPARE(off->Picture(), before);
    }

    void fillToBorderCrossesPixelsOfTheBrushColor()
    {
        // Pixels already of the brush colour inside the box must not stop the fill.
        auto c = PixelCanvas(20, 20);
        c->SetPenColor(Green);
        // The green line spans the full inside width, columns 3 to 16, so the fill starting above
        // it in row 5 can only reach the lower part by crossing it.
        c->DrawLine(3, 10, 17, 10);
        c->SetPenColor(Black);
        c->DrawFrame(2, 17, 2, 17);
        c->SetBrushColor(Green);
        c->FloodFillAt(TFillStyle::FillToBorder, 9, 5);
        QCOMPARE(CountColor(*c, QRect(3, 3, 14, 14), Green), 14 * 14);
    }

    void fillBackgroundKeepsTheBrush()
    {
        auto c = PixelCanvas(8, 8);
        c->SetBrushColor(Blue);
        // Filling the background must cover every pixel even while the brush is set to paint
        // nothing, and must put back the brush colour, the brush style and the pen.
        c->SetBrushStyle(TBrushStyle::Clear);
        c->SetPenColor(Red);
        c->FillBackground(0x000080);
        QCOMPARE(c->GetBrushColor(), Blue);
        QVERIFY(c->GetBrushStyle() == TBrushStyle::Clear);
        QCOMPARE(c->GetPenColor(), Red);
        QCOMPARE(CountColor(*c, QRect(0, 0, 8, 8), 0x000080), 64);
    }

    void textPlacement_data()
    {
        QTest::addColumn<char>("h");
        QTest::addColumn<char>("v");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<bool>("near");
        QTest::addColumn<QString>("expect"); // left and top of the text's cell relative to the point
        QTest::newRow("near centred") << 'C' << 'C' << 0 << 0 << true << "-w/2,-h/2";
        // TextNear chooses the side from the sign of each offset: positive dx starts the text to
        // the right of the point, negative dx ends it to the left, and zero centres it. Offsets
        // count upwards in y, so dy = -5 puts the cell's top 5 pixels below the point.
        QTest::newRow("near right and below") << 'C' << 'C' << 5 << -5 << true << "5,5";
        QTest::newRow("near left and above") << 'C' << 'C' << -4 << 3 << true << "-w-4,-h-3";
        QTest::newRow("lower-case letters") << 'r' << 'b' << 0 << 0 << false << "-w,-h";
        // The letters name the part of the cell that is put on the point. The offset is then
        // added, and dy = 3 moves the cell up, hence -3.
        QTest::newRow("left top shifted") << 'l' << 't' << 2 << 3 << false << "2,-3";
        QTest::newRow("other letters centre") << 'x' << 'q' << 0 << 0 << false << "-w/2,-h/2";
    }
    void textPlacement()
    {
        QFETCH(char, h);
        QFETCH(char, v);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(bool, near);
        QFETCH(QString, expect);
        auto c = PixelCanvas(120, 80);
        c->SetFontSize(15);
        c->SetBrushColor(Green);
        c->SetFontColor(Black);
        const QString text = QStringLiteral("42");
        if (near)
            c->TextNear(dx, dy, 60, 40, text);
        else
            c->TextAt(h, v, 60, 40, dx, dy, text);
        const QFontMetrics m(c->GetFont());
        const int w = m.horizontalAdvance(text), ht = m.height();
        // Turns one half of the expected position into pixels. The exact forms are tested first,
        // because "-w/2" also starts with "-w". For "-w-4" the rest after two characters is "-4",
        // giving -size - 4; anything else is a plain number.
        auto term = [&](const QString& t, int size) {
            if (t == "-w/2" || t == "-h/2")
                return -(size / 2);
            if (t == "-w" || t == "-h")
                return -size;
            if (t.startsWith("-w") || t.startsWith("-h"))
                return -size + t.mid(2).toInt();
            return t.toInt();
        };
        const QStringList parts = expect.split(',');
        const QRect want(60 + term(parts[0], w), 40 + term(parts[1], ht), w, ht);
        // The background cell is the brush colour, with the black glyphs inside it.
        const QRect cell = BoundsOfColor(*c, Green) | BoundsOfColor(*c, Black);
        QCOMPARE(cell, want);
        QVERIFY(CountColor(*c, want, Black) > 10);
    }

    void clearBrushLeavesTheBackgroundOfText()
    {
        auto c = PixelCanvas(60, 40);
        c->SetBrushColor(Green);
        c->SetBrushStyle(TBrushStyle::Clear);
        c->SetFontColor(Black);
        c->TextNear(0, 0, 30, 20, QStringLiteral("7"));
        // A clear brush draws the glyphs alone. Not one pixel of the brush colour may appear,
        // though that colour is still set.
        QCOMPARE(CountColor(*c, QRect(0, 0, 60, 40), Green), 0);
        QVERIFY(CountColor(*c, QRect(0, 0, 60, 40), Black) > 5);
    }

    void fontSizeAndFaces()
    {
        TWorldCanvas c(QSize(4, 4));
        c.SetFontSize(12);
        // Sizes are points at 96 pixels per inch: 12 * 96 / 72 = 16, and 3 points give 4.
        QCOMPARE(c.GetFont().pixelSize(), 16);
        c.SetFontSize(3);
        QCOMPARE(c.GetFont().pixelSize(), 4);
        c.SetFontStyle(FontBold | FontUnderline);
        QVERIFY(c.GetFont().bold());
        QVERIFY(c.GetFont().underline());
        QVERIFY(!c.GetFont().italic());
        // QFontInfo reports the font that was really matched, not the one asked for, so this fails
        // if the substitution or the installed font is absent.
        QCOMPARE(QFontInfo(c.GetFont()).family(), QStringLiteral("IPAGothic"));
        QCOMPARE(QFontInfo(QFont(ProportionalGothicFamily())).family(), QStringLiteral("IPAPGothic"));
    }

    void resizingKeepsThePicture()
    {
        auto c = PixelCanvas(10, 10);
        c->SetPenColor(Black);
        c->DrawLine(0, 0, 10, 0);
        // Wipes out the line above and makes red the last background, in place of the white that
        // PixelCanvas started with.
        c->FillBackground(Red);
        c->SetPenColor(Black);
        c->DrawLine(0, 2, 10, 2);
        // Wider and lower at once: rows 5 to 9 are cut off, while columns 10 to 19 are new.
        c->ResizePicture(QSize(20, 5));
        QCOMPARE(c->Width(), 20);
        QCOMPARE(c->Height(), 5);
        QCOMPARE(ColorAt(*c, QPoint(9, 2)), Black);
        QCOMPARE(ColorAt(*c, QPoint(15, 2)), Red); // new room takes the last background
        c->SetBrushColor(Blue);
        c->FloodFillAt(TFillStyle::FillSurface, 19, 4);
        // The fill starts in the new part and must pass the right end of the black line to reach
        // the rows above it. All is filled but the line's 10 pixels, so old and new background
        // have the same colour.
        QCOMPARE(CountColor(*c, QRect(0, 0, 20, 5), Blue), 20 * 5 - 10);
    }

    // Also run with QT_SCALE_FACTOR=2: the picture then has the screen's own
    // pixels and is shown one to one, so nothing is scaled or blurred.
    void widgetShowsItsPicture()
    {
        TMyImage img;
        img.resize(64, 48);
        // Qt holds back the resize event of a widget that is not shown yet, so the picture is
        // matched to the widget's size by an explicit call.
        img.FollowWidgetSize();
        const double dpr = img.devicePixelRatioF();
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
            QCOMPARE(dpr, qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        QCOMPARE(img.Width(), qRound(64 * dpr));
        QCOMPARE(img.Height(), qRound(48 * dpr));
        img.FillBackground(Green);
        img.SetOrigin(0, 0);
        img.SetScale(1);
        img.ScaleAxes(1, -1);
        img.SetPenColor(Red);
        img.DrawLine(3, 7, 50, 7);
        img.SetFontColor(Black);
        img.SetBrushColor(Blue);
        img.TextNear(0, 0, 30, 20, QStringLiteral("5"));
        // QImage's comparison also looks at the pixel format, so the grabbed image is converted
        // before it is compared with the picture.
        QImage shown = img.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), img.Picture().size());
        shown.setDevicePixelRatio(1); // compare the pixels themselves
        QCOMPARE(shown, img.Picture());
        // Mouse positions come in widget units and are scaled up, then cut down to the pixel they
        // fall in: 7.5 becomes 7 at ratio 1 and 15 at ratio 2.
        QCOMPARE(img.EventPixel(QPointF(10.0, 7.5)), QPoint(int(10 * dpr), int(7.5 * dpr)));
        QVERIFY(img.hasMouseTracking());
    }

    void widgetFillsItsOwnerAndFollowsResizes()
    {
        QWidget owner;
        owner.resize(120, 90);
        // Declared after its owner so that it is destroyed first. The other way round, the owner
        // would try to delete a child that lives on the stack.
        TMyImage img(&owner);
        const double dpr = img.devicePixelRatioF();
        QCOMPARE(img.Width(), qRound(120 * dpr));
        QCOMPARE(img.Height(), qRound(90 * dpr));
        QCOMPARE(img.OriginX, img.Width() / 2);
        QCOMPARE(img.OriginY, img.Height() / 2);
        owner.show();
        // The spy starts only after the owner is shown, so size changes during showing are not
        // counted and the single resize below must give exactly one signal.
        QSignalSpy resized(&img, &TMyImage2::PictureResized);
        img.resize(100, 70);
        QCOMPARE(resized.count(), 1);
        QCOMPARE(img.Width(), qRound(100 * dpr));
        QCOMPARE(img.Height(), qRound(70 * dpr));
    }
};

// Supplies main() with an application object, which widgets and fonts need. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TWorldCanvasTest)
#include "world_canvas_test.moc"
