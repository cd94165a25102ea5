// The composer's desk in the window: a board of the composer's own size made,
// filled, saved, opened and played at the extreme sizes, 印刷 of a composed
// puzzle with its solution into a PDF file, read back as pictures (black on
// white, or in the screen's colours), its solve on the solver job with the
// window turning and 中止, its question, and plain grids through 開く.
#include "board/errors.h"
#include "pdf_print_setup.h"
#include "session/board_sizes.h"
#include "session/solver_puzzle_source.h"
#include "shell/print_setup.h"
#include "view/painting/board_canvas.h"
#include "view/painting/board_figure.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

using namespace morubira;

namespace {

void ChooseClue(TTestableForm& w, int index)
{
    QRadioButton* item = w.RadioGroupTarget->Item(index);
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
}

// 問題編集, 新規, then the composer's own size.
void NewCustomBoard(TWindowFixture& f, int rows, int cols)
{
    TTestableForm& w = *f.W;
    if (w.RadioGroupMenu->ItemIndex() != 0)
        QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.PanelCustomSize->isVisible());
    w.PanelCustomSize->Rows->setValue(rows);
    w.PanelCustomSize->Cols->setValue(cols);
    QTest::mouseClick(w.PanelCustomSize->ButtonMake, Qt::LeftButton);
}

TColor At(const QImage& img, int x, int y)
{
    return RgbToColor(img.pixel(x, y));
}

int Count(const QImage& img, TColor c)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += At(img, x, y) == c ? 1 : 0;
    return n;
}

// The columns of the page that hold anything but white.
std::pair<int, int> InkColumns(const QImage& img)
{
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (At(img, x, y) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

// Pixels that are not a grey: black, white and the greys between have equal channels.
int ColouredPixels(const QImage& img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
            const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
            n += hi - lo > 2 ? 1 : 0;
        }
    return n;
}

// The pages of a PDF file as pdftoppm shows them at dpi.
QList<QImage> PrintedPages(const TWindowFixture& f, const QString& pdf, int dpi)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        qFatal("pdftoppm is missing: scripts/setup.sh installs it (poppler-utils)");
    QDir(f.File(QStringLiteral("pages"))).removeRecursively();
    QDir().mkpath(f.File(QStringLiteral("pages")));
    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                       f.File(QStringLiteral("pages/page"))});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QList<QImage> pages;
    for (int i = 1; QFile::exists(f.File(QStringLiteral("pages/page-%1.png").arg(i))); ++i)
        pages << QImage(f.File(QStringLiteral("pages/page-%1.png").arg(i)));
    return pages;
}

// 問題編集, then a 31 x 45 puzzle whose solution keeps the solver busy for a
// moment, copied into the test's folder, where the window keeps its record book.
void OpenLargePuzzle(TWindowFixture& f)
{
    QTest::mouseClick(f.W->RadioGroupMenu->Item(0), Qt::LeftButton);
    const QString copy = f.File(QStringLiteral("31x45_big_05.txt"));
    if (!QFile::copy(QStringLiteral(MORUBIRA_LARGE_PUZZLE), copy))
        qFatal("cannot copy the large puzzle");
    f.P.Dialogs.OpenChoices << copy;
    QTest::mouseClick(f.W->ButtonOpen, Qt::LeftButton);
    const Board& b = f.W->Session().Core().B;
    if (!f.P.Messages.Errors.isEmpty() || b.Rows != 31 || b.Cols != 45)
        qFatal("the large puzzle did not open");
}

// 印刷 clicked, and the event loop turned until its solve (if any) has ended.
void PrintToTheEnd(TTestableForm& w)
{
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !w.SolverJob.Running(); }, 60000))
        qFatal("the print's solve does not end");
}

} // namespace

class TCustomSizePrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void aCustomBoardWorksAtTheExtremeSizes_data();
    void aCustomBoardWorksAtTheExtremeSizes();
    void theCustomSizeIsRememberedAndTheChooserHidesWithIt();
    void autoMakeTakesTheWholeChoosersPlace();
    void printingAComposedPuzzleWritesThePuzzleAndItsSolution_data();
    void printingAComposedPuzzleWritesThePuzzleAndItsSolution();
    void printingAsksBeforeLeavingOutASolutionItCannotFind();
    void printingALargePuzzleWithItsSolutionKeepsTheWindowTurning();
    void stoppingThePrintsSolvePrintsNothing();
    void theQuestionOffersTheScreensColours_data();
    void theQuestionOffersTheScreensColours();
    void thePrintDialogProposesAPdfBesideThePuzzle_data();
    void thePrintDialogProposesAPdfBesideThePuzzle();
    void openReadsPlainGridsAndRefusesWhatDoesNotFit();
};

