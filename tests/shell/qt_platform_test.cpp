// The real message boxes, offscreen: every text the window shows (the errors
// of files it refuses, the solver's answers, the questions) is laid out whole,
// and no line of it holds only a character or two.
#include "pdf_print_setup.h"
#include "shell/message_lines.h"
#include "shell/print_setup.h"
#include "shell/qt_platform.h"
#include "shell/recovery_store.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QtTest>

#include <optional>

using namespace morubira;

namespace {

// One value for each of the three calls of TQtMessages that ShowAndRead can make.
enum class TBox { Error, Inform, Question };

struct TShown {
    TBox Kind;
    QString Text;
};

// A line is short when it holds fewer characters than this, blanks left out.
constexpr int ShortLine = 4;

// Takes out only the ordinary blank; the wide Japanese one stays and counts as a character.
// Wrapping may drop or move blanks at a line's end, so texts are compared and counted without
// them.
QString WithoutBlanks(QString s)
{
    return s.remove(QLatin1Char(' '));
}

// How a label laid its text out: its lines as shown, read with the label's
// own font, width and wrapping, and whether it has room for all of them.
struct TLabelLines {
    QStringList Lines;
    bool Whole = true;
    // Holds the last trouble found, for the failure's message; it means something only when Whole
    // is false.
    QString Trouble;
};

// A label does not tell where it broke its lines, so the text is laid out again in a document
// under the same conditions and read from there. Font, wrapping and width must all match the
// label's, or the lines found would not be the ones on the screen.
TLabelLines LinesOf(const QLabel& label)
{
    QTextDocument doc;
    // A document has a margin of its own by default, which would narrow the text and move the
    // breaks.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(label.font());
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(label.wordWrap() ? QTextOption::WordWrap : QTextOption::ManualWrap);
    doc.setDefaultTextOption(option);
    doc.setPlainText(label.text());
    const int width = label.contentsRect().width();
    doc.setTextWidth(width);
    // Lays the whole text out.
    const double height = doc.size().height();
    TLabelLines shown;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            shown.Lines << block.text().mid(line.textStart(), line.textLength());
            // Word wrapping does not cut a word that is too long, so a line can still stick out of
            // the label. The half pixel allows for fractions in the measured width.
            if (line.naturalTextWidth() > width + 0.5) {
                shown.Whole = false;
                shown.Trouble = QStringLiteral("a line %1 pixels wide in a label of %2")
                                    .arg(line.naturalTextWidth())
                                    .arg(width);
            }
        }
    }
    if (label.contentsRect().height() + 0.5 < height) {
        shown.Whole = false;
        shown.Trouble = QStringLiteral("the lines take %1 pixels of a label %2 high")
                            .arg(height)
                            .arg(label.contentsRect().height());
    }
    return shown;
}

// Shows text in the platform's real box of its kind and reads the box's label
// before closing it.
std::optional<TLabelLines> ShowAndRead(const TShown& shown)
{
    TQtMessages messages;
    std::optional<TLabelLines> read;
    int ticks = 0;
    // The calls below do not return until the box is closed. The timer keeps firing in the box's
    // own event loop, and from there it reads and closes it.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // One tick after it shows, once the box has settled its size.
        if (box == nullptr || !box->isVisible() || ++ticks < 2)
            return;
        // The name Qt gives the label with the message's text. If it is not found, the box is
        // still closed and the caller gets nothing.
        if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
            read = LinesOf(*label);
        // A box wider than the screen fails even if its label holds the text, so this replaces
        // what was read.
        if (box->frameGeometry().width() > box->screen()->availableGeometry().width())
            read = TLabelLines{{}, false, QStringLiteral("the box is wider than the screen")};
        // Without this the call that opened the box would not come back and the test would hang.
        box->done(QMessageBox::Cancel);
    });
    poll.start();
    switch (shown.Kind) {
    case TBox::Error:
        messages.ShowError(shown.Text);
        break;
    case TBox::Inform:
        messages.Inform(shown.Text);
        break;
    case TBox::Question:
        messages.AskYesCancel(shown.Text);
        break;
    }
    return read;
}

