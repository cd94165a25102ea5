// The screen a read holds: nothing drawn move by move, the last count and
// undo setting passed on at its end, and the board shown once, whole.
#include "session/held_screen.h"

#include "session_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace morubira;

namespace {

// What reaches the window, in order.
class TLoggingScreen : public TBoardScreen {
public:
    std::vector<std::string> Log;
    void DrawCell(GridIndex, GridIndex) override { Log.push_back("cell"); }
    void WallsDividedChanged() override { Log.push_back("walls"); }
    void ShowRegionCount(std::uint16_t count) override { Log.push_back("count " + std::to_string(count)); }
    void BlankRegionCount() override { Log.push_back("blank"); }
    void ShowPlayTime(std::int32_t seconds) override { Log.push_back("time " + std::to_string(seconds)); }
    void SetUndoEnabled(bool enabled) override { Log.push_back(enabled ? "undo on" : "undo off"); }
};

// The host writes into the screen's log: the board shown (with the moves
// logged by then) and every message.
class TLoggingHost : public TRecordingHost {
public:
    explicit TLoggingHost(TLoggingScreen& screen) : Screen(screen) {}
    const TGameSession* Session = nullptr;
    void ShowNewBoard() override
    {
        Screen.Log.push_back("board " + std::to_string(Session->Core().Log.MoveTop));
    }
    void Inform(const std::string& text) override
    {
        TRecordingHost::Inform(text);
        Screen.Log.push_back("inform");
    }

private:
    TLoggingScreen& Screen;
};

struct TReadFixture {
    TLoggingScreen Screen;
    TLoggingHost Host{Screen};
    TGameSession S{Screen, Host, Host};
    TTempFolder Dir;
    TReadFixture()
    {
        Host.Session = &S;
        S.ChooseMenu(TPanel::Play);
    }
    void Open(const std::string& text)
    {
        TTempFolder::Write(Dir.File("game.txt"), text);
        Screen.Log.clear();
        S.Open(Dir.File("game.txt"), Dir.Folder(), true, {"game", "game", "game"});
    }
};

// 65,535 moves, the most the log holds, each one changing the board: an
// island beside the clue, a wall, then square (5, 5) turned wall and back.
std::string LongestGame()
{
    std::string text = "  10  10\r\n3.........\r\n";
    for (int r = 2; r <= 10; ++r)
        text += "..........\r\n";
    text += "65535 3725\r\n1   1   2\r\n2   2   1\r\n";
    for (int i = 0; i < 65533; ++i)
        text += i % 2 == 0 ? "2   5   5\r\n" : "1   5   5\r\n";
    return text;
}

} // namespace

TEST(HeldScreen, PassesCallsOnUnlessHeldAndThenOnlyTheLastCountAndUndoAtTheRelease)
{
    TLoggingScreen window;
    THeldScreen held(window);
    held.DrawCell(1, 1);
    held.ShowRegionCount(3);
    EXPECT_EQ(window.Log, (std::vector<std::string>{"cell", "count 3"}));

    window.Log.clear();
    held.Hold();
    EXPECT_TRUE(held.Held());
    held.DrawCell(1, 1);
    held.WallsDividedChanged();
    held.ShowRegionCount(4);
    held.BlankRegionCount();
    held.SetUndoEnabled(true);
    held.SetUndoEnabled(false);
    // The clock is no move's: it keeps its place among the host's clock calls.
    held.ShowPlayTime(7);
    EXPECT_EQ(window.Log, (std::vector<std::string>{"time 7"}));
    held.Release();
    EXPECT_FALSE(held.Held());
    EXPECT_EQ(window.Log, (std::vector<std::string>{"time 7", "blank", "undo off"}));

    // A release passes on only what was set during its own hold.
    window.Log.clear();
    held.Hold();
    held.Release();
    held.Hold();
    held.ShowRegionCount(9);
    held.Release();
    held.DrawCell(2, 2);
    EXPECT_EQ(window.Log, (std::vector<std::string>{"count 9", "cell"}));
}

TEST(ReadHold, TheLongestGameReplaysWithoutDrawingAMoveAndIsShownOnceReplayed)
{
    TReadFixture f;
    f.Open(LongestGame());
    EXPECT_EQ(f.Screen.Log, (std::vector<std::string>{"time 0", "blank", "undo on", "board 65535"}));
    const TBoardCore& core = f.S.Core();
    EXPECT_EQ(core.Log.MoveTop, 65535);
    EXPECT_EQ(core.B.At(1, 2).State, CellState::Island);
    EXPECT_EQ(core.B.At(1, 1).IslandSize, 2);
    EXPECT_EQ(core.B.At(2, 1).State, CellState::Wall);
    EXPECT_EQ(core.B.At(5, 5).State, CellState::Wall);
    EXPECT_EQ(f.S.BaseSeconds(), 3725);
    EXPECT_EQ(f.Host.Clock, 3725);
    EXPECT_EQ(f.Host.Buttons, MaskGameLoaded);

    // Once read, the board draws through at once again (the full log takes no move, but an undo).
    f.Screen.Log.clear();
    f.S.Continue();
    f.S.Undo();
    EXPECT_EQ(f.S.Core().Log.MoveTop, 65534);
    EXPECT_NE(std::find(f.Screen.Log.begin(), f.Screen.Log.end(), "cell"), f.Screen.Log.end());
}

TEST(ReadHold, ASolvingReplayShowsItsBoardBeforeTheCongratulation)
{
    TReadFixture f;
    f.Open(CornerPuzzle + "   5 42\r\n2   1   2\r\n2   2   1\r\n2   2   2\r\n2   2   3\r\n2   3   2\r\n");
    const auto& log = f.Screen.Log;
    const auto board = std::find(log.begin(), log.end(), "board 5");
    const auto inform = std::find(log.begin(), log.end(), "inform");
    ASSERT_NE(board, log.end());
    EXPECT_LT(board, inform);
    EXPECT_EQ(std::count(log.begin(), log.end(), "board 5"), 1);
    EXPECT_EQ(std::find(log.begin(), board, "cell"), board) << "a square drawn before the whole board";
    EXPECT_EQ(f.Host.Messages, std::vector<std::string>{"　　お　め　で　と　う　　"});
    EXPECT_EQ(f.Host.Buttons, MaskSolved);
}
