// A board laid out anew (opened in either panel, new, generated) is a game of
// its own: none of the moves, time, running clock or unsaved state of the game
// played before follows it, and the recovery copy knows only the new board.
#include "session/recovery_copy.h"

#include "session_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

using namespace morubira;

namespace fs = std::filesystem;

namespace {

// The sample played for 39 s with two moves, the clock still running, the
// recovery copy kept; then the panel of menu chosen, as a user switches to
// the editor in the middle of a game.
void PlayThenSwitch(TSessionFixture& f, TRecoveryKeeper& keeper, TPanel menu)
{
    f.S.Start();
    ASSERT_TRUE(f.Play(2, 1, 2));
    ASSERT_TRUE(f.Play(2, 2, 1));
    f.Tick(39);
    keeper.Keep(f.S, menu, f.Host.Now);
    ASSERT_TRUE(fs::exists(keeper.FileName()));
    f.S.ChooseMenu(menu);
    ASSERT_TRUE(f.Host.TimerOn) << "switching panels leaves the clock running";
}

struct TGameState {
    int Moves;
    std::int32_t Base, Elapsed, Shown;
    bool TimerOn, Modified;
    TMode Mode;
    TButtonMask Mask;
    bool operator==(const TGameState&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TGameState& s)
{
    return out << "moves " << s.Moves << ", base " << s.Base << ", elapsed " << s.Elapsed << ", shown " << s.Shown
               << ", timer " << s.TimerOn << ", modified " << s.Modified << ", mode " << int(s.Mode) << ", mask "
               << s.Mask;
}

TGameState StateOf(const TSessionFixture& f)
{
    return {f.S.Core().Log.MoveTop, f.S.BaseSeconds(), f.S.ElapsedSeconds(), f.Host.Clock,
            f.Host.TimerOn,         f.S.Modified(),    f.S.Mode(),           f.Host.Buttons};
}

} // namespace

TEST(FreshGame, AnOpenedPuzzleOrGameCarriesNothingOfTheGameBefore)
{
    const std::string savedGame = CornerPuzzle + "   2 75\r\n2   1   2\r\n1   2   2\r\n";
    const struct {
        const char* Name;
        TPanel Menu;
        bool WithMoves;
        std::string Text;
        TGameState Expected;
    } cases[] = {
        {"the edit panel's open", TPanel::Edit, false, CornerPuzzle,
         {0, 0, 0, 0, false, false, TMode::Editing, MaskPuzzleLoaded}},
        {"a character grid in the edit panel", TPanel::Edit, false, "1.1\n...\n1.1\n",
         {0, 0, 0, 0, false, false, TMode::Editing, MaskPuzzleLoaded}},
        {"a game file in the edit panel: its moves are ignored", TPanel::Edit, false, savedGame,
         {0, 0, 0, 0, false, false, TMode::Editing, MaskPuzzleLoaded}},
        // Nothing to continue: the play panel is as if just chosen.
        {"a puzzle in the play panel", TPanel::Play, true, CornerPuzzle,
         {0, 0, 0, 0, false, false, TMode::Stopped, MaskPlayMenu}},
        {"a saved game: its own moves and time, not those played before", TPanel::Play, true, savedGame,
         {2, 75, 75, 75, false, false, TMode::Stopped, MaskGameLoaded}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSessionFixture f;
        TRecoveryKeeper keeper(f.Dir.File("state/recovery.txt"));
        PlayThenSwitch(f, keeper, c.Menu);
        f.S.Open(f.Write("Morubira1.txt", c.Text), f.Dir.Folder(), c.WithMoves, {"Morubira1", "Morubira1", "Morubira1"});
        EXPECT_EQ(StateOf(f), c.Expected);
        EXPECT_FALSE(f.S.CanRedo());
        EXPECT_EQ(f.S.Core().B.Rows, 3);

        // Nothing to lose: no question before the next open, and no copy.
        EXPECT_TRUE(f.S.MayDiscard("q"));
        EXPECT_TRUE(f.Host.Questions.empty());
        keeper.Keep(f.S, c.Menu, f.Host.Now + 5);
        EXPECT_FALSE(fs::exists(keeper.FileName()));

        // Once something changes, the copy holds the new board and only what was done on it.
        if (c.Menu == TPanel::Edit) {
            f.S.MarkModified();
        } else {
            f.S.Start();
            EXPECT_TRUE(f.Host.Questions.empty()) << "a fresh game starts without the restart question";
            f.Tick(4);
            ASSERT_TRUE(f.Play(2, 1, 2));
        }
        keeper.Keep(f.S, c.Menu, f.Host.Now + 10);
        const std::optional<TRecoveryCopy> copy = keeper.Leftover();
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->Puzzle.Rows, 3);
        EXPECT_EQ(copy->Puzzle.Cols, 3);
        EXPECT_EQ(copy->Puzzle.Moves.size(), c.Menu == TPanel::Edit ? 0U : 1U);
        EXPECT_EQ(copy->Puzzle.Seconds, c.Menu == TPanel::Edit ? c.Expected.Elapsed : c.Expected.Base + 4);
        EXPECT_EQ(copy->Name, "Morubira1");
    }
}

TEST(FreshGame, ANewOrGeneratedBoardIsUnsavedButHasNoMovesAndNoClock)
{
    const struct {
        const char* Name;
        TPanel Menu;
        bool Generated;
        TGameState Expected;
    } cases[] = {
        {"新規 in the edit panel", TPanel::Edit, false, {0, 0, 0, 0, false, true, TMode::Editing, MaskEditMenu}},
        {"自動作成's puzzle", TPanel::Edit, true, {0, 0, 0, 0, false, true, TMode::Editing, TButtonMask(MaskPuzzleLoaded | Bit(CmdSave))}},
        // The size chooser left open when the user switched to the play panel and started.
        {"a size picked while a game runs in the play panel", TPanel::Play, false,
         {0, 0, 0, 0, false, true, TMode::Stopped, MaskPlayMenu}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSessionFixture f;
        TRecoveryKeeper keeper(f.Dir.File("state/recovery.txt"));
        PlayThenSwitch(f, keeper, c.Menu);
        if (c.Menu == TPanel::Play)
            f.S.Start();
        if (c.Generated)
            f.S.NewGenerated(CornerPuzzle, {"MorubiraF3x3", "MorubiraF3x3", "MorubiraF3x3"});
        else
            f.S.NewBoard(3, 3, {"MorubiraF3x3", "MorubiraF3x3", "MorubiraF3x3"});
        EXPECT_EQ(StateOf(f), c.Expected);
        EXPECT_FALSE(f.S.CanRedo());

        // Unsaved: kept in the copy at once, but as the new board alone.
        keeper.Keep(f.S, c.Menu, f.Host.Now + 5);
        const std::optional<TRecoveryCopy> copy = keeper.Leftover();
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(copy->Puzzle.Rows, 3);
        EXPECT_TRUE(copy->Puzzle.Moves.empty());
        EXPECT_EQ(copy->Puzzle.Seconds, 0);
        EXPECT_EQ(copy->Name, "MorubiraF3x3");
    }
}

TEST(FreshGame, TheCongratulationOfAReplayFindsTheUnsavedGameBeforeGone)
{
    TSessionFixture f;
    TRecoveryKeeper keeper(f.Dir.File("state/recovery.txt"));
    PlayThenSwitch(f, keeper, TPanel::Play);
    std::optional<bool> modified;
    f.Host.DuringMessage = [&] {
        modified = f.S.Modified();
        keeper.Keep(f.S, TPanel::Play, f.Host.Now + 10);
    };
    f.S.Open(f.Write("Morubira901_Kotae.txt", CornerPuzzle + "   5 42\r\n2   1   2\r\n2   2   1\r\n2   2   2\r\n"
                                                             "2   2   3\r\n2   3   2\r\n"),
             f.Dir.Folder(), true, {"Morubira901", "Morubira901", "Morubira901"});
    ASSERT_EQ(f.Host.Messages, std::vector<std::string>{"　　お　め　で　と　う　　"});
    EXPECT_EQ(modified, false);
    // The copy of the game the user let go is gone, and none of the new board under its name was written.
    EXPECT_FALSE(fs::exists(keeper.FileName()));
}

TEST(FreshGame, ARefusedOpenKeepsTheGameRunning)
{
    TSessionFixture f;
    TRecoveryKeeper keeper(f.Dir.File("state/recovery.txt"));
    PlayThenSwitch(f, keeper, TPanel::Edit);
    const TGameState before = StateOf(f);
    EXPECT_ANY_THROW(f.S.Open(f.Write("Morubira8.txt", "   3   3\r\n1.1\r\n.\r\n"), f.Dir.Folder(), false,
                              {"Morubira8", "Morubira8", "Morubira8"}));
    EXPECT_EQ(StateOf(f), before);
    EXPECT_EQ(f.S.Core().B.Rows, 17);
}
