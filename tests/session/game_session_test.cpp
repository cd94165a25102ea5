// The game session without a window: masks, modes and clock, the end of a
// game, and opens that must change nothing when they are refused.
#include "session/game_session.h"

#include "board/errors.h"
#include "session_fixture.h"
#include "storage/puzzle_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

using namespace morubira;

// The plain numbers pin the bit layout: 267 is 256 + 8 + 2 + 1, and 331 is that plus 64. Moving a
// command to another bit breaks a row here even if the named masks still agree with each other.
TEST(ButtonMasks, NamedBitsGiveTheMasksTheButtonsAreSwitchedBy)
{
    const struct {
        TButtonMask Mask;
        int Number;
    } cases[] = {{MaskEditMenu, 7},   {MaskPlaying, 32},  {MaskPuzzleLoaded, 267}, {MaskGameLoaded, 331},
                 {MaskPlayMenu, 392}, {MaskSolved, 395},  {MaskPaused, 459}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.Mask, c.Number);
        EXPECT_EQ(c.Mask & Bit(CmdRedo), 0) << "redo follows the undone moves, never a mask";
    }
    EXPECT_EQ(Bit(CmdOpenAll), 256);
    // The next bit up from 256. The largest mask above is 459, so one that took in redo would be
    // 512 or more.
    EXPECT_EQ(Bit(CmdRedo), 512);
}

// One session runs through start, pause, continue and the edit menu, so each step relies on the
// mode and seconds left by the step before.
TEST(GameSession, ModesButtonsAndClockFollowTheCommands)
{
    TSessionFixture f;
    EXPECT_EQ(f.S.Mode(), TMode::Stopped);
    EXPECT_EQ(f.Host.Buttons, MaskPlayMenu);
    f.S.Start();
    EXPECT_EQ(f.S.Mode(), TMode::Playing);
    EXPECT_TRUE(f.Host.TimerOn);
    EXPECT_EQ(f.Host.Buttons, MaskPlaying);
    f.Tick(30);
    // 30.5 s have run by now; rounding halves up would show 31.
    f.Tick(0.5); // half a second rounds to even: 30
    EXPECT_EQ(f.Host.Clock, 30);
    f.S.Pause();
    // Pausing moves the seconds played into the base, and time after Continue is counted on top of
    // it.
    EXPECT_EQ(f.S.BaseSeconds(), 30);
    EXPECT_FALSE(f.Host.TimerOn);
    EXPECT_EQ(f.Host.Buttons, MaskPaused);
    f.Host.Now += 1000; // a pause does not count
    f.S.Continue();
    f.Tick(12);
    // 30 s banked at the pause plus 12 since Continue; counting the pause would give 1042.
    EXPECT_EQ(f.S.ElapsedSeconds(), 42);
    f.S.ChooseMenu(TPanel::Edit);
    EXPECT_EQ(f.S.Mode(), TMode::Editing);
    EXPECT_EQ(f.Host.Buttons, MaskEditMenu);
}

TEST(GameSession, TheClockStopsAtItsLimitWithOneMessage)
{
    TSessionFixture f;
    // The appended line stands for no moves and 2147483640 s played, 7 s short of INT32_MAX, so
    // the limit is within reach of two ticks.
    f.S.Open(f.Write("Morubira1_.txt", CornerPuzzle + "   0 2147483640\r\n"), f.Dir.Folder(), true,
             {"Morubira1", "Morubira1", "Morubira1"});
    f.S.Continue();
    f.Tick(3);
    EXPECT_EQ(f.S.ElapsedSeconds(), 2147483643);
    f.Tick(100);
    // 103 s on top of the base would be 2147483743, more than a signed 32-bit number holds, so the
    // time stays at the maximum instead of wrapping.
    EXPECT_EQ(f.S.ElapsedSeconds(), INT32_MAX);
    EXPECT_FALSE(f.Host.TimerOn);
    EXPECT_EQ(f.Host.Messages.size(), 1U);
    // Reaching the limit stops the clock, not the game.
    EXPECT_EQ(f.S.Mode(), TMode::Playing);
}

