// The whole board in the window against the core: a game on the sample puzzle
// checked square by square after every press and release, and a view that
// stays where it was across many resizes of the window.
#include "view/painting/view_fonts.h"
#include "whole_board_check.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

// One step of a game: a press and a release on a square ('L' left, 'R' right),
// a hover ('H') or the undo button ('U'); then what the release's wall survey
// leaves in WallsDivided.
struct TStep {
    char Action;
    int Row;
    int Col;
    bool Divided;
};
using TSteps = QList<TStep>;

} // namespace

Q_DECLARE_METATYPE(TSteps)

class TWholeBoardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void gameOnTheSampleKeepsTheWholeBoardInStep_data();
    void gameOnTheSampleKeepsTheWholeBoardInStep();
    void resizingBackAndForthLeavesTheBoardInPlace();

private:
    void CheckWholeBoard(TWindowFixture& f, const QString& when);
};

void TWholeBoardTest::CheckWholeBoard(TWindowFixture& f, const QString& when)
{
    const QStringList stale = WholeBoardMismatches(*f.W->Image, f.W->Session().Core().B, f.W->Session().Core().Survey);
    QVERIFY2(stale.isEmpty(), qPrintable(when + QStringLiteral(":\n  ") + stale.join(QStringLiteral("\n  "))));
}

void TWholeBoardTest::gameOnTheSampleKeepsTheWholeBoardInStep_data()
{
    QTest::addColumn<TSteps>("steps");
    // The sample's top row starts 8 . 9: an island at (2, 2) cuts (1, 2) off.
    QTest::newRow("island cuts (1, 2) off, right click joins it again")
        << TSteps{{'L', 2, 2, true}, {'R', 2, 2, false}};
    QTest::newRow("island cuts (1, 2) off, undo joins it again") << TSteps{{'L', 2, 2, true}, {'U', 0, 0, false}};
    QTest::newRow("walls, a hover over them, then the cut and a wall beside it")
        << TSteps{{'R', 3, 1, false}, {'R', 3, 2, false}, {'H', 3, 1, false},
                  {'L', 2, 2, true},  {'R', 2, 3, true},  {'H', 2, 2, true},
                  {'U', 0, 0, true},  {'U', 0, 0, false}, {'H', 5, 5, false}};
}

void TWholeBoardTest::gameOnTheSampleKeepsTheWholeBoardInStep()
{
    QFETCH(TSteps, steps);
    TWindowFixture f;
    QCOMPARE(QString::fromStdString(f.W->Session().PuzzleName().Shown), QStringLiteral("Morubira000"));
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
    QCOMPARE(int(f.W->Session().Mode()), 2);
    CheckWholeBoard(f, QStringLiteral("at the start"));
    if (QTest::currentTestFailed())
        return;
    for (const TStep& s : steps) {
        const QString square = QStringLiteral("%1 (%2, %3)").arg(QLatin1Char(s.Action)).arg(s.Row).arg(s.Col);
        if (s.Action == 'U') {
            QTest::mouseClick(f.W->ButtonUndo, Qt::LeftButton);
        } else if (s.Action == 'H') {
            f.Hover(s.Row, s.Col);
        } else {
            const Qt::MouseButton button = s.Action == 'L' ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(f.W->Image, button, Qt::NoModifier, f.SquarePoint(s.Row, s.Col));
            CheckWholeBoard(f, QStringLiteral("after the press of ") + square);
            if (QTest::currentTestFailed())
                return;
            QTest::mouseRelease(f.W->Image, button, Qt::NoModifier, f.SquarePoint(s.Row, s.Col));
        }
        QVERIFY2(f.W->Session().Core().Survey.WallsDivided == s.Divided, qPrintable(square));
        CheckWholeBoard(f, QStringLiteral("after ") + square);
        if (QTest::currentTestFailed())
            return;
    }
}

void TWholeBoardTest::resizingBackAndForthLeavesTheBoardInPlace()
{
    TWindowFixture f;
    const QSize size = f.W->size();
    const QImage before = f.W->Image->Picture().copy();
    const QPoint origin(f.W->Image->OriginX, f.W->Image->OriginY);
    // Odd steps, so the middle pixel of the surface falls between pixels one way and not the other.
    const QSize shrunk = size - QSize(57, 33);
    for (int i = 0; i < 40; ++i) {
        f.W->resize(shrunk);
        QTRY_COMPARE(f.W->size(), shrunk);
        f.W->resize(size);
        QTRY_COMPARE(f.W->size(), size);
    }
    QCOMPARE(f.W->Image->Picture().size(), before.size());
    QCOMPARE(QPoint(f.W->Image->OriginX, f.W->Image->OriginY), origin);
    QVERIFY(f.W->Image->Picture() == before);
    CheckWholeBoard(f, QStringLiteral("after the resizes"));
}

QTEST_MAIN(TWholeBoardTest)
#include "whole_board_test.moc"
