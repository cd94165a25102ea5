// The composer mode: symmetric boards that keep the rules, symmetric clues
// whose intended solution the solver confirms, and drafts whose clues moved
// within their islands.
#include "generator/composer.h"
#include "generator/puzzle_generator.h"
#include "solver/common/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>

using namespace morubira;

namespace {

// One case reads in both directions, since MirrorSquare must lead from Index to Expected and back
// again.
struct TMirrorCase {
    const char* Name;
    TComposerSymmetry Symmetry;
    int Index;    // on a 3 x 4 board
    int Expected;
};

// Squares are numbered from 0 along the rows, so on 3 x 4 square 9 is row 2, column 1. The half
// turn takes q to 11 - q, as 5 to 6. The mirror keeps the row and turns column c into 3 - c, so 9
// becomes 10.
const TMirrorCase MirrorCases[] = {
    {"HalfTurnCorner", TComposerSymmetry::HalfTurn, 0, 11},
    {"HalfTurnMiddleRow", TComposerSymmetry::HalfTurn, 5, 6},
    {"MirrorCorner", TComposerSymmetry::Mirror, 0, 3},
    {"MirrorLastRow", TComposerSymmetry::Mirror, 9, 10},
};

TEST(Composer, MirrorSquareMapsAndReturns)
{
    for (const TMirrorCase& c : MirrorCases) {
        EXPECT_EQ(MirrorSquare(c.Index, 3, 4, c.Symmetry), c.Expected) << c.Name;
        EXPECT_EQ(MirrorSquare(c.Expected, 3, 4, c.Symmetry), c.Index) << c.Name;
    }
    // A board of odd size has a centre the half turn keeps.
    EXPECT_EQ(MirrorSquare(12, 5, 5, TComposerSymmetry::HalfTurn), 12);
}

// A clue of its island's size on the island's first square: the grid must
// then keep every rule as the puzzle's solution.
SolverPuzzle PuzzleOf(const TSolverGrid& grid, int rows, int cols)
{
    // The grid counts squares from 0 but clues count rows and columns from 1. On 11 columns square
    // 13 gives 13 / 11 + 1 = 2 and 13 % 11 + 1 = 3, the clue at (2, 3).
    SolverPuzzle puzzle{rows, cols, {}};
    for (const std::vector<int>& island : IslandsOf(grid, rows, cols))
        puzzle.Clues.push_back({island[0] / cols + 1, island[0] % cols + 1, static_cast<int>(island.size())});
    return puzzle;
}

TEST(Composer, SymmetricSolutionsKeepTheRulesAndTheLimits)
{
    for (const TComposerSymmetry symmetry : {TComposerSymmetry::HalfTurn, TComposerSymmetry::Mirror}) {
        TComposerOptions options;
        options.Rows = 9;
        options.Cols = 11;
        options.MinIsland = 4;
        options.MaxIsland = 12;
        options.Symmetry = symmetry;
        // The fixed seed makes the run repeatable, and as the generator is built inside the loop
        // both symmetries start from the same random sequence.
        std::mt19937_64 rng(3);
        int boards = 0;
        // An attempt may return no grid, which is not a failure, so the loop allows 40 tries for 5
        // boards.
        for (int attempt = 0; attempt < 40 && boards < 5; ++attempt) {
            const std::optional<TSolverGrid> grid = SymmetricSolution(options, rng);
            if (!grid)
                continue;
            ++boards;
            // An ASSERT here leaves the test at the first unequal pair, so a broken board does not
            // report every square.
            for (int q = 0; q < options.Rows * options.Cols; ++q)
                ASSERT_EQ((*grid)[q], (*grid)[MirrorSquare(q, options.Rows, options.Cols, symmetry)]) << q;
            EXPECT_TRUE(IsValidSolution(PuzzleOf(*grid, options.Rows, options.Cols), *grid));
            for (const std::vector<int>& island : IslandsOf(*grid, options.Rows, options.Cols)) {
                EXPECT_GE(static_cast<int>(island.size()), options.MinIsland);
                EXPECT_LE(static_cast<int>(island.size()), options.MaxIsland);
            }
        }
        // Without this check a run in which no attempt gave a grid would pass with nothing tested.
        EXPECT_GT(boards, 0);
    }
}

TEST(Composer, PuzzlesHaveSymmetricCluesAndTheirDraftsKeepTheSolution)
{
    TComposerOptions options;
    options.Rows = 8;
    options.Cols = 8;
    options.MinIsland = 3;
    options.MaxIsland = 10;
    std::mt19937_64 rng(2);
    int composed = 0;
    for (int attempt = 0; attempt < 30 && composed < 3; ++attempt) {
        // The symmetry follows the attempt number, and failed attempts count too, so the three
        // puzzles need not be shared evenly between the two kinds.
        options.Symmetry = attempt % 2 == 0 ? TComposerSymmetry::HalfTurn : TComposerSymmetry::Mirror;
        const std::optional<TComposedPuzzle> puzzle = ComposePuzzle(options, rng);
        if (!puzzle)
            continue;
        ++composed;
        // Keyed by the square's number from 0, the form MirrorSquare takes. The draft's clues are
        // compared with this same map further down.
        std::map<int, int> clueAt;
        for (const TSolverClue& clue : puzzle->Puzzle.Clues)
            clueAt[(clue.Row - 1) * options.Cols + clue.Col - 1] = clue.Value;
        for (const auto& [q, value] : clueAt) {
            const auto image = clueAt.find(MirrorSquare(q, options.Rows, options.Cols, puzzle->Symmetry));
            // This must be an ASSERT, because the next line reads through the iterator and end()
            // has no value to read.
            ASSERT_NE(image, clueAt.end()) << q;
            EXPECT_EQ(image->second, value) << q;
        }
        ASSERT_TRUE(IsValidSolution(puzzle->Puzzle, puzzle->Solution));
        // Only a puzzle reported as Unique is held to one solution here. With another proof the
        // test asks no more than that the intended solution is valid.
        if (puzzle->Proof == TComposerProof::Unique) {
            const TSolveResult result = SolvePuzzle(puzzle->Puzzle);
            ASSERT_EQ(result.Verdict, TSolveVerdict::Unique);
            EXPECT_EQ(result.Solutions[0], puzzle->Solution);
        }

        const SolverPuzzle draft = ComposerDraft(*puzzle, rng);
        // The solution has not changed, so the draft stays valid only if each moved clue is still
        // in its own island with the right size.
        EXPECT_TRUE(IsValidSolution(draft, puzzle->Solution));
        EXPECT_EQ(draft.Clues.size(), puzzle->Puzzle.Clues.size());
        int moved = 0;
        // The comparison adds 1 for a draft clue on a square that held no clue before.
        for (const TSolverClue& clue : draft.Clues)
            moved += clueAt.count((clue.Row - 1) * options.Cols + clue.Col - 1) == 0;
        int movable = 0;
        // An island of one square has nowhere else to put its clue, so it is left out of the
        // count.
        for (const TSolverClue& clue : puzzle->Puzzle.Clues)
            movable += clue.Value > 1;
        // The division rounds down: with 7 movable clues at least 3 must have moved. The move is
        // random, so not every clue is required to change its square.
        EXPECT_GE(moved, movable / 2) << "most clues of islands larger than one square move";
    }
    EXPECT_GT(composed, 0);
}

} // namespace
