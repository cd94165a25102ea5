// The generator's hard mode: what it returns is proved unique by the solver,
// its intended solution is that one solution, the root reasoning leaves the
// squares open that it reports, and the grade says so too. The merging keeps
// every island of the puzzle it starts from and takes clues away.
#include "generator/clue_grid.h"
#include "generator/difficulty_grade.h"
#include "generator/merge_hardener.h"
#include "generator/puzzle_generator.h"
#include "solver/common/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

using namespace morubira;

namespace {

TGeneratorOptions HardOptions(int rows, int cols)
{
    TGeneratorOptions options;
    options.Rows = rows;
    options.Cols = cols;
    options.MaxIsland = 20;
    options.Hard = true;
    return options;
}

std::optional<TGeneratedPuzzle> FirstMade(const TGeneratorOptions& options, std::mt19937_64& rng, int attempts)
{
    std::optional<TGeneratedPuzzle> generated;
    for (int attempt = 0; attempt < attempts && !generated; ++attempt)
        generated = GeneratePuzzle(options, rng);
    return generated;
}

struct THardCase {
    int Rows;
    int Cols;
    std::uint64_t Seed;
};

TEST(GeneratorHard, ReturnsUniquePuzzlesThatNeedTheSearch)
{
    // Square and long boards; the first boards of 10 x 10 seed 2 run out of
    // merges before one needs the search.
    const THardCase cases[] = {{10, 10, 1}, {10, 10, 2}, {7, 13, 3}};
    for (const THardCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Rows) + "x" + std::to_string(c.Cols) + " seed " + std::to_string(c.Seed));
        std::mt19937_64 rng(c.Seed);
        const std::optional<TGeneratedPuzzle> generated = FirstMade(HardOptions(c.Rows, c.Cols), rng, 200);
        ASSERT_TRUE(generated.has_value());
        const SolverPuzzle& puzzle = generated->Puzzle;
        ASSERT_TRUE(IsValidSolution(puzzle, generated->Solution));
        const TSolveResult result = SolvePuzzle(puzzle);
        ASSERT_EQ(std::string(VerdictName(result.Verdict)), "unique");
        EXPECT_EQ(result.Solutions[0], generated->Solution);
        EXPECT_GT(result.Nodes, 0U);
        EXPECT_GT(generated->Open, 0);
        EXPECT_EQ(OpenAfterReasoning(puzzle, 0), generated->Open);
        const std::atomic<bool> cancelled{true};
        EXPECT_EQ(OpenAfterReasoning(puzzle, 0, &cancelled), -1);
        const std::optional<TGradeReport> grade = GradePuzzle(puzzle, result.Nodes);
        ASSERT_TRUE(grade.has_value());
        EXPECT_EQ(grade->Grade, TGrade::Expert);
    }
}

TEST(GeneratorHard, MergingKeepsEveryIslandAndTakesCluesAway)
{
    TGeneratorOptions options = HardOptions(10, 10);
    std::mt19937_64 rng(3);
    std::optional<TGeneratedPuzzle> hard;
    int tried = 0;
    for (; tried < 100 && !hard; ++tried) {
        options.Hard = false;
        const std::optional<TGeneratedPuzzle> easy = GeneratePuzzle(options, rng);
        if (!easy)
            continue;
        options.Hard = true;
        hard = HardenByMerging(*easy, options, rng);
        if (!hard)
            continue;
        for (std::size_t i = 0; i < easy->Solution.size(); ++i) {
            if (easy->Solution[i] == TSquareState::Island) {
                EXPECT_EQ(hard->Solution[i], TSquareState::Island) << "square " << i;
            }
        }
        EXPECT_LE(hard->Puzzle.Clues.size(), easy->Puzzle.Clues.size());
        EXPECT_GT(hard->Repairs, easy->Repairs);
        EXPECT_EQ(SolvePuzzle(hard->Puzzle).Verdict, TSolveVerdict::Unique);
    }
    ASSERT_TRUE(hard.has_value()) << tried << " boards";
}

// A step is first proved around the island it changes only; a second
// solution elsewhere on the board is the whole-board proof's to catch. The
// start is a unique board with one clue near a corner moved within its
// island until the board has two solutions; no step far from that corner
// can make it unique again, so whatever comes back must not be kept.
TEST(GeneratorHard, MergingNeverKeepsABoardWithASecondSolutionFarAway)
{
    TGeneratorOptions options = HardOptions(16, 16);
    options.Hard = false;
    std::mt19937_64 rng(5);
    int boards = 0;
    int hardened = 0;
    for (int attempt = 0; attempt < 40 && boards < 2; ++attempt) {
        std::optional<TGeneratedPuzzle> start = GeneratePuzzle(options, rng);
        if (!start)
            continue;
        const int cols = options.Cols;
        std::vector<int> clueAt(start->Solution.size(), 0);
        for (const TSolverClue& clue : start->Puzzle.Clues)
            clueAt[(clue.Row - 1) * cols + clue.Col - 1] = clue.Value;
        bool ambiguous = false;
        for (const std::vector<int>& island : IslandsOf(start->Solution, options.Rows, cols)) {
            const auto held = std::find_if(island.begin(), island.end(), [&](int q) { return clueAt[q] > 0; });
            if (*held / cols > 3 || *held % cols > 3)
                continue;
            for (int q : island) {
                std::vector<int> moved = clueAt;
                std::swap(moved[*held], moved[q]);
                const SolverPuzzle puzzle = ToPuzzle(options.Rows, cols, moved);
                if (SolvePuzzle(puzzle).Verdict == TSolveVerdict::Multiple) {
                    start->Puzzle = puzzle;
                    ambiguous = true;
                    break;
                }
            }
            if (ambiguous)
                break;
        }
        if (!ambiguous)
            continue;
        ++boards;
        ASSERT_TRUE(IsValidSolution(start->Puzzle, start->Solution));
        options.Hard = true;
        const std::optional<TGeneratedPuzzle> hard = HardenByMerging(*start, options, rng);
        options.Hard = false;
        if (!hard)
            continue;
        ++hardened;
        EXPECT_EQ(SolvePuzzle(hard->Puzzle).Verdict, TSolveVerdict::Unique);
    }
    ASSERT_EQ(boards, 2);
    EXPECT_EQ(hardened, 0);
}

TEST(GeneratorHard, EasyModeStillFinishesByReasoning)
{
    TGeneratorOptions options;
    options.Rows = 10;
    options.Cols = 10;
    std::mt19937_64 rng(1);
    const std::optional<TGeneratedPuzzle> generated = FirstMade(options, rng, 50);
    ASSERT_TRUE(generated.has_value());
    EXPECT_EQ(OpenAfterReasoning(generated->Puzzle, 0), 0);
    EXPECT_EQ(SolvePuzzle(generated->Puzzle).Verdict, TSolveVerdict::Unique);
}

} // namespace
