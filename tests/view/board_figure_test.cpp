// The board as vector shapes: the colours it takes from the painting, the
// SVG it writes, and the picture it paints, centred and scaled to its target.
#include "board/board_core.h"
#include "view/painting/board_figure.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

using namespace morubira;

namespace {

// 2 x 3: the clue 2 at (1, 1) with the island (1, 2), walls (2, 1) and (2, 2),
// (1, 3) and (2, 3) undecided; the clue 1 at (2, 3) is its own island.
std::unique_ptr<TBoardCore> SmallGame(TBoardScreen& screen)
{
    // The core works with the caller's screen, so the tests declare the screen first and it is
    // destroyed last.
    auto core = std::make_unique<TBoardCore>(screen);
    core->InitBoard(2, 3);
    core->B.AddClue(1, 1, 2);
    core->B.AddClue(2, 3, 1);
    core->ResetPlay(0);
    // The arguments are kind, row and column: kind 1 makes an island square, kind 2 a wall. A
    // refused move stops the run, because the expected colours below would no longer fit the
    // board.
    if (!core->ApplyMove(1, 1, 2) || !core->ApplyMove(2, 2, 1) || !core->ApplyMove(2, 2, 2))
        qFatal("the small game's moves were refused");
    // Marked squares are painted in other shades; without marks the plain colours apply.
    core->Survey.ClearMarks();
    return core;
}

// TColor keeps red in its lowest byte, while SVG writes red first. 0xFFFF80, for example, becomes
// "#80FFFF".
QString Hex(TColor c)
{
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

class TBoardFigureTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the fonts are settled before a number is drawn.
    void initTestCase() { InstallGothicSubstitutions(); }

    void theFigureTakesItsColoursFromItsStyle()
    {
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure paper = BoardFigure(core->B, core->Survey);
        const TBoardFigure onScreen = BoardFigure(core->B, core->Survey, TFigureStyle::Screen);
        QCOMPARE(paper.Style, TFigureStyle::Paper);
        QCOMPARE(onScreen.Style, TFigureStyle::Screen);
        QCOMPARE(paper.Rows, 2);
        QCOMPARE(paper.Cols, 3);
        const TColor white = 0xFFFFFF;
        // On paper only walls are shaded, and every number is black; on
        // screen the painting's colours.
        const struct {
            int Row, Col;
            TColor PaperFill, ScreenFill;
            int Clue;
            TColor ScreenClueColor;
        } squares[] = {
            {1, 1, white, ColorIsland, 2, ColorClueExact},
            {1, 2, white, ColorIsland, 0, 0},
            {1, 3, white, ColorEmpty, 0, 0},
            {2, 1, PaperWallColor, ColorWall, 0, 0},
            {2, 2, PaperWallColor, ColorWall, 0, 0},
            {2, 3, white, ColorIsland, 1, ColorClueExact},
        };
        for (const auto& s : squares) {
            const TFigureSquare& p = paper.At(s.Row, s.Col);
            const TFigureSquare& o = onScreen.At(s.Row, s.Col);
            QCOMPARE(p.Fill, s.PaperFill);
            QCOMPARE(o.Fill, s.ScreenFill);
            QCOMPARE(p.Clue, s.Clue);
            QCOMPARE(o.Clue, s.Clue);
            if (s.Clue > 0) {
                QCOMPARE(p.ClueColor, TColor(0));
                QCOMPARE(o.ClueColor, s.ScreenClueColor);
            }
        }
    }

    void theSvgHasABoxPerSquareTheGridAndTheNumbers_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("black on white") << false;
        QTest::newRow("the screen's colours") << true;
    }
    void theSvgHasABoxPerSquareTheGridAndTheNumbers()
    {
        QFETCH(bool, onScreen);
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure f =
            BoardFigure(core->B, core->Survey, onScreen ? TFigureStyle::Screen : TFigureStyle::Paper);
        const double side = 40;
        QXmlStreamReader xml(QByteArray::fromStdString(BoardFigureSvg(f, side)));
        QStringList fills, texts, textFills;
        QList<QPointF> textAt;
        // Each path's number of lines (its moves) and stroke width.
        QList<std::pair<qsizetype, double>> paths;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("svg")) {
                QCOMPARE(a.value("width").toDouble(), 4 * side);
                QCOMPARE(a.value("height").toDouble(), 3 * side);
            } else if (xml.name() == QLatin1String("rect")) {
                // Row by row, half a square in from the edge.
                const int i = int(fills.size());
                QCOMPARE(a.value("x").toDouble(), side / 2 + (i % 3) * side);
                QCOMPARE(a.value("y").toDouble(), side / 2 + (i / 3) * side);
                fills << a.value("fill").toString();
            } else if (xml.name() == QLatin1String("path")) {
                QCOMPARE(a.value("stroke").toString(), QStringLiteral("#000000"));
                paths.append({a.value("d").count(QLatin1Char('M')), a.value("stroke-width").toDouble()});
            } else if (xml.name() == QLatin1String("text")) {
                textAt << QPointF(a.value("x").toDouble(), a.value("y").toDouble());
                textFills << a.value("fill").toString();
                texts << xml.readElementText();
            }
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        if (onScreen) {
            QCOMPARE(fills, (QStringList{Hex(ColorIsland), Hex(ColorIsland), Hex(ColorEmpty), Hex(ColorWall),
                                         Hex(ColorWall), Hex(ColorIsland)}));
            // Three horizontal lines and four vertical ones, all alike.
            QCOMPARE(paths, (QList<std::pair<qsizetype, double>>{{3 + 4, 2.0}}));
            QCOMPARE(textFills, QStringList(2, Hex(ColorClueExact)));
        } else {
            const QString white = QStringLiteral("#FFFFFF"), grey = QStringLiteral("#808080");
            QCOMPARE(fills, (QStringList{white, white, white, grey, grey, white}));
            // One line across and two down inside, then the frame three times as wide.
            QCOMPARE(paths, (QList<std::pair<qsizetype, double>>{{1 + 2, 2.0}, {1, 6.0}}));
            QCOMPARE(textFills, QStringList(2, QStringLiteral("#000000")));
        }
        QCOMPARE(texts, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        QCOMPARE(textAt, (QList<QPointF>{{side, side}, {3 * side, 2 * side}}));
    }