void TCustomSizePrintTest::aCustomBoardWorksAtTheExtremeSizes_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::newRow("1 x 1") << 1 << 1;
    QTest::newRow("1 x 252") << 1 << 252;
    QTest::newRow("252 x 1") << 252 << 1;
    QTest::newRow("252 x 252") << 252 << 252;
}

void TCustomSizePrintTest::aCustomBoardWorksAtTheExtremeSizes()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    NewCustomBoard(f, rows, cols);
    const Board& b = w.Session().Core().B;
    QCOMPARE(int(b.Rows), rows);
    QCOMPARE(int(b.Cols), cols);
    const QString name = QString::fromStdString(NewPuzzleName({rows, cols}));
    QVERIFY(w.windowTitle().contains(name));
    QVERIFY(w.Session().Modified());
    // The view fits the board as it fits every other.
    QCOMPARE(w.TrackBarUnit->value(), FitUnit(w.Image->Width(), w.Image->Height(), rows, cols));

    // A clue in the middle square, saved and opened for play.
    const int r = (rows + 1) / 2, c = (cols + 1) / 2;
    f.Click(r, c);
    QVERIFY(w.RadioGroupTarget->isVisible());
    ChooseClue(w, 1);
    QCOMPARE(int(b.Raw(r, c).Clue), 1);
    const QString file = f.File(name + QStringLiteral(".txt"));
    f.P.Dialogs.SaveChoices << file;
    QTest::mouseClick(w.ButtonSave, Qt::LeftButton);
    const QStringList saved = ReadTextLines(file);
    QCOMPARE(saved.size(), rows + 1);
    QCOMPARE(saved[0], QStringLiteral("%1%2").arg(rows, 4).arg(cols, 4));
    QCOMPARE(saved[r].size(), cols);
    QCOMPARE(saved[r][c - 1], QLatin1Char('1'));

    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    f.P.Dialogs.OpenChoices << file;
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QVERIFY2(f.P.Messages.Errors.isEmpty(), qPrintable(f.P.Messages.Errors.join('\n')));
    QCOMPARE(int(b.Rows), rows);
    QCOMPARE(int(b.Cols), cols);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    if (rows * cols > 1) {
        // A square beside the clue, on the screen near the view's centre.
        const int pr = rows > 1 ? r + 1 : r, pc = rows > 1 ? c : c + 1;
        f.Click(pr, pc, Qt::RightButton);
        QCOMPARE(int(b.Raw(pr, pc).State), int(CellState::Wall));
        QCOMPARE(int(w.Session().Core().Log.MoveTop), 1);
    } else {
        // The one square is the clue's: a click on it is no move.
        f.Click(1, 1);
        QCOMPARE(int(b.Raw(1, 1).State), int(CellState::Island));
        QCOMPARE(int(w.Session().Core().Log.MoveTop), 0);
    }
}

void TCustomSizePrintTest::theCustomSizeIsRememberedAndTheChooserHidesWithIt()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    NewCustomBoard(f, 7, 40);
    QVERIFY(!w.PanelCustomSize->isVisible());
    QVERIFY(!w.RadioGroupSize->isVisible());
    QVERIFY(w.ChosenBoardSize(CustomSizeItem) == std::optional<TBoardSize>(TBoardSize{7, 40}));
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QCOMPARE(w.PanelCustomSize->Rows->value(), 7);
    QCOMPARE(w.PanelCustomSize->Cols->value(), 40);
    // Its top follows the size chooser's bottom in the column.
    QCOMPARE(w.PanelCustomSize->y(), w.RadioGroupSize->geometry().bottom() + 1);
    // A fixed size still works and hides both.
    QTest::mouseClick(w.RadioGroupSize->Item(1), Qt::LeftButton);
    QCOMPARE(int(w.Session().Core().B.Rows), 17);
    QVERIFY(!w.PanelCustomSize->isVisible());
    QVERIFY(w.ChosenBoardSize(1) == std::optional<TBoardSize>(TBoardSize{17, 17}));
    QVERIFY(!w.ChosenBoardSize(9));
}

