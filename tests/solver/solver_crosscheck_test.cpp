// The solver against an exhaustive enumeration on tiny boards: random clue
// sets of every kind, and the generated set of the smallest size.
#include "puzzle_fixture.h"
#include "generator/puzzle_generator.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

using namespace morubira;

namespace {

void ExpectSameAnswer(const SolverPuzzle& puzzle, const std::string& label)
{
    const BruteForceCount truth = BruteForceSolve(puzzle);
    const TSolveResult result = SolvePuzzle(puzzle);
    SCOPED_TRACE(label);
    switch (truth.Solutions) {
    case 0:
        EXPECT_EQ(result.Verdict, TSolveVerdict::None);
        break;
    case 1:
        ASSERT_EQ(result.Verdict, TSolveVerdict::Unique);
        EXPECT_EQ(result.Solutions[0], truth.Found[0]);
        break;
    default:
        ASSERT_EQ(result.Verdict, TSolveVerdict::Multiple);
        EXPECT_NE(result.Solutions[0], result.Solutions[1]);
        EXPECT_TRUE(BruteForceValid(puzzle, result.Solutions[0]));
        EXPECT_TRUE(BruteForceValid(puzzle, result.Solutions[1]));
    }
}

TEST(SolverCrossCheck, RandomTinyPuzzlesAgreeWithEnumeration)
{
    std::mt19937 rng(20261217);
    int verdicts[3] = {0, 0, 0};
    for (int round = 0; round < 1500; ++round) {
        const SolverPuzzle puzzle = RandomTinyPuzzle(rng, 4, 20, 4);
        const int truth = BruteForceSolve(puzzle).Solutions;
        ++verdicts[truth];
        ExpectSameAnswer(puzzle, "round " + std::to_string(round));
    }
    // The random set must reach every verdict for the comparison to mean anything.
    EXPECT_GT(verdicts[0], 100);
    EXPECT_GT(verdicts[1], 50);
    EXPECT_GT(verdicts[2], 100);
}

TEST(SolverCrossCheck, GeneratedSmallSetIsUniqueByEnumeration)
{
    const std::filesystem::path folder = std::filesystem::path(MORUBIRA_PUZZLE_DIR) / "5x5";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const SolverPuzzle puzzle = ReadPuzzleFile(entry.path());
        ASSERT_EQ(puzzle.Rows, 5);
        const BruteForceCount truth = BruteForceSolve(puzzle);
        EXPECT_EQ(truth.Solutions, 1) << entry.path().filename();
        ExpectSameAnswer(puzzle, entry.path().filename().string());
        ++checked;
    }
    EXPECT_GE(checked, 10);
}

// Random finished boards with one clue on a random square of each island:
// the board solves its puzzle (maybe among others), so no rule may decide a
// square against it, from the start or with part of it given. Large islands
// and pieces of island given apart from their clue are what the rules
// about big islands read.
TEST(ReasoningSoundness, RandomBoardsKeepTheirSolution)
{
    std::mt19937_64 rng(1217);
    int boards = 0;
    for (int round = 0; round < 240; ++round) {
        const int rows = 5 + static_cast<int>(rng() % 7);
        const int cols = 5 + static_cast<int>(rng() % 7);
        const int maxIsland = 4 + static_cast<int>(rng() % 24);
        const std::optional<TSolverGrid> solution = RandomSolution(rows, cols, maxIsland, rng);
        if (!solution)
            continue;
        SolverPuzzle puzzle{rows, cols, {}};
        for (const std::vector<int>& island : IslandsOf(*solution, rows, cols)) {
            const int at = island[rng() % island.size()];
            puzzle.Clues.push_back({at / cols + 1, at % cols + 1, static_cast<int>(island.size())});
        }
        for (const int percent : {0, 15, 40}) {
            TSolverGrid given(solution->size(), TSquareState::Undecided);
            for (std::size_t i = 0; i < given.size(); ++i)
                if (static_cast<int>(rng() % 100) < percent)
                    given[i] = (*solution)[i];
            EXPECT_EQ(SquaresReasonedAgainst(puzzle, *solution, given), 0)
                << "round " << round << ", " << percent << "% given";
        }
        ++boards;
    }
    EXPECT_GT(boards, 150);
}

} // namespace
