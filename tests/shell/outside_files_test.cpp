// Files from outside the window: the command line and a drop open a puzzle or
// a saved game in the play panel; bad ones leave the sample. The recovery
// copy: kept while unsaved, offered after a run that did not end normally,
// restored or removed, and removed by a normal quit.
#include "shell/recovery_store.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"

#include <QMimeData>
#include <QSettings>
#include <QtTest>

#include <filesystem>

#include <sys/stat.h>

using namespace morubira;

namespace {

// The line after the puzzle gives the number of moves and the seconds: 2 moves and 75 seconds,
// shown as 1分15秒. One line per move follows, its last two numbers being row and column, so the
// moves here are at (1, 2) and (2, 2).
const QStringList SavedGame = CornerPuzzle + QStringList{"   2 75", "2   1   2", "1   2   2"};
const QString RestoreQuestion =
    QStringLiteral("前回は正常に終了しなかったため，保存していない問題が残っています．\n復元しますか ? ");

// Drags a list of URLs onto the window and drops them; true when the window took the drag.
bool Drop(TTestableForm& w, const QList<QUrl>& urls, const QString& text = QString())
{
    // The data can live on the stack because sendEvent delivers each event before it returns, so
    // both events are done with it when the function ends.
    QMimeData mime;
    // URLs and text are set only when given, so a drag of plain text carries no URL list at all,
    // not an empty one.
    if (!urls.isEmpty())
        mime.setUrls(urls);
    if (!text.isEmpty())
        mime.setText(text);
    const QPoint at = w.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    // As in a real drag, a window that refuses the enter event gets no drop. A result of true
    // tells only that the drag was taken; whether a file was opened is for the caller to check.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    return true;
}

// Everything a restore must bring back, as one comparable row.
QString GameState(TTestableForm& w)
{
    const TGameSession& s = w.Session();
    QString cells;
    // Rows and columns of the board count from 1. The states are joined in reading order, so one
    // changed cell changes the row of text.
    for (int r = 1; r <= s.Core().B.Rows; ++r)
        for (int c = 1; c <= s.Core().B.Cols; ++c)
            cells += QString::number(int(s.Core().B.Raw(r, c).State));
    // The time is in the row twice, as the session's seconds and as the text on the panel, so a
    // clock display that was not brought up to date shows up as a difference as well.
    return QStringLiteral("%1x%2 %3 moves=%4 time=%5 name=%6 text=%7")
        .arg(s.Core().B.Rows)
        .arg(s.Core().B.Cols)
        .arg(cells)
        .arg(s.Core().Log.MoveTop)
        .arg(s.ElapsedSeconds())
        .arg(QString::fromStdString(s.PuzzleName().Shown))
        .arg(w.PanelTime->text());
}

} // namespace

// A second run of the program is played by a second TWindowFixture. The tests that need one share
// a temporary folder between the two windows, and that folder is the only thing that passes from
// the first to the second.
class TOutsideFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        InstallGothicSubstitutions();
        // Must come before a window can read or write its settings. From here on, the user's
        // native settings lie in the temporary folder, so the tests neither depend on the settings
        // of the person running them nor change them.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Settings.path());
    }

    void fileArgumentsSkipOptions_data();
    void fileArgumentsSkipOptions();
    void aFileOnTheCommandLineOpensInThePlayPanel_data();
    void aFileOnTheCommandLineOpensInThePlayPanel();
    void aBadOrMissingFileLeavesTheSample_data();
    void aBadOrMissingFileLeavesTheSample();
    void aDroppedFileOpensAndAsksWhenUnsaved();
    void aFileDroppedUnderAMessageBoxWaitsForItsCommand();
    void aDropOfNoSingleLocalFileIsRefused();
    void aDropWhilePlayingPausesFirst();
    void aKilledRunIsRestoredWithBoardTimeAndName();
    void aRestoredGameIsPausedAndSavedWithCtrlS();
    void aLinkInTheCopysPlaceIsNotOfferedAndItsTargetStays();
    void aCopyThatCannotBeUsedIsToldBeforeItGoes();
    void aLinkPutInTheCopysPlaceWhileRunningIsReplaced();
    void aDeclinedCopyIsRemovedAndTheSampleStays();
    void aNormalQuitRemovesTheCopy();
    void aSecondWindowKeepsNoCopy();

