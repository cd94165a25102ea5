// 自動作成 in the window: the panel's choices, the worker with its 中止, the
// puzzle laid on the board as the generator makes it for the same seed, and
// the grade the check then shows.
#include "generator/graded_generator.h"
#include "session/solver_puzzle_source.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QClipboard>
#include <QtTest>

using namespace morubira;

namespace {

// The board's clues as a solver puzzle, in reading order.
SolverPuzzle BoardPuzzle(const TTestableForm& w)
{
    // The result is a value of its own, so a puzzle taken before a command can be compared with
    // one taken after it.
    return SolverPuzzleFromBoard(w.Session().Core().B);
}

// Runs the event loop while it polls, so the window can handle the worker's result in the
// meantime. It returns as soon as the job stops running and gives false after 60 seconds. Callers
// read messages and board straight after it, so they rely on the result being handled by the time
// Running() turns false.
bool RunEnds(TWindowFixture& f)
{
    return QTest::qWaitFor([&] { return !f.W->SolverJob.Running(); }, 60000);
}

// The edit panel with 自動作成's choices shown.
void OpenGeneratePanel(TWindowFixture& f, int size, int grade, const QString& seed)
{
    QTest::mouseClick(f.W->RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(f.W->ButtonGenerate, Qt::LeftButton);
    // A failed check here leaves only this helper. The failure is recorded against the running
    // test, but the caller goes on with its next line.
    QVERIFY(f.W->GeneratePanel->isVisible());
    // Size and grade are positions in the boxes, not values: size 1 is 17 by 17, CustomSizeItem
    // opens the two custom fields, grade 2 is 初級 and grade 3 is 中級. Reordering a box's entries
    // changes what the tests ask for.
    f.W->GeneratePanel->SizeBox->setCurrentIndex(size);
    f.W->GeneratePanel->GradeBox->setCurrentIndex(grade);
    f.W->GeneratePanel->SeedEdit->setText(seed);
}

} // namespace

// Each test builds its own TWindowFixture, so no board, message or answer passes from one test to
// the next. The slot ending in _data supplies the rows for the test of the same name.
class TGenerateCommandTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the font substitutions are in place before a window is
    // built and before a label's text is measured.
    void initTestCase() { InstallGothicSubstitutions(); }

    void makesTheSeedsPuzzleAndTheCheckShowsItsGrade();
    void aCustomSizeIsMadeAgainFromTheSameSeed();
    void theSeedAndTheSizeTakeTypedKeys();
    void unsavedWorkIsAskedAboutFirst();
    void cancelLeavesTheBoardAsItWas();
    void aBadSeedIsRefusedBeforeAnyWork();
    void theMadeSeedShowsWholeAndCopiesWhole_data();
    void theMadeSeedShowsWholeAndCopiesWhole();
};

void TGenerateCommandTest::makesTheSeedsPuzzleAndTheCheckShowsItsGrade()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenGeneratePanel(f, 1, 3, QStringLiteral("5"));
    QCOMPARE(w.GeneratePanel->GradeBox->currentText(), QStringLiteral("難易度 中級"));
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    // Checked straight after the click, before the event loop has run again: both ways to start a
    // second generation must already be closed. Once the run has ended, 自動作成 must be open again.
    QVERIFY(!w.ButtonGenerate->isEnabled());
    QVERIFY(!w.GeneratePanel->MakeButton->isEnabled());
    QVERIFY(RunEnds(f));
    QCOMPARE(f.P.Messages.Informed, QStringList{QStringLiteral("問題を作りました（種 5，難易度 中級）")});
    QCOMPARE(w.GeneratePanel->MadeSeed->text(), QStringLiteral("種 5"));

    // The generator is called directly with the values the chosen positions stand for. An equal
    // puzzle shows that the window passes size, grade and seed on unchanged, and that the same
    // request gives the same clues.
    TGradedRequest same;
    same.Rows = 17;
    same.Cols = 17;
    same.Grade = TGrade::Medium;
    same.Seed = 5;
    QVERIFY(BoardPuzzle(w) == GenerateGraded(same).Puzzle);
    QVERIFY(w.Session().Modified());
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("MorubiraG"));
    QVERIFY(w.windowTitle().contains(QStringLiteral("MorubiraG")));
    // A made puzzle offers what a loaded one does, plus saving, because it exists in no file yet.
    QCOMPARE(w.ButtonMask(), MaskPuzzleLoaded | Bit(CmdSave));
    QVERIFY(w.ButtonGenerate->isEnabled());

    // The check uses the same job as the generation, so RunEnds waits for it too. Its message is
    // the second one, at index 1. Only the beginning is compared, up to the hardest step's name;
    // what follows まで， is left open.
    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    QVERIFY(RunEnds(f));
    QCOMPARE(f.P.Messages.Informed.size(), 2);
    QVERIFY2(f.P.Messages.Informed[1].startsWith(QStringLiteral("解は一つです\n難易度：中級（仮に置くと矛盾する まで，")),
             qPrintable(f.P.Messages.Informed[1]));
}

