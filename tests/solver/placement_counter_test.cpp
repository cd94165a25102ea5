// The placement counter, a second method beside the solver: first proved
// against the cell enumeration on tiny boards, then used to confirm the
// solver's verdicts on boards the enumeration cannot reach.
#include "placement_counter.h"
#include "puzzle_fixture.h"
#include "generator/puzzle_generator.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace morubira;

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

struct TinyCase {
    SolverPuzzle Puzzle;
    BruteForceCount Truth;
};

std::vector<TinyCase> TinyCases(int rounds)
{
    std::mt19937 rng(7031);
    std::vector<TinyCase> cases;
    for (int round = 0; round < rounds; ++round) {
        SolverPuzzle puzzle = RandomTinyPuzzle(rng);
        BruteForceCount truth = BruteForceSolve(puzzle);
        cases.push_back({std::move(puzzle), std::move(truth)});
    }
    return cases;
}

// The counter must give the enumeration's count, the same solution when it is
// unique, and two distinct valid grids when there are more. Returns the cases
// where it does not; first names the first of them.
int Disagreements(const std::vector<TinyCase>& cases, PlantedFault fault, std::string& first)
{
    int disagreements = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const TinyCase& tiny = cases[i];
        const PlacementCount got = CountByPlacement(tiny.Puzzle, fault);
        bool same = got.Solutions == tiny.Truth.Solutions && got.Found.size() == static_cast<std::size_t>(got.Solutions);
        if (same && got.Solutions == 1)
            same = got.Found[0] == tiny.Truth.Found[0];
        if (same && got.Solutions == 2)
            same = got.Found[0] != got.Found[1] && BruteForceValid(tiny.Puzzle, got.Found[0]) &&
                   BruteForceValid(tiny.Puzzle, got.Found[1]);
        if (!same && disagreements++ == 0)
            first = "case " + std::to_string(i) + ": enumeration " + std::to_string(tiny.Truth.Solutions) +
                    ", placement " + std::to_string(got.Solutions);
    }
    return disagreements;
}

TEST(PlacementCounter, AgreesWithEnumerationOnTinyBoards)
{
    const std::vector<TinyCase> cases = TinyCases(1500);
    std::string first;
    EXPECT_EQ(Disagreements(cases, PlantedFault::None, first), 0) << first;
    // The random set must reach every verdict for the comparison to mean anything.
    int verdicts[3] = {0, 0, 0};
    for (const TinyCase& tiny : cases)
        ++verdicts[tiny.Truth.Solutions];
    EXPECT_GT(verdicts[0], 120);
    EXPECT_GT(verdicts[1], 120);
    EXPECT_GT(verdicts[2], 120);
}

