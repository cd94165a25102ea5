// The recovery copy: its text round trip, the texts it refuses, the keeper's
// writes (only while unsaved, at most once a second, only when changed), and
// a session restored from it.
#include "session/recovery_copy.h"

#include "board/errors.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace morubira;

namespace {

const TPuzzleNames JapaneseName{"もるびら練習", "Morubira-b", "Morubira-l"};

// A game on the sample with four moves and 95 seconds, paused.
void PlayAGame(TSessionFixture& f)
{
    f.S.Start();
    for (const auto& [k, r, c] : {std::tuple{2, 1, 2}, {1, 2, 1}, {1, 3, 1}, {2, 2, 2}})
        ASSERT_TRUE(f.Play(k, r, c));
    f.Tick(95);
    f.S.Pause();
}

} // namespace

TEST(RecoveryCopy, TheTextRoundTripsBoardMovesTimeNameAndPanel)
{
    TSessionFixture f;
    PlayAGame(f);
    for (const int menu : {0, 1}) {
        const std::string text = FormatRecoveryCopy(f.S, menu);
        const auto copy = ParseRecoveryCopy(text);
        ASSERT_TRUE(copy.has_value()) << text;
        EXPECT_EQ(copy->Menu, menu);
        EXPECT_EQ(copy->Name, "Morubira000");
        EXPECT_EQ(copy->Puzzle.Rows, 17);
        EXPECT_EQ(copy->Puzzle.Seconds, 95);
        ASSERT_EQ(copy->Puzzle.Moves.size(), 4U);
        EXPECT_EQ(copy->Puzzle.Moves[3].Row, 2);
        EXPECT_EQ(copy->Puzzle.Moves[3].Kind, 2);
    }
}

TEST(RecoveryCopy, TextsItDidNotWriteAreRefused)
{
    TSessionFixture f;
    PlayAGame(f);
    const std::string good = FormatRecoveryCopy(f.S, 1);
    const std::size_t body = good.find("  17  17");
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"empty", ""},
        {"another signature", "もるびら 1\r\n" + good.substr(good.find("\r\n") + 2)},
        {"a panel out of range", std::string(good).replace(good.find("menu 1"), 6, "menu 2")},
        {"no name line", good.substr(0, good.find("name ")) + good.substr(body)},
        {"a puzzle alone, no move section", good.substr(0, body) + "   3   3\r\n1.1\r\n...\r\n1.1\r\n"},
        {"a broken grid", good.substr(0, body) + "   3   3\r\n1.1\r\n.\r\n"},
        {"line ends without CR", "もるびら復元 1\nmenu 1\nname x\n" + good.substr(body)},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ParseRecoveryCopy(c.Text).has_value()) << c.Name;
}

TEST(RecoveryCopy, ARestoredSessionHasTheBoardMovesTimeAndNameAndIsStillUnsaved)
{
    TSessionFixture f;
    f.S.Open(f.Write("Morubira1.txt", CornerPuzzle), f.Dir.Folder(), false, JapaneseName);
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    ASSERT_TRUE(f.Play(1, 2, 2));
    f.Tick(41);
    const auto copy = ParseRecoveryCopy(FormatRecoveryCopy(f.S, 1));
    ASSERT_TRUE(copy.has_value());

    TSessionFixture g;
    g.S.Restore(*copy, {copy->Name, "Morubira-b", "Morubira-l"});
    EXPECT_EQ(BoardSnapshot(g.S.Core()), BoardSnapshot(f.S.Core()));
    EXPECT_EQ(g.S.ElapsedSeconds(), 41);
    EXPECT_EQ(g.S.BaseSeconds(), 41);
    EXPECT_EQ(g.Host.Clock, 41);
    EXPECT_EQ(g.S.PuzzleName().Shown, "もるびら練習");
    EXPECT_TRUE(g.S.Modified());
    // Shown as a paused game, which can be saved at once.
    EXPECT_EQ(g.Host.Buttons, MaskPaused);
    EXPECT_FALSE(g.Host.TimerOn);
    g.S.Continue();
    g.Tick(3);
    EXPECT_EQ(g.S.ElapsedSeconds(), 44);

    // A puzzle being composed comes back to the edit panel.
    TSessionFixture h;
    h.S.Restore(*ParseRecoveryCopy(FormatRecoveryCopy(f.S, 0)), {"x", "x", "x"});
    EXPECT_EQ(h.S.Mode(), TMode::Editing);
    EXPECT_EQ(h.Host.Buttons, MaskEditMenu);
}

TEST(RecoveryKeeper, WritesWhileUnsavedAtMostOnceASecondAndOnlyWhatChanged)
{
    TSessionFixture f;
    TRecoveryKeeper keeper(f.Dir.File("state/morubira/recovery.txt"));
    namespace fs = std::filesystem;
    const fs::path file = keeper.FileName();

    keeper.Keep(f.S, 1, 10.0);
    EXPECT_FALSE(fs::exists(file)) << "nothing is unsaved yet";
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    keeper.Keep(f.S, 1, 10.0);
    ASSERT_TRUE(fs::exists(file)) << "the folder is made as well";
    EXPECT_EQ(keeper.Leftover()->Puzzle.Moves.size(), 1U);

    ASSERT_TRUE(f.Play(1, 2, 1));
    keeper.Keep(f.S, 1, 10.6);
    EXPECT_EQ(keeper.Leftover()->Puzzle.Moves.size(), 1U) << "written again within a second";
    keeper.Keep(f.S, 1, 11.0);
    EXPECT_EQ(keeper.Leftover()->Puzzle.Moves.size(), 2U);

    fs::remove(file);
    keeper.Keep(f.S, 1, 20.0);
    EXPECT_FALSE(fs::exists(file)) << "an unchanged session is not written again";
    f.Tick(1);
    keeper.Keep(f.S, 1, 21.0);
    EXPECT_TRUE(fs::exists(file)) << "the clock is part of the copy";

    f.S.Pause();
    f.S.Save(f.Dir.File("Morubira000_.txt"), f.Dir.Folder(), true, nullptr);
    keeper.Keep(f.S, 1, 30.0);
    EXPECT_FALSE(fs::exists(file)) << "a saved game needs no copy";
    EXPECT_FALSE(keeper.Leftover().has_value());
}

TEST(RecoveryKeeper, DiscardRemovesTheCopyAndAnUnwritableOneRaises)
{
    TSessionFixture f;
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    TRecoveryKeeper keeper(f.Dir.File("recovery.txt"));
    keeper.Keep(f.S, 1, 1.0);
    ASSERT_TRUE(keeper.Leftover().has_value());
    keeper.Discard();
    EXPECT_FALSE(std::filesystem::exists(keeper.FileName()));

    TTempFolder::Write(keeper.FileName(), "not a copy");
    EXPECT_FALSE(keeper.Leftover().has_value());

    std::filesystem::create_directory(f.Dir.File("taken"));
    TRecoveryKeeper blocked(f.Dir.File("taken"));
    EXPECT_THROW(blocked.Keep(f.S, 1, 1.0), EFileError);
}
