// The finder's turns between search turns: within a turn it gives solutions
// none of which is known, a turn that meets none leaves the solve going on,
// and the solve's stop signal or time limit ends it for good.
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/local/finder_turns.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace morubira;

namespace {

TSolverGrid Open(const std::vector<std::string>& rows)
{
    return TSolverGrid(rows.size() * rows[0].size(), TSquareState::Undecided);
}

TEST(FinderTurns, GivesSolutionsNoneOfThemKnown)
{
    const SolverPuzzle puzzle = PuzzleFromRows(LooseRows());
    TFinderTurns turns(puzzle, Open(LooseRows()), TSearchLimits{});
    // A turn of 0.3 of ten seconds: far more than this board needs.
    turns.Open(10);
    std::vector<TSolverGrid> known;
    for (int i = 0; i < 3; ++i) {
        std::optional<TSolverGrid> got = turns.Next(known);
        ASSERT_TRUE(got) << "solution " << i;
        EXPECT_TRUE(BruteForceValid(puzzle, *got));
        EXPECT_EQ(std::find(known.begin(), known.end(), *got), known.end());
        known.push_back(*got);
    }
    EXPECT_FALSE(turns.SolveStopped());
}

TEST(FinderTurns, ATurnWithoutSolutionLeavesTheSolveGoingOn)
{
    // One solution, already known: the finder can give nothing.
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const TSolveResult solved = SolvePuzzle(puzzle, {});
    ASSERT_EQ(solved.Verdict, TSolveVerdict::Unique);
    TSearchLimits limits;
    limits.Start = std::chrono::steady_clock::now();
    limits.Seconds = 60;
    TFinderTurns turns(puzzle, Open(SampleRows()), limits);
    for (int turn = 0; turn < 2; ++turn) {
        turns.Open(0); // the shortest turn
        EXPECT_FALSE(turns.Next(solved.Solutions));
        EXPECT_FALSE(turns.SolveStopped()) << "turn " << turn;
    }
}

TEST(FinderTurns, TheSolvesStopEndsIt)
{
    const SolverPuzzle puzzle = PuzzleFromRows(LooseRows());
    const std::atomic<bool> raised{true};
    TSearchLimits cancelled;
    cancelled.Cancel = &raised;
    TSearchLimits spent;
    spent.Start = std::chrono::steady_clock::now() - std::chrono::seconds(2);
    spent.Seconds = 1;
    for (const TSearchLimits& limits : {cancelled, spent}) {
        TFinderTurns turns(puzzle, Open(LooseRows()), limits);
        turns.Open(10);
        EXPECT_FALSE(turns.Next({})) << "solutions are there, but the solve is over";
        EXPECT_TRUE(turns.SolveStopped());
    }
}

} // namespace
