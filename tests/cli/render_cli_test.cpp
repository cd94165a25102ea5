// morubira-cli render: the PNG it writes, read back pixel by pixel, and the SVG
// and PDF beside it, black on white or in the screen's colours.
#include "view/painting/view_color.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace morubira;

namespace {

// A 2 x 2 game: the clue 2 at (1, 1) grows to (1, 2); (2, 1) and (2, 2) become wall.
const QByteArray SolvedGame = "2 2\r\n2.\r\n..\r\n   3 61\r\n1 1 2\r\n2 2 1\r\n2 2 2\r\n";
// Three rows, four columns: clues 1 at (1, 1), 2 at (1, 4), 3 at (3, 2).
const QByteArray SmallPuzzle = "   3   4\r\n1..2\r\n....\r\n.3..\r\n";
// A 1 in each corner: the four corner islands and a cross of walls, its one solution.
const QByteArray CornerPuzzle = "   3   3\r\n1.1\r\n...\r\n1.1\r\n";

// An SVG's size, square fills in document order and numbers with their fills.
struct TSvg {
    // A file that cannot be opened leaves this empty, with an invalid Size, so the comparisons in
    // the tests fail instead of the reader stopping the run.
    QSizeF Size;
    QStringList Fills, Texts, TextFills;
};

TSvg ReadSvg(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    TSvg svg;
    QXmlStreamReader xml(&f);
    // atEnd is also true after a parse error, so a damaged file ends the loop; the warning below
    // then tells why the lists are short.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("svg")) {
            svg.Size = QSizeF(a.value("width").toDouble(), a.value("height").toDouble());
        } else if (xml.name() == QLatin1String("rect")) {
            svg.Fills << a.value("fill").toString();
        } else if (xml.name() == QLatin1String("text")) {
            svg.TextFills << a.value("fill").toString();
            // Reads on to the closing tag of the element, so the loop continues behind the number.
            // Texts and TextFills grow together and keep the same index.
            svg.Texts << xml.readElementText();
        }
    }
    if (xml.hasError())
        qWarning("%s", qPrintable(xml.errorString()));
    return svg;
}

// A colour 0xBBGGRR as SVG writes it.
QString HexColor(TColor c)
{
    // The lowest byte is red and comes first in SVG: 0xFFFF80 becomes #80FFFF.
    return QStringLiteral("#%1%2%3")
        .arg(c & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 8) & 0xFF, 2, 16, QLatin1Char('0'))
        .arg((c >> 16) & 0xFF, 2, 16, QLatin1Char('0'))
        .toUpper();
}

// Page objects of a PDF, as its page tree counts them.
int PdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    // The first /Count after the page tree's type holds the number of pages. This works because
    // that part of the file is plain text; if either word is not found the result is -1, which
    // equals no expected count.
    const qsizetype at = pdf.indexOf("/Type /Pages");
    const qsizetype count = pdf.indexOf("/Count ", at);
    if (!pdf.startsWith("%PDF") || at < 0 || count < 0)
        return -1;
    // Skips the 7 characters of "/Count " and takes the next 8, cut at a line end or at the slash
    // of the next key.
    return pdf.mid(count + 7, 8).split('\n').first().split('/').first().trimmed().toInt();
}

struct TRun {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

TColor At(const QImage& img, int x, int y)
{
    // Turns Qt's red-first pixel into the blue-first order of TColor, so the tests can compare
    // with the program's own colour values.
    return RgbToColor(img.pixel(x, y));
}

// right() and bottom() of a QRect are the last pixels inside it, so a rectangle of 19 x 19 counts
// 361 pixels. Only exact matches count; the blended edge of a smoothed digit does not.
int CountIn(const QImage& img, const QRect& r, TColor c)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += At(img, x, y) == c ? 1 : 0;
    return n;
}

// Pixels that are not a grey: black, white and the greys between have equal channels.
int ColouredPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            n += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 2 ? 1 : 0;
        }
    return n;
}

// The dark runs (first pixel, length) along one line of a page.
struct TPageScan {
    QList<std::pair<int, int>> Runs;
};

