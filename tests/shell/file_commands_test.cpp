// New, open and save: the questions, the dialogs, the puzzle's name and
// title, the record book's folder, what a failure leaves behind, and the
// fresh game an opened puzzle is.
#include "shell/puzzle_names.h"
#include "shell/recovery_store.h"
#include "view/painting/view_fonts.h"
#include "window_fixture.h"
#include "whole_board_check.h"

#include "board/errors.h"

#include "shell/qt_platform.h"

#include <QFileDialog>
#include <QListView>
#include <QtTest>

using namespace morubira;

namespace {

// Prefix of the title bar once a board has been made or saved, ending in two full-width spaces
// before the name. The title at start-up lacks those spaces, so
// aBadFileShowsAnErrorAndKeepsTheName spells it out instead of using this.
const QString Title = QStringLiteral("ザルモパズル　もるびら　　");
// New asks with this text too, as does 自動作成; open has its own wording in AskOpen.
const QString AskQuit = QStringLiteral("保存してませんが，終了しますか");
const QString AskOpen = QStringLiteral("保存してませんが，新しい問題を開きますか ? ");

// Clicks the real radio item, so the window's own handler sets the mode, panel and button mask.
// Item 0 leads to the edit commands (ButtonNew, ButtonOpen, ButtonSave), item 1 to the play
// commands (ButtonStart, ButtonOpenAll, ButtonSaveAll), so a test picks its item before it clicks
// one of them.
void PickMenu(TTestableForm& w, int k)
{
    QTest::mouseClick(w.RadioGroupMenu->Item(k), Qt::LeftButton);
}

} // namespace

class TFileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before the first test, so the font substitutions are in place when the
    // first window is built.
    void initTestCase() { InstallGothicSubstitutions(); }

    void puzzleNameFromFile_data();
    void puzzleNameFromFile();
    void puzzleNameRefusesPlacesBeyond255_data();
    void puzzleNameRefusesPlacesBeyond255();
    void newBoardOfEachSize_data();
    void newBoardOfEachSize();
    void newAsksWhenModifiedAndCancelKeepsEverything();
    void openOffersFiltersAndTheLastFileAndAsksWhenModified();
    void theOpenDialogListsEveryFileItCanOpenAtFirst();
    void openPuzzleIgnoresTheMoveSection();
    void openFollowsTheChosenFolderForTheRecordBook();
    void aBadFileShowsAnErrorAndKeepsTheName();
    void aRefusedOpenInAPausedGameChangesNothing();
    void aReopenedGameShowsNoLeftoverCount();
    void aPuzzleOpenedInTheEditorAfterAGameIsAFreshGame();
    void saveProposesTheNameAndRenamesThePuzzle();
    void aNameShiftJisCannotHoldIsRefusedBeforeWriting();
    void aFailedSaveKeepsModified();
    void startUpCreatesTheRecordBook();
    void anUnreadableRecordBookStopsTheStartUp();
};

// The name is the last path component cut at its first "_" or ".". The "long tail" row shows the
// limit of the "_" cut: the "_" and 98 of the 100 x's go, 99 characters in all, so two x's stay
// behind "Ab", and ".txt" is gone as well.
void TFileCommandsTest::puzzleNameFromFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::newRow("full path") << "/home/u/puzzles/Morubira012.txt" << "Morubira012";
    QTest::newRow("game") << "Morubira012_3.txt" << "Morubira012";
    QTest::newRow("answer file") << "/p/Morubira012_Kotae.txt" << "Morubira012";
    // Marks in folder names must not count, and the first dot of the file name decides: cutting at
    // the last one would give "Morubira.old".
    QTest::newRow("folders with _ and .") << "/a_b.c/d_e/Morubira.old.txt" << "Morubira";
    QTest::newRow("bare name") << "MorubiraG" << "MorubiraG";
    // 99 characters from the "_": a longer tail leaves its remainder.
    QTest::newRow("long tail") << "Ab_" + QString(100, QLatin1Char('x')) + ".txt" << "Abxx";
    // No mark but the dot here, so a name outside ASCII must come through whole.
    QTest::newRow("Japanese") << "/p/もるびら問題.txt" << "もるびら問題";
}