void TCustomSizePrintTest::autoMakeTakesTheWholeChoosersPlace()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.RadioGroupSize->isVisible());
    QVERIFY(w.PanelCustomSize->isVisible());
    QTest::mouseClick(w.ButtonGenerate, Qt::LeftButton);
    QVERIFY(!w.RadioGroupSize->isVisible());
    QVERIFY(!w.PanelCustomSize->isVisible());
}

void TCustomSizePrintTest::printingAComposedPuzzleWritesThePuzzleAndItsSolution_data()
{
    QTest::addColumn<bool>("colorBlind");
    QTest::addColumn<bool>("screenColors");
    QTest::newRow("black on white") << false << false;
    QTest::newRow("black on white whatever the screen's palette") << true << false;
    QTest::newRow("the screen's standard palette") << false << true;
    QTest::newRow("the screen's colour-blind palette") << true << true;
}

void TCustomSizePrintTest::printingAComposedPuzzleWritesThePuzzleAndItsSolution()
{
    QFETCH(bool, colorBlind);
    QFETCH(bool, screenColors);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The choice is not saved, so no setting changes.
    w.ApplyPaletteChoice(colorBlind ? TPaletteChoice::ColorBlind : TPaletteChoice::Standard);
    const TViewPalette& palette = colorBlind ? ColorBlindPalette : StandardPalette;
    TPdfPrintSetup printer;
    f.P.Platform.Printing = &printer;
    // 3 x 3 with a 1 in each corner: the four corner islands and a cross of walls.
    NewCustomBoard(f, 3, 3);
    for (const auto& [r, c] : {std::pair{1, 1}, {1, 3}, {3, 1}, {3, 3}}) {
        f.Click(r, c);
        ChooseClue(w, 1);
    }
    printer.File = f.File(QStringLiteral("print.pdf"));
    printer.Choice = TPrintChoice{true, screenColors};
    PrintToTheEnd(w);
    QVERIFY2(f.P.Messages.Errors.isEmpty(), qPrintable(f.P.Messages.Errors.join('\n')));
    QCOMPARE(printer.Asked, 1);
    QCOMPARE(printer.PrintersChosen, 1);
    QVERIFY(f.P.Messages.Questions.isEmpty());

    const QList<QImage> pages = PrintedPages(f, printer.File, 30);
    QCOMPARE(pages.size(), 2);
    const QImage& puzzle = pages[0];
    const QImage& solution = pages[1];
    if (screenColors) {
        // Page 1: the puzzle, undecided squares and no wall; page 2: walls and
        // islands, nothing undecided. The colour-blind undecided square is as white as the paper.
        QCOMPARE(Count(puzzle, StandardPalette.Empty) > 0, !colorBlind);
        QCOMPARE(Count(puzzle, palette.Wall), 0);
        QVERIFY(Count(solution, palette.Wall) > 0);
        QVERIFY(Count(solution, palette.Island) > 0);
        QCOMPARE(Count(solution, StandardPalette.Empty), 0);
        QCOMPARE(Count(solution, colorBlind ? StandardPalette.Wall : ColorBlindPalette.Wall), 0);
        // Five walls to four islands, each square the same size.
        const double share = double(Count(solution, palette.Wall)) / Count(solution, palette.Island);
        QVERIFY2(share > 1.1 && share < 1.7, qPrintable(QString::number(share)));
    } else {
        // Nothing but black, white and grey on either page, whatever the
        // screen shows; the solution's walls are shaded, the puzzle has none.
        QCOMPARE(ColouredPixels(puzzle), 0);
        QCOMPARE(ColouredPixels(solution), 0);
        const int walls = Count(solution, PaperWallColor);
        QVERIFY2(walls > 5 * 20 * 20, qPrintable(QString::number(walls)));
        QVERIFY2(Count(puzzle, PaperWallColor) < walls / 100, qPrintable(QString::number(Count(puzzle, PaperWallColor))));
    }
    // Centred across the page (the caption is centred too).
    const auto [left, right] = InkColumns(puzzle);
    QVERIFY2(std::abs(left - (puzzle.width() - 1 - right)) <= 2,
             qPrintable(QStringLiteral("%1 .. %2 of %3").arg(left).arg(right).arg(puzzle.width())));
    QVERIFY(right - left > puzzle.width() / 2);
}