private:
    // A member, so the folder lasts as long as the test object and is still there for the last
    // test's window.
    QTemporaryDir Settings;
};

void TOutsideFilesTest::fileArgumentsSkipOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("files");
    // The first argument is the program's own name and must not be taken for a file.
    QTest::newRow("none") << QStringList{"morubira"} << QStringList{};
    QTest::newRow("one") << QStringList{"morubira", "a.txt"} << QStringList{"a.txt"};
    QTest::newRow("options around") << QStringList{"morubira", "-style", "--x", "a.txt"} << QStringList{"a.txt"};
    // After a bare -- a leading dash no longer marks an option, so a file named -a.txt can still
    // be opened.
    QTest::newRow("after --") << QStringList{"morubira", "--", "-a.txt"} << QStringList{"-a.txt"};
}

void TOutsideFilesTest::fileArgumentsSkipOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, files);
    QCOMPARE(FileArguments(arguments), files);
}

void TOutsideFilesTest::aFileOnTheCommandLineOpensInThePlayPanel_data()
{
    QTest::addColumn<QStringList>("text");
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("clock");
    // A bare puzzle opens with the play menu's buttons, no moves and a clock at zero. The saved
    // game adds Undo to the loaded game's buttons, because its two moves can be taken back, and
    // its 75 seconds show as 1分15秒.
    QTest::newRow("puzzle") << CornerPuzzle << int(MaskPlayMenu) << 0 << QStringLiteral("   0分 0秒");
    QTest::newRow("saved game") << SavedGame << int(MaskGameLoaded | Bit(CmdUndo)) << 2
                                << QStringLiteral("   1分15秒");
}

void TOutsideFilesTest::aFileOnTheCommandLineOpensInThePlayPanel()
{
    QFETCH(QStringList, text);
    QFETCH(int, mask);
    QFETCH(int, moves);
    QFETCH(QString, clock);
    TWindowFixture f;
    QDir().mkdir(f.File("sub"));
    WriteTextFile(f.File("sub/Morubira5.txt"), text);
    // The null store means that this window keeps no recovery copy, so nothing but the file on the
    // command line can decide what is shown.
    f.W->StartUp({f.File("sub/Morubira5.txt")}, nullptr);
    TTestableForm& w = *f.W;
    QCOMPARE(f.P.Messages.Errors, QStringList());
    QVERIFY(w.PanelPuzzle->isVisible());
    QCOMPARE(w.RadioGroupMenu->ItemIndex(), 1);
    QCOMPARE(int(w.ButtonMask()), mask);
    QCOMPARE(int(w.Session().Core().B.Rows), 3);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), moves);
    QCOMPARE(w.PanelTime->text(), clock);
    // The name shown is the file's name without its folder and its extension.
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira5"));
    // As with the open dialog, the file's folder becomes the current one.
    QCOMPARE(QDir::currentPath(), QFileInfo(f.File("sub")).canonicalFilePath());
}

void TOutsideFilesTest::aBadOrMissingFileLeavesTheSample_data()
{
    QTest::addColumn<QStringList>("text"); // empty: no file at all
    QTest::addColumn<QString>("error");
    QTest::newRow("missing") << QStringList{} << QStringLiteral("開けません");
    QTest::newRow("short grid") << QStringList{"   3   3", "1.1", "."} << QStringLiteral("行 3");
    // A file that does not fit its form is a format error; a value outside
    // its range stays a range error.
    QTest::newRow("uneven token rows") << QStringList{"1 -", "- 1 -"}
                                       << QStringLiteral("形式エラー：ファイルの中身が問題ファイルの形式に合いません。\n"
                                                         "行 2、桁 5: 盤の 2 行目のマスが 3 個です（2 個必要です）");
    QTest::newRow("short own row") << QStringList{"   2   2", "..", "."} << QStringLiteral("形式エラー：");
    QTest::newRow("a clue above 61") << QStringList{"2 2", "1 -", "- 62"}
                                     << QStringLiteral("範囲エラー：値が許される範囲を超えました。\n行 3、桁 3: ヒント 62");
    // One above the limit for the rows while the columns fit, so a single side out of range is
    // enough to refuse the file.
    QTest::newRow("a size above 252") << QStringList{" 253 1"} << QStringLiteral("範囲エラー：");
    // A mebibyte in one token: the box quotes its first characters, at once.
    QTest::newRow("a token of a mebibyte") << QStringList{"1 1", QString(1024 * 1024 - 16, QLatin1Char('y'))}
                                           << QStringLiteral("「yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…」");
}