void TFileCommandsTest::puzzleNameFromFile()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QCOMPARE(PuzzleNameFromFile(file), name);
}

// Pairs of rows on either side of each limit, so a shift of one place in a comparison fails one of
// them.
void TFileCommandsTest::puzzleNameRefusesPlacesBeyond255_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("refused");
    // Counting from 1, the last slash is at place 256 here and still accepted; one more folder
    // character moves it to 257, which is refused.
    QTest::newRow("folder of 254") << "/" + QString(254, QLatin1Char('f')) + "/M.txt" << false;
    QTest::newRow("folder of 255") << "/" + QString(255, QLatin1Char('f')) + "/M.txt" << true;
    // For "_" the limit is one lower than for the slash: 254 n's put it at place 255, which
    // passes, and 255 n's put it at 256, which does not. The dot is refused at 256 too.
    QTest::newRow("_ at 255") << QString(254, QLatin1Char('n')) + "_1.txt" << false;
    QTest::newRow("_ at 256") << QString(255, QLatin1Char('n')) + "_1.txt" << true;
    QTest::newRow(". at 256") << QString(255, QLatin1Char('n')) + ".txt" << true;
}

void TFileCommandsTest::puzzleNameRefusesPlacesBeyond255()
{
    QFETCH(QString, file);
    QFETCH(bool, refused);
    // Only ERangeError counts as a refusal. Another exception type is not caught here and so
    // cannot pass for the expected one.
    bool threw = false;
    try {
        (void)PuzzleNameFromFile(file);
    } catch (const ERangeError&) {
        threw = true;
    }
    QCOMPARE(threw, refused);
}

// The item is the index in the size group, and the letter after "Morubira" follows the size: none,
// G, H or S. The filters of the open dialog sort the files by these same letters, so a change here
// has to match the patterns there.
void TFileCommandsTest::newBoardOfEachSize_data()
{
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("cols");
    QTest::addColumn<QString>("name");
    QTest::newRow("small") << 0 << 10 << 10 << "Morubira";
    QTest::newRow("medium") << 1 << 17 << 17 << "MorubiraG";
    QTest::newRow("large") << 2 << 31 << 45 << "MorubiraH";
    QTest::newRow("extra large") << 3 << 50 << 64 << "MorubiraS";
}

void TFileCommandsTest::newBoardOfEachSize()
{
    QFETCH(int, item);
    QFETCH(int, rows);
    QFETCH(int, cols);
    QFETCH(QString, name);
    TWindowFixture f;
    TTestableForm& w = *f.W;
    PickMenu(w, 0);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.RadioGroupSize->isVisible());
    QCOMPARE(w.RadioGroupSize->ItemIndex(), -1);
    // Measured in PanelMain whatever the group's direct parent is: 65 is the top of the panel
    // under the menu, which modes_clock_test checks as well, and the group starts 245 below that.
    QCOMPARE(w.RadioGroupSize->mapTo(w.PanelMain, QPoint()).y(), 65 + 245);
    QTest::mouseClick(w.RadioGroupSize->Item(item), Qt::LeftButton);
    QVERIFY(!w.RadioGroupSize->isVisible());
    QCOMPARE(int(w.Session().Core().B.Rows), rows);
    QCOMPARE(int(w.Session().Core().B.Cols), cols);
    // A new board has no clue at all, so the count of empty squares is the full area, for example
    // 31 * 45 = 1395 for the large one.
    QCOMPARE(int(w.Session().Core().B.EmptyCount), rows * cols);
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), name);
    QCOMPARE(w.windowTitle(), Title + name + "     60000分 0秒");
    // A new board counts as unsaved work from the start, even though nothing has been placed on
    // it.
    QVERIFY(w.Session().Modified());
    // Mode 1 is editing; choosing a size must not leave it.
    QCOMPARE(int(w.Session().Mode()), 1);
    QCOMPARE(int(w.ButtonMask()), int(MaskEditMenu));
    // The window starts unmodified, so New had nothing to ask about.
    QVERIFY(f.P.Messages.Questions.isEmpty());
    // The board's line is in the book in memory, not yet in the file.
    QCOMPARE(w.Session().Records().Book.Count(), std::size_t(1));
    // Start-up has already created the file, empty, so no lines is the right reading and not a
    // sign of a missing file.
    QCOMPARE(ReadTextLines(f.File("RecMorubira.txt")), QStringList{});
    // Drawn as the empty grid, light aqua inside the squares.
    const QPoint p = f.SquarePoint(rows, cols);
    // The sample is the square in the last row and column, so the picture must cover the new size.
    // A pixel outside the image reads as 0 and fails. TColor holds blue in its highest colour
    // byte: 0xFFFF00 is full blue and green without red, hence aqua and not yellow.
    QCOMPARE(w.Image->PixelColor(p.x(), p.y()).value_or(0), TColor(0xFFFF00));
}