// The shown lines of each line of text (as the program wrote it), or the
// trouble when the shown lines do not spell the text.
std::optional<QList<QStringList>> LinesPerParagraph(const QString& text, const QStringList& shown, QString& trouble)
{
    QList<QStringList> result;
    // Runs on through all the paragraphs: each takes up the shown lines where the one before
    // stopped.
    qsizetype next = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const QString wanted = WithoutBlanks(paragraph);
        QStringList mine;
        QString got;
        // Takes at least one shown line, so an empty line of the text uses up its own blank one.
        // Otherwise it goes on until enough characters are gathered: for 「abcde」 shown as 「ab」 and
        // 「cde」 it has 2, then 5, and stops.
        do {
            if (next == shown.size()) {
                trouble = QStringLiteral("the box leaves out 「%1」").arg(paragraph);
                return std::nullopt;
            }
            mine << shown[next].trimmed();
            got += WithoutBlanks(shown[next++]);
        } while (got.size() < wanted.size());
        // The length being reached is not enough: the characters must be the same and in the same
        // order.
        if (got != wanted) {
            trouble = QStringLiteral("the box shows 「%1」 for 「%2」").arg(mine.join(QLatin1Char('/')), paragraph);
            return std::nullopt;
        }
        result << mine;
    }
    return result;
}

// The texts a scenario showed, or what it failed to show.
struct TScenario {
    QList<TShown> Rows;
    QString Shortfall;

    void Add(TBox kind, const QStringList& texts, qsizetype expected, const char* what)
    {
        for (const QString& t : texts)
            Rows << TShown{kind, t};
        // A wrong count is only noted, not failed on the spot, since the scenarios run while the
        // test's rows are still being made. The note becomes a row of its own there.
        if (texts.size() != expected)
            Shortfall += QStringLiteral("%1: %2 of %3; ").arg(QLatin1String(what)).arg(texts.size()).arg(expected);
    }
};

void OpenThrough(TWindowFixture& f, QPushButton* button, const QString& file)
{
    f.P.Dialogs.OpenChoices << file;
    QTest::mouseClick(button, Qt::LeftButton);
}

void RunToItsEnd(TWindowFixture& f, QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    // The click only starts the solver, which works on in the background. Waiting here keeps
    // events going, so the answer's message is recorded before the next step.
    if (!QTest::qWaitFor([&] { return !f.W->SolverJob.Running(); }, 60000))
        qFatal("a solver run does not end");
}

// The errors of files the window refuses to open or cannot write.
void ShowFileErrors(TScenario& s)
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // Each file is wrong in a way of its own, and each must bring exactly one error, as the count
    // at the end demands.
    QList<std::pair<QString, QStringList>> files{
        {"uneven.tokens", {"3 3", "1 - 1", "- -", "1 - 1"}},
        {"big.tokens", {"2 2", "1 -", "- 62"}},
        {"zero.tokens", {"2 2", "1 -", "- 0"}},
        {"word.tokens", {"2 2", "1 -", "- abc"}},
        {"solution.tokens", {"2 2", "1 -", "- -", "", "o z", "# #"}},
        {"odd.grid", {"1.?", "...", "1.1"}},
        {"Morubira8.txt", {"   3   3", "1.1", "."}},
        {"Morubira9.txt", {"   3   3", "1.1"}},
        {"empty.txt", {}},
    };
    // Numbers of three digits make the longest lines of these messages.
    QStringList wide{QStringLiteral(" 150 150")};
    for (int r = 1; r <= 150; ++r)
        wide << (r == 123 ? QStringLiteral("1..") : QString(150, QLatin1Char('.')));
    files.append({"MorubiraS150.txt", wide});
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    for (const auto& [name, lines] : files) {
        WriteTextFile(f.File(name), lines);
        OpenThrough(f, w.ButtonOpenAll, f.File(name));
    }
    // A folder with a file's name: it exists but cannot be read as a file. The name opened after
    // it does not exist at all.
    QDir(f.Dir.path()).mkdir(QStringLiteral("横長12x20.txt"));
    OpenThrough(f, w.ButtonOpenAll, f.File(QStringLiteral("横長12x20.txt")));
    OpenThrough(f, w.ButtonOpenAll, f.File(QStringLiteral("作りかけの横長の問題（二十列）.txt")));
    // The folder in this path was not made, so the save cannot create its file.
    f.P.Dialogs.SaveChoices << f.File(QStringLiteral("ない/MorubiraG.txt"));
    w.ButtonSaveClick(TPanel::Edit);
    // One error for each of the ten files, and three more: the folder, the missing file and the
    // failed save.
    s.Add(TBox::Error, f.P.Messages.Errors, files.size() + 3, "file errors");
}