// Each shortcut of the counter, made unsound on purpose, must be caught by
// the same comparison: proof that the comparison would see a wrong one.
TEST(PlacementCounter, TinyBoardComparisonCatchesEveryPlantedFault)
{
    const std::vector<TinyCase> cases = TinyCases(1000);
    const struct {
        PlantedFault Fault;
        const char* Name;
    } faults[] = {
        {PlantedFault::PoolSeesFirstShapeOnly, "PoolSeesFirstShapeOnly"},
        {PlantedFault::WallsIgnoreOpenShapes, "WallsIgnoreOpenShapes"},
        {PlantedFault::GrowthKeepsSeenSquares, "GrowthKeepsSeenSquares"},
        {PlantedFault::BlockForcesFirstClue, "BlockForcesFirstClue"},
        {PlantedFault::KeepOffWholeReach, "KeepOffWholeReach"},
    };
    for (const auto& planted : faults) {
        std::string first;
        EXPECT_GT(Disagreements(cases, planted.Fault, first), 0) << planted.Name;
    }
}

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
        for (const TSolverGrid& found : truth.Found) {
            ASSERT_TRUE(PlacementValid(puzzle, found)) << "round " << round;
            ++solutions;
            for (std::size_t i = 0; i < found.size(); ++i) {
                TSolverGrid flipped = found;
                flipped[i] = flipped[i] == TSquareState::Island ? TSquareState::Wall : TSquareState::Island;
                EXPECT_FALSE(PlacementValid(puzzle, flipped)) << "round " << round << " square " << i;
            }
        }
        TSolverGrid random(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols));
        for (TSquareState& s : random)
            s = rng() % 2 == 0 ? TSquareState::Island : TSquareState::Wall;
        EXPECT_EQ(PlacementValid(puzzle, random), BruteForceValid(puzzle, random)) << "round " << round;
        random.push_back(TSquareState::Wall);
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

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The solver's verdict must be the counter's count; a unique solution must be
// the same grid, and the two solutions of a multiple verdict must both pass
// the counter's own final check.
void ExpectSolverAgrees(const SolverPuzzle& puzzle, const PlacementCount& count)
{
    TSolveOptions options;
    options.TimeLimitSeconds = 60;
    const TSolveResult result = SolvePuzzle(puzzle, options);
    switch (count.Solutions) {
    case 0:
        EXPECT_EQ(result.Verdict, TSolveVerdict::None) << VerdictName(result.Verdict);
        break;
    case 1:
        ASSERT_EQ(result.Verdict, TSolveVerdict::Unique) << VerdictName(result.Verdict);
        EXPECT_EQ(result.Solutions[0], count.Found[0]);
        break;
    default:
        ASSERT_EQ(result.Verdict, TSolveVerdict::Multiple) << VerdictName(result.Verdict);
        ASSERT_EQ(result.Solutions.size(), 2U);
        EXPECT_NE(result.Solutions[0], result.Solutions[1]);
        EXPECT_TRUE(PlacementValid(puzzle, result.Solutions[0]));
        EXPECT_TRUE(PlacementValid(puzzle, result.Solutions[1]));
    }
}

// Sizes in files under the puzzle folder, any depth, so sets added later are
// checked without a change here.
struct StoredSizes {
    const char* Name;
    int MinSide; // the larger side of the board, both ends included
    int MaxSide;
    int MinFiles;
};

void PrintTo(const StoredSizes& sizes, std::ostream* out)
{
    *out << sizes.Name;
}

class PlacementCounterStored : public testing::TestWithParam<StoredSizes> {};

TEST_P(PlacementCounterStored, EveryPuzzleHasTheSolversUniqueSolution)
{
    const StoredSizes sizes = GetParam();
    std::vector<std::filesystem::path> files;
    // The sets made unique by construction; composer drafts have several solutions.
    for (const char* set : {"generated", "hard"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / set))
            if (entry.is_regular_file() && entry.path().extension() == ".txt")
                files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    struct Tally {
        int Files = 0;
        double Seconds = 0;
        double Slowest = 0;
    };
    std::map<std::string, Tally> bySize;
    for (const std::filesystem::path& file : files) {
        const SolverPuzzle puzzle = ReadPuzzleFile(file);
        const int side = std::max(puzzle.Rows, puzzle.Cols);
        if (side < sizes.MinSide || side > sizes.MaxSide)
            continue;
        SCOPED_TRACE(std::filesystem::relative(file, MORUBIRA_PUZZLE_ROOT).string());
        const auto start = std::chrono::steady_clock::now();
        const PlacementCount count = CountByPlacement(puzzle);
        const double seconds = SecondsSince(start);
        Tally& tally = bySize[std::to_string(puzzle.Rows) + "x" + std::to_string(puzzle.Cols)];
        ++tally.Files;
        tally.Seconds += seconds;
        tally.Slowest = std::max(tally.Slowest, seconds);
        EXPECT_EQ(count.Solutions, 1);
        ExpectSolverAgrees(puzzle, count);
    }
    int checked = 0;
    for (const auto& [size, tally] : bySize) {
        std::printf("%s: %d files, %.4f s in all, slowest %.4f s\n", size.c_str(), tally.Files, tally.Seconds,
                    tally.Slowest);
        checked += tally.Files;
    }
    EXPECT_GE(checked, sizes.MinFiles);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PlacementCounterStored,
                         testing::Values(StoredSizes{"UpTo10x10", 0, 10, 27}, StoredSizes{"UpTo17x17", 11, 17, 15}),
                         [](const testing::TestParamInfo<StoredSizes>& sizes) { return std::string(sizes.param.Name); });

