// The composer's desk in the window: a board of the composer's own size made,
// filled, saved, opened and played at the extreme sizes, 印刷 of a composed
// puzzle with its solution into a PDF file, read back as pictures, and plain
// grids through 開く.
#include "board/errors.h"
#include "session/board_sizes.h"
#include "shell/print_setup.h"
#include "view/painting/board_canvas.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QImage>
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

// Prints into a PDF file without a dialog; a cancelled set-up when no file is given.
class TPdfPrintSetup : public TPrintSetup {
public:
    QString File;
    bool WithSolution = false;
    int Asked = 0;
    bool ChoosePrinter(QPrinter& printer, bool& withSolution) override
    {
        ++Asked;
        if (File.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(File);
        withSolution = WithSolution;
        return true;
    }
};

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
    QTest::newRow("standard palette") << false;
    QTest::newRow("colour-blind palette") << true;
}

void TCustomSizePrintTest::printingAComposedPuzzleWritesThePuzzleAndItsSolution()
{
    QFETCH(bool, colorBlind);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QFAIL("pdftoppm is missing: scripts/setup.sh installs it (poppler-utils)");
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The page follows the palette on screen; the choice is not saved, so no setting changes.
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
    printer.WithSolution = true;
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    QVERIFY2(f.P.Messages.Errors.isEmpty(), qPrintable(f.P.Messages.Errors.join('\n')));
    QCOMPARE(printer.Asked, 1);
    QVERIFY(f.P.Messages.Questions.isEmpty());

    QProcess p;
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), printer.File,
                       f.File(QStringLiteral("page"))});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QImage puzzle(f.File(QStringLiteral("page-1.png")));
    const QImage solution(f.File(QStringLiteral("page-2.png")));
    QVERIFY(!puzzle.isNull());
    QVERIFY(!solution.isNull());
    QVERIFY(!QFile::exists(f.File(QStringLiteral("page-3.png"))));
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
    printer.WithSolution = true;
    f.P.Messages.Answers = {false};
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Questions.size(), 1);
    QVERIFY(f.P.Messages.Questions.first().startsWith(QStringLiteral("解が複数ある")));
    QVERIFY(!QFile::exists(printer.File));
    // Yes prints the puzzle alone; a cancelled set-up prints nothing and asks nothing.
    f.P.Messages.Answers = {true};
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    QVERIFY(QFile::exists(printer.File));
    printer.File.clear();
    QTest::mouseClick(w.ButtonPrint, Qt::LeftButton);
    QCOMPARE(printer.Asked, 3);
    QCOMPARE(f.P.Messages.Questions.size(), 2);
    QVERIFY(f.P.Messages.Errors.isEmpty());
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
        w.ButtonSaveClick(1);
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
