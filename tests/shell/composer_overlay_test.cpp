// The composer's overlay in the window: a puzzle composed clue by clue (with
// the picker and with clues typed past its 29) and the whole board on screen
// compared after every clue with the analysis of the clues, made here on its
// own; the symmetry guide's marks; and the overlay gone wherever it is off.
#include "session/solver_puzzle_source.h"
#include "solver/analysis.h"
#include "view/painting/view_fonts.h"
#include "overlay_board_check.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

// One clue of the composition: 'P' the picker's entry, 'T' typed and Enter,
// 'C' cleared with Backspace, 'D' with Delete; then the verdict the clues
// reach ('U' unique, 'M' several, 'N' none).
struct TClueStep {
    char How;
    int Row;
    int Col;
    int Clue;
    char Verdict;
};
using TClueSteps = QList<TClueStep>;

void NewCustomBoard(TTestableForm& w, int rows, int cols)
{
    if (w.RadioGroupMenu->ItemIndex() != 0)
        QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    w.PanelCustomSize->Rows->setValue(rows);
    w.PanelCustomSize->Cols->setValue(cols);
    QTest::mouseClick(w.PanelCustomSize->ButtonMake, Qt::LeftButton);
}

void Type(QWidget* target, int key)
{
    QTest::keyClick(target, static_cast<Qt::Key>(key));
}

// What the board should show over its squares for these clues, from an
// analysis of its own.
TBoardOverlay ExpectedOverlay(const TAnalysis& a, int rows, int cols)
{
    TBoardOverlay over = PlainOverlay(rows, cols);
    for (std::size_t i = 0; i < a.Decided.size() && i < over.Squares.size(); ++i)
        over.Squares[i].Decided = a.Decided[i] == TDecidedSquare::Island ? TDecidedMark::Island
                                  : a.Decided[i] == TDecidedSquare::Wall ? TDecidedMark::Wall
                                                                         : TDecidedMark::None;
    if (a.Verdict == TSolveVerdict::None)
        for (const TSolverClue& clue : a.Conflict.Clues)
            over.At(clue.Row, clue.Col)->Clash = true;
    return over;
}

QString ExpectedVerdict(const TAnalysis& a)
{
    const auto undecided = std::count(a.Decided.begin(), a.Decided.end(), TDecidedSquare::Differs);
    switch (a.Verdict) {
    case TSolveVerdict::Unique: return QStringLiteral("解は一つです");
    case TSolveVerdict::Multiple: return QStringLiteral("解が複数あります（未確定 %1 マス）").arg(undecided);
    case TSolveVerdict::None:
        return a.Conflict.Clues.empty() ? QStringLiteral("解がありません（数字の置き場所で矛盾）")
                                        : QStringLiteral("解がありません");
    case TSolveVerdict::Timeout: break;
    }
    return QStringLiteral("(timeout)");
}

char VerdictLetter(TSolveVerdict v)
{
    return v == TSolveVerdict::Unique ? 'U' : v == TSolveVerdict::Multiple ? 'M' : v == TSolveVerdict::None ? 'N' : 'T';
}

} // namespace

Q_DECLARE_METATYPE(TClueSteps)

class TComposerOverlayTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void composingClueByClueKeepsTheWholeBoardWithTheAnalysis_data();
    void composingClueByClueKeepsTheWholeBoardWithTheAnalysis();
    void typedKeysLeaveClearAndRefuseWhatNoSquareHolds();
    void theGuideFramesThePartnerAndMarksCluesWithoutOne();
    void offPlayingAndTheOtherPaletteShowWhatTheyShould();
    void everyVerdictFitsItsLineInTheColumn();

private:
    void CheckBoard(TWindowFixture& f, const TBoardOverlay& expected, const QString& when,
                    const TViewPalette& palette = StandardPalette);
};

void TComposerOverlayTest::CheckBoard(TWindowFixture& f, const TBoardOverlay& expected, const QString& when,
                                      const TViewPalette& palette)
{
    const TBoardCore& core = f.W->Session().Core();
    const QStringList wrong = OverlaidBoardMismatches(*f.W->Image, core.B, core.Survey, expected, palette);
    QVERIFY2(wrong.isEmpty(), qPrintable(when + QStringLiteral(":\n  ") + wrong.join(QStringLiteral("\n  "))));
}

