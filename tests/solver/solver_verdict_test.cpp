// Verdicts of the exact solver on small puzzles whose answers are known by hand.
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace {

struct VerdictCase {
    const char* Name;
    std::vector<std::string> Rows;
    SolveVerdict Verdict;
    std::vector<std::string> Solution; // for Unique
};

void PrintTo(const VerdictCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SolverVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SolverVerdict, MatchesTheKnownAnswer)
{
    const VerdictCase& c = GetParam();
    const SolverPuzzle puzzle = PuzzleFromRows(c.Rows);
    const SolveResult result = SolvePuzzle(puzzle);
    ASSERT_EQ(VerdictName(result.Verdict), std::string(VerdictName(c.Verdict)));
    switch (c.Verdict) {
    case SolveVerdict::Unique:
        ASSERT_EQ(result.Solutions.size(), 1U);
        EXPECT_EQ(RowsFromGrid(result.Solutions[0], puzzle.Cols), c.Solution);
        break;
    case SolveVerdict::Multiple:
        ASSERT_EQ(result.Solutions.size(), 2U);
        EXPECT_NE(result.Solutions[0], result.Solutions[1]);
        for (const SolverGrid& s : result.Solutions)
            EXPECT_TRUE(BruteForceValid(puzzle, s)) << ::testing::PrintToString(RowsFromGrid(s, puzzle.Cols));
        break;
    default:
        EXPECT_TRUE(result.Solutions.empty());
    }
}

const VerdictCase VerdictCases[] = {
    {"OneSquareIsland", {"1"}, SolveVerdict::Unique, {"o"}},
    {"OneSquareWithoutClueIsWall", {"."}, SolveVerdict::Unique, {"#"}},
    {"NoCluesOnTwoByTwoIsPool", {"..", ".."}, SolveVerdict::None, {}},
    {"NoCluesOnOneRowIsAllWall", {"...."}, SolveVerdict::Unique, {"####"}},
    {"TwoOnesApart", {"1.1"}, SolveVerdict::Unique, {"o#o"}},
    {"IslandAlongTheRow", {"2..."}, SolveVerdict::Unique, {"oo##"}},
    {"ClueOfOneInTheMiddle", {"...", ".1.", "..."}, SolveVerdict::Unique, {"###", "#o#", "###"}},
    {"ClueOfOneInTheCorner", {"1.", ".."}, SolveVerdict::Unique, {"o#", "##"}},
    {"TouchingCluesSideBySide", {"11", ".."}, SolveVerdict::None, {}},
    {"TouchingCluesOneAboveTheOther", {"2..", "3..", "..."}, SolveVerdict::None, {}},
    {"CluesTouchingAtCornersCutTheWalls", {"1.", ".1"}, SolveVerdict::None, {}},
    {"CluesTouchingAtCorners", {"1..", ".1.", "..."}, SolveVerdict::Unique, {"o##", "#o#", "###"}},
    {"WholeBoardOneClue", {"4.", ".."}, SolveVerdict::Unique, {"oo", "oo"}},
    {"WholeBoardOneRow", {"..5.."}, SolveVerdict::Unique, {"ooooo"}},
    {"WholeBoardTwoCluesMerge", {"2.1"}, SolveVerdict::None, {}},
    {"WholeBoardTwoCluesSquare", {"3.", ".1"}, SolveVerdict::None, {}},
    {"CluesAboveTheBoard", {"3."}, SolveVerdict::None, {}},
    {"WallsCutApart", {".1."}, SolveVerdict::None, {}},
    {"PoolUnavoidable", {"1..", "...", "..1"}, SolveVerdict::None, {}},
    {"TwoWaysInTheCorner", {"2.", ".."}, SolveVerdict::Multiple, {}},
    {"FourWaysAroundTheCentre", {"...", ".2.", "..."}, SolveVerdict::Multiple, {}},
    {"IslandReachesRoundAnUnnumberedPart", {"....", "....", "2..6"}, SolveVerdict::Multiple, {}},
    {"ZeroDigitIsAnOrdinarySquare", {"0.1"}, SolveVerdict::Unique, {"##o"}},
};

INSTANTIATE_TEST_SUITE_P(Small, SolverVerdict, ::testing::ValuesIn(VerdictCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(SolverVerdictLarge, SampleOfSeventeenIsUniqueAndValid)
{
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const SolveResult result = SolvePuzzle(puzzle);
    ASSERT_EQ(result.Verdict, SolveVerdict::Unique);
    EXPECT_TRUE(BruteForceValid(puzzle, result.Solutions[0]));
    EXPECT_TRUE(IsValidSolution(puzzle, result.Solutions[0]));
}

TEST(SolverLimits, CancelFlagGivesTimeout)
{
    std::atomic<bool> cancel{true};
    SolveOptions options;
    options.Cancel = &cancel;
    const SolveResult result = SolvePuzzle(PuzzleFromRows({"...", ".2.", "..."}), options);
    EXPECT_EQ(result.Verdict, SolveVerdict::Timeout);
    EXPECT_TRUE(result.Solutions.empty());
}

TEST(SolverLimits, ExhaustedTimeLimitGivesTimeout)
{
    SolveOptions options;
    options.TimeLimitSeconds = 1e-12;
    const SolveResult result = SolvePuzzle(PuzzleFromRows({"....", ".2..", "...."}), options);
    EXPECT_EQ(result.Verdict, SolveVerdict::Timeout);
}

// The window shows the count while a check runs: it must move with every
// step of the search, walks and conflict-driven turns alike.
TEST(SolverLimits, ProgressCountsEveryStepOfTheSearch)
{
    const SolverPuzzle puzzle = PuzzleFromRows({"....", ".2..", "....", "..3."});
    for (const std::uint64_t restartBudget : {std::uint64_t{256}, std::uint64_t{1}}) {
        std::atomic<std::uint64_t> progress{0};
        SolveOptions options;
        options.RestartBudget = restartBudget;
        options.Progress = &progress;
        const SolveResult result = SolvePuzzle(puzzle, options);
        EXPECT_EQ(result.Verdict, SolveVerdict::Multiple);
        EXPECT_GT(result.Nodes, 0U);
        EXPECT_EQ(progress.load(), result.Nodes) << "restart budget " << restartBudget;
    }
}

TEST(SolverInput, RefusesCluesOffTheBoardAndDoubledSquares)
{
    SolverPuzzle puzzle;
    puzzle.Rows = 2;
    puzzle.Cols = 2;
    puzzle.Clues = {{3, 1, 1}};
    EXPECT_THROW(SolvePuzzle(puzzle), std::invalid_argument);
    puzzle.Clues = {{1, 1, 1}, {1, 1, 2}};
    EXPECT_THROW(SolvePuzzle(puzzle), std::invalid_argument);
    puzzle.Clues = {{1, 1, -1}};
    EXPECT_THROW(SolvePuzzle(puzzle), std::invalid_argument);
}

TEST(SolverInput, EmptyBoardHasTheEmptySolution)
{
    SolverPuzzle puzzle;
    const SolveResult result = SolvePuzzle(puzzle);
    EXPECT_EQ(result.Verdict, SolveVerdict::Unique);
}

} // namespace

// Squares given before the solve: a position that contradicts the clues has
// no solution, and a position on the way to the solution keeps it unique.
TEST(SolverFixedSquares, AnswerForTheGivenPosition)
{
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const SolveResult free = SolvePuzzle(puzzle);
    ASSERT_EQ(free.Verdict, SolveVerdict::Unique);

    SolveOptions onTheWay;
    onTheWay.Fixed.assign(free.Solutions[0].size(), SquareState::Undecided);
    for (std::size_t i = 0; i < onTheWay.Fixed.size(); i += 3)
        onTheWay.Fixed[i] = free.Solutions[0][i];
    const SolveResult kept = SolvePuzzle(puzzle, onTheWay);
    ASSERT_EQ(kept.Verdict, SolveVerdict::Unique);
    EXPECT_EQ(kept.Solutions[0], free.Solutions[0]);

    SolveOptions wrong = onTheWay;
    const std::size_t firstWall = static_cast<std::size_t>(
        std::find(free.Solutions[0].begin(), free.Solutions[0].end(), SquareState::Wall) - free.Solutions[0].begin());
    wrong.Fixed[firstWall] = SquareState::Island;
    EXPECT_EQ(SolvePuzzle(puzzle, wrong).Verdict, SolveVerdict::None);
    const ReasonResult reasoned = ReasonFromStart(puzzle, ReasonDepth::RulesAndTrials, wrong);
    EXPECT_TRUE(reasoned.Contradiction);
}