// The uniqueness check's answers, the hint's, the print's question.
void ShowSolverAnswers(TScenario& s)
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    TPdfPrintSetup printer;
    printer.File = f.File(QStringLiteral("print.pdf"));
    printer.Choice = TPrintChoice{true, false};
    f.P.Platform.Printing = &printer;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    // The check's three answers: one solution, more than one (the 2 can grow to the right or
    // downwards), and none (the two islands of one touch).
    const QList<QStringList> puzzles{CornerPuzzle, {"   2   2", "2.", ".."}, {"   2   2", "11", ".."}};
    for (const QStringList& puzzle : puzzles) {
        WriteTextFile(f.File("Morubira950.txt"), puzzle);
        OpenThrough(f, w.ButtonOpen, f.File("Morubira950.txt"));
        RunToItsEnd(f, w.ButtonCheck);
    }
    // The print asks one question and is refused, so it adds no message to the ones counted below.
    f.P.Messages.Answers = {false};
    RunToItsEnd(f, w.ButtonPrint);
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    WriteTextFile(f.File("Morubira951.txt"), CornerPuzzle);
    OpenThrough(f, w.ButtonOpenAll, f.File("Morubira951.txt"));
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    RunToItsEnd(f, w.ButtonHint);
    // The left click makes (2, 2) an island, though it is a wall in the solution, so the second
    // hint is asked for on a board with a mistake.
    f.Click(2, 2);
    RunToItsEnd(f, w.ButtonHint);
    // Three checks and two hints.
    s.Add(TBox::Inform, f.P.Messages.Informed, 5, "solver answers");
    s.Add(TBox::Question, f.P.Messages.Questions, 1, "print question");
}

// Every question about unsaved work, the restart and the recovery copy, and
// what 自動作成 and a solved game say.
void ShowQuestionsAndNews(TScenario& s)
{
    // Lives outside the inner block, so the recovery copy outlasts the first window and the second
    // one finds it.
    QTemporaryDir state;
    {
        TWindowFixture f;
        TTestableForm& w = *f.W;
        f.W->StartUp({}, TRecoveryStore::Open(state.path()));
        QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
        w.Session().SetModified(true);
        // Three refusals for four clicks: the one that brings up the panel for 自動作成 asks nothing.
        // Refused each time, the unsaved work stays and the next button has to ask again.
        f.P.Messages.Answers = {false, false, false};
        QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
        QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
        QTest::mouseClick(w.ButtonGenerate, Qt::LeftButton);
        QTest::mouseClick(w.GeneratePanel->MakeButton, Qt::LeftButton);
        // The largest seed, in the longest answer 自動作成 gives, and the grade the check finds.
        w.GeneratePanel->SeedEdit->setText(QStringLiteral("18446744073709551615"));
        w.GeneratePanel->GradeBox->setCurrentIndex(4);
        f.P.Messages.Answers = {true};
        RunToItsEnd(f, w.GeneratePanel->MakeButton);
        RunToItsEnd(f, w.ButtonCheck);
        QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
        WriteTextFile(f.File("Morubira951.txt"), CornerPuzzle);
        f.P.Messages.Answers = {true};
        OpenThrough(f, w.ButtonOpenAll, f.File("Morubira951.txt"));
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
        f.Click(1, 2, Qt::RightButton);
        // Called directly, without waiting for anything to trigger it, so that a copy is in the
        // store when the second window starts.
        f.W->KeepRecovery();
        QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
        f.P.Messages.Answers = {false};
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
        // The refused close leaves the window and its paused game in place, so play can go on
        // below.
        f.P.Messages.Answers = {false};
        w.close();
        QTest::mouseClick(w.ButtonContinue, Qt::LeftButton);
        for (const auto& [r, c] : {std::pair{2, 1}, {2, 2}, {2, 3}, {3, 2}})
            f.Click(r, c, Qt::RightButton);
        // Open, new and 自動作成 refused, 自動作成 accepted, the open in the play menu, the restart and
        // the close: seven.
        s.Add(TBox::Question, f.P.Messages.Questions, 7, "questions");
        // The made puzzle, the check's answer and the congratulation for the fifth wall.
        s.Add(TBox::Inform, f.P.Messages.Informed, 3, "news");
        // The window goes without closing, as with a killed program.
    }
    TWindowFixture g;
    g.P.Messages.Answers = {false};
    g.W->StartUp({}, TRecoveryStore::Open(state.path()));
    s.Add(TBox::Question, g.P.Messages.Questions, 1, "the recovery question");
}

