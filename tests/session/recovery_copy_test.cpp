// The recovery copy: its text round trip, the texts it refuses, the keeper's
// writes (only while unsaved, within a second of a change, at most twice a
// second, only when changed, never through a link), what it cannot offer,
// and a session restored from it.
#include "session/recovery_copy.h"

#include "board/errors.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

using namespace morubira;

namespace {

// Checks the recovery copy from both ends: sessions are formatted to text, parsed back and
// restored into fresh sessions, and a keeper decides when that text reaches the disk. Parsing
// answers unsuitable text with an empty optional, while a failed write throws. The keeper is given
// the time by its caller, so its one-second spacing is tested with plain numbers and no waiting.
// This name has Japanese text in its shown part, to prove that it survives the trip.
const TPuzzleNames JapaneseName{"もるびら練習", "Morubira-b", "Morubira-l"};

// A game on the sample with four moves and 95 seconds, paused.
void PlayAGame(TSessionFixture& f)
{
    f.S.Start();
    // Kind 2 sets a wall and kind 1 an island square; the order matters because the round trip
    // looks at the last move.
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
    for (const TPanel menu : {TPanel::Edit, TPanel::Play}) {
        const std::string text = FormatRecoveryCopy(f.S, menu);
        const auto copy = ParseRecoveryCopy(text);
        ASSERT_TRUE(copy.has_value()) << text;
        EXPECT_EQ(copy->Panel, menu);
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
    const std::string good = FormatRecoveryCopy(f.S, TPanel::Play);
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
    const auto copy = ParseRecoveryCopy(FormatRecoveryCopy(f.S, TPanel::Play));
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
    h.S.Restore(*ParseRecoveryCopy(FormatRecoveryCopy(f.S, TPanel::Edit)), {"x", "x", "x"});
    EXPECT_EQ(h.S.Mode(), TMode::Editing);
    EXPECT_EQ(h.Host.Buttons, MaskEditMenu);
}

TEST(RecoveryKeeper, WritesWhileUnsavedAtMostTwiceASecondAndOnlyWhatChanged)
{
    TSessionFixture f;
    TRecoveryKeeper keeper(f.Dir.File("state/morubira/recovery.txt"));
    namespace fs = std::filesystem;
    const fs::path file = keeper.FileName();

    keeper.Keep(f.S, TPanel::Play, 10.0);
    EXPECT_FALSE(fs::exists(file)) << "nothing is unsaved yet";
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    keeper.Keep(f.S, TPanel::Play, 10.0);
    ASSERT_TRUE(fs::exists(file)) << "the folder is made as well";
    EXPECT_EQ(keeper.Leftover()->Puzzle.Moves.size(), 1U);

    ASSERT_TRUE(f.Play(1, 2, 1));
    keeper.Keep(f.S, TPanel::Play, 10.3);
    EXPECT_EQ(keeper.Leftover()->Puzzle.Moves.size(), 1U) << "written again within half a second";
    keeper.Keep(f.S, TPanel::Play, 10.5);
    EXPECT_EQ(keeper.Leftover()->Puzzle.Moves.size(), 2U);

    fs::remove(file);
    keeper.Keep(f.S, TPanel::Play, 20.0);
    EXPECT_FALSE(fs::exists(file)) << "an unchanged session is not written again";
    f.Tick(1);
    keeper.Keep(f.S, TPanel::Play, 21.0);
    EXPECT_TRUE(fs::exists(file)) << "the clock is part of the copy";

    f.S.Pause();
    f.S.Save(f.Dir.File("Morubira000_.txt"), f.Dir.Folder(), true, nullptr);
    keeper.Keep(f.S, TPanel::Play, 30.0);
    EXPECT_FALSE(fs::exists(file)) << "a saved game needs no copy";
    EXPECT_FALSE(keeper.Leftover().has_value());
}

// The window keeps the copy at every beat, and the clock ticks every second;
// whenever a move is made between them, a kill a second later finds it in the
// copy. Play at every beat is written no more than twice a second.
TEST(RecoveryKeeper, AMoveIsInTheCopyWithinASecondAndQuickPlayIsNotWrittenAtEveryBeat)
{
    namespace fs = std::filesystem;
    const double beat = TRecoveryKeeper::BeatMilliseconds / 1000.0;
    for (const double moveAt : {0.0, 0.01, 0.12, 0.24, 0.26, 0.49, 0.5, 0.51, 0.74, 0.76, 0.99, 1.3, 1.62}) {
        TSessionFixture f;
        TRecoveryKeeper keeper(f.Dir.File("recovery.txt"));
        const double start = f.Host.Now;
        f.S.Start();
        ASSERT_TRUE(f.Play(2, 1, 2));
        bool moved = false;
        double nextTick = start + 1.0;
        std::optional<double> keptAt;
        // Three seconds of beats and ticks in time order, the second move among them.
        for (int k = 0; k * beat <= 3.0 && !keptAt; ++k) {
            // A timer's beats come a few milliseconds early or late.
            const double beatAt = start + 1.0 + k * beat + (k % 3 - 1) * 0.004;
            if (!moved && start + 1.0 + moveAt <= beatAt) {
                f.Host.Now = start + 1.0 + moveAt;
                ASSERT_TRUE(f.Play(1, 2, 1));
                moved = true;
            }
            f.Host.Now = beatAt;
            if (beatAt >= nextTick) {
                f.S.Tick();
                nextTick += 1.0;
            }
            keeper.Keep(f.S, TPanel::Play, beatAt);
            const auto copy = keeper.Leftover();
            if (moved && copy && copy->Puzzle.Moves.size() == 2)
                keptAt = beatAt;
        }
        ASSERT_TRUE(keptAt.has_value()) << "move at +" << moveAt;
        EXPECT_LT(*keptAt - (start + 1.0 + moveAt), 1.0) << "move at +" << moveAt;
    }

    // A move at every beat for five seconds: a write at most every half second.
    TSessionFixture f;
    TRecoveryKeeper keeper(f.Dir.File("recovery.txt"));
    f.S.Start();
    int writes = 0;
    for (int k = 0; k < 20; ++k) {
        f.Play(k % 2 == 0 ? 2 : 1, 1, 2);
        keeper.Keep(f.S, TPanel::Play, 100.0 + k * beat);
        if (fs::exists(keeper.FileName())) {
            ++writes;
            fs::remove(keeper.FileName());
        }
    }
    EXPECT_GE(writes, 5);
    EXPECT_LE(writes, 11);
}

// A file of ours may be swapped for a link while the program runs: the next
// copy replaces the link and leaves what it names alone.
TEST(RecoveryKeeper, NeverWritesThroughALinkAndKeepsTheCopyPrivate)
{
    namespace fs = std::filesystem;
    TSessionFixture f;
    const std::string folder = f.Dir.File("state");
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    TRecoveryKeeper keeper(folder + "/recovery.txt");
    const std::string target = f.Dir.File("elsewhere.txt");
    TTempFolder::Write(target, "precious");
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    keeper.Keep(f.S, TPanel::Play, 1.0);
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms(0700)) << "the folder is closed to others";
    EXPECT_EQ(fs::symlink_status(keeper.FileName()).permissions(), fs::perms(0600));

    fs::remove(keeper.FileName());
    fs::create_symlink(target, keeper.FileName());
    ASSERT_TRUE(f.Play(1, 2, 1));
    keeper.Keep(f.S, TPanel::Play, 2.0);
    EXPECT_EQ(TTempFolder::Read(target), "precious");
    EXPECT_EQ(fs::symlink_status(keeper.FileName()).type(), fs::file_type::regular);
    EXPECT_EQ(fs::symlink_status(keeper.FileName()).permissions(), fs::perms(0600));
    EXPECT_EQ(TTempFolder::Read(keeper.FileName()), FormatRecoveryCopy(f.S, TPanel::Play));

    // Nothing unsaved: the link in the copy's place goes, not what it names.
    fs::remove(keeper.FileName());
    fs::create_symlink(target, keeper.FileName());
    f.S.Pause();
    f.S.Save(f.Dir.File("Morubira000_.txt"), f.Dir.Folder(), true, nullptr);
    keeper.Keep(f.S, TPanel::Play, 3.0);
    EXPECT_FALSE(fs::exists(fs::symlink_status(keeper.FileName())));
    EXPECT_EQ(TTempFolder::Read(target), "precious");
}

// What is found in the copy's place at start but cannot be offered is said
// (the window tells the user) and goes with Discard; a link's target stays.
TEST(RecoveryKeeper, WhatCannotBeOfferedIsSaidAndDiscardTakesOnlyItsOwnName)
{
    namespace fs = std::filesystem;
    TSessionFixture f;
    PlayAGame(f);
    const std::string validCopy = FormatRecoveryCopy(f.S, TPanel::Play);
    const std::string target = f.Dir.File("elsewhere.txt");
    const struct {
        const char* Name;
        std::function<void(const std::string&)> Place;
        const char* MessagePart;
    } cases[] = {
        {"not a copy", [](const std::string& file) { TTempFolder::Write(file, "not a copy"); }, "復元用のコピーの形"},
        {"a folder", [](const std::string& file) { fs::create_directory(file); }, "フォルダー"},
        {"a link to a valid copy", [&](const std::string& file) { fs::create_symlink(target, file); }, "シンボリックリンク"},
        {"a link to nothing", [&](const std::string& file) { fs::create_symlink(f.Dir.File("none"), file); },
         "シンボリックリンク"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder::Write(target, validCopy);
        TRecoveryKeeper keeper(f.Dir.File("recovery.txt"));
        c.Place(keeper.FileName());
        std::string message;
        try {
            keeper.Leftover();
        } catch (const EFileError& e) {
            message = e.what();
        }
        EXPECT_NE(message.find(c.MessagePart), std::string::npos) << message;
        if (fs::is_directory(fs::symlink_status(keeper.FileName())))
            fs::remove(keeper.FileName()); // a folder is the user's own doing to clear
        keeper.Discard();
        EXPECT_FALSE(fs::exists(fs::symlink_status(keeper.FileName())));
        EXPECT_EQ(TTempFolder::Read(target), validCopy);
    }
}

TEST(RecoveryKeeper, DiscardRemovesTheCopyAndAnUnwritableOneRaises)
{
    TSessionFixture f;
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    TRecoveryKeeper keeper(f.Dir.File("recovery.txt"));
    keeper.Keep(f.S, TPanel::Play, 1.0);
    ASSERT_TRUE(keeper.Leftover().has_value());
    keeper.Discard();
    EXPECT_FALSE(std::filesystem::exists(keeper.FileName()));
    EXPECT_FALSE(keeper.Leftover().has_value());

    std::filesystem::create_directory(f.Dir.File("taken"));
    TRecoveryKeeper blocked(f.Dir.File("taken"));
    EXPECT_THROW(blocked.Keep(f.S, TPanel::Play, 1.0), EFileError);
}