void TCustomSizePrintTest::printingAsksBeforeLeavingOutASolutionItCannotFind()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    TPdfPrintSetup printer;
    f.P.Platform.Printing = &printer;
    // A 2 in the middle of three squares: its island goes either way.
    NewCustomBoard(f, 1, 3);
    f.Click(1, 2);
    ChooseClue(w, 2);
    printer.File = f.File(QStringLiteral("refused.pdf"));
    printer.Choice = TPrintChoice{true, false};
    // Cancel on the question whether to go without: nothing printed, no printer asked for.
    f.P.Messages.Answers = {false};
    PrintToTheEnd(w);
    QCOMPARE(f.P.Messages.Questions.size(), 1);
    QCOMPARE(f.P.Messages.Questions.first(), QStringLiteral("解が複数あるため、解答は描けません．問題だけ印刷しますか"));
    QCOMPARE(printer.PrintersChosen, 0);
    QVERIFY(!QFile::exists(printer.File));
    // Yes prints the puzzle alone, one page.
    f.P.Messages.Answers = {true};
    PrintToTheEnd(w);
    QCOMPARE(printer.PrintersChosen, 1);
    QCOMPARE(PrintedPages(f, printer.File, 10).size(), 1);
    // A cancelled question prints nothing and asks nothing more; nor does a
    // cancelled printer set-up.
    QFile::remove(printer.File);
    printer.Choice.reset();
    PrintToTheEnd(w);
    QCOMPARE(f.P.Messages.Questions.size(), 2);
    QCOMPARE(printer.PrintersChosen, 1);
    printer.Choice = TPrintChoice{true, false};
    f.P.Messages.Answers = {true};
    printer.File.clear();
    PrintToTheEnd(w);
    QCOMPARE(printer.Asked, 4);
    QCOMPARE(printer.PrintersChosen, 2);
    QCOMPARE(f.P.Messages.Questions.size(), 3);
    QVERIFY(!QFile::exists(f.File(QStringLiteral("refused.pdf"))));
    QVERIFY(f.P.Messages.Errors.isEmpty());
    QVERIFY(f.P.Messages.Informed.isEmpty());
}

void TCustomSizePrintTest::printingALargePuzzleWithItsSolutionKeepsTheWindowTurning()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    TPdfPrintSetup printer;
    f.P.Platform.Printing = &printer;
    OpenLargePuzzle(f);
    const Board& b = w.Session().Core().B;
    const SolverPuzzle clues = SolverPuzzleFromBoard(b);
    printer.File = f.File(QStringLiteral("large.pdf"));
    printer.Choice = TPrintChoice{true, false};
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    // The click has come back at once: the solve works on, its box up and
    // modal, and no printer has been asked for yet.
    QVERIFY(w.SolverJob.Running());
    QVERIFY(w.SolverProgress != nullptr && w.SolverProgress->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(w.SolverProgress.data()));
    QVERIFY(w.SolverProgress->labelText().startsWith(QStringLiteral("印刷する解答を探しています…")));
    QCOMPARE(printer.PrintersChosen, 0);
    QVERIFY(!w.ButtonPrint->isEnabled());
    QVERIFY(!w.ButtonCheck->isEnabled());
    // Meanwhile the event loop turns: a timer fires, and a click on the board,
    // sent as the window system sends it, is taken and, the box being modal,
    // opens no picker and changes nothing.
    int ticksWhileSolving = 0;
    bool clicked = false;
    QTimer tick;
    tick.setInterval(10);
    connect(&tick, &QTimer::timeout, [&] {
        if (!w.SolverJob.Running())
            return;
        ++ticksWhileSolving;
        if (!clicked) {
            clicked = true;
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              w.Image->mapTo(&w, f.SquarePoint(2, 2)));
        }
    });
    tick.start();
    QVERIFY(QTest::qWaitFor([&] { return !w.SolverJob.Running(); }, 60000));
    tick.stop();
    QVERIFY(clicked);
    QVERIFY(ticksWhileSolving > 0);
    QVERIFY(!w.RadioGroupTarget->isVisible());
    QVERIFY(SolverPuzzleFromBoard(b) == clues);
    // Then the print goes on as planned: the printer, the puzzle and its solution.
    QVERIFY2(f.P.Messages.Errors.isEmpty(), qPrintable(f.P.Messages.Errors.join('\n')));
    QVERIFY(f.P.Messages.Questions.isEmpty());
    QVERIFY(f.P.Messages.Informed.isEmpty());
    QCOMPARE(printer.PrintersChosen, 1);
    QVERIFY(w.SolverProgress == nullptr);
    QVERIFY(w.ButtonPrint->isEnabled());
    const QList<QImage> pages = PrintedPages(f, printer.File, 20);
    QCOMPARE(pages.size(), 2);
    QVERIFY(Count(pages[1], PaperWallColor) > 10 * Count(pages[0], PaperWallColor) + 100);
}