TEST(GameSession, ARefusedOpenChangesNothing)
{
    TSessionFixture f;
    f.S.Start();
    ASSERT_TRUE(f.S.Core().ApplyMove(2, 1, 2));
    f.S.MoveTried();
    f.Tick(18);
    f.S.Pause();
    const std::string title = f.Host.Title;
    // Taken after Pause, while the clock stands still, so equal snapshots mean that nothing
    // compared here changed. An open that failed halfway would show in any of these values it had
    // already replaced.
    const auto before = [&] {
        return std::make_tuple(f.S.Core().B.Rows, f.S.Core().Log.MoveTop, f.S.BaseSeconds(), f.S.ElapsedSeconds(),
                               f.S.BestSeconds(), f.S.PuzzleName().Shown, f.S.Mode(), f.S.Modified(), f.Host.Buttons,
                               f.Host.Folder, f.S.Records().Book.Count());
    }();
    const TPuzzleNames other{"Morubira8", "Morubira8", "Morubira8"};

    // The header promises three rows of three, but the second row has one square and the third is
    // absent.
    const std::string broken = f.Write("Morubira8.txt", "   3   3\r\n1.1\r\n.\r\n");
    EXPECT_THROW(f.S.Open(broken, f.Dir.Folder(), true, other), EPuzzleTextError);
    EXPECT_THROW(f.S.Open(f.Dir.File("missing.txt"), f.Dir.Folder(), true, other), EFileError);
    // A good puzzle whose folder's record book cannot be read is refused as a whole.
    const std::string good = f.Write("Morubira9.txt", CornerPuzzle);
    // A folder under the book's name cannot be read as a file. It is made only now because the
    // missing puzzle above expects EFileError too, which a blocked book could have thrown in its
    // place.
    std::filesystem::create_directory(f.Dir.File("RecMorubira.txt"));
    EXPECT_THROW(f.S.Open(good, f.Dir.Folder(), false, other), EFileError);

    const auto after = std::make_tuple(f.S.Core().B.Rows, f.S.Core().Log.MoveTop, f.S.BaseSeconds(),
                                       f.S.ElapsedSeconds(), f.S.BestSeconds(), f.S.PuzzleName().Shown, f.S.Mode(),
                                       f.S.Modified(), f.Host.Buttons, f.Host.Folder, f.S.Records().Book.Count());
    EXPECT_EQ(after, before);
    EXPECT_EQ(f.Host.Title, title);
    f.S.Continue();
    f.Tick(2);
    // 18 s from before the pause plus 2: after three refused opens the paused game still
    // continues.
    EXPECT_EQ(f.S.ElapsedSeconds(), 20);
}

TEST(GameSession, AGeneratedPuzzleIsLaidOutAsAnUnsavedNewPuzzle)
{
    TSessionFixture f;
    f.S.ChooseMenu(TPanel::Edit);
    // The puzzle arrives as text, not as a file to open, which is why it counts as unsaved from
    // the start.
    f.S.NewGenerated(CornerPuzzle, {"MorubiraG", "MorubiraG", "MorubiraG"});
    EXPECT_EQ(f.S.Core().B.Rows, 3);
    EXPECT_EQ(f.S.Core().B.Cols, 3);
    for (const auto& [r, c] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{3, 1}, std::pair{3, 3}})
        EXPECT_EQ(f.S.Core().B.At(r, c).Clue, 1) << r << "," << c;
    EXPECT_EQ(f.S.Core().B.At(2, 2).Clue, 0);
    EXPECT_EQ(f.S.Core().Log.MoveTop, 0);
    EXPECT_TRUE(f.S.Modified());
    EXPECT_EQ(f.S.PuzzleName().Shown, "MorubiraG");
    // Unsaved work can be saved at once.
    EXPECT_EQ(f.Host.Buttons, MaskPuzzleLoaded | Bit(CmdSave));
    // Unsaved: the next new puzzle asks first.
    EXPECT_FALSE(f.S.MayDiscard("q"));
    // A modified board asks once; with nothing modified, MayDiscard returns true without a
    // question.
    EXPECT_EQ(f.Host.Questions.size(), 1U);
}

TEST(GameSession, ASolvedGameBeatingTheBookIsRecordedAndSaved)
{
    TSessionFixture f;
    const std::string file = f.Write("Morubira1.txt", CornerPuzzle);
    f.S.Open(file, f.Dir.Folder(), false, {"Morubira1", "Morubira1", "Morubira1"});
    EXPECT_EQ(f.Host.Folder, f.Dir.Folder());
    EXPECT_EQ(f.S.BestSeconds(), NoRecordSeconds);
    // The record book and the answer file are written to the current folder.
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(f.Dir.Path);
    f.S.Start();
    f.Tick(65);
    // These five walls form the cross between the corner clues: each 1 is an island of its own and
    // the walls connect. The last move, (3, 2), completes the solution, and the game then ends
    // without a stop command.
    for (const auto& [r, c] : {std::pair{1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 2}}) {
        ASSERT_TRUE(f.S.Core().ApplyMove(2, r, c));
        f.S.MoveTried();
    }
    // The working folder belongs to the whole process, so it is put back for the tests that run
    // later.
    std::filesystem::current_path(old);
    EXPECT_EQ(f.S.Mode(), TMode::Stopped);
    EXPECT_EQ(f.Host.Buttons, MaskSolved);
    EXPECT_FALSE(f.Host.TimerOn);
    // The folder had no record for this puzzle, so this game's 65 s become the best time.
    EXPECT_EQ(f.S.BestSeconds(), 65);
    EXPECT_FALSE(f.S.Modified());
    EXPECT_NE(TTempFolder::Read(f.Dir.File("RecMorubira.txt")).find("Morubira1"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(f.Dir.File("Morubira1_Kotae.txt")));
}