void TOutsideFilesTest::aBadOrMissingFileLeavesTheSample()
{
    QFETCH(QStringList, text);
    QFETCH(QString, error);
    TWindowFixture f;
    // With no text nothing is written, and the path given to StartUp names a file that does not
    // exist.
    if (!text.isEmpty())
        WriteTextFile(f.File("Morubira6.txt"), text);
    const QString before = GameState(*f.W);
    f.W->StartUp({f.File("Morubira6.txt")}, nullptr);
    // One fault, one box: a second message about the same file would fail the test.
    QCOMPARE(f.P.Messages.Errors.size(), 1);
    QVERIFY2(f.P.Messages.Errors.first().contains(error), qPrintable(f.P.Messages.Errors.first()));
    // A message never echoes the file: a box of megabytes takes seconds to lay out.
    QVERIFY2(f.P.Messages.Errors.first().size() < 300, qPrintable(QString::number(f.P.Messages.Errors.first().size())));
    // The whole state is compared with the one before StartUp, so a file that was read halfway
    // before its fault was found must not have changed the board, the log, the clock or the name.
    QCOMPARE(GameState(*f.W), before);
    QCOMPARE(QString::fromStdString(f.W->Session().PuzzleName().Shown), QStringLiteral("Morubira000"));
}

// A game of one unsaved move, paused, with a saved game of another puzzle
// beside it as Morubira5_.txt; returns the game's state.
static QString PausedGameBesideASavedOne(TWindowFixture& f)
{
    TTestableForm& w = *f.W;
    // Written before the game starts, so that the drop that follows finds the file ready. Its two
    // moves and 75 seconds tell it apart from the running game with its one move.
    WriteTextFile(f.File("Morubira5_.txt"), SavedGame);
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    f.Click(1, 2, Qt::RightButton);
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    // Read after the pause, so the clock stands still and the callers can compare this text with a
    // later one.
    return GameState(w);
}

void TOutsideFilesTest::aDroppedFileOpensAndAsksWhenUnsaved()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    const QString before = PausedGameBesideASavedOne(f);

    f.P.Messages.Answers = {false};
    QVERIFY(Drop(w, {QUrl::fromLocalFile(f.File("Morubira5_.txt"))}));
    QCOMPARE(f.P.Messages.Questions, QStringList{QStringLiteral("保存してませんが，新しい問題を開きますか ? ")});
    // A declined drop was still taken by the window, so Drop gave true; only the state shows that
    // the file was not opened.
    QCOMPARE(GameState(w), before);

    f.P.Messages.Answers = {true};
    QVERIFY(Drop(w, {QUrl::fromLocalFile(f.File("Morubira5_.txt"))}));
    QCOMPARE(int(w.Session().Core().B.Rows), 3);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 2);
    QCOMPARE(w.PanelTime->text(), QStringLiteral("   1分15秒"));
}

void TOutsideFilesTest::aFileDroppedUnderAMessageBoxWaitsForItsCommand()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    const QString before = PausedGameBesideASavedOne(f);

    // 開く asks about the unsaved game; the file arrives while it asks.
    QString underTheBox;
    int questionsUnderTheBox = 0;
    // Runs while 開く's question is up. The state and the number of questions are stored here and
    // compared after the click, because that moment is over once the command returns.
    f.P.Messages.DuringQuestion = [&] {
        QVERIFY(Drop(w, {QUrl::fromLocalFile(f.File("Morubira5_.txt"))}));
        underTheBox = GameState(w);
        questionsUnderTheBox = int(f.P.Messages.Questions.size());
    };
    // The first answer declines 開く's question, the second accepts the one that the waiting file
    // asks later.
    f.P.Messages.Answers = {false, true};
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QCOMPARE(underTheBox, before);
    // Only 開く's own question had been asked by then: the drop must not put a second box on top of
    // the first.
    QCOMPARE(questionsUnderTheBox, 1);
    // 開く was declined at its question, so the file dialog did not come up. The dropped file has
    // not been opened yet either, since it waits for the event loop, which the QTRY_COMPARE
    // further down runs until the board has 3 rows.
    QVERIFY(f.P.Dialogs.OpenAsked.empty());
    QCOMPARE(GameState(w), before);

    // Once 開く has ended (cancelled), the dropped file opens, asking as any drop does.
    QTRY_COMPARE(int(w.Session().Core().B.Rows), 3);
    QCOMPARE(f.P.Messages.Questions.size(), 2);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 2);
    QCOMPARE(f.P.Messages.Errors, QStringList());
}

