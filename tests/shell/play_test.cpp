// Playing and editing with the mouse on the surface: a full game to the
// congratulation and the record book, the replay of saved games, the clue
// picker, Ctrl-drag panning, the hover count and the unsaved flag.
#include "view/painting/view_fonts.h"
#include "whole_board_check.h"
#include "window_fixture.h"

#include <QtTest>

using namespace morubira;

namespace {

// The padding of wide blanks on both sides belongs to the message: the tests compare the whole
// string, so trimming it here makes each of them fail.
const QString Congratulation = QStringLiteral("　　お　め　で　と　う　　");

// Opens a file through the play panel's open button.
void OpenGame(TWindowFixture& f, const QString& path)
{
    // The open button sits on the play panel, so the play entry of the menu has to be chosen
    // before it can be clicked.
    QTest::mouseClick(f.W->RadioGroupMenu->Item(1), Qt::LeftButton);
    f.P.Dialogs.OpenChoices << path;
    QTest::mouseClick(f.W->ButtonOpenAll, Qt::LeftButton);
}

// Needs the play menu to be showing already: callers go through OpenGame or click menu entry 1
// first.
void Start(TWindowFixture& f)
{
    QTest::mouseClick(f.W->ButtonStart, Qt::LeftButton);
}

// Moves the fixture's clock on and then calls the timer's handler by hand, so game time passes
// without waiting. The seconds add up: Tick(40) followed by five times Tick(0.4) is a game of 42
// seconds. Moving the clock alone is not enough, as it is the handler that looks at it.
void Tick(TWindowFixture& f, double seconds)
{
    f.P.Clock.Now += seconds;
    f.W->TimerTimer();
}

// Clicks an entry of the picker on its round button, as a user must for the empty entry.
void ChooseClue(TTestableForm& w, int index)
{
    QRadioButton* item = w.RadioGroupTarget->Item(index);
    // A Qt radio button takes a click only over its indicator and its text. The middle of a wide
    // entry without text would miss, while 8 pixels from the left edge hits the indicator.
    QTest::mouseClick(item, Qt::LeftButton, Qt::NoModifier, QPoint(8, item->height() / 2));
}

// The squares of the 3 by 3 puzzle between its four corner clues, as (row, column). Turned to
// walls they leave each clue 1 an island of one square, which solves the puzzle. Their order is
// also the order of the moves expected in the answer file.
const std::array<std::pair<int, int>, 5> CrossWalls{{{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}};

// 65,535 moves, the most the log holds, each one changing the board: an
// island beside the clue 3, a wall, then square (5, 5) turned wall and back.
QStringList LongestGame()
{
    // The lines are the size, ten rows, the count of moves with the seconds played, then one move
    // a line as kind, row, column. The count therefore stands at index 11, which
    // inputQueuedBeforeAnOpenMeetsTheFinishedGame overwrites.
    QStringList text{QStringLiteral("  10  10"), QStringLiteral("3.........")};
    for (int r = 2; r <= 10; ++r)
        text << QStringLiteral("..........");
    // 3725 seconds are 62 minutes and 5 seconds, the time the panel must show. Kind 1 makes an
    // island and kind 2 a wall, so the clue at (1, 1) gets its neighbour (1, 2).
    text << QStringLiteral("65535 3725") << QStringLiteral("1   1   2") << QStringLiteral("2   2   1");
    // 65533 toggles and the two moves above make 65535. The number of toggles is odd and the even
    // turns are walls, so the game ends with (5, 5) a wall.
    for (int i = 0; i < 65533; ++i)
        text << (i % 2 == 0 ? QStringLiteral("2   5   5") : QStringLiteral("1   5   5"));
    return text;
}

} // namespace

// Qt Test runs every private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. Each test builds its own window fixture, so files, clock and answers do
// not pass from one test to another.
class TPlayTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so the fonts are settled before any window is
    // made and painted.
    void initTestCase() { InstallGothicSubstitutions(); }