void TCustomSizePrintTest::stoppingThePrintsSolvePrintsNothing()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    TPdfPrintSetup printer;
    f.P.Platform.Printing = &printer;
    OpenLargePuzzle(f);
    printer.File = f.File(QStringLiteral("stopped.pdf"));
    printer.Choice = TPrintChoice{true, false};
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    QVERIFY(w.SolverJob.Running());
    QVERIFY(w.SolverProgress != nullptr);
    auto* stop = w.SolverProgress->findChild<QPushButton*>();
    QVERIFY(stop != nullptr);
    QCOMPARE(stop->text(), QStringLiteral("中止"));
    QTest::mouseClick(stop, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !w.SolverJob.Running(); }, 60000));
    // As the check's 中止: said, and nothing else asked or printed.
    QCOMPARE(f.P.Messages.Informed, QStringList{QStringLiteral("中止しました")});
    QVERIFY(f.P.Messages.Questions.isEmpty());
    QVERIFY(f.P.Messages.Errors.isEmpty());
    QCOMPARE(printer.PrintersChosen, 0);
    QVERIFY(!QFile::exists(printer.File));
    QVERIFY(w.SolverProgress == nullptr);
    // The window prints again at once.
    printer.Choice = TPrintChoice{false, false};
    PrintToTheEnd(w);
    QCOMPARE(PrintedPages(f, printer.File, 10).size(), 1);
}

void TCustomSizePrintTest::theQuestionOffersTheScreensColours_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("withSolution");
    QTest::newRow("Yes") << int(QMessageBox::Yes) << false << true << true;
    QTest::newRow("Yes, in the screen's colours") << int(QMessageBox::Yes) << true << true << true;
    QTest::newRow("No, in the screen's colours") << int(QMessageBox::No) << true << true << false;
    QTest::newRow("No") << int(QMessageBox::No) << false << true << false;
    QTest::newRow("Cancel with the box ticked") << int(QMessageBox::Cancel) << true << false << false;
}

void TCustomSizePrintTest::theQuestionOffersTheScreensColours()
{
    QFETCH(int, answer);
    QFETCH(bool, tick);
    QFETCH(bool, chosen);
    QFETCH(bool, withSolution);
    TQtPrintSetup setup;
    // What each box showed: its text, its check box's text, its tick, and whether the check box sits below the text.
    QStringList texts, boxTexts;
    QList<bool> shownTicked;
    bool below = true;
    int asked = 0;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        ++asked;
        texts << box->text();
        QCheckBox* check = box->checkBox();
        if (check == nullptr) {
            box->done(QMessageBox::Cancel);
            return;
        }
        boxTexts << check->text();
        shownTicked << check->isChecked();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        below = below && label != nullptr && check->geometry().top() > label->geometry().top();
        if (asked == 1) {
            check->setChecked(tick);
            box->button(QMessageBox::StandardButton(answer))->click();
        } else {
            box->button(QMessageBox::Cancel)->click();
        }
    });
    poll.start();
    const std::optional<TPrintChoice> first = setup.AskWhatToPrint();
    QCOMPARE(first.has_value(), chosen);
    if (chosen) {
        QCOMPARE(first->WithSolution, withSolution);
        QCOMPARE(first->ScreenColors, tick);
    }
    // Asked again, the box shows the last answer's tick; a cancelled question leaves none.
    QVERIFY(!setup.AskWhatToPrint());
    QCOMPARE(asked, 2);
    QCOMPARE(texts, QStringList(2, QStringLiteral("解答も２ページ目に印刷しますか")));
    QCOMPARE(boxTexts, QStringList(2, QStringLiteral("画面の配色で印刷")));
    QCOMPARE(shownTicked, (QList<bool>{false, chosen && tick}));
    QVERIFY(below);
}