void TGenerateCommandTest::aCustomSizeIsMadeAgainFromTheSameSeed()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // 新規's custom size is where 自動作成 starts from.
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    // Set in 新規's panel before 自動作成 is opened: 7 by 9 must turn up in the other panel's fields,
    // although these stay disabled until the custom entry, the last in the box, is chosen.
    w.PanelCustomSize->SetSize({7, 9});
    QTest::mouseClick(w.ButtonGenerate, Qt::LeftButton);
    QVERIFY(w.PanelCustomSize->isHidden());
    QCOMPARE(w.GeneratePanel->SizeBox->count(), CustomSizeItem + 1);
    QVERIFY(!w.GeneratePanel->CustomRows->isEnabled());
    w.GeneratePanel->SizeBox->setCurrentIndex(CustomSizeItem);
    QVERIFY(w.GeneratePanel->CustomRows->isEnabled());
    QCOMPARE(w.GeneratePanel->CustomSize(), (TBoardSize{7, 9}));
    w.GeneratePanel->GradeBox->setCurrentIndex(2);
    w.GeneratePanel->SeedEdit->setText(QStringLiteral("11"));

    TGradedRequest same;
    same.Rows = 7;
    same.Cols = 9;
    same.Grade = TGrade::Easy;
    same.Seed = 11;
    const SolverPuzzle expected = GenerateGraded(same).Puzzle;
    // Two empty puzzles would compare equal, so the expected one must hold clues for the
    // comparison in the loop to mean anything.
    QVERIFY(!expected.Clues.empty());
    // Both rounds must give the expected puzzle, so the second cannot depend on what the first
    // left on the board. The answers are set afresh in each round, and run + 1 counts one message
    // per round.
    for (int run = 0; run < 2; ++run) {
        // The second run replaces the unsaved first puzzle.
        f.P.Messages.Answers = {true};
        QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
        QVERIFY(RunEnds(f));
        QCOMPARE(f.P.Messages.Informed.size(), run + 1);
        QCOMPARE(f.P.Messages.Informed.back(), QStringLiteral("問題を作りました（種 11，難易度 初級）"));
        QCOMPARE(w.Session().Core().B.Rows, 7);
        QCOMPARE(w.Session().Core().B.Cols, 9);
        QVERIFY(BoardPuzzle(w) == expected);
        QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("MorubiraF7x9"));
    }

    // A size typed under 自動作成 is the one 新規 offers next.
    w.GeneratePanel->SetCustomSize({3, 12});
    // The size is handed over by making a puzzle with it: the 3 by 12 board is made first, then 新規
    // is opened and must show the same size.
    f.P.Messages.Answers = {true};
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(RunEnds(f));
    QCOMPARE(w.Session().Core().B.Cols, 12);
    f.P.Messages.Answers = {true};
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.GeneratePanel->isHidden());
    QCOMPARE(w.PanelCustomSize->Size(), (TBoardSize{3, 12}));
}

void TGenerateCommandTest::theSeedAndTheSizeTakeTypedKeys()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenGeneratePanel(f, CustomSizeItem, 0, QString());
    // The window takes every other key for its shortcuts and the view.
    w.GeneratePanel->SeedEdit->setFocus();
    QTest::keyClicks(w.GeneratePanel->SeedEdit, QStringLiteral("42"));
    QCOMPARE(w.GeneratePanel->SeedText(), QStringLiteral("42"));
    QSpinBox* rows = w.GeneratePanel->CustomRows;
    rows->setFocus();
    // Ctrl+A selects the old value so that the typed 7 replaces it instead of being added to it.
    // Up then steps 7 to 8, which shows that the arrow key reaches the field too and not the
    // board.
    QTest::keyClick(rows, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(rows, QStringLiteral("7"));
    QTest::keyClick(rows, Qt::Key_Up);
    QCOMPARE(rows->value(), 8);
    QSpinBox* rowsOfNew = w.PanelCustomSize->Rows;
    QTest::keyClick(rowsOfNew, Qt::Key_A, Qt::ControlModifier);
    // 252 is the largest size a puzzle file may give, so the field must accept its three digits
    // unchanged.
    QTest::keyClicks(rowsOfNew, QStringLiteral("252"));
    QCOMPARE(rowsOfNew->value(), 252);
}

void TGenerateCommandTest::unsavedWorkIsAskedAboutFirst()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // A new board is unsaved work.
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QTest::mouseClick(w.RadioGroupSize->Item(0), Qt::LeftButton);
    QVERIFY(w.Session().Modified());
    OpenGeneratePanel(f, 0, 0, QStringLiteral("9"));
    QVERIFY(w.RadioGroupSize->isHidden());
    f.P.Messages.Answers = {false};
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Questions, QStringList{QStringLiteral("保存してませんが，新しい問題を作りますか ? ")});
    // Declining must end the command before a worker starts, so no waiting is needed here and the
    // new board still has no clues.
    QVERIFY(!w.SolverJob.Running());
    QCOMPARE(BoardPuzzle(w).Clues.size(), std::size_t{0});

    // The question comes again on the second try, since the board is still unsaved. Accepting it
    // lets the run begin, and the message is compared only up to the grade, which this test leaves
    // open.
    f.P.Messages.Answers = {true};
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(RunEnds(f));
    QCOMPARE(f.P.Messages.Questions.size(), 2);
    QVERIFY(!BoardPuzzle(w).Clues.empty());
    QCOMPARE(f.P.Messages.Informed.size(), 1);
    QVERIFY(f.P.Messages.Informed[0].startsWith(QStringLiteral("問題を作りました（種 9，難易度 ")));
}