    void leftAndRightClicksStepASquare_data();
    void leftAndRightClicksStepASquare();
    void clicksThatMakeNoMove_data();
    void clicksThatMakeNoMove();
    void fullGameEndsWithTheCongratulationAndANewRecord();
    void anEqualOrSlowerTimeWritesNothing();
    void savedSolvedGameReplaysToAFinishedGame();
    void savedGameInProgressContinuesWithItsTime();
    void theLongestGameOpensWholeOnTheBoard();
    void inputQueuedBeforeAnOpenMeetsTheFinishedGame();
    void cluePickerRoundTrip();
    void cluePickerStaysOnTheSurface();
    void cluePickerLeftOpenOverASmallerNewBoardWritesNothing();
    void ctrlDragPansAndRedrawsOnRelease();
    void hoverCountsTheRegionUnderTheMouse();
    void undoStepsBackWithoutTouchingModified();
};

void TPlayTest::leftAndRightClicksStepASquare_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("state");
    QTest::newRow("left makes an island") << Qt::LeftButton << int(CellState::Island);
    QTest::newRow("right makes a wall") << Qt::RightButton << int(CellState::Wall);
}

void TPlayTest::leftAndRightClicksStepASquare()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, state);
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
    OpenGame(f, f.File("Morubira901.txt"));
    Start(f);
    // (2, 2) is the middle square and empty, so one click is one logged move with either button.
    f.Click(2, 2, button);
    QCOMPARE(int(f.W->Session().Core().B.At(2, 2).State), state);
    QCOMPARE(int(f.W->Session().Core().Log.MoveTop), 1);
    QVERIFY(f.W->ButtonUndo->isEnabled());
    QVERIFY(f.W->Session().Modified());
    // The release surveyed the walls from row 1: (1, 2) and what joins it.
    QVERIFY(f.W->Session().Core().B.At(1, 2).Marked);
    // This holds for the left button too, where (1, 2) is still empty: the survey on release
    // counts squares that are not yet walls.
    QVERIFY(!f.W->PanelMarksuu->text().isEmpty());
}

void TPlayTest::clicksThatMakeNoMove_data()
{
    QTest::addColumn<int>("mode"); // 0 stopped (play menu), 2 playing
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("modified");
    // A clue is fixed in play: the click on (1, 1) neither changes the square nor raises the
    // unsaved flag.
    QTest::newRow("clue square") << 2 << 1 << 1 << Qt::LeftButton << false;
    // The middle button changes no square and logs nothing, yet a press on an empty square during
    // play does raise the unsaved flag. That is why this row alone expects true.
    QTest::newRow("middle button") << 2 << 2 << 2 << Qt::MiddleButton << true;
    // Rows and columns count from 1, so row 0 lies just outside the board.
    QTest::newRow("margin") << 2 << 0 << 2 << Qt::LeftButton << false;
    QTest::newRow("stopped") << 0 << 2 << 2 << Qt::LeftButton << false;
}

void TPlayTest::clicksThatMakeNoMove()
{
    QFETCH(int, mode);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, modified);
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
    OpenGame(f, f.File("Morubira901.txt"));
    // For mode 0 the game is left as the open left it, loaded but not running.
    if (mode == 2)
        Start(f);
    f.Click(row, col, button);
    QCOMPARE(int(f.W->Session().Core().Log.MoveTop), 0);
    // Nine squares less the four corner clues leave five empty ones.
    QCOMPARE(f.W->Session().Core().B.EmptyCount, std::uint16_t(5));
    QCOMPARE(f.W->Session().Modified(), modified);
    // The clue picker belongs to the edit menu, and a click in the play menu must not bring it up.
    QVERIFY(!f.W->RadioGroupTarget->isVisible());
}