TPageScan Scan(int from, int to, const std::function<QRgb(int)>& pixel)
{
    TPageScan scan;
    for (int i = from; i < to; ++i) {
        if (qGray(pixel(i)) >= 96)
            continue;
        if (!scan.Runs.isEmpty() && scan.Runs.last().first + scan.Runs.last().second == i)
            ++scan.Runs.last().second;
        else
            scan.Runs.append({i, 1});
    }
    return scan;
}

TPageScan ScanAcross(const QImage& img, int y)
{
    return Scan(0, img.width(), [&](int x) { return img.pixel(x, y); });
}

// From a fifth of the page down, below the caption.
TPageScan ScanDown(const QImage& img, int x)
{
    return Scan(img.height() / 5, img.height(), [&](int y) { return img.pixel(x, y); });
}

} // namespace

class TRenderCliTest : public QObject {
    Q_OBJECT
    QTemporaryDir Dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile f(Dir.filePath(name));
        // A test file that cannot be written whole ends the run, since the results after it would
        // mean nothing.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write a test file");
        return f.fileName();
    }

    // The program's home and XDG folders are its own, inside the test's folder.
    TRun Run(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR"}) {
            const QString folder = Dir.filePath(QStringLiteral("home/") + QLatin1String(name));
            QDir().mkpath(folder);
            QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            env.insert(QLatin1String(name), folder);
        }
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(MORUBIRA_CLI), QStringList{QStringLiteral("render")} + args);
        p.waitForFinished(60000);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void aUnitSizesThePictureToTheBoard()
    {
        // With unit 10 a square is 20 pixels wide, and the margin adds one more square each way: 5
        // x 20 = 100 across, 4 x 20 = 80 down.
        const QString png = Dir.filePath("small.png");
        const TRun r = Run({Write("small.txt", SmallPuzzle), "--png", png, "--unit", "10"});
        QCOMPARE(r.ExitCode, 0);
        QVERIFY(r.Out.contains("100 x 80"));
        const QImage img(png);
        QCOMPARE(img.size(), QSize(100, 80));
        // Square (r, c) covers pixels 20c - 10 .. 20c + 10 across and 20r - 10 .. 20r + 10 down.
        QCOMPARE(At(img, 5, 5), TColor(0x000080));
        QCOMPARE(At(img, 10, 30), TColor(0x000000));
        QCOMPARE(At(img, 30, 40), TColor(0x000000));
        QCOMPARE(At(img, 52, 52), TColor(0xFFFF80)); // (2, 2) undecided
        QCOMPARE(At(img, 12, 12), TColor(0x00FFFF)); // (1, 1) clue square: island
        // The rectangles take pixels 11 to 29 of a square, leaving out the lines at 10 and 30.
        // More than 5 pixels of ink show a digit in that colour without fixing the shape of the
        // font.
        QVERIFY(CountIn(img, QRect(11, 11, 19, 19), 0xFF0000) > 5); // clue 1, island of 1: blue
        QVERIFY(CountIn(img, QRect(71, 11, 19, 19), 0x0000FF) > 5); // clue 2, island of 1: red
        QVERIFY(CountIn(img, QRect(31, 51, 19, 19), 0x0000FF) > 5); // clue 3
        // Undecided and without a clue, so all 361 pixels must have the background colour; a line
        // or digit one pixel out of place would show.
        QCOMPARE(CountIn(img, QRect(31, 31, 19, 19), 0xFFFF80), 19 * 19);
    }

    void aSizeFitsTheBoardAsTheWindowDoes()
    {
        const QString png = Dir.filePath("fitted.png");
        const TRun r = Run({Write("small.txt", SmallPuzzle), "--png", png, "--size", "300x200"});
        QCOMPARE(r.ExitCode, 0);
        const QImage img(png);
        QCOMPARE(img.size(), QSize(300, 200));
        // Unit min(200 div 8, 300 div 10) = 25; the board spans 50..250 across and 25..175 down.
        QVERIFY(r.Out.contains(" 25 "));
        // The pixels come in pairs on both sides of an edge. Four columns of 50 end at 250 and the
        // line there still belongs to the board, so 250 is black and 251 is margin.
        QCOMPARE(At(img, 49, 100), TColor(0x000080));
        QCOMPARE(At(img, 50, 100), TColor(0x000000));
        QCOMPARE(At(img, 250, 100), TColor(0x000000));
        QCOMPARE(At(img, 251, 100), TColor(0x000080));
        QCOMPARE(At(img, 150, 24), TColor(0x000080));
        QCOMPARE(At(img, 150, 25), TColor(0x000000));
        QCOMPARE(At(img, 150, 175), TColor(0x000000));
    }

    void movesDrawTheReplayedGame_data()
    {
        QTest::addColumn<bool>("moves");
        QTest::newRow("the puzzle alone") << false;
        QTest::newRow("with --moves") << true;
    }
    void movesDrawTheReplayedGame()
    {
        // Both rows use the same game file. Without --moves its moves must leave no trace in the
        // picture.
        QFETCH(bool, moves);
        const QString png = Dir.filePath(moves ? "game.png" : "puzzle.png");
        QStringList args{Write("game.txt", SolvedGame), "--png", png, "--unit", "10"};
        if (moves)
            args << "--moves";
        QCOMPARE(Run(args).ExitCode, 0);
        const QImage img(png);
        QCOMPARE(img.size(), QSize(60, 60));
        // Pixel (42, 22) lies in square (1, 2), (22, 42) in (2, 1) and (38, 38) in (2, 2): the
        // three squares that the moves fill.
        QCOMPARE(At(img, 42, 22), moves ? TColor(0x00FFFF) : TColor(0xFFFF80));
        QCOMPARE(At(img, 22, 42), moves ? TColor(0x00FF00) : TColor(0xFFFF80));
        QCOMPARE(At(img, 38, 38), moves ? TColor(0x00FF00) : TColor(0xFFFF80));
        const TColor ink = moves ? 0xFF0000 : 0x0000FF; // island of 2 as the clue says, or of 1
        QVERIFY(CountIn(img, QRect(11, 11, 19, 19), ink) > 5);
    }

    void svgAndPdfGoBesideThePng()
    {
        const QString png = Dir.filePath("all.png"), svg = Dir.filePath("all.svg"), pdf = Dir.filePath("all.pdf");
        const TRun r = Run({Write("small.txt", SmallPuzzle), "--png", png, "--svg", svg, "--pdf", pdf});
        QCOMPARE(r.ExitCode, 0);
        QVERIFY(QFile::exists(png));
        QVERIFY(r.Out.contains("all.svg: SVG、3 x 4 マス"));
        QVERIFY(r.Out.contains("all.pdf: PDF、1 ページ"));
        // A square of two units of 20, as in the PNG: 5 x 4 squares with the margin.
        const TSvg s = ReadSvg(svg);
        QCOMPARE(s.Size, QSizeF(200, 160));
        QCOMPARE(s.Fills.size(), 12);
        // Black on white: every square white, the numbers black.
        QCOMPARE(s.Fills.count(HexColor(0xFFFFFF)), 12);
        QCOMPARE(s.Texts, (QStringList{"1", "2", "3"}));
        QCOMPARE(s.TextFills, QStringList(3, HexColor(0x000000)));
        QCOMPARE(PdfPages(pdf), 1);
    }

    void solutionDrawsTheSolvedBoard_data()
    {
        QTest::addColumn<bool>("screenColors");
        QTest::newRow("black on white") << false;
        QTest::newRow("--screen-colors") << true;
    }
    void solutionDrawsTheSolvedBoard()
    {
        QFETCH(bool, screenColors);
        const QString png = Dir.filePath("solved.png"), svg = Dir.filePath("solved.svg"),
                      pdf = Dir.filePath("solved.pdf");
        QStringList args{Write("corner.txt", CornerPuzzle), "--solution", "--png", png, "--svg", svg, "--pdf", pdf, "--unit", "10"};
        if (screenColors)
            args << "--screen-colors";
        const TRun r = Run(args);
        QCOMPARE(r.ExitCode, 0);
        // Four corner islands of 1, a cross of walls; every clue as large as
        // its island: blue on screen, black on paper.
        const TSvg s = ReadSvg(svg);
        const QString island = HexColor(screenColors ? 0x00FFFF : 0xFFFFFF);
        const QString wall = HexColor(screenColors ? 0x00FF00 : 0x808080);
        QCOMPARE(s.Fills, (QStringList{island, wall, island, wall, wall, wall, island, wall, island}));
        QCOMPARE(s.TextFills, (QStringList(4, HexColor(screenColors ? 0xFF0000 : 0x000000))));
        // The PNG is the screen's picture either way.
        const QImage img(png);
        QCOMPARE(At(img, 40, 40), TColor(0x00FF00));
        QCOMPARE(At(img, 22, 22), TColor(0x00FFFF));
        // The PDF has the puzzle, then the solution, as 印刷 prints them.
        QCOMPARE(PdfPages(pdf), 2);
    }

    // The printed pages as pdftoppm shows them: black on white with a heavy
    // frame and black numbers, or with --screen-colors the screen's colours
    // and even lines.
    void pdfPagesAreBlackOnWhiteUnlessAskedForTheScreensColours_data()
    {
        QTest::addColumn<bool>("screenColors");
        QTest::newRow("black on white") << false;
        QTest::newRow("--screen-colors") << true;
    }
    void pdfPagesAreBlackOnWhiteUnlessAskedForTheScreensColours()
    {
        QFETCH(bool, screenColors);
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QFAIL("pdftoppm is missing: scripts/setup.sh installs it (poppler-utils)");
        const QString pdf = Dir.filePath(screenColors ? "screen.pdf" : "paper.pdf");
        QStringList args{Write("corner.txt", CornerPuzzle), "--solution", "--pdf", pdf};
        if (screenColors)
            args << "--screen-colors";
        QCOMPARE(Run(args).ExitCode, 0);
        const QString stem = Dir.filePath(screenColors ? "screen-page" : "paper-page");
        QProcess p;
        p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), pdf, stem});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
        const QImage puzzle(stem + "-1.png"), solution(stem + "-2.png");
        QVERIFY(!puzzle.isNull() && !solution.isNull());
        // The middle row of squares, across the page's middle: the frame's two
        // sides and two lines inside; the middle column likewise, down.
        const TPageScan across = ScanAcross(puzzle, puzzle.height() / 2 + 10);
        const TPageScan down = ScanDown(puzzle, puzzle.width() / 2);
        for (const TPageScan& scan : {across, down}) {
            QCOMPARE(scan.Runs.size(), 4);
            const int inner = std::max(scan.Runs[1].second, scan.Runs[2].second);
            const int frame = std::min(scan.Runs[0].second, scan.Runs[3].second);
            if (screenColors)
                QVERIFY2(std::abs(frame - inner) <= 1, qPrintable(QStringLiteral("%1 and %2").arg(frame).arg(inner)));
            else
                QVERIFY2(frame >= 2 * inner + 1, qPrintable(QStringLiteral("%1 and %2").arg(frame).arg(inner)));
        }
        // Square (r, c) from the lines found: its centre and a clue's number.
        const int left = across.Runs[0].first, side = (across.Runs[3].first - left) / 3;
        const int top = down.Runs[0].first;
        const auto centre = [&](int r, int c) { return QPoint(left + (2 * c - 1) * side / 2, top + (2 * r - 1) * side / 2); };
        const auto squareOf = [&](int r, int c) {
            return QRect(left + (c - 1) * side + side / 5, top + (r - 1) * side + side / 5, side * 3 / 5, side * 3 / 5);
        };
        const QPoint middle = centre(2, 2);
        if (screenColors) {
            QCOMPARE(At(puzzle, middle.x(), middle.y()), TColor(0xFFFF80)); // undecided
            QCOMPARE(At(solution, middle.x(), middle.y()), TColor(0x00FF00)); // wall
            QVERIFY(CountIn(solution, squareOf(1, 1), 0xFF0000) > 20);      // the clue, blue
            QVERIFY(ColouredPixels(puzzle) > 0);
        } else {
            QCOMPARE(At(puzzle, middle.x(), middle.y()), TColor(0xFFFFFF));
            QCOMPARE(At(solution, middle.x(), middle.y()), TColor(0x808080));
            QCOMPARE(At(solution, centre(1, 2).x(), centre(1, 2).y()), TColor(0x808080));
            QCOMPARE(At(solution, centre(1, 1).x() - side / 4, centre(1, 1).y() - side / 4), TColor(0xFFFFFF));
            for (const QImage* page : {&puzzle, &solution}) {
                QCOMPARE(ColouredPixels(*page), 0);
                QVERIFY(CountIn(*page, squareOf(1, 1), 0x000000) > 20); // the clue, black
            }
        }
    }

    // 印刷's limit keeps a board the solver cannot settle from holding the
    // command forever; here one far shorter than the solver needs on the draft.
    void aLooseBoardGivesUpTheSolutionAtTheLimitAsPrintDoes()
    {
        const QString png = Dir.filePath("loose.png");
        const TRun r = Run({QStringLiteral(MORUBIRA_LOOSE_DRAFT), "--solution", "--timeout", "0.05", "--png", png});
        QCOMPARE(r.ExitCode, 1);
        QCOMPARE(r.Err, QStringLiteral("morubira-cli render: 時間内に解けなかったため、解答は描けません\n"));
        QCOMPARE(r.Out, QString());
        QVERIFY(!QFile::exists(png));
    }

    void failures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        const QString good = QStringLiteral("@good"), out = QStringLiteral("@out");
        QTest::newRow("no output") << QStringList{good} << 2;
        QTest::newRow("moves and solution") << QStringList{good, "--png", out, "--moves", "--solution"} << 2;
        QTest::newRow("no single solution") << QStringList{"@several", "--png", out, "--solution"} << 1;
        QTest::newRow("time limit without solution") << QStringList{good, "--png", out, "--timeout", "5"} << 2;
        QTest::newRow("no time at all") << QStringList{good, "--png", out, "--solution", "--timeout", "0"} << 2;
        QTest::newRow("time that is no number") << QStringList{good, "--png", out, "--solution", "--timeout", "x"} << 2;
        QTest::newRow("no file") << QStringList{"--png", out} << 2;
        QTest::newRow("unit below 3") << QStringList{good, "--png", out, "--unit", "2"} << 2;
        QTest::newRow("unit above 40") << QStringList{good, "--png", out, "--unit", "41"} << 2;
        QTest::newRow("size without x") << QStringList{good, "--png", out, "--size", "300"} << 2;
        QTest::newRow("size of nothing") << QStringList{good, "--png", out, "--size", "0x20"} << 2;
        QTest::newRow("unknown option") << QStringList{good, "--png", out, "--zoom"} << 2;
        QTest::newRow("missing puzzle") << QStringList{"@missing", "--png", out} << 2;
        QTest::newRow("text that does not fit") << QStringList{"@bad", "--png", out} << 1;
        QTest::newRow("output folder missing") << QStringList{good, "--png", "@nofolder"} << 2;
    }
    void failures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        const QString out = Dir.filePath("failed.png");
        const QString nofolder = Dir.filePath("no/such/folder.png");
        for (QString& a : args) {
            if (a == "@good")
                a = Write("small.txt", SmallPuzzle);
            else if (a == "@bad")
                a = Write("bad.txt", "  2  2\r\n..\r\n.\r\n");
            else if (a == "@several")
                a = Write("several.txt", "   1   3\r\n.2.\r\n");
            else if (a == "@missing")
                a = Dir.filePath("missing.txt");
            else if (a == "@out")
                a = out;
            else if (a == "@nofolder")
                a = nofolder;
        }
        const TRun r = Run(args);
        QCOMPARE(r.ExitCode, exitCode);
        QVERIFY(!r.Err.isEmpty());
        QVERIFY(!QFile::exists(out));
        QVERIFY(!QFile::exists(nofolder));
    }
};

// Starts the tests without a window system, which is enough because QImage, QProcess and the XML
// reader do not need one.
QTEST_GUILESS_MAIN(TRenderCliTest)
#include "render_cli_test.moc"