void TCustomSizePrintTest::thePrintDialogProposesAPdfBesideThePuzzle_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<bool>("newBoard");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("the sample, in the current folder") << QString() << QString() << false << "Morubira000.pdf";
    QTest::newRow("opened from its folder") << "puzzles/横長12x20.txt" << QString() << false << "puzzles/横長12x20.pdf";
    QTest::newRow("a game opened, by its puzzle's name") << "puzzles/MorubiraG7_2.txt" << QString() << false
                                                          << "puzzles/MorubiraG7.pdf";
    QTest::newRow("saved to another folder")
        << "puzzles/横長12x20.txt" << "saved/MorubiraG8.txt" << false << "saved/MorubiraG8.pdf";
    QTest::newRow("a new board, in the folder last used") << "puzzles/横長12x20.txt" << QString() << true
                                                          << "puzzles/Morubira.pdf";
}

void TCustomSizePrintTest::thePrintDialogProposesAPdfBesideThePuzzle()
{
    QFETCH(QString, opened);
    QFETCH(QString, savedAs);
    QFETCH(bool, newBoard);
    QFETCH(QString, proposed);
    // A home of its own, away from the puzzles: the dialog's own guess is the home folder.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    TWindowFixture f;
    TTestableForm& w = *f.W;
    TQtPrintSetup printing;
    printing.SetParent(&w);
    f.P.Platform.Printing = &printing;
    QDir(f.Dir.path()).mkpath(QStringLiteral("puzzles"));
    QDir(f.Dir.path()).mkpath(QStringLiteral("saved"));
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    if (!opened.isEmpty()) {
        WriteTextFile(f.File(opened), CornerPuzzle);
        f.P.Dialogs.OpenChoices << f.File(opened);
        QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    }
    if (!savedAs.isEmpty()) {
        f.P.Dialogs.SaveChoices << f.File(savedAs);
        w.ButtonSaveClick(TPanel::Edit);
    }
    if (newBoard) {
        QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
        QTest::mouseClick(w.RadioGroupSize->Item(0), Qt::LeftButton);
    }
    QString shown;
    bool asked = false;
    QTimer poll;
    poll.setInterval(10);
    connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            asked = true;
            question->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            if (const auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename")))
                shown = file->text();
            dialog->reject();
        }
    });
    poll.start();
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    qputenv("HOME", oldHome);
    QVERIFY2(f.P.Messages.Errors.isEmpty(), qPrintable(f.P.Messages.Errors.join('\n')));
    QVERIFY(asked);
    QCOMPARE(shown, f.File(proposed));
    // Cancelled: nothing was printed.
    QVERIFY(!QFile::exists(f.File(proposed)));
}

void TCustomSizePrintTest::openReadsPlainGridsAndRefusesWhatDoesNotFit()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    // A token grid with its solution opens as a game that replays it; a clue
    // above 61 is refused with its place, and the game stays.
    WriteTextFile(f.File(QStringLiteral("corner.tokens")), {"3 3", "1 - 1", "- - -", "1 - 1", "", "o # o", "# # #", "o # o"});
    WriteTextFile(f.File(QStringLiteral("big.tokens")), {"2 2", "1 -", "- 62"});
    f.P.Dialogs.OpenChoices << f.File(QStringLiteral("corner.tokens")) << f.File(QStringLiteral("big.tokens"));
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QVERIFY2(f.P.Messages.Errors.isEmpty(), qPrintable(f.P.Messages.Errors.join('\n')));
    const Board& b = w.Session().Core().B;
    QCOMPARE(int(b.Rows), 3);
    QCOMPARE(int(b.ClueCount), 4);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 5);
    QCOMPARE(int(b.Raw(2, 2).State), int(CellState::Wall));
    QVERIFY(w.windowTitle().contains(QStringLiteral("corner")));
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Errors.size(), 1);
    QVERIFY2(f.P.Messages.Errors[0].contains(QStringLiteral("行 3、桁 3: ヒント 62 は大きすぎます")),
             qPrintable(f.P.Messages.Errors[0]));
    QCOMPARE(int(b.Rows), 3);
    QVERIFY(w.windowTitle().contains(QStringLiteral("corner")));
}

QTEST_MAIN(TCustomSizePrintTest)
#include "custom_size_print_test.moc"