void TPlayTest::fullGameEndsWithTheCongratulationAndANewRecord()
{
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
    OpenGame(f, f.File("Morubira901.txt"));
    // With no record book in the folder the best time is this large figure, which the title shows
    // as 3600000 / 60 = 60000 minutes. Any real game beats it, so a first solution is a record.
    QCOMPARE(f.W->Session().BestSeconds(), 3600000);
    QCOMPARE(f.W->windowTitle(), QStringLiteral("ザルモパズル　もるびら　　Morubira901     60000分 0秒"));
    Start(f);
    Tick(f, 40);
    for (auto [r, c] : CrossWalls) {
        // Looked at before each wall, so the congratulation can only have come with the fifth one.
        QVERIFY(f.P.Messages.Informed.isEmpty());
        // The clock moves before the click, so the last 0.4 seconds are already counted when the
        // finishing wall goes in: 40 + 5 × 0.4 = 42.
        Tick(f, 0.4);
        f.Click(r, c, Qt::RightButton);
    }
    QCOMPARE(f.P.Messages.Informed, QStringList{Congratulation});
    QCOMPARE(f.W->Session().ElapsedSeconds(), 42);
    QVERIFY(!f.W->Timer->isActive());
    QCOMPARE(int(f.W->ButtonMask()), int(MaskSolved));
    QCOMPARE(int(f.W->Session().Mode()), 0);
    // A solved game does not count as unsaved. The next test shows the same for a time that is no
    // record, where no file is written at all.
    QVERIFY(!f.W->Session().Modified());
    QCOMPARE(f.W->Session().BestSeconds(), 42);

    const QStringList book = ReadTextLines(f.File("RecMorubira.txt"));
    QCOMPARE(book.size(), 1);
    QCOMPARE(book[0].size(), 50);
    // The name is padded so that the seconds end at character 30. Only this part is compared,
    // since the other 20 characters carry the date, as in the sample line of the next test.
    QCOMPARE(book[0].left(30), QStringLiteral("Morubira901                 42"));
    const QStringList answer = ReadTextLines(f.File("Morubira901_Kotae.txt"));
    // The answer file has the layout of a saved game: 5 moves and 42 seconds, then the walls in
    // the order they were clicked, so it can be opened and replayed.
    QCOMPARE(answer, (QStringList{"   3   3", "1.1", "...", "1.1", "   5 42", "2   1   2", "2   2   1", "2   2   2",
                                  "2   2   3", "2   3   2"}));
    // The board takes no more moves.
    f.Click(1, 2, Qt::LeftButton);
    QCOMPARE(int(f.W->Session().Core().Log.MoveTop), 5);
}

void TPlayTest::anEqualOrSlowerTimeWritesNothing()
{
    // 42 equals the record and 50 is slower. Equality is the edge: only a time below the old one
    // may write. Each time gets a new fixture, so neither finds files left by the other.
    for (int seconds : {42, 50}) {
        TWindowFixture f;
        WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
        const QString line = QStringLiteral("Morubira901                 42          2026/01/01");
        WriteTextFile(f.File("RecMorubira.txt"), {line});
        OpenGame(f, f.File("Morubira901.txt"));
        QCOMPARE(f.W->Session().BestSeconds(), 42);
        Start(f);
        // One tick sets the whole time, and the clicks below add none to it.
        Tick(f, seconds);
        for (auto [r, c] : CrossWalls)
            f.Click(r, c, Qt::RightButton);
        QCOMPARE(f.P.Messages.Informed, QStringList{Congratulation});
        QVERIFY(!f.W->Session().Modified());
        QCOMPARE(ReadTextLines(f.File("RecMorubira.txt")), QStringList{line});
        QVERIFY(!QFile::exists(f.File("Morubira901_Kotae.txt")));
    }
}

void TPlayTest::savedSolvedGameReplaysToAFinishedGame()
{
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901_Kotae.txt"), {"   3   3", "1.1", "...", "1.1", "   5 42", "2   1   2", "2   2   1",
                                                    "2   2   2", "2   2   3", "2   3   2"});
    // This record line stops after the seconds, with no date. It must still be read as a best time
    // of 42.
    WriteTextFile(f.File("RecMorubira.txt"), {QStringLiteral("Morubira901                 42")});
    OpenGame(f, f.File("Morubira901_Kotae.txt"));
    // The replay runs through the same end as a played game: the fifth saved wall fills the board
    // and brings the congratulation, just once.
    QCOMPARE(f.P.Messages.Informed, QStringList{Congratulation});
    QCOMPARE(f.P.Messages.Errors, QStringList{});
    QCOMPARE(int(f.W->Session().Core().Log.MoveTop), 5);
    QCOMPARE(f.W->Session().Core().B.EmptyCount, std::uint16_t(0));
    QCOMPARE(int(f.W->ButtonMask()), int(MaskSolved));
    QCOMPARE(int(f.W->Session().Mode()), 0);
    // The ending _Kotae is no part of the puzzle's name, so the answer file finds the record of
    // Morubira901.
    QCOMPARE(QString::fromStdString(f.W->Session().PuzzleName().Shown), QStringLiteral("Morubira901"));
    QCOMPARE(f.W->Session().BestSeconds(), 42);
    QCOMPARE(f.W->PanelTime->text(), QStringLiteral("   0分42秒"));
    QVERIFY(!QFile::exists(f.File("Morubira901.txt")));
    // The replayed time, 42, only equals the record, so the book must come out exactly as it went
    // in, without a date added.
    QCOMPARE(ReadTextLines(f.File("RecMorubira.txt")), QStringList{"Morubira901                 42"});
}