    void thePictureIsCentredAndScaledIntoItsTarget_data()
    {
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("black on white") << false;
        QTest::newRow("the screen's colours") << true;
    }
    void thePictureIsCentredAndScaledIntoItsTarget()
    {
        QFETCH(bool, onScreen);
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure f =
            BoardFigure(core->B, core->Survey, onScreen ? TFigureStyle::Screen : TFigureStyle::Paper);
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            PaintBoardFigure(p, f, QRectF(0, 0, 400, 300));
        }
        // A square of min(400 / 4, 300 / 3) = 100: the board 300 x 200 in the middle.
        QCOMPARE(FigureRect(f, QRectF(0, 0, 400, 300)), QRectF(50, 50, 300, 200));
        const auto at = [&](int x, int y) { return RgbToColor(img.pixel(x, y)); };
        QCOMPARE(at(25, 150), TColor(0xFFFFFF));
        QCOMPARE(at(375, 150), TColor(0xFFFFFF));
        QCOMPARE(at(200, 25), TColor(0xFFFFFF));
        // Square corners, away from the numbers and the lines.
        const TColor island = onScreen ? ColorIsland : 0xFFFFFF;
        const TColor wall = onScreen ? ColorWall : PaperWallColor;
        QCOMPARE(at(170, 70), island);
        QCOMPARE(at(270, 70), onScreen ? ColorEmpty : TColor(0xFFFFFF));
        QCOMPARE(at(70, 170), wall);
        QCOMPARE(at(170, 230), wall);
        // Grid lines are black, the frame too: 5 pixels wide inside (4 of them
        // wholly dark, the line's edges soft), on paper the frame three times as
        // wide, across the board's edge.
        const auto darkRun = [&](int x0, int y) {
            int n = 0;
            for (int x = x0; x < x0 + 30; ++x)
                n += qGray(img.pixel(x, y)) < 64 ? 1 : 0;
            return n;
        };
        QCOMPARE(at(150, 100), TColor(0));
        QCOMPARE(at(51, 100), TColor(0));
        QCOMPARE(darkRun(235, 70), 4);
        QCOMPARE(darkRun(35, 70), onScreen ? 4 : 14);
        // The numbers are drawn in their colour inside their squares.
        const TColor ink = onScreen ? ColorClueExact : 0;
        int inked = 0;
        for (int y = 60; y < 140; ++y)
            for (int x = 60; x < 140; ++x)
                inked += at(x, y) == ink ? 1 : 0;
        QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
        // On paper nothing but greys, black and white, the number's soft edges included.
        int coloured = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                coloured += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 2;
            }
        QCOMPARE(coloured > 0, onScreen);
    }

    void everyFigureGetsItsOwnPage()
    {
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure f = BoardFigure(core->B, core->Survey);
        for (const int pages : {1, 2, 3}) {
            QByteArray pdf;
            QBuffer buffer(&pdf);
            QVERIFY(buffer.open(QIODevice::WriteOnly));
            {
                // The writer completes the PDF when it is destroyed, so the block has to close
                // before the bytes are searched.
                QPdfWriter writer(&buffer);
                QVERIFY(PrintFigurePages(writer, std::vector<TFigurePage>(std::size_t(pages), {QStringLiteral("見出し"), f})));
            }
            // The page tree counts its pages.
            const qsizetype tree = pdf.indexOf("/Type /Pages");
            QVERIFY(tree >= 0);
            const qsizetype count = pdf.indexOf("/Count ", tree);
            QVERIFY(count >= 0);
            // Skips the 7 characters of "/Count " and takes the digits up to a line end or the
            // next key, whichever follows them.
            QCOMPARE(pdf.mid(count + 7, 8).split('\n').first().split('/').first().trimmed().toInt(), pages);
        }
    }
};

// Supplies main with the application object that fonts and painting need. The moc include after it
// is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TBoardFigureTest)
#include "board_figure_test.moc"