void TOutsideFilesTest::aDropOfNoSingleLocalFileIsRefused()
{
    TWindowFixture f;
    WriteTextFile(f.File("a.txt"), CornerPuzzle);
    WriteTextFile(f.File("b.txt"), CornerPuzzle);
    // The text looks like the size line of a puzzle, but without a URL it names no file. Two files
    // are refused as well, since only one can be opened, and so is an address that is not on this
    // machine. The board keeps the sample's 17 rows.
    QVERIFY(!Drop(*f.W, {}, QStringLiteral("   3   3")));
    QVERIFY(!Drop(*f.W, {QUrl::fromLocalFile(f.File("a.txt")), QUrl::fromLocalFile(f.File("b.txt"))}));
    QVERIFY(!Drop(*f.W, {QUrl(QStringLiteral("https://example.org/a.txt"))}));
    QCOMPARE(int(f.W->Session().Core().B.Rows), 17);
}

void TOutsideFilesTest::aDropWhilePlayingPausesFirst()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    WriteTextFile(f.File("Morubira5.txt"), CornerPuzzle);
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    // The fixture's clock is moved by hand and the timer's handler is called directly, so 12
    // seconds pass for the game without the test waiting for them.
    f.P.Clock.Now += 12;
    w.TimerTimer();
    f.P.Messages.Answers = {false};
    f.Click(1, 2, Qt::RightButton);
    QVERIFY(Drop(w, {QUrl::fromLocalFile(f.File("Morubira5.txt"))}));
    // Declined: the game is paused at its time, not lost.
    QCOMPARE(int(w.Session().Mode()), int(TMode::Stopped));
    QVERIFY(!w.Timer->isActive());
    // The 12 seconds have moved into the base time, from which the game goes on when it is
    // continued. Pausing comes before the question, so the time spent on the answer does not
    // count.
    QCOMPARE(w.Session().BaseSeconds(), 12);
    QCOMPARE(w.ButtonMask(), MaskPaused);
}

void TOutsideFilesTest::aKilledRunIsRestoredWithBoardTimeAndName()
{
    // Declared outside the inner block, so the folder and the copy in it outlive the first window.
    QTemporaryDir state;
    QString before;
    {
        TWindowFixture f;
        TTestableForm& w = *f.W;
        WriteTextFile(f.File("Morubira5.txt"), CornerPuzzle);
        w.StartUp({f.File("Morubira5.txt")}, TRecoveryStore::Open(state.path()));
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
        f.Click(1, 2, Qt::RightButton);
        f.Click(2, 2, Qt::RightButton);
        f.P.Clock.Now += 83;
        w.TimerTimer();
        // Called directly instead of waiting for the recovery timer. It comes after the clock has
        // been read, so the copy and the state taken next both hold 83 seconds.
        w.KeepRecovery();
        before = GameState(w);
        // The window goes without closing, as with a killed program.
    }
    // By now the first window is gone and with it its hold on the folder, so this window can open
    // the store and find the copy.
    TWindowFixture g;
    g.P.Messages.Answers = {true};
    g.W->StartUp({}, TRecoveryStore::Open(state.path()));
    QCOMPARE(g.P.Messages.Questions, QStringList{RestoreQuestion});
    QCOMPARE(GameState(*g.W), before);
    QVERIFY(g.W->PanelPuzzle->isVisible());
    // The restored game lives in no file of the user's, so it must count as unsaved, or it could
    // be closed without a question.
    QVERIFY(g.W->Session().Modified());
    QCOMPARE(g.W->ButtonMask(), MaskPaused);
    // Continue goes on from the restored time.
    QTest::mouseClick(g.W->ButtonContinue, Qt::LeftButton);
    // The count goes on from the copy's 83 seconds: 83 + 2 = 85. The time between the two runs
    // adds nothing.
    g.P.Clock.Now += 2;
    g.W->TimerTimer();
    QCOMPARE(g.W->Session().ElapsedSeconds(), 85);
}