void TPlayTest::savedGameInProgressContinuesWithItsTime()
{
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901.txt"), CornerPuzzle);
    OpenGame(f, f.File("Morubira901.txt"));
    Start(f);
    Tick(f, 125);
    f.Click(1, 2, Qt::RightButton);
    f.Click(2, 2, Qt::RightButton);
    QTest::mouseClick(f.W->ButtonPause, Qt::LeftButton);
    QCOMPARE(f.W->ButtonMask(), MaskPaused);
    // Saved as typed, without an extension, so the file has to be copied under a .txt name for the
    // second window below.
    f.P.Dialogs.SaveChoices << f.File("Morubira901_a");
    QTest::mouseClick(f.W->ButtonSaveAll, Qt::LeftButton);
    QCOMPARE(f.P.Dialogs.SaveAsked.back().FileName, QStringLiteral("Morubira901_"));
    QVERIFY(!f.W->Session().Modified());
    // The default extension is the dialog's business; here the name comes back as typed.
    QCOMPARE(ReadTextLines(f.File("Morubira901_a")),
             (QStringList{"   3   3", "1.1", "...", "1.1", "   2 125", "2   1   2", "2   2   2"}));

    // A second window with its own folder: whatever it knows of the game can only have come
    // through the copied file.
    TWindowFixture g;
    QFile::copy(f.File("Morubira901_a"), g.File("Morubira901_a.txt"));
    OpenGame(g, g.File("Morubira901_a.txt"));
    // Mask 331, and every replayed move enabled undo as a played one does.
    QCOMPARE(int(g.W->ButtonMask()), int(MaskGameLoaded) | (1 << CmdUndo));
    QCOMPARE(QString::fromStdString(g.W->Session().PuzzleName().Shown), QStringLiteral("Morubira901"));
    QCOMPARE(g.W->PanelTime->text(), QStringLiteral("   2分 5秒"));
    QCOMPARE(int(g.W->Session().Core().Log.MoveTop), 2);
    QCOMPARE(int(g.W->Session().Core().B.At(2, 2).State), int(CellState::Wall));
    QTest::mouseClick(g.W->ButtonContinue, Qt::LeftButton);
    QCOMPARE(int(g.W->Session().Mode()), 2);
    QVERIFY(g.W->ButtonUndo->isEnabled());
    // The clock starts from the saved 125 seconds, not from zero: 125 + 10 = 135, which is 2
    // minutes 15.
    Tick(g, 10);
    QCOMPARE(g.W->PanelTime->text(), QStringLiteral("   2分15秒"));
    // The three squares of the cross still open. With the two replayed walls they make five, so
    // saved and new moves together must finish the game.
    for (auto [r, c] : {std::pair{2, 1}, std::pair{2, 3}, std::pair{3, 2}})
        g.Click(r, c, Qt::RightButton);
    QCOMPARE(g.P.Messages.Informed, QStringList{Congratulation});
}

