// Puzzles composed for reasoning: symmetric clues, an intended solution that
// keeps the rules with islands within the limits, and reasoning alone (no
// search) deciding every square as that solution.
#include "generator/composer_reasoned.h"
#include "generator/puzzle_generator.h"
#include "solver/common/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

using namespace morubira;

namespace {

struct TReasonedCase {
    const char* Name;
    TComposerSymmetry Symmetry;
    int Rows;
    int Cols;
};

// The 7×9 board has unequal sides, so a mix-up of rows and columns in the square arithmetic can
// show there, which a square board could hide.
const TReasonedCase ReasonedCases[] = {
    {"HalfTurn", TComposerSymmetry::HalfTurn, 8, 8},
    {"Mirror", TComposerSymmetry::Mirror, 7, 9},
};

TEST(ComposerReasoned, ReasoningAloneDecidesTheSymmetricPuzzle)
{
    for (const TReasonedCase& c : ReasonedCases) {
        SCOPED_TRACE(c.Name);
        TReasonedOptions options;
        options.Rows = c.Rows;
        options.Cols = c.Cols;
        options.Symmetry = c.Symmetry;
        options.GrowIsland = 3;
        options.MinIsland = 1;
        options.MaxIsland = 12;
        // Seeded anew for each case, so a case's draws don't depend on how many the case before it
        // used.
        std::mt19937_64 rng(7);
        std::optional<TComposedPuzzle> composed;
        // An empty result is a failed attempt, not an error. The generator carries on from where
        // that attempt left it, so a retry doesn't simply repeat the same draws.
        for (int attempt = 0; attempt < 30 && !composed; ++attempt)
            composed = ComposeByReasoning(options, rng);
        ASSERT_TRUE(composed);
        const SolverPuzzle& puzzle = composed->Puzzle;
        EXPECT_EQ(composed->Symmetry, c.Symmetry);
        EXPECT_EQ(composed->Proof, TComposerProof::Unique);
        // Clues count rows and columns from 1, the map's squares from 0, row by row: on 9 columns,
        // row 2, column 3 is (2 - 1) * 9 + 3 - 1 = 11.
        std::map<int, int> clueAt;
        for (const TSolverClue& clue : puzzle.Clues)
            clueAt[(clue.Row - 1) * c.Cols + clue.Col - 1] = clue.Value;
        // Each clue's image must hold a clue of equal value; a square that is its own image finds
        // itself and passes.
        for (const auto& [q, value] : clueAt) {
            const auto image = clueAt.find(MirrorSquare(q, c.Rows, c.Cols, c.Symmetry));
            ASSERT_NE(image, clueAt.end()) << q;
            EXPECT_EQ(image->second, value) << q;
        }
        ASSERT_TRUE(IsValidSolution(puzzle, composed->Solution));
        for (const std::vector<int>& island : IslandsOf(composed->Solution, c.Rows, c.Cols)) {
            EXPECT_GE(static_cast<int>(island.size()), options.MinIsland);
            EXPECT_LE(static_cast<int>(island.size()), options.MaxIsland);
        }
        // Only the puzzle is passed in, so the match with the composer's solution is reached
        // independently.
        const TReasonResult reasoned = ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials);
        EXPECT_FALSE(reasoned.Contradiction);
        EXPECT_EQ(reasoned.Grid, composed->Solution) << "reasoning alone leaves no square open";
    }
}

} // namespace