void TFileCommandsTest::newAsksWhenModifiedAndCancelKeepsEverything()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    PickMenu(w, 0);
    // Set directly because a fresh window has no unsaved work, and without it New would show the
    // sizes at once.
    w.Session().SetModified(true);
    // Answers are used up in order: the first New is refused and must not show the sizes, the
    // second is allowed and must.
    f.P.Messages.Answers = {false, true};
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(!w.RadioGroupSize->isVisible());
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QVERIFY(w.RadioGroupSize->isVisible());
    // Both clicks asked: the first refusal did not clear the flag, or the second click would have
    // passed without a question.
    QCOMPARE(f.P.Messages.Questions, (QStringList{AskQuit, AskQuit}));
}

void TFileCommandsTest::openOffersFiltersAndTheLastFileAndAsksWhenModified()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
    PickMenu(w, 0);
    f.P.Dialogs.OpenChoices << QString() << f.File("Morubira901.txt");
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton); // cancelled
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira000"));
    QCOMPARE(int(w.Session().Core().B.Rows), 17);
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    QCOMPARE(f.P.Dialogs.OpenAsked.size(), std::size_t(2));
    const TFileChoice& first = f.P.Dialogs.OpenAsked[0];
    QCOMPARE(first.FileName, QStringLiteral("Morubira*"));
    QCOMPARE(first.DefaultSuffix, QStringLiteral("txt"));
    QCOMPARE(first.Filter, QStringLiteral("もるびらで開けるファイル|*.txt *.grid *.tokens|"
                                          "もるびら問題|Morubira*.txt|もるびら問題(中)|MorubiraG*.txt|もるびら問題(大)|"
                                          "MorubiraH*.txt|もるびら問題(特大)|MorubiraS*.txt|"
                                          "文字グリッド|*.grid|トークングリッド|*.tokens|すべて|*.*"));
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira901"));
    QCOMPARE(int(w.Session().Core().B.Rows), 3);

    w.Session().SetModified(true);
    f.P.Messages.Answers = {false, true};
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    QCOMPARE(f.P.Dialogs.OpenAsked.size(), std::size_t(2));
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton); // yes, then the dialog is cancelled
    QCOMPARE(f.P.Messages.Questions, (QStringList{AskOpen, AskOpen}));
    QCOMPARE(f.P.Dialogs.OpenAsked.back().FileName, QStringLiteral("Morubira901.txt"));
    QVERIFY(w.Session().Modified());
}

void TFileCommandsTest::theOpenDialogListsEveryFileItCanOpenAtFirst()
{
    // The real dialog on the window's 開く, over a folder of the user's own names.
    QTemporaryDir dir;
    const QString oldDir = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QStringList openable{"Morubira1.txt", "MorubiraG2_Kotae.txt", "OLD.TXT", "from-elsewhere.grid",
                               "composed.tokens", "横長12x20.txt"};
    for (const QString& name : openable + QStringList{"picture.png", "notes.md", "Morubira3.txt~"})
        WriteTextFile(dir.filePath(name), CornerPuzzle);
    TScriptedPlatform scripted;
    TQtFileDialogs dialogs;
    TPlatform platform{scripted.Messages, dialogs, scripted.Clock, scripted.Pointer};
    QStringList listed;
    QString filter;
    {
        TTestableForm w(platform);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        dialogs.SetParent(&w);
        int ticks = 0;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            const auto* view = dialog != nullptr ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
            if (view == nullptr)
                return;
            // The folder is read in the background: give it time to list everything it will.
            const QModelIndex root = view->rootIndex();
            if (view->model()->rowCount(root) < openable.size() && ++ticks < 500)
                return;
            for (int row = 0; row < view->model()->rowCount(root); ++row)
                listed << view->model()->index(row, 0, root).data().toString();
            filter = dialog->selectedNameFilter();
            dialog->reject();
        });
        poll.start();
        QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    }
    QDir::setCurrent(oldDir);
    QCOMPARE(filter, QStringLiteral("もるびらで開けるファイル (*.txt *.grid *.tokens)"));
    listed.sort();
    // The record book the window keeps in its folder is a text file too.
    QStringList expected = openable + QStringList{"RecMorubira.txt"};
    expected.sort();
    QCOMPARE(listed, expected);
}