void TPlayTest::theLongestGameOpensWholeOnTheBoard()
{
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901.txt"), LongestGame());
    OpenGame(f, f.File("Morubira901.txt"));
    QCOMPARE(f.P.Messages.Errors, QStringList());
    const TBoardCore& core = f.W->Session().Core();
    QCOMPARE(int(core.Log.MoveTop), 65535);
    QCOMPARE(int(core.B.At(5, 5).State), int(CellState::Wall));
    // The clue square and (1, 2) beside it. The island keeps its size through all the toggles at
    // (5, 5), which does not touch it.
    QCOMPARE(int(core.B.At(1, 1).IslandSize), 2);
    QCOMPARE(f.W->PanelTime->text(), QStringLiteral("  62分 5秒"));
    QCOMPARE(int(f.W->ButtonMask()), int(MaskGameLoaded) | (1 << CmdUndo));
    // An empty list means that no square of the painted image differs from the board, so a replay
    // that skipped painting a change would show here.
    QCOMPARE(WholeBoardMismatches(*f.W->Image, core.B, core.Survey), QStringList());
    // The clock goes on from the saved time.
    QTest::mouseClick(f.W->ButtonContinue, Qt::LeftButton);
    Tick(f, 10);
    QCOMPARE(f.W->PanelTime->text(), QStringLiteral("  62分15秒"));
}

void TPlayTest::inputQueuedBeforeAnOpenMeetsTheFinishedGame()
{
    TWindowFixture f;
    WriteTextFile(f.File("Morubira901.txt"), LongestGame());
    // Room for one more move: the game without its last toggle, (5, 5) empty.
    QStringList game = LongestGame();
    // Count line and moves must agree, so the count goes down by one along with the move removed
    // below. The last move left is then a toggle back to empty.
    game[11] = QStringLiteral("65534 3725");
    game.removeLast();
    WriteTextFile(f.File("Morubira902.txt"), game);
    // Open once, so that the board is laid out where the open below puts it.
    OpenGame(f, f.File("Morubira902.txt"));
    // A click on 続行 and a right click on the board wait in the queue while
    // the open runs: they must find the game whole, not halfway replayed.
    const auto post = [](QWidget* w, QPoint at, Qt::MouseButton button) {
        // A mouse event carries the point both within the widget and on the screen, so the second
        // is worked out from the first.
        const QPointF p(at);
        const QPointF g(w->mapToGlobal(at));
        // The events are made with new because postEvent takes them over and deletes them once
        // delivered.
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, p, g, button, button, Qt::NoModifier));
        QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonRelease, p, g, button, Qt::NoButton, Qt::NoModifier));
    };
    // The order matters: the click on the button starts play, and only then can the right click on
    // the board make a move.
    post(f.W->ButtonContinue, f.W->ButtonContinue->rect().center(), Qt::LeftButton);
    post(f.W->Image, f.SquarePoint(5, 5), Qt::RightButton);
    f.P.Dialogs.OpenChoices << f.File("Morubira902.txt");
    QTest::mouseClick(f.W->ButtonOpenAll, Qt::LeftButton);
    // Still exactly the saved moves right after the open, so neither posted click has added one
    // yet.
    QCOMPARE(int(f.W->Session().Core().Log.MoveTop), 65534);
    // Delivers what is still queued, now that the open has returned.
    QCoreApplication::processEvents();

    const TBoardCore& core = f.W->Session().Core();
    QCOMPARE(int(f.W->Session().Mode()), 2);
    QCOMPARE(int(core.Log.MoveTop), 65535);
    // The saved moves in their order, then the click's.
    const auto logged = [&](int i) {
        // Move 1 is at index 1 of the log, so MoveTop is also the index of the last move.
        const Move& m = core.Log.MoveLog[static_cast<std::size_t>(i)];
        return QStringLiteral("%1 %2 %3").arg(m.Kind).arg(m.Row).arg(m.Col);
    };
    QCOMPARE(logged(1), QStringLiteral("1 1 2"));
    QCOMPARE(logged(2), QStringLiteral("2 2 1"));
    // From move 3 on the odd ones are walls and the even ones empty the square again. Comparing by
    // hand keeps 65532 checks quick and names the first move out of place.
    for (int i = 3; i <= 65534; ++i)
        if (logged(i) != (i % 2 == 1 ? QStringLiteral("2 5 5") : QStringLiteral("1 5 5")))
            QFAIL(qPrintable(QStringLiteral("move %1 is %2").arg(i).arg(logged(i))));
    // Move 65535 is the right click's: it found (5, 5) empty and turned it to wall, filling the
    // log to its last place.
    QCOMPARE(logged(65535), QStringLiteral("2 5 5"));
    QCOMPARE(int(core.B.At(5, 5).State), int(CellState::Wall));
    QCOMPARE(WholeBoardMismatches(*f.W->Image, core.B, core.Survey), QStringList());
}

