// The generator's hard mode: what it returns is proved unique by the solver,
// its intended solution is that one solution, and the root reasoning leaves
// the squares open that it reports.
#include "generator/puzzle_generator.h"
#include "solver/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

using namespace morubira;

namespace {

TEST(GeneratorHard, ReturnsUniquePuzzlesThatNeedTheSearch)
{
    TGeneratorOptions options;
    options.Rows = 10;
    options.Cols = 10;
    options.MaxIsland = 20;
    options.Hard = true;
    std::mt19937_64 rng(1);
    std::optional<TGeneratedPuzzle> generated;
    for (int attempt = 0; attempt < 2000 && !generated; ++attempt)
        generated = GeneratePuzzle(options, rng);
    ASSERT_TRUE(generated.has_value());
    const SolverPuzzle& puzzle = generated->Puzzle;
    ASSERT_TRUE(IsValidSolution(puzzle, generated->Solution));
    const TSolveResult result = SolvePuzzle(puzzle);
    ASSERT_EQ(std::string(VerdictName(result.Verdict)), "unique");
    EXPECT_EQ(result.Solutions[0], generated->Solution);
    EXPECT_GT(result.Nodes, 0U);
    EXPECT_GT(generated->Open, 0);
    EXPECT_EQ(OpenAfterReasoning(puzzle, 0), generated->Open);
}

TEST(GeneratorHard, EasyModeStillFinishesByReasoning)
{
    TGeneratorOptions options;
    options.Rows = 10;
    options.Cols = 10;
    std::mt19937_64 rng(1);
    std::optional<TGeneratedPuzzle> generated;
    for (int attempt = 0; attempt < 50 && !generated; ++attempt)
        generated = GeneratePuzzle(options, rng);
    ASSERT_TRUE(generated.has_value());
    EXPECT_EQ(OpenAfterReasoning(generated->Puzzle, 0), 0);
    EXPECT_EQ(SolvePuzzle(generated->Puzzle).Verdict, TSolveVerdict::Unique);
}

} // namespace