void TComposerOverlayTest::composingClueByClueKeepsTheWholeBoardWithTheAnalysis_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<TClueSteps>("steps");
    // Each state without a solution has one smallest set of clashing clues,
    // so the window and this test cannot frame different ones.
    QTest::newRow("3 x 3 to one solution and past it") << 3 << 3
        << TClueSteps{{'P', 1, 1, 3, 'M'}, {'T', 3, 3, 3, 'M'}, {'T', 1, 1, 1, 'U'}, {'P', 1, 3, 2, 'N'},
                      {'T', 1, 3, 1, 'U'}, {'P', 2, 2, 1, 'N'}, {'D', 2, 2, 0, 'U'}};
    // 30 and 4 cannot both fit a 6 x 6 board's walls; 31 and two ones leave too few walls.
    QTest::newRow("6 x 6 with clues past the picker") << 6 << 6
        << TClueSteps{{'T', 2, 2, 30, 'M'}, {'P', 6, 6, 4, 'N'}, {'C', 6, 6, 0, 'M'}, {'T', 2, 2, 31, 'M'},
                      {'P', 6, 6, 1, 'M'}, {'T', 6, 4, 1, 'N'}, {'C', 6, 4, 0, 'M'}};
}

void TComposerOverlayTest::composingClueByClueKeepsTheWholeBoardWithTheAnalysis()
{
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(TClueSteps, steps);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    NewCustomBoard(w, rows, cols);
    QCOMPARE(int(w.Session().Core().B.Rows), rows);
    QTest::mouseClick(w.ComposerPanel->CheckBoxDecided, Qt::LeftButton);
    QVERIFY(w.ComposerPanel->CheckBoxDecided->isChecked());
    QTRY_VERIFY_WITH_TIMEOUT(!w.Overlay().Analysis().Waiting(), 20000);
    bool sawClash = false;
    for (const TClueStep& s : steps) {
        const QString step = QStringLiteral("%1 %2 at (%3, %4)").arg(QLatin1Char(s.How)).arg(s.Clue).arg(s.Row).arg(s.Col);
        f.Click(s.Row, s.Col);
        QVERIFY(w.RadioGroupTarget->isVisible());
        if (s.How == 'P') {
            QRadioButton* item = w.RadioGroupTarget->Item(s.Clue);
            QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
        } else if (s.How == 'T') {
            for (const QChar digit : QString::number(s.Clue))
                Type(w.RadioGroupTarget, Qt::Key_0 + digit.digitValue());
            QCOMPARE(w.RadioGroupTarget->title(), QStringLiteral("島の広さ：%1").arg(s.Clue));
            Type(w.RadioGroupTarget, Qt::Key_Return);
        } else {
            Type(w.RadioGroupTarget, s.How == 'C' ? Qt::Key_Backspace : Qt::Key_Delete);
        }
        // Drawn at once, before any analysis of the new clues is back: the
        // board shows no overlay meanwhile rather than the last one.
        const Board& b = w.Session().Core().B;
        QCOMPARE(int(b.At(s.Row, s.Col).Clue), s.Clue);
        QVERIFY(w.RadioGroupTarget->isHidden());
        QVERIFY2(w.Overlay().Analysis().Waiting(), qPrintable(step));
        QCOMPARE(w.ComposerPanel->LabelVerdict->text(), QStringLiteral("確定マスを調べています…"));
        CheckBoard(f, PlainOverlay(rows, cols), QStringLiteral("waiting after ") + step);
        if (QTest::currentTestFailed())
            return;

        QTRY_VERIFY_WITH_TIMEOUT(!w.Overlay().Analysis().Waiting(), 20000);
        TSolveOptions options;
        options.RivalSearch = true;
        const TAnalysis own = AnalysePuzzle(SolverPuzzleFromBoard(b), options);
        QCOMPARE(VerdictLetter(own.Verdict), s.Verdict);
        QCOMPARE(w.ComposerPanel->LabelVerdict->text(), ExpectedVerdict(own));
        sawClash = sawClash || !own.Conflict.Clues.empty();
        CheckBoard(f, ExpectedOverlay(own, rows, cols), QStringLiteral("after ") + step);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(sawClash);
}

void TComposerOverlayTest::typedKeysLeaveClearAndRefuseWhatNoSquareHolds()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    NewCustomBoard(w, 8, 8);
    const Board& b = w.Session().Core().B;
    // Escape leaves the square as it was.
    f.Click(2, 3);
    Type(w.RadioGroupTarget, Qt::Key_4);
    Type(w.RadioGroupTarget, Qt::Key_Escape);
    QVERIFY(w.RadioGroupTarget->isHidden());
    QCOMPARE(int(b.At(2, 3).Clue), 0);
    QCOMPARE(w.RadioGroupTarget->title(), QStringLiteral("島の広さ"));
    // Digits while no square is chosen change nothing.
    Type(w.Image, Qt::Key_5);
    Type(w.Image, Qt::Key_Return);
    QCOMPARE(int(b.At(2, 3).Clue), 0);
    // 6 then 9: 69 is past 61, so the 9 is refused and Enter writes 6; the keypad's digits count too.
    f.Click(2, 3);
    Type(w.RadioGroupTarget, Qt::Key_6);
    Type(w.RadioGroupTarget, Qt::Key_9);
    QCOMPARE(w.RadioGroupTarget->title(), QStringLiteral("島の広さ：6"));
    QTest::keyClick(w.RadioGroupTarget, Qt::Key_1, Qt::KeypadModifier);
    QTest::keyClick(w.RadioGroupTarget, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(int(b.At(2, 3).Clue), 61);
    QCOMPARE(int(b.At(2, 3).State), int(CellState::Island));
    // Another square's typing starts afresh; Delete takes the clue away.
    f.Click(2, 3);
    QCOMPARE(w.RadioGroupTarget->title(), QStringLiteral("島の広さ"));
    Type(w.RadioGroupTarget, Qt::Key_Delete);
    QCOMPARE(int(b.At(2, 3).Clue), 0);
    QCOMPARE(int(b.At(2, 3).State), int(CellState::Empty));
    CheckBoard(f, PlainOverlay(8, 8), QStringLiteral("with the overlay off"));
    // A size box being typed in keeps its digits, Backspace and Enter while the picker shows.
    f.Click(2, 3);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.RadioGroupTarget->isVisible());
    QSpinBox* rows = w.PanelCustomSize->Rows;
    rows->setFocus();
    rows->selectAll();
    for (const int key : {Qt::Key_3, Qt::Key_Backspace, Qt::Key_4, Qt::Key_2, Qt::Key_Return})
        Type(rows, key);
    QCOMPARE(rows->value(), 42);
    QCOMPARE(int(b.At(2, 3).Clue), 0);
    QVERIFY(w.RadioGroupTarget->isVisible());
    QCOMPARE(w.RadioGroupTarget->title(), QStringLiteral("島の広さ"));
    // In play the digits are nobody's: the picker is closed there.
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    Type(w.Image, Qt::Key_3);
    Type(w.Image, Qt::Key_Return);
    QCOMPARE(int(b.At(2, 3).Clue), 0);
}