void TPlayTest::cluePickerRoundTrip()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QStringList empty{QStringLiteral("  10  10")};
    for (int i = 0; i < 10; ++i)
        empty << QStringLiteral("..........");
    WriteTextFile(f.File("Morubira.txt"), empty);
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    f.P.Dialogs.OpenChoices << f.File("Morubira.txt");
    QTest::mouseClick(w.ButtonOpen, Qt::LeftButton);
    QCOMPARE(int(w.Session().Core().B.Rows), 10);
    QCOMPARE(int(w.ButtonMask()), int(MaskPuzzleLoaded));
    f.Click(3, 4, Qt::RightButton);
    QVERIFY(w.RadioGroupTarget->isVisible());
    // Nothing is chosen when the picker opens, so that picking any entry, even the same one as
    // last time, counts as a change.
    QCOMPARE(w.RadioGroupTarget->ItemIndex(), -1);
    QCOMPARE(int(w.Input->EditRow), 3);
    QCOMPARE(int(w.Input->EditCol), 4);
    QVERIFY(w.ButtonSave->isEnabled());
    // Centred on the square's lower right corner, the surface being large enough.
    const QPoint corner = w.WorldToPixel(-2, -4);
    // A square is two world units wide and the origin is the middle of the board, so the lower
    // right corner of (row, col) is (2·col − cols, 2·row − rows). For (3, 4) on 10 by 10 that is
    // (−2, −4). The picker's position is relative to the window, so the surface's is taken off.
    QCOMPARE(w.RadioGroupTarget->geometry().center() - w.Image->pos(), corner);

    ChooseClue(w, 12);
    QCOMPARE(int(w.Session().Core().B.At(3, 4).Clue), 12);
    QCOMPARE(int(w.Session().Core().B.At(3, 4).State), int(CellState::Island));
    QVERIFY(!w.RadioGroupTarget->isVisible());
    QCOMPARE(w.RadioGroupTarget->ItemIndex(), -1);
    QCOMPARE(f.P.Pointer.Moves.size(), std::size_t(1));
    // By the same measure (−1, −4) is the middle of column 5 on the lower edge of row 3: after a
    // choice the pointer is put just right of the square, off its corner.
    QCOMPARE(f.P.Pointer.Moves[0], w.Image->mapToGlobal(w.WorldToPixel(-1, -4)));
    QVERIFY(!w.Session().Modified());
    // Drawn: the square now shows the island colour (yellow) off its centre.
    const QPoint centre = f.SquarePoint(3, 4);
    // Half a square is Scale pixels, so this point is 2 pixels inside the left edge, clear of the
    // number. Colours have blue in the high byte, which makes 0x00FFFF yellow.
    QCOMPARE(w.Image->PixelColor(centre.x() - w.Image->Scale + 2, centre.y()).value_or(0), TColor(0x00FFFF));

    // The empty entry takes the clue away again.
    f.Click(3, 4);
    // Entry 0 takes the island state away with the clue; otherwise the square would stay an island
    // without a number.
    ChooseClue(w, 0);
    QCOMPARE(int(w.Session().Core().B.At(3, 4).Clue), 0);
    QCOMPARE(int(w.Session().Core().B.At(3, 4).State), int(CellState::Empty));

    f.Click(10, 10);
    ChooseClue(w, 29);
    f.P.Dialogs.SaveChoices << f.File("Morubira777.txt");
    QTest::mouseClick(w.ButtonSave, Qt::LeftButton);
    QCOMPARE(f.P.Dialogs.SaveAsked.back().FileName, QStringLiteral("Morubira"));
    QCOMPARE(f.P.Dialogs.SaveAsked.back().Filter, QStringLiteral("もるびら|Morubira*.txt|すべて|*.*"));
    const QStringList saved = ReadTextLines(f.File("Morubira777.txt"));
    QCOMPARE(saved.size(), 11);
    QCOMPARE(saved[0], QStringLiteral("  10  10"));
    QCOMPARE(saved[3], QStringLiteral(".........."));
    // Clues above 9 are saved as letters, A for 10, B for 11 and so on, which makes 29 a T.
    QCOMPARE(saved[10], QStringLiteral(".........T"));
    // The puzzle takes the name of the file it was saved under.
    QCOMPARE(QString::fromStdString(w.Session().PuzzleName().Shown), QStringLiteral("Morubira777"));
}