void TGenerateCommandTest::cancelLeavesTheBoardAsItWas()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // Taken before the panel is opened, as the state that cancelling must leave untouched.
    const SolverPuzzle before = BoardPuzzle(w);
    OpenGeneratePanel(f, 3, 5, QStringLiteral("1"));
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(w.SolverProgress != nullptr);
    QCOMPARE(w.SolverProgress->labelText(), QStringLiteral("問題を作っています…\n経過 0 秒"));
    QVERIFY(w.SolverProgress->isModal());
    // Cancelled before any event runs, so no puzzle can come first.
    QTest::mouseClick(w.SolverProgress->findChild<QPushButton*>(), Qt::LeftButton);
    // The click only asks the worker to stop, so the test waits for its end before it looks at the
    // message and the board.
    QVERIFY(RunEnds(f));
    QCOMPARE(f.P.Messages.Informed, QStringList{QStringLiteral("中止しました")});
    QVERIFY(BoardPuzzle(w) == before);
    QVERIFY(!w.Session().Modified());
    QCOMPARE(w.GeneratePanel->MadeSeed->text(), QString());
}

void TGenerateCommandTest::aBadSeedIsRefusedBeforeAnyWork()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenGeneratePanel(f, 0, 0, QStringLiteral("-3"));
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(!w.SolverJob.Running());
    QCOMPARE(f.P.Messages.Errors.size(), 1);
    // The range named is that of an unsigned 64-bit number, so -3 lies just below it. The refusal
    // comes as an error, with no job started and no question asked.
    QVERIFY2(f.P.Messages.Errors[0].contains(QStringLiteral("種は 0 から 18446744073709551615 までの整数で")),
             qPrintable(f.P.Messages.Errors[0]));
    QVERIFY(f.P.Messages.Questions.isEmpty());
}

void TGenerateCommandTest::theMadeSeedShowsWholeAndCopiesWhole_data()
{
    QTest::addColumn<QString>("seed");
    QTest::newRow("one digit") << "5";
    QTest::newRow("19 digits") << "1234567890123456789";
    // 2 to the power of 64 minus 1 is the largest seed and, with its 20 digits, as long as a seed
    // in plain digits gets, so it is the hardest case for the label's width.
    QTest::newRow("20 digits, the largest") << "18446744073709551615";
}

void TGenerateCommandTest::theMadeSeedShowsWholeAndCopiesWhole()
{
    QFETCH(QString, seed);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenGeneratePanel(f, 0, 0, seed);
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(RunEnds(f));
    QLabel* shown = w.GeneratePanel->MadeSeed;
    const QString text = QStringLiteral("種 ") + seed;
    QCOMPARE(shown->text(), text);
    // The whole text inside the label, the label inside its panel, in a face still easy to read.
    QVERIFY2(QFontMetrics(shown->font()).horizontalAdvance(text) <= shown->contentsRect().width(),
             qPrintable(QStringLiteral("%1 pixels of text in %2").arg(QFontMetrics(shown->font()).horizontalAdvance(text))
                            .arg(shown->contentsRect().width())));
    QVERIFY(shown->sizeHint().width() <= shown->width());
    QVERIFY(w.GeneratePanel->contentsRect().contains(shown->geometry()));
    QVERIFY(shown->isVisible());
    // Keeps the width checks honest: a label that made its text fit by shrinking it below 10
    // pixels would fail here.
    QVERIFY(shown->font().pixelSize() >= 10);

    // Dragged across from edge to edge, as a user selects it, it is selected and copied whole.
    const int y = shown->height() / 2;
    // The drag starts at x = 0 and ends at width - 1, the last pixel inside the label. The stop
    // halfway gives the label a move to extend the selection by before the end is reached.
    QTest::mousePress(shown, Qt::LeftButton, Qt::NoModifier, QPoint(0, y));
    QTest::mouseMove(shown, QPoint(shown->width() / 2, y));
    QTest::mouseMove(shown, QPoint(shown->width() - 1, y));
    QTest::mouseRelease(shown, Qt::LeftButton, Qt::NoModifier, QPoint(shown->width() - 1, y));
    QCOMPARE(shown->selectedText(), text);
    // Emptied first, so that the text found afterwards can only come from the Ctrl+C on the label.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(shown, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

QTEST_MAIN(TGenerateCommandTest)
#include "generate_command_test.moc"
