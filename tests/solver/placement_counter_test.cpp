// The placement counter, a second method beside the solver: first proved
// against the cell enumeration on tiny boards, then trusted on boards the
// enumeration cannot reach.
#include "placement_counter.h"
#include "puzzle_fixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

// Found by GoogleTest through the argument's own namespace.
void PrintTo(PlantedFault fault, std::ostream* out)
{
    switch (fault) {
    case PlantedFault::None:
        *out << "None";
        break;
    case PlantedFault::PoolSeesFirstShapeOnly:
        *out << "PoolSeesFirstShapeOnly";
        break;
    case PlantedFault::WallsIgnoreOpenShapes:
        *out << "WallsIgnoreOpenShapes";
        break;
    case PlantedFault::GrowthKeepsSeenSquares:
        *out << "GrowthKeepsSeenSquares";
        break;
    }
}

namespace {

// Clues of value 0 and clues side by side come up often, as they should.
SolverPuzzle RandomTinyPuzzle(std::mt19937& rng)
{
    SolverPuzzle puzzle;
    do {
        puzzle.Rows = 1 + static_cast<int>(rng() % 5);
        puzzle.Cols = 1 + static_cast<int>(rng() % 5);
    } while (puzzle.Rows * puzzle.Cols > 20);
    std::vector<char> used(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols), 0);
    const int clues = static_cast<int>(rng() % 5);
    for (int k = 0; k < clues; ++k) {
        const int i = static_cast<int>(rng() % used.size());
        if (used[static_cast<std::size_t>(i)] != 0)
            continue;
        used[static_cast<std::size_t>(i)] = 1;
        puzzle.Clues.push_back({i / puzzle.Cols + 1, i % puzzle.Cols + 1, static_cast<int>(rng() % 7)});
    }
    return puzzle;
}

struct TinyComparison {
    int Verdicts[3] = {0, 0, 0};
    int Disagreements = 0;
    std::string First; // the first disagreement, for the failure message
};

// The counter must give the enumeration's count, the same solution when it is
// unique, and two distinct valid grids when there are more.
TinyComparison CompareOnTinyBoards(PlantedFault fault, int rounds)
{
    std::mt19937 rng(7031);
    TinyComparison tally;
    for (int round = 0; round < rounds; ++round) {
        const SolverPuzzle puzzle = RandomTinyPuzzle(rng);
        const BruteForceCount truth = BruteForceSolve(puzzle);
        const PlacementCount got = CountByPlacement(puzzle, fault);
        ++tally.Verdicts[truth.Solutions];
        bool same = got.Solutions == truth.Solutions && got.Found.size() == static_cast<std::size_t>(got.Solutions);
        if (same && truth.Solutions == 1)
            same = got.Found[0] == truth.Found[0];
        if (same && truth.Solutions == 2)
            same = got.Found[0] != got.Found[1] && BruteForceValid(puzzle, got.Found[0]) &&
                   BruteForceValid(puzzle, got.Found[1]);
        if (!same && tally.Disagreements++ == 0)
            tally.First = "round " + std::to_string(round) + ": enumeration " + std::to_string(truth.Solutions) +
                          ", placement " + std::to_string(got.Solutions);
    }
    return tally;
}

TEST(PlacementCounter, AgreesWithEnumerationOnTinyBoards)
{
    const TinyComparison tally = CompareOnTinyBoards(PlantedFault::None, 3000);
    EXPECT_EQ(tally.Disagreements, 0) << tally.First;
    // The random set must reach every verdict for the comparison to mean anything.
    EXPECT_GT(tally.Verdicts[0], 250);
    EXPECT_GT(tally.Verdicts[1], 250);
    EXPECT_GT(tally.Verdicts[2], 250);
}

class PlacementCounterFault : public testing::TestWithParam<PlantedFault> {};

TEST_P(PlacementCounterFault, TinyBoardComparisonCatchesIt)
{
    EXPECT_GT(CompareOnTinyBoards(GetParam(), 3000).Disagreements, 0);
}

std::string FaultName(const testing::TestParamInfo<PlantedFault>& planted)
{
    return testing::PrintToString(planted.param);
}

INSTANTIATE_TEST_SUITE_P(Planted, PlacementCounterFault,
                         testing::Values(PlantedFault::PoolSeesFirstShapeOnly, PlantedFault::WallsIgnoreOpenShapes,
                                         PlantedFault::GrowthKeepsSeenSquares),
                         FaultName);

// The final check the counter and the comparisons rely on: a solution turns
// invalid when any one square changes, and on any grid it agrees with the
// enumeration's own check.
TEST(PlacementCounter, FinalCheckAgreesWithEnumerationCheck)
{
    std::mt19937 rng(4242);
    int solutions = 0;
    for (int round = 0; round < 400; ++round) {
        const SolverPuzzle puzzle = RandomTinyPuzzle(rng);
        const BruteForceCount truth = BruteForceSolve(puzzle);
        for (const SolverGrid& found : truth.Found) {
            ASSERT_TRUE(PlacementValid(puzzle, found)) << "round " << round;
            ++solutions;
            for (std::size_t i = 0; i < found.size(); ++i) {
                SolverGrid flipped = found;
                flipped[i] = flipped[i] == SquareState::Island ? SquareState::Wall : SquareState::Island;
                EXPECT_FALSE(PlacementValid(puzzle, flipped)) << "round " << round << " square " << i;
            }
        }
        SolverGrid random(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols));
        for (SquareState& s : random)
            s = rng() % 2 == 0 ? SquareState::Island : SquareState::Wall;
        EXPECT_EQ(PlacementValid(puzzle, random), BruteForceValid(puzzle, random)) << "round " << round;
        random.push_back(SquareState::Wall);
        EXPECT_FALSE(PlacementValid(puzzle, random)) << "round " << round;
    }
    EXPECT_GT(solutions, 100);
}

TEST(PlacementCounter, RefusesWhatTheSolverRefuses)
{
    const SolverPuzzle bad[] = {
        {-1, 3, {}},
        {3, 3, {{0, 1, 2}}},
        {3, 3, {{1, 4, 2}}},
        {3, 3, {{2, 2, -1}}},
        {3, 3, {{2, 2, 1}, {2, 2, 3}}},
    };
    for (const SolverPuzzle& puzzle : bad)
        EXPECT_THROW(CountByPlacement(puzzle), std::invalid_argument);
}

} // namespace