void TPlayTest::cluePickerStaysOnTheSurface()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QTest::mouseClick(w.RadioGroupSize->Item(3), Qt::LeftButton);
    QCOMPARE(int(w.Session().Core().B.Cols), 64);
    // The largest board fills the surface: its corners put the picker against the edges.
    f.Click(1, 1);
    QCOMPARE(w.RadioGroupTarget->x() - w.Image->x(), 0);
    // Only the column is pushed inside the surface. The height stays centred on the square's
    // corner, with the picker's top 120 pixels above it, here and for the opposite corner.
    QCOMPARE(w.RadioGroupTarget->y() - w.Image->y(), w.WorldToPixel(-62, -48).y() - 120);
    f.Click(50, 64);
    QCOMPARE(w.RadioGroupTarget->geometry().right(), w.Image->geometry().right());
    QCOMPARE(w.RadioGroupTarget->y() - w.Image->y(), w.WorldToPixel(64, 50).y() - 120);
    // A press with Ctrl pans instead and leaves the picker where it is.
    const QPoint at = w.RadioGroupTarget->pos();
    QTest::mouseClick(w.Image, Qt::LeftButton, Qt::ControlModifier, f.SquarePoint(2, 2));
    QVERIFY(w.RadioGroupTarget->isVisible());
    QCOMPARE(w.RadioGroupTarget->pos(), at);
    // The square being edited is still in row 50, so the press at (2, 2) did not redirect the open
    // picker.
    QCOMPARE(int(w.Input->EditRow), 50);
}

void TPlayTest::cluePickerLeftOpenOverASmallerNewBoardWritesNothing()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(0), Qt::LeftButton);
    f.Click(17, 17);
    QVERIFY(w.RadioGroupTarget->isVisible());
    QTest::mouseClick(w.ButtonNew, Qt::LeftButton);
    QTest::mouseClick(w.RadioGroupSize->Item(0), Qt::LeftButton);
    // Making a new board does not close the picker, so its choice still aims at (17, 17), beyond
    // the new board.
    QVERIFY(w.RadioGroupTarget->isVisible());
    ChooseClue(w, 7);
    QVERIFY(!w.RadioGroupTarget->isVisible());
    // Outside the new ring the old square keeps what it held; the choice went nowhere.
    QCOMPARE(int(w.Session().Core().B.At(17, 17).Clue), 10);
    // The ring of border squares around a 10 by 10 board lies at 11. A clue written without a
    // check of the range could break it or land outside.
    QCOMPARE(int(w.Session().Core().B.At(11, 11).State), int(CellState::Border));
    // An accepted choice moves the pointer once, as in cluePickerRoundTrip; a dropped one leaves
    // it alone.
    QVERIFY(f.P.Pointer.Moves.empty());
    QVERIFY(f.P.Messages.Errors.isEmpty());
}

