// The viewport: fitting, zooming, scrolling and arrow-key panning, wired to
// real scroll bars and a real track bar as the window wires them.
#include "board/errors.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "view/widgets/viewport.h"
#include "view_test_support.h"

#include <QScrollBar>
#include <QSlider>
#include <QtTest>

using namespace morubira;

namespace {

// A board, a surface set up as the window sets it, the three controls and the
// viewport connected to them.
struct TView {
    // Members are built in this order: the painter takes the canvas, board and survey, and the
    // viewport takes the canvas, painter and controls, so each must stand after what its
    // constructor is given.
    TTestBoard T;
    TWorldCanvas Image;
    TBoardPainter Painter;
    QScrollBar Yoko;
    QScrollBar Tate;
    QSlider Unit;
    TViewport Viewport;

    TView(int rows, int cols, int w, int h)
        : T(rows, cols), Image(QSize(w, h)), Painter(Image, *T.B, *T.Survey),
          Viewport(Image, Painter, *T.B, &Yoko, &Tate, &Unit)
    {
        // The viewport has already been constructed, but no signal is connected yet, so values set
        // up to here do not run its handlers.
        SetUpBoardCanvas(Image, UnitStart);
        QObject::connect(&Unit, &QSlider::valueChanged, [this] { Viewport.TrackBarUnitChange(); });
        // Both scroll bars share one handler, which must place the view from the two values
        // together.
        QObject::connect(&Yoko, &QScrollBar::valueChanged, [this] { Viewport.ScrollBarTateScroll(); });
        QObject::connect(&Tate, &QScrollBar::valueChanged, [this] { Viewport.ScrollBarTateScroll(); });
    }

    QPoint Pixel(double x, double y) { return PixelOf(Image, x, y); }
    // Integer halves: a 725 x 411 surface has its middle pixel at (362, 205).
    QPoint Middle() const { return {Image.Width() / 2, Image.Height() / 2}; }
    int Count(TColor k) const { return CountColor(Image, QRect(0, 0, Image.Width(), Image.Height()), k); }
};

} // namespace