const char* KindName(TBox kind)
{
    switch (kind) {
    case TBox::Error:
        return "error";
    case TBox::Inform:
        return "message";
    case TBox::Question:
        return "question";
    }
    return "";
}

} // namespace

// Lets TBox be a column of test data. It has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(TBox)

class TQtPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { InstallGothicSubstitutions(); }

    void everyBoxShowsItsTextWholeWithoutAStrayLine_data();
    void everyBoxShowsItsTextWholeWithoutAStrayLine();
    void longLinesBreakEvenlyAtPunctuation_data();
    void longLinesBreakEvenlyAtPunctuation();
    void noWidthLeavesAStrayLine();
};

void TQtPlatformTest::everyBoxShowsItsTextWholeWithoutAStrayLine_data()
{
    QTest::addColumn<TBox>("kind");
    QTest::addColumn<QString>("text");
    // The scenarios run here, with the fixture's recorded messages in place of real boxes. The
    // texts they gather become the rows, each of which is then shown in a real box.
    TScenario s;
    ShowFileErrors(s);
    ShowSolverAnswers(s);
    ShowQuestionsAndNews(s);
    // A scenario that went wrong would leave its messages out unseen.
    QTest::newRow("every scenario showed its messages") << TBox::Inform << s.Shortfall;
    QSet<QString> seen;
    for (const TShown& row : s.Rows) {
        // Several questions can share one text; a repeated one gives no second row.
        if (seen.contains(row.Text))
            continue;
        seen.insert(row.Text);
        const QString name = QStringLiteral("%1 %2").arg(KindName(row.Kind), row.Text.left(40).replace('\n', '/'));
        QTest::newRow(qPrintable(name)) << row.Kind << row.Text;
    }
}

void TQtPlatformTest::everyBoxShowsItsTextWholeWithoutAStrayLine()
{
    QFETCH(TBox, kind);
    QFETCH(QString, text);
    // This row carries the scenarios' shortfall and no message, so it must be empty and no box is
    // opened for it.
    if (QTest::currentDataTag() == QByteArrayLiteral("every scenario showed its messages")) {
        QVERIFY2(text.isEmpty(), qPrintable(text));
        return;
    }
    const std::optional<TLabelLines> shown = ShowAndRead({kind, text});
    QVERIFY2(shown.has_value(), "no box with a text was shown");
    QVERIFY2(shown->Whole, qPrintable(shown->Trouble));
    QString trouble;
    const auto paragraphs = LinesPerParagraph(text, shown->Lines, trouble);
    QVERIFY2(paragraphs.has_value(), qPrintable(trouble));
    for (const QStringList& lines : *paragraphs) {
        // A paragraph that fits on one line may be as short as it likes; only a wrapped one can
        // leave a stray end.
        if (lines.size() < 2)
            continue;
        for (const QString& line : lines)
            QVERIFY2(WithoutBlanks(line).size() >= ShortLine,
                     qPrintable(QStringLiteral("「%1」 alone on a line of 「%2」").arg(line, lines.join('/'))));
    }
}