void TComposerOverlayTest::theGuideFramesThePartnerAndMarksCluesWithoutOne()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    NewCustomBoard(w, 5, 6);
    const auto typeClue = [&](int r, int c, int clue) {
        f.Click(r, c);
        Type(w.RadioGroupTarget, Qt::Key_0 + clue);
        Type(w.RadioGroupTarget, Qt::Key_Return);
    };
    typeClue(1, 1, 2);
    typeClue(2, 3, 3);
    typeClue(5, 6, 1);
    QCOMPARE(w.ComposerPanel->Symmetry(), TSymmetry::None);
    f.Hover(1, 2);
    CheckBoard(f, PlainOverlay(5, 6), QStringLiteral("no guide by default"));
    w.ComposerPanel->SymmetryBox->setCurrentIndex(int(TSymmetry::HalfTurn));
    // (1, 1) and (5, 6) are partners; (2, 3)'s partner (4, 4) has no clue.
    TBoardOverlay expected = PlainOverlay(5, 6);
    expected.At(2, 3)->Unpaired = true;
    // The mouse still on (1, 2): its partner is framed as the symmetry is chosen.
    expected.At(5, 5)->Partner = true;
    CheckBoard(f, expected, QStringLiteral("half turn, mouse on (1, 2)"));
    f.Hover(4, 4);
    expected.At(5, 5)->Partner = false;
    expected.At(2, 3)->Partner = true;
    CheckBoard(f, expected, QStringLiteral("half turn, mouse on (4, 4)"));
    typeClue(4, 4, 3);
    expected.At(2, 3)->Unpaired = false;
    f.Hover(4, 5);
    expected.At(2, 3)->Partner = false;
    expected.At(2, 2)->Partner = true;
    CheckBoard(f, expected, QStringLiteral("half turn, (4, 4) given its partner's clue, mouse on (4, 5)"));
    w.ComposerPanel->SymmetryBox->setCurrentIndex(int(TSymmetry::MirrorLeftRight));
    // Left-right: (1, 1) with (1, 6), (2, 3) with (2, 4), (4, 4) with (4, 3), (5, 6) with (5, 1).
    expected = PlainOverlay(5, 6);
    for (const auto& [r, c] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{4, 4}, std::pair{5, 6}})
        expected.At(r, c)->Unpaired = true;
    f.Hover(2, 5);
    expected.At(2, 2)->Partner = true;
    CheckBoard(f, expected, QStringLiteral("left-right, mouse on (2, 5)"));
    w.ComposerPanel->SymmetryBox->setCurrentIndex(int(TSymmetry::MirrorTopBottom));
    expected = PlainOverlay(5, 6);
    for (const auto& [r, c] : {std::pair{1, 1}, std::pair{2, 3}, std::pair{4, 4}, std::pair{5, 6}})
        expected.At(r, c)->Unpaired = true;
    f.Hover(2, 5);
    expected.At(4, 5)->Partner = true;
    CheckBoard(f, expected, QStringLiteral("top-bottom, mouse on (2, 5)"));
    // Play shows the board alone.
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    f.Hover(2, 5);
    CheckBoard(f, PlainOverlay(5, 6), QStringLiteral("in play"));
}