void TFileCommandsTest::openPuzzleIgnoresTheMoveSection()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    WriteTextFile(f.File("Morubira901_1.txt"), {"   3   3", "1.1", "...", "1.1", "   1 9", "2   2   2"});
    PickMenu(w, 0);
    w.Session().SetModified(true);
    f.P.Messages.Answers = {true};
    f.P.Dialogs.OpenChoices << f.File("Morubira901_1.txt");
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    QCOMPARE(int(w.ButtonMask()), int(MaskPuzzleLoaded));
    QCOMPARE(int(w.Session().Core().B.At(2, 2).State), int(CellState::Empty));
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira901"));
    QVERIFY(!w.Session().Modified()); // what was opened is what the file holds
    QCOMPARE(int(w.Session().Mode()), 1);
}

void TFileCommandsTest::openFollowsTheChosenFolderForTheRecordBook()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QDir(f.Dir.path()).mkdir("sub");
    const QString sub = f.File("sub");
    WriteTextFile(sub + "/Morubira5.txt", CornerPuzzle);
    PickMenu(w, 1);
    f.P.Dialogs.OpenChoices << sub + "/Morubira5.txt";
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    // Compared in canonical form, because the temporary folder may be reached through a symbolic
    // link and the two spellings would then differ.
    QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(sub).canonicalFilePath());
    // Opening a puzzle in another folder sets up a record book there, as start-up does in its own
    // folder.
    QVERIFY(QFile::exists(sub + "/RecMorubira.txt"));
    // A save goes where the dialog says and moves the current folder there.
    f.P.Dialogs.SaveChoices << f.File("Morubira5_g.txt");
    QTest::mouseClick(w.ButtonSaveAll, Qt::LeftButton);
    QVERIFY(QFile::exists(f.File("Morubira5_g.txt")));
    // The save went back to the outer folder while the current one was "sub", so this holds only
    // if the save itself moved the folder.
    QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(f.Dir.path()).canonicalFilePath());
}

// Everything a game is made of, as the player could see or save it.
struct TGameSnapshot {
    std::vector<int> Squares;
    int Moves = 0;
    std::int32_t Base = 0, Elapsed = 0, Best = 0;
    QString Name, Title, Clock, Folder;
    int Mode = 0;
    bool Modified = false;
    TButtonMask Mask = 0;
    // Compares the members one by one, so a new field joins the check by itself, provided Snapshot
    // also fills it in; left at its default it would be equal in both snapshots and prove nothing.
    bool operator==(const TGameSnapshot&) const = default;
};

TGameSnapshot Snapshot(const TTestableForm& w)
{
    TGameSnapshot s;
    // Rows and columns count from 1. State and clue are packed into one number, so state 2 with
    // clue 8 gives 2008; pairs stay distinct as long as clues are below 1000.
    for (int r = 1; r <= w.Session().Core().B.Rows; ++r)
        for (int c = 1; c <= w.Session().Core().B.Cols; ++c)
            s.Squares.push_back(int(w.Session().Core().B.Raw(r, c).State) * 1000 + w.Session().Core().B.Raw(r, c).Clue);
    s.Moves = w.Session().Core().Log.MoveTop;
    s.Base = w.Session().BaseSeconds();
    s.Elapsed = w.Session().ElapsedSeconds();
    s.Best = w.Session().BestSeconds();
    s.Name = QString::fromStdString(w.Session().PuzzleName().Shown);
    s.Title = w.windowTitle();
    s.Clock = w.PanelTime->text();
    // The folder belongs to the process and not to the window, but a refused open could change it,
    // so it is part of the comparison.
    s.Folder = QDir::currentPath();
    s.Mode = int(w.Session().Mode());
    s.Modified = w.Session().Modified();
    s.Mask = w.ButtonMask();
    return s;
}