// Each test builds its own TView and drives it either through the viewport's methods or through
// the controls, whose signals call back into the viewport. World coordinates run from -cols to
// cols and -rows to rows, two units to a square, and Scale is pixels per unit. A scroll bar's
// value is therefore the world coordinate at the middle of the surface.
class TViewportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void controlsAreSetUp()
    {
        TView v(10, 10, 200, 200);
        QCOMPARE(v.Unit.minimum(), 3);
        QCOMPARE(v.Unit.maximum(), 40);
        QCOMPARE(v.Unit.value(), 20);
        QCOMPARE(v.Unit.pageStep(), 4);
        QCOMPARE(v.Yoko.pageStep(), 5);
        QCOMPARE(v.Tate.singleStep(), 1);
        QCOMPARE(v.Tate.orientation(), Qt::Vertical);
    }

    // The expected units match the smaller of w / (2 * cols + 2) and h / (2 * rows + 2), rounded
    // down and held within the slider's 3 to 40. For 17 x 17 on 725 x 411 that is 411 / 36 = 11.4,
    // so 11.
    void fitBoard_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("unit");
        QTest::newRow("17 x 17 on 725 x 411") << 17 << 17 << 725 << 411 << 11;
        QTest::newRow("50 x 64 on 1000 x 600") << 50 << 64 << 1000 << 600 << 5;
        QTest::newRow("a fit of 2 gives 3") << 10 << 10 << 44 << 300 << 3;
        QTest::newRow("a fit of 100 gives 40") << 10 << 10 << 2200 << 2200 << 40;
        QTest::newRow("one square on a large surface") << 1 << 1 << 1600 << 1200 << 40;
        // 440 / 22 = 20 is the slider's starting value, so setting it emits no change; the fit
        // must not depend on that signal to draw or centre.
        QTest::newRow("the unit already standing") << 10 << 10 << 440 << 500 << 20;
    }
    void fitBoard()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(int, unit);
        TView v(rows, cols, w, h);
        const int midRow = (rows + 1) / 2, midCol = (cols + 1) / 2;
        v.T.At(midRow, midCol).State = CellState::Wall;
        // An off-centre origin, so that the centring checked below has to come from the fit.
        v.Image.SetOrigin(3, 4);
        // Created after the set-up, so it counts just the changes made by FitBoard. The slider
        // must follow the new unit without emitting valueChanged, or the zoom handler would run in
        // the middle of a fit.
        QSignalSpy unitChanges(&v.Unit, &QSlider::valueChanged);
        v.Viewport.FitBoard();
        QCOMPARE(v.Image.Scale, unit);
        QCOMPARE(v.Image.GetFontSize(), unit);
        QCOMPARE(v.Unit.value(), unit);
        QCOMPARE(v.Pixel(0, 0), v.Middle());
        QCOMPARE(v.Yoko.minimum(), -cols);
        QCOMPARE(v.Yoko.maximum(), cols);
        QCOMPARE(v.Tate.minimum(), -rows);
        QCOMPARE(v.Tate.maximum(), rows);
        QCOMPARE(v.Yoko.value(), 0);
        QCOMPARE(v.Tate.value(), 0);
        QCOMPARE(unitChanges.count(), 0);
        // The whole board is drawn: the middle square shows its wall colour.
        const TWorldBox box = SquareBox(rows, cols, midRow, midCol);
        QCOMPARE(ColorAt(v.Image, v.Pixel((box.X1 + box.X2) / 2, (box.Y1 + box.Y2) / 2)), TColor(0x00FF00));
    }

    void fitBoardRefusesANegativeSizeUntouched()
    {
        TView v(10, 10, 300, 300);
        // The size must be checked before anything is changed: origin and slider still hold their
        // old values after the throw.
        v.T.B->Rows = -1;
        v.Image.SetOrigin(7, 8);
        QVERIFY_THROWS_EXCEPTION(ERangeError, v.Viewport.FitBoard());
        QCOMPARE(v.Image.OriginX, 7);
        QCOMPARE(v.Unit.value(), 20);
    }

    void fittingAgainRecentres()
    {
        TView v(17, 17, 725, 411);
        v.Viewport.FitBoard();
        v.Viewport.PanTo(9.4, -5);
        // Makes sure the pan really moved the view; otherwise the second fit would have nothing to
        // undo.
        QVERIFY(v.Pixel(0, 0) != v.Middle());
        v.Viewport.FitBoard();
        QCOMPARE(v.Pixel(0, 0), v.Middle());
        QCOMPARE(v.Yoko.value(), 0);
        QCOMPARE(v.Tate.value(), 0);
    }

    void arrowKeysPanAndClamp()
    {
        TView v(10, 10, 400, 300);
        v.Viewport.FitBoard();
        for (int i = 1; i <= 7; ++i) {
            v.Viewport.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
            // A plain arrow moves one square, two units, and stops at the board's edge: 2, 4, 6,
            // 8, 10, 10, 10.
            QCOMPARE(v.Yoko.value(), std::min(2 * i, 10));
        }
        QVERIFY(v.Viewport.KeyPanned);
        QCOMPARE(v.Pixel(10, 0).x(), 200); // the board's right edge at the middle
        QVERIFY(std::abs(v.Viewport.ViewCentreX - 10) * v.Image.Scale <= 0.5);
        v.Viewport.FormKeyDown(Qt::Key_Up, Qt::NoModifier);
        QCOMPARE(v.Tate.value(), -2);
        // Alt and Ctrl do not change the step: 10 goes to 8.
        v.Viewport.FormKeyDown(Qt::Key_Left, Qt::AltModifier | Qt::ControlModifier);
        QCOMPARE(v.Yoko.value(), 8);
    }

    void shiftPansTenSquares()
    {
        TView v(50, 64, 1000, 600);
        v.Viewport.FitBoard();
        v.Viewport.FormKeyDown(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(v.Tate.value(), 20);
        // Two more steps of 20 would reach 60, but the bar ends at 50, the number of rows.
        v.Viewport.FormKeyDown(Qt::Key_Down, Qt::ShiftModifier);
        v.Viewport.FormKeyDown(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(v.Tate.value(), 50);
        QCOMPARE(v.Pixel(0, 50).y(), 300);
        v.Viewport.FormKeyDown(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(v.Yoko.value(), -20);
    }

    void panningShowsTheGridUntilTheKeyIsReleased()
    {
        TView v(10, 10, 400, 300);
        v.T.At(5, 5).State = CellState::Wall;
        v.Viewport.FitBoard();
        QVERIFY(v.Count(0x00FF00) > 0);
        v.Viewport.FormKeyDown(Qt::Key_Right, Qt::NoModifier);
        // While the key is held no wall fill may be left on the surface, just the grid in its own
        // colour.
        QCOMPARE(v.Count(0x00FF00), 0);
        QVERIFY(v.Count(0xFFFF00) > 0);
        v.Viewport.FormKeyUp(true); // the release of a held, repeating key
        QCOMPARE(v.Count(0x00FF00), 0);
        v.Viewport.FormKeyUp();
        QVERIFY(v.Count(0x00FF00) > 0);
        QVERIFY(!v.Viewport.KeyPanned);

        // Without a pan since the last release, nothing is redrawn; other keys do not pan.
        v.Image.FillBackground(0xFFFFFF);
        // The surface was filled with a single colour, so any drawing caused by these keys or by
        // the release changes the pixel count below.
        v.Viewport.FormKeyDown(Qt::Key_A, Qt::ShiftModifier);
        v.Viewport.FormKeyDown(Qt::Key_F5, Qt::NoModifier);
        QVERIFY(!v.Viewport.KeyPanned);
        v.Viewport.FormKeyUp();
        QCOMPARE(v.Count(0xFFFFFF), 400 * 300);
    }

    void zoomKeepsTheCentre()
    {
        TView v(17, 17, 725, 411);
        v.Viewport.FitBoard();
        v.Viewport.PanTo(3.3, -2.1);
        // The fitted unit is 11, so this is a real change and the slider's signal runs the zoom
        // handler.
        v.Unit.setValue(20);
        const QPoint a = v.Pixel(-17, -17), b = v.Pixel(-15, -17);
        QCOMPARE(b.x() - a.x(), 40);
        // Read after the first zoom, so rounding from that step does not count against the second.
        const double x0 = v.Viewport.ViewCentreX, y0 = v.Viewport.ViewCentreY;
        v.Unit.setValue(10);
        QCOMPARE(v.Image.Scale, 10);
        QCOMPARE(v.Image.GetFontSize(), 10);
        const QPoint c = v.Pixel(-17, -17), d = v.Pixel(-15, -17);
        QCOMPARE(d.x() - c.x(), 20);
        // The old centre now sits on the middle pixel; the new centre, measured
        // at the middle of the surface, is within a pixel of it.
        QCOMPARE(v.Pixel(x0, y0), v.Middle());
        // Ten pixels to a unit at this scale, so the product is the shift in pixels.
        QVERIFY(std::abs(v.Viewport.ViewCentreX - x0) * 10 <= 1);
        QVERIFY(std::abs(v.Viewport.ViewCentreY - y0) * 10 <= 1);
    }

    void resizeKeepsTheCentre()
    {
        TView v(17, 17, 725, 411);
        v.Viewport.FitBoard();
        v.Viewport.PanTo(-6, 4);
        const double x0 = v.Viewport.ViewCentreX, y0 = v.Viewport.ViewCentreY;
        v.Image.ResizePicture(QSize(500, 700));
        // Resizing alone does not restore the view; this call puts the remembered centre on the
        // new middle pixel.
        v.Viewport.KeepViewCentre();
        QCOMPARE(v.Pixel(x0, y0), QPoint(250, 350));
        QCOMPARE(v.Yoko.value(), -6);
        QCOMPARE(v.Tate.value(), 4);
    }

    void resizeCyclesLeaveTheBoardInPlace_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("shrunk");
        QTest::addColumn<QPointF>("centre"); // NaN: the fitted board
        QTest::newRow("odd sizes, fitted") << QSize(725, 411) << QSize(500, 301) << QPointF(qQNaN(), 0);
        QTest::newRow("even to odd, panned") << QSize(800, 600) << QSize(613, 457) << QPointF(3.3, -2.1);
        // Both sizes have the same integer middle, (362, 205), though the true middle moves by
        // half a pixel. At the fitted unit of 11 the centre lies 2.75 and 8.25 pixels from the
        // board's middle, so rounding is put to the test.
        QTest::newRow("one pixel less, centre between pixels") << QSize(725, 411) << QSize(724, 410)
                                                               << QPointF(0.25, 0.75);
    }
    void resizeCyclesLeaveTheBoardInPlace()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, shrunk);
        QFETCH(QPointF, centre);
        TView v(17, 17, size.width(), size.height());
        // Walls in two opposite corners make a shifted picture differ from the first one.
        v.T.At(1, 1).State = CellState::Wall;
        v.T.At(17, 17).State = CellState::Wall;
        v.Viewport.FitBoard();
        if (!qIsNaN(centre.x())) {
            v.Viewport.PanTo(centre.x(), centre.y());
            // Settles the origin through the same call the loop uses, so that the snapshot and the
            // later pictures are rounded alike.
            v.Viewport.KeepViewCentre();
        }
        // A deep copy, which later drawing on the canvas cannot alter.
        const QImage before = v.Image.Picture().copy();
        const QPoint origin(v.Image.OriginX, v.Image.OriginY);
        // Repeated because rounding loss adds up: a drift of one pixel per cycle would reach 40.
        for (int i = 0; i < 40; ++i) {
            v.Image.ResizePicture(shrunk);
            v.Viewport.KeepViewCentre();
            v.Image.ResizePicture(size);
            v.Viewport.KeepViewCentre();
        }
        QCOMPARE(QPoint(v.Image.OriginX, v.Image.OriginY), origin);
        QVERIFY(v.Image.Picture() == before);
    }

    void scrollBarsMoveTheView()
    {
        TView v(17, 17, 725, 411);
        v.Viewport.FitBoard();
        v.Yoko.setValue(7);
        QCOMPARE(v.Pixel(7, 0).x(), 725 / 2);
        // At 11 pixels to a unit, 0.1 is about one pixel.
        QVERIFY(std::abs(v.Viewport.ViewCentreX - 7) < 0.1);
        v.Tate.triggerAction(QAbstractSlider::SliderPageStepSub);
        QCOMPARE(v.Tate.value(), -5);
        QCOMPARE(v.Pixel(7, -5), v.Middle());
        // Imitates a drag with the mouse. Tracking is on by default, so the value changes as the
        // slider moves, and the release must leave the view there.
        v.Tate.setSliderDown(true);
        v.Tate.setSliderPosition(-13);
        v.Tate.setSliderDown(false);
        QCOMPARE(v.Pixel(7, -13), v.Middle());
        QCOMPARE(v.Yoko.value(), 7);
        QCOMPARE(v.Tate.value(), -13);
    }
};

// The scroll bars and the slider are widgets and need the QApplication this macro creates.
QTEST_MAIN(TViewportTest)
#include "viewport_test.moc"
