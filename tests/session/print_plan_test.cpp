// What 印刷 puts on paper: the clues alone however far a game has gone, and
// the solution only when the clues have exactly one; after a solve on a
// worker, what its end means for the print.
#include "session/print_plan.h"
#include "session/solver_puzzle_source.h"

#include <gtest/gtest.h>

#include <string>

using namespace morubira;

namespace {

// Lays out a board from grid rows: a digit is a clue, "." an empty square.
void LayOut(TBoardCore& core, const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be at least one row and the others must be as
    // long.
    core.InitBoard(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    // Text indices count from 0 and board squares from 1: the digit at rows[2][0] becomes the clue
    // at (3, 1), with '1' - '0' giving 1.
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (rows[r][c] != '.')
                core.B.AddClue(static_cast<int>(r) + 1, static_cast<int>(c) + 1,
                               static_cast<std::uint8_t>(rows[r][c] - '0'));
    core.ResetPlay(0);
}

// One letter per playing square, row by row, with the state's number as the index into "eiwb": 0
// gives e, 1 i, 2 w and 3 b. A clue reads as i, so an unplayed "1.1" gives "iei". A new state
// needs a letter here, or the index runs past them.
std::string States(const Board& b)
{
    std::string s;
    for (int r = 1; r <= b.Rows; ++r)
        for (int c = 1; c <= b.Cols; ++c)
            s += "eiwb"[static_cast<int>(b.Raw(r, c).State)];
    return s;
}

} // namespace

// The two moves played are at (1, 2) and (2, 2), the second and fifth letters of the expected
// string; both must read e again on the page. No solution is asked for, so its absence brings no
// refusal.
TEST(PrintPlan, ThePuzzlePageHoldsTheCluesAloneAfterAGameHasBegun)
{
    TNullBoardScreen screen;
    TBoardCore game(screen);
    LayOut(game, {"1.1", "...", "1.1"});
    ASSERT_TRUE(game.ApplyMove(2, 1, 2));
    ASSERT_TRUE(game.ApplyMove(1, 2, 2));
    const TPrintPlan plan = PlanPrint(game.B, false, {}, screen);
    ASSERT_TRUE(plan.Puzzle);
    EXPECT_EQ(States(plan.Puzzle->B), "ieieeeiei");
    EXPECT_EQ(plan.Puzzle->B.ClueCount, 4);
    EXPECT_FALSE(plan.Solution);
    EXPECT_TRUE(plan.Refusal.empty());
}

// Four corner 1s are complete islands, which leaves the cross of five walls. In ".2." the island
// can grow left or right, giving two solutions; in ".1." the clue separates the two walls, giving
// none.
TEST(PrintPlan, TheSolutionPageOnlyForCluesWithExactlyOneSolution)
{
    const struct {
        const char* Name;
        std::vector<std::string> Rows;
        const char* Solution; // states row by row, or nullptr
        const char* Refusal;
    } cases[] = {
        {"unique", {"1.1", "...", "1.1"}, "iwiwwwiwi", nullptr},
        {"several", {".2."}, nullptr, "解が複数ある"},
        {"none", {".1."}, nullptr, "解がない"},
    };
    for (const auto& c : cases) {
        TNullBoardScreen screen;
        TBoardCore game(screen);
        LayOut(game, c.Rows);
        const TPrintPlan plan = PlanPrint(game.B, true, {}, screen);
        ASSERT_TRUE(plan.Puzzle) << c.Name;
        // A null Solution marks the cases that expect a refusal. Only those reach find below,
        // which must not be given a null pointer, so they need a Refusal text.
        if (c.Solution) {
            ASSERT_TRUE(plan.Solution) << c.Name << ": " << plan.Refusal;
            EXPECT_EQ(States(plan.Solution->B), c.Solution) << c.Name;
            EXPECT_TRUE(plan.Solution->IsSolved()) << c.Name;
            EXPECT_TRUE(plan.Refusal.empty()) << c.Name;
        } else {
            EXPECT_FALSE(plan.Solution) << c.Name;
            EXPECT_NE(plan.Refusal.find(c.Refusal), std::string::npos) << c.Name << ": " << plan.Refusal;
        }
    }
}

TEST(PrintPlan, TheSolvesEndDecidesWhetherAndWhatToPrint)
{
    const std::vector<std::string> corners{"1.1", "...", "1.1"};
    const struct {
        const char* Name;
        bool Stopped;
        bool CluesChanged;
        bool Found;
        TPrintCourse Course;
        bool Pages;        // the puzzle's page is planned
        bool SolutionPage;
    } cases[] = {
        {"found", false, false, true, TPrintCourse::Print, true, true},
        {"not found", false, false, false, TPrintCourse::AskPuzzleAlone, true, false},
        {"stopped, though found", true, false, true, TPrintCourse::Stopped, false, false},
        {"stopped", true, false, false, TPrintCourse::Stopped, false, false},
        {"clues changed meanwhile", false, true, true, TPrintCourse::Outdated, false, false},
    };
    for (const auto& c : cases) {
        TNullBoardScreen screen;
        TBoardCore game(screen);
        LayOut(game, corners);
        // Taken before the board may change below: the plan gets these clues and the current
        // board, and the clue added at (2, 2) is what sets them apart.
        const SolverPuzzle clues = SolverPuzzleFromBoard(game.B);
        TSolutionOutcome outcome;
        // A found outcome comes from a real solve of the corners; the other is filled in by hand,
        // so no case has to wait for a solve to run out of time.
        if (c.Found) {
            outcome = PrintSolutionSolve(clues, {});
            ASSERT_TRUE(outcome.Found) << c.Name;
        } else {
            outcome.Refusal = "時間内に解けなかったため、解答は描けません";
        }
        if (c.CluesChanged)
            game.B.AddClue(2, 2, 1);
        // A stop outranks a solution already found, and changed clues discard it too: neither
        // plans a page.
        const TPrintPlan plan = PlanPrintAfterSolve(game.B, clues, outcome, c.Stopped, screen);
        EXPECT_EQ(plan.Course, c.Course) << c.Name;
        // The conversion to bool compares only whether a page is planned; its squares are checked
        // separately below.
        EXPECT_EQ(bool(plan.Puzzle), c.Pages) << c.Name;
        EXPECT_EQ(bool(plan.Solution), c.SolutionPage) << c.Name;
        if (plan.Solution) {
            EXPECT_EQ(States(plan.Solution->B), "iwiwwwiwi") << c.Name;
        }
        // The question is the outcome's refusal followed by the offer to print the puzzle alone,
        // so the refusal's wording reaches the user unchanged.
        if (c.Course == TPrintCourse::AskPuzzleAlone)
            EXPECT_EQ(plan.Question, "時間内に解けなかったため、解答は描けません．問題だけ印刷しますか") << c.Name;
        else
            EXPECT_TRUE(plan.Question.empty()) << c.Name;
    }
}