// Plays two clicks and 18 seconds, pauses, then lets three opens fail for different reasons: a
// broken file, a missing file, and a name the record book cannot hold. The snapshot taken before
// must equal the one after, and the game must still continue.
void TFileCommandsTest::aRefusedOpenInAPausedGameChangesNothing()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    PickMenu(w, 1);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    f.Click(1, 2);
    f.Click(1, 4, Qt::RightButton);
    // The clock is scripted and the tick is called by hand, so the 18 seconds take no real time.
    f.P.Clock.Now += 18;
    w.TimerTimer();
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    const TGameSnapshot before = Snapshot(w);
    // Makes sure the snapshot holds a time other than zero; otherwise a clock reset by the failed
    // opens could go unnoticed.
    QCOMPARE(before.Elapsed, 18);

    // Each refusal comes from another folder, so the folder must not follow it either.
    QDir(f.Dir.path()).mkdir(QStringLiteral("other"));
    const QString broken = f.File(QStringLiteral("other/Morubira8.txt"));
    // The head promises three rows of three, but the second row has one character and the third is
    // missing.
    WriteTextFile(broken, {"   3   3", "1.1", "."});
    // U+263A has no Shift-JIS code. The contents are a good puzzle, so only the name can be the
    // reason for this refusal.
    const QString badName = f.File(QStringLiteral("other/Morubira\u263A.txt"));
    WriteTextFile(badName, CornerPuzzle);
    // One yes for each open, so a question about the running game cannot turn it away before the
    // file is tried.
    f.P.Messages.Answers = {true, true, true};
    f.P.Dialogs.OpenChoices << broken << f.File(QStringLiteral("other/missing.txt")) << badName;
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Errors.size(), 3);
    QCOMPARE(Snapshot(w), before);

    // The paused time must have survived as well: 18 seconds plus the 2 that follow make 20.
    QTest::mouseClick(w.ButtonContinue, Qt::LeftButton);
    f.P.Clock.Now += 2;
    w.TimerTimer();
    QCOMPARE(w.Session().ElapsedSeconds(), 20);
}

// The replay's surveys count islands, but the read clears their marks: a count
// with nothing highlighted would describe nothing on the board.
void TFileCommandsTest::aReopenedGameShowsNoLeftoverCount()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    // The move section announces two moves and 12 seconds, then lists the moves. Open in the play
    // menu replays them, which is what could leave a count in the panel.
    WriteTextFile(f.File("Morubira1_.txt"), CornerPuzzle + QStringList{"   2 12", "2   1   2", "1   2   2"});
    PickMenu(w, 1);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    f.Hover(1, 1); // the sample's clue 8 with its island of one square
    // Without a count on show before the open, the empty panel at the end would prove nothing.
    QVERIFY(!w.PanelMarksuu->text().isEmpty());
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    f.P.Dialogs.OpenChoices << f.File("Morubira1_.txt");
    f.P.Messages.Answers = {true};
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    // Shows that the replay really ran, so the empty panel is not merely the result of a refused
    // file.
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 2);
    QCOMPARE(w.PanelMarksuu->text(), QString());
}

