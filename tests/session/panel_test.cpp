// The panel the session knows is shown, what a file from outside does before it
// opens, and the name 保存 proposes.
#include "session/recovery_copy.h"

#include "session_fixture.h"

#include <gtest/gtest.h>

using namespace morubira;

// The recovery copy carries the panel as well: the session is moved to Play before Restore, so the
// Edit seen afterwards can only have come from the copy.
TEST(SessionPanel, ThePanelChosenOrRestoredIsThePanelTheSessionKnows)
{
    // The fixture's constructor loads the sample and chooses Play, which is why Play is expected
    // before this test chooses anything.
    TSessionFixture f;
    EXPECT_EQ(f.S.Panel(), TPanel::Play);
    f.S.ChooseMenu(TPanel::Edit);
    EXPECT_EQ(f.S.Panel(), TPanel::Edit);
    EXPECT_EQ(f.S.Mode(), TMode::Editing);
    const auto copy = ParseRecoveryCopy(FormatRecoveryCopy(f.S, TPanel::Edit));
    ASSERT_TRUE(copy);
    f.S.ChooseMenu(TPanel::Play);
    f.S.Restore(*copy, {"x", "x", "x"});
    EXPECT_EQ(f.S.Panel(), TPanel::Edit);
    EXPECT_EQ(f.Host.Buttons, MaskEditMenu);
}

TEST(SessionPanel, AFileFromOutsidePausesTheGameAndAsksBeforeTheUnsavedGoes)
{
    const struct {
        const char* Name;
        bool Playing;
        bool Unsaved;
        std::deque<bool> Answers;
        bool Opens;
        std::size_t Questions;
    } cases[] = {
        {"nothing to lose", false, false, {}, true, 0},
        {"unsaved, yes", false, true, {true}, true, 1},
        {"unsaved, cancel", false, true, {false}, false, 1},
        {"a running game, yes", true, true, {true}, true, 1},
        {"a running game, cancel", true, true, {false}, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TSessionFixture f;
        f.S.ChooseMenu(TPanel::Edit);
        // A running game is reached from Edit through Play and Start; its one move and seven
        // seconds give the pause below something to keep.
        if (c.Playing) {
            f.S.ChooseMenu(TPanel::Play);
            f.S.Start();
            ASSERT_TRUE(f.Play(2, 2, 1));
            f.Tick(7);
        }
        // Set after the move so that the table's value, not the move, decides whether there is
        // something unsaved.
        f.S.SetModified(c.Unsaved);
        // The host takes one answer per question and answers cancel once the script is empty, so
        // an unexpected question in the first case would show in both the result and the count.
        f.Host.Answers = c.Answers;
        EXPECT_EQ(f.S.MayOpenFromOutside(), c.Opens);
        EXPECT_EQ(f.Host.Questions.size(), c.Questions);
        if (c.Questions > 0) {
            EXPECT_EQ(f.Host.Questions.back(), OpenQuestion);
        }
        // Paused either way, with its time kept for a cancel's return to it.
        EXPECT_NE(f.S.Mode(), TMode::Playing);
        EXPECT_FALSE(f.Host.TimerOn);
        if (c.Playing) {
            EXPECT_EQ(f.S.ElapsedSeconds(), 7);
        }
        // Consent leads to Play even from Edit, while a cancel leaves the panel as it was.
        if (c.Opens) {
            EXPECT_EQ(f.S.Panel(), TPanel::Play);
            EXPECT_EQ(f.Host.Buttons, MaskPlayMenu);
        } else {
            EXPECT_EQ(f.S.Panel(), c.Playing ? TPanel::Play : TPanel::Edit);
        }
    }
}

TEST(SessionPanel, SaveProposesThePuzzlesNameAndAGameBesideIt)
{
    TSessionFixture f;
    f.S.NewBoard(5, 6, {"MorubiraF5x6", "MorubiraF5x6", "MorubiraF5x6"});
    const TSaveProposal puzzle = f.S.ProposeSave(false);
    EXPECT_EQ(puzzle.Name, "MorubiraF5x6");
    EXPECT_TRUE(puzzle.Renames);
    // The game gets the puzzle's name with "_" added, so saving it under the proposal does not
    // land on the puzzle's own file, and it does not rename the puzzle.
    const TSaveProposal game = f.S.ProposeSave(true);
    EXPECT_EQ(game.Name, "MorubiraF5x6_");
    EXPECT_FALSE(game.Renames);
}
