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

    void theFigureTakesThePaintingsColours()
    {
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure f = BoardFigure(core->B, core->Survey);
        QCOMPARE(f.Rows, 2);
        QCOMPARE(f.Cols, 3);
        // Both islands are complete, two squares for the clue 2 and one for the clue 1, hence the
        // exact colour for both. The 0 colours in rows without a clue are fillers and are not
        // compared.
        const struct {
            int Row, Col;
            TColor Fill;
            int Clue;
            TColor ClueColor;
        } squares[] = {
            {1, 1, ColorIsland, 2, ColorClueExact}, {1, 2, ColorIsland, 0, 0}, {1, 3, ColorEmpty, 0, 0},
            {2, 1, ColorWall, 0, 0},                {2, 2, ColorWall, 0, 0},   {2, 3, ColorIsland, 1, ColorClueExact},
        };
        for (const auto& s : squares) {
            const TFigureSquare& got = f.At(s.Row, s.Col);
            QCOMPARE(got.Fill, s.Fill);
            QCOMPARE(got.Clue, s.Clue);
            if (s.Clue > 0)
                QCOMPARE(got.ClueColor, s.ClueColor);
        }
    }

    void theSvgHasABoxPerSquareTheGridAndTheNumbers()
    {
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure f = BoardFigure(core->B, core->Survey);
        const double side = 40;
        QXmlStreamReader xml(QByteArray::fromStdString(BoardFigureSvg(f, side)));
        QStringList fills, texts;
        QList<QPointF> textAt;
        int paths = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            if (xml.name() == QLatin1String("svg")) {
                // Three columns plus half a square of margin on each side give 4 * 40 = 160, and
                // two rows give 3 * 40 = 120.
                QCOMPARE(a.value("width").toDouble(), 4 * side);
                QCOMPARE(a.value("height").toDouble(), 3 * side);
            } else if (xml.name() == QLatin1String("rect")) {
                // Row by row, half a square in from the edge.
                const int i = int(fills.size());
                // The rectangles seen so far give the position: i = 4 is row 2, column 2, so x =
                // 20 + 40 = 60 and y = 60 too.
                QCOMPARE(a.value("x").toDouble(), side / 2 + (i % 3) * side);
                QCOMPARE(a.value("y").toDouble(), side / 2 + (i / 3) * side);
                fills << a.value("fill").toString();
            } else if (xml.name() == QLatin1String("path")) {
                ++paths;
                // Three horizontal lines and four vertical ones.
                QCOMPARE(a.value("d").count(QLatin1Char('M')), 3 + 4);
            } else if (xml.name() == QLatin1String("text")) {
                textAt << QPointF(a.value("x").toDouble(), a.value("y").toDouble());
                texts << xml.readElementText();
            }
        }
        // The loop also ends on malformed XML, so only this check tells a finished document from a
        // broken one.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(fills, (QStringList{Hex(ColorIsland), Hex(ColorIsland), Hex(ColorEmpty), Hex(ColorWall),
                                     Hex(ColorWall), Hex(ColorIsland)}));
        QCOMPARE(paths, 1);
        QCOMPARE(texts, (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
        // Numbers are placed at the centres of their squares: (1, 1) is at (40, 40), and (2, 3) at
        // (20 + 80 + 20, 20 + 40 + 20) = (120, 80).
        QCOMPARE(textAt, (QList<QPointF>{{side, side}, {3 * side, 2 * side}}));
    }

    void thePictureIsCentredAndScaledIntoItsTarget()
    {
        TNullBoardScreen screen;
        const auto core = SmallGame(screen);
        const TBoardFigure f = BoardFigure(core->B, core->Survey);
        QImage img(400, 300, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            // The painter has its own block so that it has finished with the image before pixels
            // are read.
            QPainter p(&img);
            PaintBoardFigure(p, f, QRectF(0, 0, 400, 300));
        }
        // A square of min(400 / 4, 300 / 3) = 100: the board 300 x 200 in the middle.
        QCOMPARE(FigureRect(f, QRectF(0, 0, 400, 300)), QRectF(50, 50, 300, 200));
        // Converts a pixel to the TColor byte order, so it can be compared with the painting's
        // constants.
        const auto at = [&](int x, int y) { return RgbToColor(img.pixel(x, y)); };
        QCOMPARE(at(25, 150), TColor(0xFFFFFF));
        QCOMPARE(at(375, 150), TColor(0xFFFFFF));
        QCOMPARE(at(200, 25), TColor(0xFFFFFF));
        // Square corners, away from the numbers and the lines.
        QCOMPARE(at(170, 70), ColorIsland);
        QCOMPARE(at(270, 70), ColorEmpty);
        QCOMPARE(at(70, 170), ColorWall);
        QCOMPARE(at(170, 230), ColorWall);
        // Grid lines are black, the frame too.
        QCOMPARE(at(150, 100), TColor(0));
        // The frame runs along x = 50 and still covers the pixel beside it.
        QCOMPARE(at(51, 100), TColor(0));
        // The numbers are drawn in their colour inside their squares.
        int blue = 0;
        // This box keeps 10 pixels away from the lines around square (1, 1), which covers 50 to
        // 150 both ways. Only pixels of exactly the clue colour count; smoothed edges have mixed
        // shades.
        for (int y = 60; y < 140; ++y)
            for (int x = 60; x < 140; ++x)
                blue += at(x, y) == ColorClueExact ? 1 : 0;
        QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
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