// Play the sample, switch to the editor with the clock running, open a
// character grid there: none of the game follows the new board, on screen,
// in the buttons, in the questions asked, in a save or in the recovery copy.
void TFileCommandsTest::aPuzzleOpenedInTheEditorAfterAGameIsAFreshGame()
{
    QTemporaryDir state;
    TWindowFixture f;
    TTestableForm& w = *f.W;
    w.StartUp({}, TRecoveryStore::Open(state.path()));
    const QString copy = QDir(state.path()).filePath("recovery.txt");
    PickMenu(w, 1);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    f.Click(1, 2, Qt::RightButton);
    f.Click(2, 1, Qt::RightButton);
    f.P.Clock.Now += 39;
    w.TimerTimer();
    w.KeepRecovery();
    QVERIFY(QFile::exists(copy));
    PickMenu(w, 0);
    QVERIFY(w.Timer->isActive());

    QFile grid(f.File("other.grid"));
    QVERIFY(grid.open(QIODevice::WriteOnly));
    grid.write("2...1\n.....\n..3..\n.....\n1...2\n");
    grid.close();
    f.P.Messages.Answers = {true};
    f.P.Dialogs.OpenChoices << f.File("other.grid");
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Questions, QStringList{AskOpen});
    QCOMPARE(int(w.Session().Core().B.Rows), 5);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 0);
    QCOMPARE(w.Session().ElapsedSeconds(), 0);
    QCOMPARE(w.PanelTime->text(), QStringLiteral("   0分 0秒"));
    QVERIFY(!w.Timer->isActive());
    QVERIFY(!w.Session().Modified());
    QCOMPARE(int(w.Session().Mode()), int(TMode::Editing));
    QCOMPARE(w.ButtonMask(), MaskPuzzleLoaded);
    QCOMPARE(WholeBoardMismatches(*w.Image, w.Session().Core().B, w.Session().Core().Survey), QStringList());
    f.P.Clock.Now += 5;
    w.KeepRecovery();
    QVERIFY(!QFile::exists(copy));

    // Nothing unsaved: neither open nor 新規 asks; the play panel starts a new game at 0.
    f.P.Dialogs.OpenChoices << QString();
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Questions.size(), 1);
    PickMenu(w, 1);
    QCOMPARE(w.ButtonMask(), MaskPlayMenu);
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Questions.size(), 1);
    f.P.Clock.Now += 3;
    w.TimerTimer();
    f.Click(2, 2, Qt::RightButton);
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    f.P.Dialogs.SaveChoices << f.File("other_1.txt");
    QTest::mouseClick(w.ButtonSaveAll, Qt::LeftButton);
    QCOMPARE(ReadTextLines(f.File("other_1.txt")).mid(6), (QStringList{"   1 3", "2   2   2"}));
    QCOMPARE(f.P.Messages.Errors, QStringList());
}

void TFileCommandsTest::aBadFileShowsAnErrorAndKeepsTheName()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    WriteTextFile(f.File("Morubira8.txt"), {"   3   3", "1.1", "."});
    PickMenu(w, 1);
    f.P.Dialogs.OpenChoices << f.File("Morubira8.txt") << f.File("missing.txt");
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QTest::mouseClick(w.ButtonOpenAll, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Errors.size(), 2);
    QVERIFY(f.P.Messages.Errors[0].contains(QStringLiteral("行")));
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira000"));
    QCOMPARE(int(w.Session().Core().B.Rows), 17);
    QCOMPARE(w.windowTitle(), QStringLiteral("ザルモパズル　もるびら"));
    // The program goes on.
    QTest::mouseClick(w.ButtonStart, Qt::LeftButton);
    QCOMPARE(int(w.Session().Mode()), 2);
}

void TFileCommandsTest::saveProposesTheNameAndRenamesThePuzzle()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    PickMenu(w, 0);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QTest::mouseClick(w.RadioGroupSize->Item(1), Qt::LeftButton);
    f.P.Dialogs.SaveChoices << f.File("MorubiraG007.txt");
    QTest::mouseClick(w.ButtonSave, Qt::LeftButton);
    // The proposal is the name New gave the medium board; the name typed in the dialog then
    // replaces it in the session and in the title.
    QCOMPARE(f.P.Dialogs.SaveAsked[0].FileName, QStringLiteral("MorubiraG"));
    QCOMPARE(f.P.Dialogs.SaveAsked[0].DefaultSuffix, QStringLiteral("txt"));
    QVERIFY(!w.Session().Modified());
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("MorubiraG007"));
    QCOMPARE(w.windowTitle(), Title + "MorubiraG007     60000分 0秒");
    const QStringList text = ReadTextLines(f.File("MorubiraG007.txt"));
    // One head line with the size and 17 rows. The head pads each number to four places, hence "
    // 17  17".
    QCOMPARE(text.size(), 18);
    QCOMPARE(text[0], QStringLiteral("  17  17"));

    PickMenu(w, 1);
    f.P.Dialogs.SaveChoices << f.File("MorubiraG007_x.txt");
    QTest::mouseClick(w.ButtonSaveAll, Qt::LeftButton);
    // In the play menu the proposal gets a trailing "_", so a saved game does not propose the
    // puzzle's own file name. What follows the "_" is not part of the puzzle's name, so saving as
    // "MorubiraG007_x" does not rename it.
    QCOMPARE(f.P.Dialogs.SaveAsked[1].FileName, QStringLiteral("MorubiraG007_"));
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("MorubiraG007"));
    // One line more than the puzzle file, for the head of the move section, which is written even
    // without moves.
    QCOMPARE(ReadTextLines(f.File("MorubiraG007_x.txt")).size(), 19);
}