// A copy written by a window that went without closing.
static void LeaveACopy(const QString& state)
{
    // The fixture is destroyed on return without the window being closed by a quit. The copy, with
    // its one move at (1, 2), therefore stays in the folder, and the store is free for the next
    // window.
    TWindowFixture f;
    f.W->StartUp({}, TRecoveryStore::Open(state));
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
    f.Click(1, 2, Qt::RightButton);
    f.W->KeepRecovery();
}

void TOutsideFilesTest::aRestoredGameIsPausedAndSavedWithCtrlS()
{
    QTemporaryDir state;
    TButtonMask paused = 0;
    {
        TWindowFixture f;
        TTestableForm& w = *f.W;
        w.StartUp({}, TRecoveryStore::Open(state.path()));
        QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
        QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
        f.Click(1, 2, Qt::RightButton);
        f.Click(2, 1, Qt::RightButton);
        f.P.Clock.Now += 39;
        w.TimerTimer();
        // What an ordinary pause offers, then the game goes on until the kill.
        QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
        // Kept as the measure for the restored window: its buttons must be those of an ordinary
        // pause in the same game, although the copy was written while the game was running.
        paused = w.ButtonMask();
        QTest::mouseClick(w.ButtonContinue, Qt::LeftButton);
        w.KeepRecovery();
    }
    TWindowFixture g;
    TTestableForm& w = *g.W;
    g.P.Messages.Answers = {true};
    w.StartUp({}, TRecoveryStore::Open(state.path()));
    QCOMPARE(w.ButtonMask(), paused);
    QVERIFY(!w.Timer->isActive());
    QCOMPARE(int(w.Session().Mode()), int(TMode::Stopped));

    g.P.Dialogs.SaveChoices << g.File("Morubira000_restored.txt");
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(g.P.Dialogs.SaveAsked.size(), std::size_t(1));
    // The dialog proposes the puzzle's name with an underscore added, so that the saved game does
    // not take the puzzle file's own name.
    QCOMPARE(g.P.Dialogs.SaveAsked[0].FileName, QStringLiteral("Morubira000_"));
    const QStringList saved = ReadTextLines(g.File("Morubira000_restored.txt"));
    // The size line and 17 rows of cells make 18 lines, so mid(18) starts at the game's part: 2
    // moves in 39 seconds, then the moves at (1, 2) and (2, 1) in the order they were made.
    QCOMPARE(saved.mid(18), (QStringList{"   2 39", "2   1   2", "2   2   1"}));
    QVERIFY(!w.Session().Modified());
    // Saved: nothing is left to recover.
    w.KeepRecovery();
    // Keeping a copy of a game with nothing unsaved removes the old one instead of writing it
    // again.
    QVERIFY(!QFile::exists(state.filePath("recovery.txt")));
    QCOMPARE(g.P.Messages.Errors, QStringList());
}

// A file's inode and bytes, to see that nothing replaced or changed it.
static QString Identity(const QString& file)
{
    struct stat st {};
    // The file's name or its bytes alone would not show a replacement by an equal file, but a new
    // inode does. The two texts for failure differ from a normal result, so a lost target shows up
    // in the comparison.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return QStringLiteral("<missing>");
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("<unreadable>");
    return QString::number(st.st_ino) + QLatin1Char(' ') + QString::fromLatin1(f.readAll().toHex());
}

static std::filesystem::perms PermissionsOf(const QString& path)
{
    // Asks about the path itself without following a link, so a link left in the copy's place
    // cannot pass with the permissions of its target.
    return std::filesystem::symlink_status(QFile::encodeName(path).toStdString()).permissions();
}

