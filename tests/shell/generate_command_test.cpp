// 自動作成 in the window: the panel's choices, the worker with its 中止, the
// puzzle laid on the board as the generator makes it for the same seed, and
// the grade the check then shows.
#include "generator/graded_generator.h"
#include "session/solver_puzzle_source.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

// The board's clues as a solver puzzle, in reading order.
SolverPuzzle BoardPuzzle(const TTestableForm& w)
{
    return SolverPuzzleFromBoard(w.Session().Core().B);
}

bool RunEnds(TWindowFixture& f)
{
    return QTest::qWaitFor([&] { return !f.W->SolverJob.Running(); }, 60000);
}

// The edit panel with 自動作成's choices shown.
void OpenGeneratePanel(TWindowFixture& f, int size, int grade, const QString& seed)
{
    QTest::mouseClick(f.W->RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(f.W->ButtonGenerate, Qt::LeftButton);
    QVERIFY(f.W->GeneratePanel->isVisible());
    f.W->GeneratePanel->SizeBox->setCurrentIndex(size);
    f.W->GeneratePanel->GradeBox->setCurrentIndex(grade);
    f.W->GeneratePanel->SeedEdit->setText(seed);
}

} // namespace

class TGenerateCommandTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void makesTheSeedsPuzzleAndTheCheckShowsItsGrade();
    void unsavedWorkIsAskedAboutFirst();
    void cancelLeavesTheBoardAsItWas();
    void aBadSeedIsRefusedBeforeAnyWork();
};

void TGenerateCommandTest::makesTheSeedsPuzzleAndTheCheckShowsItsGrade()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    OpenGeneratePanel(f, 1, 3, QStringLiteral("5"));
    QCOMPARE(w.GeneratePanel->GradeBox->currentText(), QStringLiteral("難易度 中級"));
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(!w.ButtonGenerate->isEnabled());
    QVERIFY(!w.GeneratePanel->MakeButton->isEnabled());
    QVERIFY(RunEnds(f));
    QCOMPARE(f.P.Messages.Informed, QStringList{QStringLiteral("問題を作りました（種 5，難易度 中級）")});
    QCOMPARE(w.GeneratePanel->MadeSeed->text(), QStringLiteral("種 5"));

    TGradedRequest same;
    same.Rows = 17;
    same.Cols = 17;
    same.Grade = TGrade::Medium;
    same.Seed = 5;
    QVERIFY(BoardPuzzle(w) == GenerateGraded(same).Puzzle);
    QVERIFY(w.Session().Modified());
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("MorubiraG"));
    QVERIFY(w.windowTitle().contains(QStringLiteral("MorubiraG")));
    QCOMPARE(w.ButtonMask(), MaskPuzzleLoaded);
    QVERIFY(w.ButtonGenerate->isEnabled());

    QTest::mouseClick(w.ButtonCheck, Qt::LeftButton);
    QVERIFY(RunEnds(f));
    QCOMPARE(f.P.Messages.Informed.size(), 2);
    QVERIFY2(f.P.Messages.Informed[1].startsWith(QStringLiteral("解は一つです\n難易度：中級（仮に置くと矛盾する まで，")),
             qPrintable(f.P.Messages.Informed[1]));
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
    QCOMPARE(f.P.Messages.Questions, QStringList{QStringLiteral("保存してませんが，終了しますか")});
    QVERIFY(!w.SolverJob.Running());
    QCOMPARE(BoardPuzzle(w).Clues.size(), std::size_t{0});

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
    const SolverPuzzle before = BoardPuzzle(w);
    OpenGeneratePanel(f, 3, 5, QStringLiteral("1"));
    QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
    QVERIFY(w.SolverProgress != nullptr);
    QCOMPARE(w.SolverProgress->labelText(), QStringLiteral("問題を作っています…\n経過 0 秒"));
    QVERIFY(w.SolverProgress->isModal());
    // Cancelled before any event runs, so no puzzle can come first.
    QTest::mouseClick(w.SolverProgress->findChild<QPushButton*>(), Qt::LeftButton);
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
    QVERIFY2(f.P.Messages.Errors[0].contains(QStringLiteral("種は 0 から 18446744073709551615 までの整数で")),
             qPrintable(f.P.Messages.Errors[0]));
    QVERIFY(f.P.Messages.Questions.isEmpty());
}

QTEST_MAIN(TGenerateCommandTest)
#include "generate_command_test.moc"