// A random finished board turned into a puzzle: one clue per island, at a
// random square of it.
SolverPuzzle DraftFromSolution(const TSolverGrid& grid, int rows, int cols, std::mt19937_64& rng)
{
    SolverPuzzle puzzle{rows, cols, {}};
    std::vector<char> done(grid.size(), 0);
    for (std::size_t start = 0; start < grid.size(); ++start) {
        if (done[start] != 0 || grid[start] != TSquareState::Island)
            continue;
        std::vector<int> island{static_cast<int>(start)};
        done[start] = 1;
        for (std::size_t i = 0; i < island.size(); ++i) {
            const int q = island[i];
            const int r = q / cols;
            const int c = q % cols;
            const int around[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& a : around) {
                const std::size_t m = static_cast<std::size_t>(a[0] * cols + a[1]);
                if (a[0] >= 0 && a[0] < rows && a[1] >= 0 && a[1] < cols && done[m] == 0 &&
                    grid[m] == TSquareState::Island) {
                    done[m] = 1;
                    island.push_back(static_cast<int>(m));
                }
            }
        }
        const int at = island[std::uniform_int_distribution<std::size_t>(0, island.size() - 1)(rng)];
        puzzle.Clues.push_back({at / cols + 1, at % cols + 1, static_cast<int>(island.size())});
    }
    return puzzle;
}

TEST(PlacementCounter, RandomDraftsGetTheSolversVerdict)
{
    std::mt19937_64 rng(1217);
    int verdicts[3] = {0, 0, 0};
    int drafts = 0;
    double counterSeconds = 0;
    double solverSeconds = 0;
    for (int round = 0; drafts < 160 && round < 2000; ++round) {
        const int rows = 7 + static_cast<int>(rng() % 4);
        const int cols = 7 + static_cast<int>(rng() % 4);
        const std::optional<TSolverGrid> board = RandomSolution(rows, cols, 2 + static_cast<int>(rng() % 4), rng);
        if (!board)
            continue;
        ++drafts;
        SolverPuzzle puzzle = DraftFromSolution(*board, rows, cols, rng);
        ASSERT_TRUE(PlacementValid(puzzle, *board)) << "draft " << drafts;
        // Now and then one clue is put off by one, so that some drafts have no solution at all.
        const bool planted = puzzle.Clues.empty() || rng() % 3 != 0;
        if (!planted) {
            TSolverClue& clue = puzzle.Clues[rng() % puzzle.Clues.size()];
            clue.Value += clue.Value == 1 || rng() % 2 == 0 ? 1 : -1;
        }
        SCOPED_TRACE(testing::Message() << "draft " << drafts << "\n" << PuzzleText(puzzle));
        auto start = std::chrono::steady_clock::now();
        const PlacementCount count = CountByPlacement(puzzle);
        counterSeconds += SecondsSince(start);
        ++verdicts[count.Solutions];
        if (planted) {
            EXPECT_GE(count.Solutions, 1);
        }
        start = std::chrono::steady_clock::now();
        ExpectSolverAgrees(puzzle, count);
        solverSeconds += SecondsSince(start);
    }
    EXPECT_EQ(drafts, 160);
    EXPECT_GE(verdicts[0], 10);
    EXPECT_GE(verdicts[1], 10);
    EXPECT_GE(verdicts[2], 10);
    std::printf("verdicts: %d none, %d unique, %d multiple; counter %.3f s, solver %.3f s\n", verdicts[0], verdicts[1],
                verdicts[2], counterSeconds, solverSeconds);
}

} // namespace