void TPlayTest::ctrlDragPansAndRedrawsOnRelease()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    w.TrackBarUnit->setValue(20);
    QCOMPARE(w.Image->Scale, 20);
    // Once in the edit menu and once in play. The view stays shifted after the first pass, so the
    // centre is read anew in each.
    for (int mode : {0, 2}) {
        if (mode == 2) {
            QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
            Start(f);
        }
        const QPointF before = w.ViewCentre();
        const QPoint p = f.SquarePoint(9, 9);
        QTest::mousePress(w.Image, Qt::LeftButton, Qt::ControlModifier, p);
        QTest::mouseMove(w.Image, p + QPoint(40, 20));
        QVERIFY(w.Input->Dragging);
        // Within a pixel: the centre is put on a whole pixel, rounded half to even, but measured at the middle.
        const QPointF moved = w.ViewCentre() - (before - QPointF(2, 1));
        // At 20 pixels a unit the drag of (40, 20) pixels is (2, 1) units. The view's centre goes
        // the other way, as the board follows the mouse. 1.0 / 20 is one pixel.
        QVERIFY2(qAbs(moved.x()) <= 1.0 / 20 && qAbs(moved.y()) <= 1.0 / 20, qPrintable(QString::number(moved.y())));
        // While dragging only the grid is drawn: the clue square (8, 5) shows no yellow.
        const QPoint clue = f.SquarePoint(8, 5);
        // The point is taken after the move, so it follows the shifted board. Ten pixels left of
        // the centre is still inside the square, which reaches 20.
        QCOMPARE(w.Image->PixelColor(clue.x() - 10, clue.y()).value_or(0), TColor(0xFFFF00));
        QTest::mouseRelease(w.Image, Qt::LeftButton, Qt::ControlModifier, p + QPoint(40, 20));
        QVERIFY(!w.Input->Dragging);
        QCOMPARE(w.Image->PixelColor(clue.x() - 10, clue.y()).value_or(0), TColor(0x00FFFF));
        // In play a left press on an empty square would be a move. With Ctrl neither press nor
        // release may log one.
        QCOMPARE(int(w.Session().Core().Log.MoveTop), 0);
        // No wall survey on the release of a pan.
        QCOMPARE(w.PanelMarksuu->text(), QString());
    }
}

void TPlayTest::hoverCountsTheRegionUnderTheMouse()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    Start(f);
    // Three walls in a row under the sample's top line, and an island of two by the 8.
    for (int c : {6, 7, 8})
        f.Click(2, c, Qt::RightButton);
    f.Click(2, 1, Qt::LeftButton);
    f.Hover(2, 7);
    QCOMPARE(w.PanelMarksuu->text(), QStringLiteral("   3 個"));
    // The marks are exactly the squares counted: 6 to 8, but not the empty (2, 9) beside them.
    QVERIFY(w.Session().Core().B.At(2, 6).Marked && w.Session().Core().B.At(2, 8).Marked && !w.Session().Core().B.At(2, 9).Marked);
    f.Hover(1, 1);
    QCOMPARE(w.PanelMarksuu->text(), QStringLiteral("   2 個"));
    // Entering another region wipes the marks of the last one before setting its own.
    QVERIFY(w.Session().Core().B.At(2, 1).Marked && !w.Session().Core().B.At(2, 6).Marked);
    f.Hover(5, 5);
    // An empty square has no region to count, so the panel goes blank and the old marks go too.
    QCOMPARE(w.PanelMarksuu->text(), QString());
    QVERIFY(!w.Session().Core().B.At(2, 1).Marked);
    // Outside play the hover surveys nothing.
    QTest::mouseClick(w.ButtonPause, Qt::LeftButton);
    f.Hover(2, 7);
    QCOMPARE(w.PanelMarksuu->text(), QString());
}

void TPlayTest::undoStepsBackWithoutTouchingModified()
{
    TWindowFixture f;
    TTestableForm& w = *f.W;
    QTest::mouseClick(w.RadioGroupMenu->Item(1), Qt::LeftButton);
    Start(f);
    f.Click(2, 6, Qt::RightButton);
    f.Click(2, 7, Qt::RightButton);
    // Cleared by hand, since the two moves raised it. Otherwise an undo that raised it again would
    // go unnoticed.
    w.Session().SetModified(false);
    QTest::mouseClick(w.ButtonUndo, Qt::LeftButton);
    QCOMPARE(int(w.Session().Core().Log.MoveTop), 1);
    QCOMPARE(int(w.Session().Core().B.At(2, 7).State), int(CellState::Empty));
    // One move is left to take back. Only the second undo empties the log, and with it the button
    // goes off.
    QVERIFY(w.ButtonUndo->isEnabled());
    QVERIFY(!w.Session().Modified());
    QTest::mouseClick(w.ButtonUndo, Qt::LeftButton);
    QVERIFY(!w.ButtonUndo->isEnabled());
}

QTEST_MAIN(TPlayTest)
#include "play_test.moc"