void TFileCommandsTest::aNameShiftJisCannotHoldIsRefusedBeforeWriting()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    PickMenu(w, 0);
    w.Session().SetModified(true);
    // A character beyond the Shift-JIS set, in a folder that can be written, so only the name
    // stands in the way.
    const QString file = f.File(QStringLiteral("Morubira\U0001F600.txt"));
    f.P.Dialogs.SaveChoices << file;
    QTest::mouseClick(w.ButtonSave, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Errors.size(), 1);
    QVERIFY(f.P.Messages.Errors[0].contains(QStringLiteral("シフトJIS")));
    // The name must be checked before the file is created, or an unwanted file would stay behind
    // after the error.
    QVERIFY(!QFile::exists(file));
    QVERIFY(w.Session().Modified());
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira000"));
    // A name Shift-JIS holds goes to the book in Shift-JIS.
    f.P.Dialogs.SaveChoices << f.File(QStringLiteral("もるびら問題.txt"));
    QTest::mouseClick(w.ButtonSave, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("もるびら問題"));
    // Six characters of two bytes each, so the first 12 bytes of the record line are the name.
    QCOMPARE(QByteArray::fromStdString(w.Session().Records().Book.Line(w.Session().Records().RecordIndex)).left(12),
             QByteArray("\x82\xe0\x82\xe9\x82\xd1\x82\xe7\x96\xe2\x91\xe8"));
}

void TFileCommandsTest::aFailedSaveKeepsModified()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    PickMenu(w, 1);
    w.Session().SetModified(true);
    // The folder does not exist, so the file cannot be created. The flag may be cleared only after
    // a successful write, or the user would lose the work without being asked.
    f.P.Dialogs.SaveChoices << f.File("no/such/folder/Morubira_1.txt");
    QTest::mouseClick(w.ButtonSaveAll, Qt::LeftButton);
    QCOMPARE(f.P.Messages.Errors.size(), 1);
    QVERIFY(w.Session().Modified());
}

void TFileCommandsTest::startUpCreatesTheRecordBook()
{
    TWindowFixture f;
    QVERIFY(QFile::exists(f.File("RecMorubira.txt")));
    // Created but empty: the start-up puzzle gets no line of its own, unlike a board made with
    // New, and without a record the best time is 0.
    QCOMPARE(QFileInfo(f.File("RecMorubira.txt")).size(), 0);
    QCOMPARE(f.W->Session().Records().Book.Count(), std::size_t(0));
    QCOMPARE(f.W->Session().BestSeconds(), 0);
}

void TFileCommandsTest::anUnreadableRecordBookStopsTheStartUp()
{
    // Built without TWindowFixture, because the obstacle has to be in the folder before the window
    // starts.
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("RecMorubira.txt"); // a folder of that name can be neither read nor replaced
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // Declared outside the block below so that it outlives the window that uses it; the window is
    // also gone before the current folder changes back.
    TScriptedPlatform p;
    {
        TTestableForm w(p.Platform);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(p.Messages.Errors.size(), 1);
        // Start-up stops after one message but leaves a usable window: the image exists, and the
        // board has 10 rows and no name instead of the 17-row start-up puzzle.
        QVERIFY(w.Image != nullptr);
        QCOMPARE(int(w.ButtonMask()), int(MaskPuzzleLoaded));
        QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QString());
        QCOMPARE(int(w.Session().Core().B.Rows), 10);
    }
    QDir::setCurrent(old);
}

// Supplies main with an application object. The Q_OBJECT class is declared in this .cpp, so the
// moc output has to be included here for the test to link.
QTEST_MAIN(TFileCommandsTest)
#include "file_commands_test.moc"
