// The local-search finder: what it returns is a solution (by the enumeration's
// own check, not the solver's), it keeps to the squares it is given, stops on
// its budget, the time limit and cancel, and repeats itself for one seed. The
// drafts with many solutions and large islands, which it is for, are answered
// through the whole solver.
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/local/solution_finder.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace morubira;

namespace {

TEST(SolutionFinder, ReturnsDistinctValidSolutionsOnLooseBoard)
{
    const SolverPuzzle puzzle = PuzzleFromRows(LooseRows());
    const TSolverGrid open(LooseRows().size() * LooseRows()[0].size(), TSquareState::Undecided);
    TSolutionFinder finder(puzzle, open, 7);
    std::vector<TSolverGrid> known;
    for (int i = 0; i < 3; ++i) {
        std::optional<TSolverGrid> got = finder.Run({}, 2'000'000, known);
        ASSERT_TRUE(got) << "solution " << i;
        EXPECT_TRUE(BruteForceValid(puzzle, *got));
        EXPECT_EQ(finder.Cost().Total(), 0);
        known.push_back(*got);
    }
    EXPECT_EQ(finder.BestCost().Total(), 0);
    EXPECT_NE(known[0], known[1]);
    EXPECT_NE(known[1], known[2]);
    EXPECT_NE(known[0], known[2]);
}

TEST(SolutionFinder, KeepsGivenSquares)
{
    const SolverPuzzle puzzle = PuzzleFromRows(LooseRows());
    TSolverGrid start(LooseRows().size() * LooseRows()[0].size(), TSquareState::Undecided);
    // Three squares of the solution made by hand, as the rules would give them.
    start[0] = TSquareState::Island;
    start[3] = TSquareState::Wall;
    start[8] = TSquareState::Wall;
    TSolutionFinder finder(puzzle, start, 3);
    for (int i = 0; i < 3; ++i) {
        std::optional<TSolverGrid> got = finder.Run({}, 2'000'000, {});
        ASSERT_TRUE(got);
        EXPECT_TRUE(BruteForceValid(puzzle, *got));
        EXPECT_EQ((*got)[0], TSquareState::Island);
        EXPECT_EQ((*got)[3], TSquareState::Wall);
        EXPECT_EQ((*got)[8], TSquareState::Wall);
    }
}

// The cost each move keeps up to date (most of all the wall parts, told from
// the squares around a move where it can) matches a count over the whole
// board, hot and cold, on a board with many islands where moves split and
// join walls often.
TEST(SolutionFinder, KeptCostMatchesFreshCount)
{
    const SolverPuzzle puzzle =
        ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "composer-drafts/14x24/14x24_big_01.txt");
    // From where the rules leave it, so squares left unowned count too.
    const TSolverGrid start = ReasonFromStart(puzzle, TReasonDepth::Rules).Grid;
    TSolutionFinder finder(puzzle, start, 5);
    std::vector<TSolverGrid> known;
    for (int slice = 0; slice < 300; ++slice) {
        if (std::optional<TSolverGrid> got = finder.Run({}, 997, known))
            known.push_back(*got);
        const TFinderCost kept = finder.Cost();
        const TFinderCost fresh = finder.CountCostAfresh();
        ASSERT_EQ(kept.Blocks, fresh.Blocks) << "after " << finder.Moves() << " moves";
        ASSERT_EQ(kept.ExtraParts, fresh.ExtraParts) << "after " << finder.Moves() << " moves";
        ASSERT_EQ(kept.Touch, fresh.Touch) << "after " << finder.Moves() << " moves";
        ASSERT_EQ(kept.Orphans, fresh.Orphans) << "after " << finder.Moves() << " moves";
    }
}

TEST(SolutionFinder, SameSeedSameRun)
{
    const SolverPuzzle puzzle = PuzzleFromRows(LooseRows());
    const TSolverGrid open(LooseRows().size() * LooseRows()[0].size(), TSquareState::Undecided);
    TSolutionFinder a(puzzle, open, 11);
    TSolutionFinder b(puzzle, open, 11);
    const std::optional<TSolverGrid> first = a.Run({}, 2'000'000, {});
    const std::optional<TSolverGrid> second = b.Run({}, 2'000'000, {});
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(a.Moves(), b.Moves());
}

// Nothing solves this board (two walls cannot part a 4 from a 3), so only the budget, the deadline or cancel ends a run.
const std::vector<std::string> NoSolutionRows = {
    "4.3",
    "...",
    "...",
};

TEST(SolutionFinder, StopsOnBudgetDeadlineAndCancel)
{
    const SolverPuzzle puzzle = PuzzleFromRows(NoSolutionRows);
    ASSERT_EQ(BruteForceSolve(puzzle).Solutions, 0);
    const TSolverGrid open(9, TSquareState::Undecided);
    {
        TSolutionFinder finder(puzzle, open, 1);
        EXPECT_FALSE(finder.Run({}, 5000, {}));
        EXPECT_FALSE(finder.Stopped());
        EXPECT_EQ(finder.Moves(), 5000U);
        EXPECT_EQ(finder.Starts(), 1U);
        EXPECT_FALSE(finder.Run({}, 100'000, {}));
        EXPECT_EQ(finder.Moves(), 105'000U);
        // Every start cooled down to its end without a solution, and the
        // least broken layout met still breaks something.
        EXPECT_GT(finder.Starts(), 3U);
        EXPECT_GT(finder.BestCost().Total(), 0);
        EXPECT_GE(finder.Cost().Total(), finder.BestCost().Total());
    }
    {
        TSolutionFinder finder(puzzle, open, 1);
        TFinderLimits limits;
        limits.Deadline = std::chrono::steady_clock::now();
        EXPECT_FALSE(finder.Run(limits, 0, {}));
        EXPECT_TRUE(finder.Stopped());
    }
    {
        TSolutionFinder finder(puzzle, open, 1);
        std::atomic<bool> cancel{true};
        TFinderLimits limits;
        limits.Cancel = &cancel;
        EXPECT_FALSE(finder.Run(limits, 0, {}));
        EXPECT_TRUE(finder.Stopped());
    }
}

// A composer's draft with every clue moved within its island: many
// solutions, islands up to 35 squares; the exact searches alone did not meet
// one in 30 s.
TEST(SolutionFinder, SolverAnswersLooseDraft)
{
    const SolverPuzzle puzzle =
        ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "composer-drafts/20x20/20x20_big_01.txt");
    const TSolveResult got = SolvePuzzle(puzzle);
    ASSERT_EQ(got.Verdict, TSolveVerdict::Multiple);
    EXPECT_NE(got.Solutions[0], got.Solutions[1]);
    for (const TSolverGrid& solution : got.Solutions)
        EXPECT_TRUE(BruteForceValid(puzzle, solution));
}

}  // namespace
