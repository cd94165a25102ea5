// Trial moves: marked while the trial lasts, kept as ordinary moves, or taken
// back all at once and brought back by one redo; a save, a new game and an
// open during a trial ask first.
#include "session_fixture.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

// The squares marked as the trial's, as "r,c".
std::vector<std::string> Marked(const TGameSession& s)
{
    std::vector<std::string> out;
    for (int r = 1; r <= s.Core().B.Rows; ++r)
        for (int c = 1; c <= s.Core().B.Cols; ++c)
            if (s.TrialMarked(r, c))
                out.push_back(std::to_string(r) + "," + std::to_string(c));
    return out;
}

// Two ordinary moves, then a trial of three on the sample.
struct TTrialFixture : TSessionFixture {
    std::string BeforeTrial, AfterTrial;
    TTrialFixture()
    {
        S.Start();
        EXPECT_TRUE(Play(2, 1, 2));
        EXPECT_TRUE(Play(1, 2, 1));
        BeforeTrial = BoardSnapshot(S.Core());
        S.BeginTrial();
        EXPECT_TRUE(S.InTrial());
        EXPECT_TRUE(Play(1, 3, 1));
        EXPECT_TRUE(Play(2, 2, 2));
        EXPECT_TRUE(Play(2, 4, 4));
        EXPECT_TRUE(Play(1, 4, 4)); // back to empty: no mark
        AfterTrial = BoardSnapshot(S.Core());
    }
};

} // namespace

TEST(TrialMoves, AreMarkedAndLoggedAsUsual)
{
    TTrialFixture f;
    EXPECT_EQ(Marked(f.S), (std::vector<std::string>{"2,2", "3,1"}));
    EXPECT_EQ(f.S.Core().Log.MoveTop, 6);
    f.S.Undo();
    f.S.Undo();
    f.S.Undo();
    EXPECT_EQ(Marked(f.S), (std::vector<std::string>{"3,1"}));
}

TEST(TrialMoves, KeptTheyStayAsOrdinaryMoves)
{
    TTrialFixture f;
    f.S.KeepTrial();
    EXPECT_FALSE(f.S.InTrial());
    EXPECT_TRUE(Marked(f.S).empty());
    EXPECT_EQ(BoardSnapshot(f.S.Core()), f.AfterTrial);
    // An undo now takes back one move, not the trial.
    f.S.Undo();
    EXPECT_EQ(f.S.Core().Log.MoveTop, 5);
}

TEST(TrialMoves, TakenBackTheyGoAllAtOnceAndOneRedoBringsThemBack)
{
    TTrialFixture f;
    f.S.TakeBackTrial();
    EXPECT_FALSE(f.S.InTrial());
    EXPECT_EQ(BoardSnapshot(f.S.Core()), f.BeforeTrial);
    EXPECT_TRUE(Marked(f.S).empty());
    EXPECT_TRUE(f.Host.RedoOn);
    f.S.Redo();
    EXPECT_EQ(BoardSnapshot(f.S.Core()), f.AfterTrial);
    EXPECT_TRUE(f.S.InTrial());
    EXPECT_EQ(Marked(f.S), (std::vector<std::string>{"2,2", "3,1"}));
    EXPECT_FALSE(f.S.CanRedo());
    // Undone ordinary moves still come back one by one.
    f.S.KeepTrial();
    f.S.Undo();
    f.S.Undo();
    f.S.Redo();
    EXPECT_EQ(f.S.Core().Log.MoveTop, 5);
}

TEST(TrialMoves, ASaveANewGameOrAnOpenAsksWhetherToKeepThem)
{
    const struct {
        const char* Name;
        bool Keep;
        // Start asks first whether to start again.
        bool AsksToStartAgain;
        std::function<void(TTrialFixture&)> Command;
        // The moves in the log once the command has run; -1: not looked at.
        int MovesAfter;
    } cases[] = {
        {"save, kept", true, false, [](TTrialFixture& f) { f.S.Save(f.Dir.File("Morubira900.txt"), f.Dir.Folder(), true, nullptr); }, 6},
        {"save, taken back", false, false,
         [](TTrialFixture& f) { f.S.Save(f.Dir.File("Morubira900.txt"), f.Dir.Folder(), true, nullptr); }, 2},
        {"new game", false, true, [](TTrialFixture& f) { f.S.Start(); }, 0},
        {"open", true, false,
         [](TTrialFixture& f) {
             f.S.Open(f.Write("Morubira901.txt", CornerPuzzle), f.Dir.Folder(), true, {"a", "a", "a"});
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTrialFixture f;
        if (c.AsksToStartAgain)
            f.Host.Answers.push_back(true);
        f.Host.Answers.push_back(c.Keep);
        const auto asked = f.Host.Questions.size();
        c.Command(f);
        ASSERT_EQ(f.Host.Questions.size(), asked + (c.AsksToStartAgain ? 2 : 1));
        EXPECT_NE(f.Host.Questions.back().find("仮置き"), std::string::npos);
        EXPECT_FALSE(f.S.InTrial());
        EXPECT_TRUE(Marked(f.S).empty());
        EXPECT_EQ(f.S.Core().Log.MoveTop, c.MovesAfter);
    }
    // Without a trial nothing more is asked.
    TSessionFixture plain;
    plain.S.Start();
    plain.Play(2, 1, 2);
    plain.S.Save(plain.Dir.File("Morubira902.txt"), plain.Dir.Folder(), true, nullptr);
    EXPECT_TRUE(plain.Host.Questions.empty());
}

TEST(TrialMoves, ASolvedBoardEndsTheTrialWithItsMovesKept)
{
    TSessionFixture f;
    f.S.Open(f.Write("Morubira903.txt", CornerPuzzle), f.Dir.Folder(), true, {"a", "a", "a"});
    f.S.Start();
    f.S.BeginTrial();
    for (const auto& [r, c] : {std::pair{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}})
        f.Play(2, r, c);
    EXPECT_FALSE(f.S.InTrial());
    EXPECT_EQ(f.S.Core().Log.MoveTop, 5);
    EXPECT_EQ(f.Host.Messages.back(), "　　お　め　で　と　う　　");
}
