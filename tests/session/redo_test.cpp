// Undo and redo in play: undone moves wait for a redo until a new move is
// made, the board after each step is the board that step had before, and a
// saved game holds only the moves played.
#include "session_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace morubira;

namespace {

struct TPlayed {
    int Kind, Row, Col;
};

// On the sample: a wall between two clues, an island grown from the 8, a
// lone island square, and the square that joins it to the 8's island.
const std::array<TPlayed, 6> Moves{{{2, 1, 2}, {1, 2, 1}, {1, 3, 1}, {2, 2, 2}, {1, 3, 3}, {1, 3, 2}}};

// Plays Moves and returns the snapshot before the first and after each.
std::vector<std::string> PlayAll(TSessionFixture& f)
{
    std::vector<std::string> shots{BoardSnapshot(f.S.Core())};
    for (const TPlayed& m : Moves) {
        EXPECT_TRUE(f.Play(m.Kind, m.Row, m.Col));
        shots.push_back(BoardSnapshot(f.S.Core()));
    }
    return shots;
}

} // namespace

TEST(Redo, UndoAndRedoWalkTheSameBoardsBackAndForth)
{
    TSessionFixture f;
    f.S.Start();
    const std::vector<std::string> shots = PlayAll(f);
    EXPECT_FALSE(f.Host.RedoOn);
    for (std::size_t k = Moves.size(); k > 0; --k) {
        f.S.Undo();
        EXPECT_EQ(BoardSnapshot(f.S.Core()), shots[k - 1]) << "after undoing move " << k;
        EXPECT_TRUE(f.Host.RedoOn);
    }
    for (std::size_t k = 1; k <= Moves.size(); ++k) {
        f.S.Redo();
        EXPECT_EQ(BoardSnapshot(f.S.Core()), shots[k]) << "after redoing move " << k;
    }
    EXPECT_FALSE(f.S.CanRedo());
    EXPECT_FALSE(f.Host.RedoOn);
    f.S.Redo(); // nothing left: nothing changes
    EXPECT_EQ(BoardSnapshot(f.S.Core()), shots.back());
}

TEST(Redo, ANewMoveForgetsTheUndoneMovesButARefusedOneKeepsThem)
{
    const struct {
        const char* Name;
        TPlayed Tried;
        bool KeepsRedo;
    } cases[] = {
        {"a new move", {1, 5, 5}, false},
        {"the next undone move, played by hand", {1, 3, 3}, false},
        // Between the clues 9 and 4: the island rule refuses it.
        {"a refused move", {1, 1, 4}, true},
        // A left click on an island square changes nothing.
        {"a move that changes nothing", {1, 2, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSessionFixture f;
        f.S.Start();
        const std::vector<std::string> shots = PlayAll(f);
        f.S.Undo();
        f.S.Undo();
        f.Play(c.Tried.Kind, c.Tried.Row, c.Tried.Col);
        EXPECT_EQ(f.S.CanRedo(), c.KeepsRedo);
        EXPECT_EQ(f.Host.RedoOn, c.KeepsRedo);
        const std::string before = BoardSnapshot(f.S.Core());
        f.S.Redo();
        if (c.KeepsRedo)
            EXPECT_EQ(BoardSnapshot(f.S.Core()), shots[Moves.size() - 1]);
        else
            EXPECT_EQ(BoardSnapshot(f.S.Core()), before);
    }
}

TEST(Redo, RedoIsOfferedOnlyWhilePlayingAndEndsWithANewGame)
{
    TSessionFixture f;
    f.S.Start();
    PlayAll(f);
    f.S.Undo();
    EXPECT_TRUE(f.Host.RedoOn);
    f.S.Pause();
    EXPECT_FALSE(f.Host.RedoOn);
    EXPECT_EQ(f.Host.Buttons & Bit(CmdRedo), 0);
    f.S.Continue();
    EXPECT_TRUE(f.Host.RedoOn);
    f.S.Pause();
    f.Host.Answers = {true};
    f.S.Start(); // again from the clues
    EXPECT_FALSE(f.S.CanRedo());
    EXPECT_FALSE(f.Host.RedoOn);
}

TEST(Redo, ASavedGameHoldsOnlyTheMovesPlayedAndReplaysToTheSameBoard)
{
    TSessionFixture f;
    f.S.Start();
    const std::vector<std::string> shots = PlayAll(f);
    for (int i = 0; i < 3; ++i)
        f.S.Undo();
    f.S.Redo();
    f.Tick(7);
    f.S.Pause();
    const std::string file = f.Dir.File("Morubira000_.txt");
    f.S.Save(file, f.Dir.Folder(), true, nullptr);
    const std::string text = TTempFolder::Read(file);
    EXPECT_NE(text.find("\r\n   4 7\r\n2   1   2\r\n1   2   1\r\n1   3   1\r\n2   2   2\r\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("1   3   3"), std::string::npos);

    TSessionFixture g;
    g.S.Open(file, g.Dir.Folder(), true, {"Morubira000", "Morubira000", "Morubira000"});
    EXPECT_EQ(BoardSnapshot(g.S.Core()), shots[4]);
    EXPECT_FALSE(g.S.CanRedo());
}