void TOutsideFilesTest::aLinkInTheCopysPlaceIsNotOfferedAndItsTargetStays()
{
    QTemporaryDir state;
    LeaveACopy(state.path());
    // The copy moved elsewhere, a link in its place: a valid copy behind it.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath("target.txt");
    // The copy is moved, not damaged, so what lies behind the link could be restored. Only the
    // link itself can be the reason for turning it down.
    QVERIFY(QFile::rename(state.filePath("recovery.txt"), target));
    QVERIFY(QFile::link(target, state.filePath("recovery.txt")));
    const QString before = Identity(target);

    TWindowFixture g;
    g.W->StartUp({}, TRecoveryStore::Open(state.path()));
    QCOMPARE(g.P.Messages.Questions, QStringList());
    QCOMPARE(g.P.Messages.Informed.size(), 1);
    const QString said = g.P.Messages.Informed.first();
    QVERIFY2(said.startsWith(QStringLiteral("復元用のコピーを読めませんでした（")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("シンボリックリンク")), qPrintable(said));
    QVERIFY2(said.endsWith(QStringLiteral("）。削除します。")), qPrintable(said));
    // Looked at apart from exists(), which follows links: a link whose target is gone would count
    // as missing there and yet still lie in the folder.
    QVERIFY(!QFileInfo(state.filePath("recovery.txt")).isSymLink());
    QVERIFY(!QFileInfo::exists(state.filePath("recovery.txt")));
    // Removing the link must not reach through it: the file behind it has the same inode and the
    // same bytes as before.
    QCOMPARE(Identity(target), before);
    QCOMPARE(int(g.W->Session().Core().Log.MoveTop), 0);

    // The game that follows keeps a copy of its own, as a regular file.
    QTest::mouseClick(g.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(g.W->ButtonStart, Qt::LeftButton);
    g.Click(1, 2, Qt::RightButton);
    g.W->KeepRecovery();
    QVERIFY(QFileInfo(state.filePath("recovery.txt")).isFile());
    QVERIFY(!QFileInfo(state.filePath("recovery.txt")).isSymLink());
    QCOMPARE(Identity(target), before);
}

void TOutsideFilesTest::aCopyThatCannotBeUsedIsToldBeforeItGoes()
{
    QTemporaryDir state;
    LeaveACopy(state.path());
    QFile broken(state.filePath("recovery.txt"));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The three heading lines are in order and the size says 3 by 3, but only one row of cells
    // follows, so the fault lies in the puzzle part.
    broken.write("もるびら復元 1\r\nmenu 1\r\nname x\r\n   3   3\r\n1.1\r\n");
    broken.close();
    TWindowFixture g;
    g.W->StartUp({}, TRecoveryStore::Open(state.path()));
    // A copy that cannot be read must not be offered. The user is told why in one message, it is
    // removed, and nothing is reported as an error.
    QCOMPARE(g.P.Messages.Questions, QStringList());
    QCOMPARE(g.P.Messages.Informed.size(), 1);
    QVERIFY2(g.P.Messages.Informed.first().startsWith(QStringLiteral("復元用のコピーを読めませんでした（")),
             qPrintable(g.P.Messages.Informed.first()));
    QVERIFY(!QFile::exists(state.filePath("recovery.txt")));
    QCOMPARE(g.P.Messages.Errors, QStringList());
}

void TOutsideFilesTest::aLinkPutInTheCopysPlaceWhileRunningIsReplaced()
{
    QTemporaryDir base;
    QTemporaryDir elsewhere;
    // A folder others may enter, as an older run or the user left it.
    const QString state = base.filePath("morubira");
    QVERIFY(QDir().mkdir(state));
    std::filesystem::permissions(QFile::encodeName(state).toStdString(), std::filesystem::perms(0755));
    const QString target = elsewhere.filePath("target.txt");
    WriteTextFile(target, {QStringLiteral("precious")});
    const QString before = Identity(target);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    w.StartUp({}, TRecoveryStore::Open(state));
    // Opening the store narrows a folder that already exists from 0755 to 0700, so the setting
    // holds not only for folders that the program makes itself.
    QCOMPARE(PermissionsOf(state), std::filesystem::perms(0700));
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    f.Click(1, 2, Qt::RightButton);
    w.KeepRecovery();
    const QString copy = QDir(state).filePath("recovery.txt");
    QCOMPARE(PermissionsOf(copy), std::filesystem::perms(0600));
    // The swap happens between two copies of the same run, when the store is already open, so the
    // check made at the start cannot catch it.
    QVERIFY(QFile::remove(copy));
    QVERIFY(QFile::link(target, copy));
    // Another move and a later second give the next call something new to write over the link.
    f.Click(2, 1, Qt::RightButton);
    f.P.Clock.Now += 1;
    w.KeepRecovery();
    QCOMPARE(Identity(target), before);
    QVERIFY(!QFileInfo(copy).isSymLink());
    QCOMPARE(PermissionsOf(copy), std::filesystem::perms(0600));
    // Three heading lines, the size line, 17 rows and the line with moves and seconds make 22, so
    // mid(22) starts at the moves. The second one is there, which shows that the copy was written
    // anew after the swap.
    QCOMPARE(ReadTextLines(copy).mid(22), (QStringList{"2   1   2", "2   2   1"}));
    QCOMPARE(f.P.Messages.Errors, QStringList());
}

void TOutsideFilesTest::aDeclinedCopyIsRemovedAndTheSampleStays()
{
    QTemporaryDir state;
    LeaveACopy(state.path());
    // Makes sure that there was a copy to decline; otherwise its absence further down would prove
    // nothing.
    QVERIFY(QFile::exists(state.filePath("recovery.txt")));
    TWindowFixture g;
    g.P.Messages.Answers = {false};
    g.W->StartUp({}, TRecoveryStore::Open(state.path()));
    QCOMPARE(g.P.Messages.Questions.size(), 1);
    QVERIFY(!QFile::exists(state.filePath("recovery.txt")));
    // No moves and nothing unsaved: the sample stands as after a start without a copy.
    QCOMPARE(int(g.W->Session().Core().Log.MoveTop), 0);
    QVERIFY(!g.W->Session().Modified());
    // Asked once only: the next start finds nothing.
    TWindowFixture h;
    h.W->StartUp({}, TRecoveryStore::Open(state.path()));
    QCOMPARE(h.P.Messages.Questions, QStringList());
}

void TOutsideFilesTest::aNormalQuitRemovesTheCopy()
{
    QTemporaryDir state;
    TWindowFixture f;
    f.W->StartUp({}, TRecoveryStore::Open(state.path()));
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
    f.Click(1, 2, Qt::RightButton);
    // The window has started its own timer for the copies. The call after it only saves the test
    // from waiting for that timer.
    QVERIFY(f.W->RecoveryTimer->isActive());
    f.W->KeepRecovery();
    QVERIFY(QFile::exists(state.filePath("recovery.txt")));
    // Cancelled: the program goes on and so does its copy.
    f.P.Messages.Answers = {false, true};
    QTest::mouseClick(f.W->ButtonClose, Qt::LeftButton);
    QVERIFY(QFile::exists(state.filePath("recovery.txt")));
    // The second answer agrees to quit without saving, so the copy goes along with the window: the
    // user gave the game up and must not be offered it again.
    QTest::mouseClick(f.W->ButtonClose, Qt::LeftButton);
    QVERIFY(!f.W->isVisible());
    QVERIFY(!QFile::exists(state.filePath("recovery.txt")));
}

void TOutsideFilesTest::aSecondWindowKeepsNoCopy()
{
    QTemporaryDir state;
    auto first = TRecoveryStore::Open(state.path());
    QVERIFY(first != nullptr);
    // While one store holds the folder, a second one gets null, the same value that StartUp takes
    // for a window without a copy. Two windows therefore cannot overwrite each other's copy.
    QVERIFY(TRecoveryStore::Open(state.path()) == nullptr);
    first.reset();
    // Once the first store is gone the folder can be opened again, so the hold ends with its owner
    // and not with the program.
    QVERIFY(TRecoveryStore::Open(state.path()) != nullptr);
    qputenv("XDG_STATE_HOME", state.path().toUtf8());
    QCOMPARE(RecoveryFolder(), state.path() + QStringLiteral("/morubira"));
    // A relative path would depend on the current folder, which changes when a file is opened. It
    // is therefore passed over, and the folder under the home directory is used.
    qputenv("XDG_STATE_HOME", "relative/state");
    QCOMPARE(RecoveryFolder(), QDir::homePath() + QStringLiteral("/.local/state/morubira"));
    // The variable belongs to the whole process, so it is taken out again before other code can
    // read it.
    qunsetenv("XDG_STATE_HOME");
}

QTEST_MAIN(TOutsideFilesTest)
#include "outside_files_test.moc"
