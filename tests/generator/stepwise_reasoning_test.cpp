// The stepwise reasoning behind the grade: what each rule decided, in the
// order a person would apply them, and the cap on the rules it may use.
#include "puzzle_fixture.h"
#include "solver/common/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <string>
#include <vector>

using namespace morubira;

namespace {

struct TStepCase {
    const char* Name;
    std::vector<std::string> Rows;
    TSolverRule Hardest;
    // Squares decided by each of the rules named, in the simplest-first order.
    std::vector<std::pair<TSolverRule, int>> Decided;
    int Steps;
    int Open;
};

const TStepCase StepCases[] = {
    {"a finished island walls its neighbour before two clues would", {"1.1"}, TSolverRule::Trial,
     {{TSolverRule::CompleteIsland, 1}}, 1, 0},
    {"two clues, then the only exits, then the finished islands", {"2.2", "..."}, TSolverRule::Trial,
     {{TSolverRule::CompleteIsland, 1}, {TSolverRule::TwoClues, 1}, {TSolverRule::IslandExit, 2}}, 3, 0},
    {"the cap keeps the exits out", {"2.2", "..."}, TSolverRule::Pool, {{TSolverRule::TwoClues, 1}}, 1, 3},
};

TEST(StepwiseReasoning, CountsWhatEachRuleDecided)
{
    for (const TStepCase& c : StepCases) {
        SCOPED_TRACE(c.Name);
        const TReasonResult r = ReasonStepwise(PuzzleFromRows(c.Rows), c.Hardest);
        ASSERT_FALSE(r.Contradiction);
        ASSERT_FALSE(r.Stopped);
        std::array<int, SolverRuleCount> expected{};
        for (const auto& [rule, squares] : c.Decided)
            expected[static_cast<std::size_t>(rule)] = squares;
        EXPECT_EQ(r.Decided, expected);
        EXPECT_EQ(r.Steps, c.Steps);
        EXPECT_EQ(r.OpenSquares(), c.Open);
    }
}

// On small puzzles the reasoning finishes: what is decided agrees
// with the solution, the counts add up to the squares decided, a cap never
// lets a harder rule count, and a higher cap never leaves more open.
TEST(StepwiseReasoning, IsSoundAndItsCountsAddUpUnderEveryCap)
{
    const std::vector<std::vector<std::string>> puzzles = {
        {".....", "1..3.", ".1...", ".....", "..2.1"},
        {"2...2", ".....", ".....", ".2.2.", "....."},
        {"........1.", ".2.1.2.2..", ".........1", "....1.....", "1.2....2.2",
         "....2.....", "1..2..2...", "........1.", "2.1.2.1...", ".......1.2"},
    };
    for (const auto& rows : puzzles) {
        const SolverPuzzle puzzle = PuzzleFromRows(rows);
        const TSolveResult solved = SolvePuzzle(puzzle);
        ASSERT_EQ(solved.Verdict, TSolveVerdict::Unique) << rows[0];
        int lastOpen = puzzle.Rows * puzzle.Cols;
        for (int cap = 0; cap < SolverRuleCount; ++cap) {
            SCOPED_TRACE(rows[0] + " cap " + std::to_string(cap));
            const TReasonResult r = ReasonStepwise(puzzle, static_cast<TSolverRule>(cap));
            ASSERT_FALSE(r.Contradiction);
            int decided = 0;
            for (std::size_t i = 0; i < r.Grid.size(); ++i)
                if (r.Grid[i] != TSquareState::Undecided) {
                    EXPECT_EQ(r.Grid[i], solved.Solutions[0][i]) << "square " << i;
                    ++decided;
                }
            EXPECT_EQ(std::accumulate(r.Decided.begin(), r.Decided.end(), 0),
                      decided - static_cast<int>(puzzle.Clues.size()));
            // Search is never a step of the reasoning; Trial only under its own cap or above.
            for (int k = cap + 1; k < SolverRuleCount; ++k) {
                if (k != static_cast<int>(TSolverRule::Trial) || cap < k) {
                    EXPECT_EQ(r.Decided[static_cast<std::size_t>(k)], 0) << "rule " << k;
                }
            }
            EXPECT_EQ(r.Decided[static_cast<std::size_t>(TSolverRule::Search)], 0);
            EXPECT_LE(r.OpenSquares(), lastOpen);
            lastOpen = r.OpenSquares();
        }
        EXPECT_EQ(lastOpen, 0) << rows[0];
    }
}

} // namespace