void TQtPlatformTest::longLinesBreakEvenlyAtPunctuation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("lines");
    const QFontMetricsF fm(QApplication::font());
    // Rounded up, so that a text does fit in its own width.
    const auto widthOf = [&fm](const QString& s) { return int(std::ceil(fm.horizontalAdvance(s))); };
    const QString reader = QStringLiteral("行 3、桁 4: 盤の 2 行目のマスが 2 個です（3 個必要です）");
    // Given exactly its own width, the text must not be broken. The next row takes 8 pixels off,
    // which is enough to force one break.
    QTest::newRow("a line that fits stays") << reader << widthOf(reader) << QStringList{reader};
    // Where the box itself leaves 「す）」 alone.
    QTest::newRow("before a bracket rather than at the end of the width")
        << reader << widthOf(reader) - 8
        << QStringList{QStringLiteral("行 3、桁 4: 盤の 2 行目のマスが 2 個です"), QStringLiteral("（3 個必要です）")};
    const QString restore = QStringLiteral("前回は正常に終了しなかったため，保存していない問題が残っています．");
    QTest::newRow("at the comma nearest the middle")
        << restore << widthOf(restore) - 8
        << QStringList{QStringLiteral("前回は正常に終了しなかったため，"), QStringLiteral("保存していない問題が残っています．")};
    const QString made = QStringLiteral("問題を作りました（種 18446744073709551615，難易度 上級）");
    QTest::newRow("a number stays whole")
        << made << widthOf(made) * 3 / 4
        << QStringList{QStringLiteral("問題を作りました"), QStringLiteral("（種 18446744073709551615，難易度 上級）")};
    // Half the width of 60 letters holds 30; the extra pixel makes up for rounding.
    const QString word = QString(60, QLatin1Char('a'));
    QTest::newRow("a word wider than the line is cut between characters")
        << word << widthOf(word) / 2 + 1 << QStringList{QString(30, QLatin1Char('a')), QString(30, QLatin1Char('a'))};
    // The two sentences are joined without a line break, so the middle line holds the end of the
    // first and the start of the second.
    QTest::newRow("three even lines")
        << reader + reader << widthOf(reader) - 8
        << QStringList{QStringLiteral("行 3、桁 4: 盤の 2 行目のマスが 2 個です"), QStringLiteral("（3 個必要です）行 3、桁 4:"),
                       QStringLiteral("盤の 2 行目のマスが 2 個です（3 個必要です）")};
    // A line break in the text is kept, and the short first line is not filled up from the second.
    QTest::newRow("each line of the text on its own")
        << QStringLiteral("解は一つです\n") + reader << widthOf(reader) << QStringList{QStringLiteral("解は一つです"), reader};
}

void TQtPlatformTest::longLinesBreakEvenlyAtPunctuation()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, lines);
    const QStringList broken = BreakMessageLines(text, QApplication::font(), width).split('\n');
    QCOMPARE(broken, lines);
    // The expected lines alone would not show whether they fit, so each is measured as well.
    const QFontMetricsF fm(QApplication::font());
    for (const QString& line : broken)
        QVERIFY2(fm.horizontalAdvance(line) <= width + 0.5, qPrintable(line));
}

void TQtPlatformTest::noWidthLeavesAStrayLine()
{
    const QFont font = QApplication::font();
    const QFontMetricsF fm(font);
    // Messages whose wrapping by the box left 「す）」 and 「字）」 alone at some widths.
    const QStringList texts{QStringLiteral("行 3、桁 4: 盤の 2 行目のマスが 2 個です（3 個必要です）"),
                            QStringLiteral("行 124、桁 4: 盤の 123 行目が短すぎます（150 文字必要ですが 3 文字です）"),
                            QStringLiteral("行 5、桁 3: 「z」は解答のマスの書き方ではありません（壁は「#」「x」、島は「o」「.」「-」）"),
                            QStringLiteral("ヒント：上から12行目，左から40列目のマスは壁（緑）です．")};
    for (const QString& text : texts)
        for (int width = 120; width <= 520; width += 3) {
            const QStringList lines = BreakMessageLines(text, font, width).split('\n');
            // Breaking may add line ends and drop blanks, but no character may be lost, doubled or
            // moved.
            QCOMPARE(WithoutBlanks(lines.join(QString())), WithoutBlanks(text));
            for (const QString& line : lines) {
                const QString where = QStringLiteral("「%1」 at %2 pixels").arg(lines.join('/')).arg(width);
                QVERIFY2(fm.horizontalAdvance(line) <= width + 0.5, qPrintable(where));
                // An unbroken message is exempt; otherwise every line must have at least ShortLine
                // characters, the last one too.
                QVERIFY2(lines.size() == 1 || WithoutBlanks(line).size() >= ShortLine, qPrintable(where));
            }
        }
}

QTEST_MAIN(TQtPlatformTest)
#include "qt_platform_test.moc"