void TComposerOverlayTest::offPlayingAndTheOtherPaletteShowWhatTheyShould()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    NewCustomBoard(w, 3, 3);
    for (const auto& [r, c] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{3, 1}, std::pair{3, 3}}) {
        f.Click(r, c);
        Type(w.RadioGroupTarget, Qt::Key_1);
        Type(w.RadioGroupTarget, Qt::Key_Return);
    }
    QTest::mouseClick(w.ComposerPanel->CheckBoxDecided, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Overlay().Analysis().Waiting() && w.Overlay().Analysis().Shown() != nullptr, 20000);
    const TAnalysis own = AnalysePuzzle(SolverPuzzleFromBoard(w.Session().Core().B));
    QCOMPARE(own.Verdict, TSolveVerdict::Unique);
    const TBoardOverlay expected = ExpectedOverlay(own, 3, 3);
    CheckBoard(f, expected, QStringLiteral("standard palette"));
    QTest::mouseClick(w.CheckBoxPalette, Qt::LeftButton);
    CheckBoard(f, expected, QStringLiteral("color-blind palette"), ColorBlindPalette);
    QTest::mouseClick(w.CheckBoxPalette, Qt::LeftButton);
    // To play and back: gone in play, asked about anew on return.
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    CheckBoard(f, PlainOverlay(3, 3), QStringLiteral("play panel"));
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    QCOMPARE(int(w.Session().Mode()), int(TMode::Playing));
    CheckBoard(f, PlainOverlay(3, 3), QStringLiteral("playing"));
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.Overlay().Analysis().Waiting() && w.Overlay().Analysis().Shown() != nullptr, 20000);
    CheckBoard(f, expected, QStringLiteral("back in the editor"));
    // Off: the board as it is, and the column says nothing.
    QTest::mouseClick(w.ComposerPanel->CheckBoxDecided, Qt::LeftButton);
    CheckBoard(f, PlainOverlay(3, 3), QStringLiteral("off"));
    QVERIFY(w.ComposerPanel->LabelVerdict->isHidden());
}

void TComposerOverlayTest::everyVerdictFitsItsLineInTheColumn()
{
    // The column is narrow and the verdict's room fixed: a longer text is cut
    // off at the foot (the largest board leaves five digits of open squares).
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ComposerPanel->CheckBoxDecided, Qt::LeftButton);
    QLabel* line = w.ComposerPanel->LabelVerdict;
    QTRY_VERIFY(line->isVisible());
    for (const char* text :
         {"確定マスを調べています…", "解がありません（絞り込み中…）", "解が複数あります（未確定 63504 マス…）",
          "解が複数あります（未確定 63504 マス）", "解がありません（数字の置き場所で矛盾）",
          "解がありません（枠は絞りきれず）", "時間切れ（未確定 63504 マス）", "調べられませんでした"}) {
        line->setText(QString::fromUtf8(text));
        QVERIFY2(line->heightForWidth(line->width()) <= line->height(), text);
    }
}

QTEST_MAIN(TComposerOverlayTest)
#include "composer_overlay_test.moc"
