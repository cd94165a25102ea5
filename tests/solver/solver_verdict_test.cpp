// Verdicts of the exact solver on small puzzles whose answers are known by hand.
#include "answer_checks.h"
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/common/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

using namespace morubira;

namespace {

// Solution is in the letters RowsFromGrid writes, 'o' for an island square and '#' for a wall. It
// stays empty for the other verdicts, where the test does not read it.
struct VerdictCase {
    const char* Name;
    std::vector<std::string> Rows;
    TSolveVerdict Verdict;
    std::vector<std::string> Solution; // for Unique
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VerdictCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const VerdictCase& c, std::ostream* os)
{
    *os << c.Name;
}

class SolverVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SolverVerdict, MatchesTheKnownAnswer)
{
    const VerdictCase& c = GetParam();
    const SolverPuzzle puzzle = PuzzleFromRows(c.Rows);
    const TSolveResult result = SolvePuzzle(puzzle);
    // Names are compared, so a failure prints words rather than enum numbers. The std::string on
    // one side makes it a comparison of text, not of two pointers.
    ASSERT_EQ(VerdictName(result.Verdict), std::string(VerdictName(c.Verdict)));
    switch (c.Verdict) {
    case TSolveVerdict::Unique:
        // The size is asserted before the element is read: a wrong count ends the test here
        // instead of indexing past the end.
        ASSERT_EQ(result.Solutions.size(), 1U);
        EXPECT_EQ(RowsFromGrid(result.Solutions[0], puzzle.Cols), c.Solution);
        break;
    // Which two solutions come back is left to the solver, so the table names none. The pair must
    // differ, and each must pass the fixture's own check.
    case TSolveVerdict::Multiple:
        ASSERT_EQ(result.Solutions.size(), 2U);
        EXPECT_NE(result.Solutions[0], result.Solutions[1]);
        for (const TSolverGrid& s : result.Solutions)
            EXPECT_TRUE(BruteForceValid(puzzle, s)) << ::testing::PrintToString(RowsFromGrid(s, puzzle.Cols));
        break;
    default:
        EXPECT_TRUE(result.Solutions.empty());
    }
}

// A digit is a clue and '.' an open square. The None rows each break one rule: in "2.1" the clues
// add up to all 3 squares, so no wall is left to part them, and ".1." leaves two walls that cannot
// meet. In "2..6" under two open rows, 8 of 12 squares are island and 4 are wall. The 2 may grow
// up, with walls down from the top left corner and round it, or to the right, with the 6 reaching
// over it along the top row.
const VerdictCase VerdictCases[] = {
    {"OneSquareIsland", {"1"}, TSolveVerdict::Unique, {"o"}},
    {"OneSquareWithoutClueIsWall", {"."}, TSolveVerdict::Unique, {"#"}},
    {"NoCluesOnTwoByTwoIsPool", {"..", ".."}, TSolveVerdict::None, {}},
    {"NoCluesOnOneRowIsAllWall", {"...."}, TSolveVerdict::Unique, {"####"}},
    {"TwoOnesApart", {"1.1"}, TSolveVerdict::Unique, {"o#o"}},
    {"IslandAlongTheRow", {"2..."}, TSolveVerdict::Unique, {"oo##"}},
    {"ClueOfOneInTheMiddle", {"...", ".1.", "..."}, TSolveVerdict::Unique, {"###", "#o#", "###"}},
    {"ClueOfOneInTheCorner", {"1.", ".."}, TSolveVerdict::Unique, {"o#", "##"}},
    {"TouchingCluesSideBySide", {"11", ".."}, TSolveVerdict::None, {}},
    {"TouchingCluesOneAboveTheOther", {"2..", "3..", "..."}, TSolveVerdict::None, {}},
    {"CluesTouchingAtCornersCutTheWalls", {"1.", ".1"}, TSolveVerdict::None, {}},
    {"CluesTouchingAtCorners", {"1..", ".1.", "..."}, TSolveVerdict::Unique, {"o##", "#o#", "###"}},
    {"WholeBoardOneClue", {"4.", ".."}, TSolveVerdict::Unique, {"oo", "oo"}},
    {"WholeBoardOneRow", {"..5.."}, TSolveVerdict::Unique, {"ooooo"}},
    {"WholeBoardTwoCluesMerge", {"2.1"}, TSolveVerdict::None, {}},
    {"WholeBoardTwoCluesSquare", {"3.", ".1"}, TSolveVerdict::None, {}},
    {"CluesAboveTheBoard", {"3."}, TSolveVerdict::None, {}},
    {"WallsCutApart", {".1."}, TSolveVerdict::None, {}},
    {"PoolUnavoidable", {"1..", "...", "..1"}, TSolveVerdict::None, {}},
    {"TwoWaysInTheCorner", {"2.", ".."}, TSolveVerdict::Multiple, {}},
    {"FourWaysAroundTheCentre", {"...", ".2.", "..."}, TSolveVerdict::Multiple, {}},
    {"IslandReachesRoundAnUnnumberedPart", {"....", "....", "2..6"}, TSolveVerdict::Multiple, {}},
    {"ZeroDigitIsAnOrdinarySquare", {"0.1"}, TSolveVerdict::Unique, {"##o"}},
};

// The name becomes part of the test's name, so a new row needs a Name that is unique and made only
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Small, SolverVerdict, ::testing::ValuesIn(VerdictCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(SolverVerdictLarge, SampleOfSeventeenIsUniqueAndValid)
{
    // Two separate checks judge the answer, the fixture's BruteForceValid and the solver library's
    // IsValidSolution, so a disagreement between them shows up here too.
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const TSolveResult result = SolvePuzzle(puzzle);
    ASSERT_EQ(result.Verdict, TSolveVerdict::Unique);
    EXPECT_TRUE(BruteForceValid(puzzle, result.Solutions[0]));
    EXPECT_TRUE(IsValidSolution(puzzle, result.Solutions[0]));
}

TEST(SolverLimits, CancelFlagGivesTimeout)
{
    // The flag is up before the solve starts, so the test needs no second thread and no timing.
    // The options hold only its address, so it must outlive the call.
    std::atomic<bool> cancel{true};
    TSolveOptions options;
    options.Cancel = &cancel;
    // Without the flag this board gives Multiple (FourWaysAroundTheCentre above), so Timeout can
    // come only from the cancel.
    const TSolveResult result = SolvePuzzle(PuzzleFromRows({"...", ".2.", "..."}), options);
    EXPECT_EQ(result.Verdict, TSolveVerdict::Timeout);
    EXPECT_TRUE(result.Solutions.empty());
}

TEST(SolverLimits, ExhaustedTimeLimitGivesTimeout)
{
    TSolveOptions options;
    // Far shorter than one tick of the clock, yet still above zero, so the limit is set and
    // already used up when the search first looks.
    options.TimeLimitSeconds = 1e-12;
    const TSolveResult result = SolvePuzzle(PuzzleFromRows({"....", ".2..", "...."}), options);
    EXPECT_EQ(result.Verdict, TSolveVerdict::Timeout);
}

// Wherever the limit meets the solve (the rules before the search, the
// encoding's candidates, a walk, the conflict-driven search, the race's
// sides), a board far beyond it is a time-out, without solutions: a step cut
// short never stands in for an answer. A 252 x 252 draft, whose every pass
// of the rules is long, and a 40 x 40 one of some three million clauses,
// where the rival and the finder start within the first quarter of a
// second; neither was answered in 10 s.
TEST(SolverLimits, BoardFarBeyondTheLimitIsTimeoutWhereverItStops)
{
    std::mt19937 rng(7);
    const SolverPuzzle large = LatticeDraft(252, 252, 7, rng);
    const SolverPuzzle dense = LatticeDraft(40, 40, 6, rng);
    for (const SolverPuzzle* puzzle : {&large, &dense})
        for (const double seconds : {0.02, 0.1, 0.4})
            for (const bool raced : {false, true}) {
                TSolveOptions options;
                options.TimeLimitSeconds = seconds;
                options.RivalSearch = raced;
                const TSolveResult result = SolvePuzzle(*puzzle, options);
                EXPECT_EQ(result.Verdict, TSolveVerdict::Timeout)
                    << puzzle->Rows << " x " << puzzle->Cols << ", " << seconds << " s, raced " << raced;
                EXPECT_TRUE(result.Solutions.empty());
            }
}

// A caller that ends its process right after the solve has the same answers;
// the states it leaves are no leak to a leak checker (the sanitizer build).
TEST(SolverLimits, StatesLeftToTheProcessEndKeepTheAnswer)
{
    for (const char* file : {"hard/10x10/10x10_001.txt", "composer-drafts/20x20/20x20_big_04.txt"}) {
        const SolverPuzzle puzzle = ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / file);
        TSolveOptions options;
        options.TimeLimitSeconds = 60;
        options.RivalSearch = true;
        const TSolveResult freed = SolvePuzzle(puzzle, options);
        options.ProcessEndsAfter = true;
        const TSolveResult left = SolvePuzzle(puzzle, options);
        ASSERT_NE(freed.Verdict, TSolveVerdict::Timeout) << file;
        ASSERT_EQ(left.Verdict, freed.Verdict) << file;
        ExpectSameAnswer(puzzle, freed, left);
    }
}

// An encoding over its budget is not made: the walks take the main side's
// turns and the finder the rival's, and the answers stay exact. A board of
// the hard set is still proved unique, by the walks, and a draft answered
// by two solutions; alone, raced, and raced with the finder on its own thread.
struct OverBudgetCase {
    const char* Name;
    const char* File;
    TSolveVerdict Verdict;
    bool Raced;
    TSolveOptions::TFinderThread Finder = TSolveOptions::TFinderThread::Never;
};

void PrintTo(const OverBudgetCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EncodingOverBudget : public ::testing::TestWithParam<OverBudgetCase> {};

TEST_P(EncodingOverBudget, WalksAndFinderStillAnswer)
{
    const OverBudgetCase& c = GetParam();
    const SolverPuzzle puzzle = ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / c.File);
    TSolveOptions options;
    options.TimeLimitSeconds = 60;
    options.RivalSearch = c.Raced;
    options.FinderThread = c.Finder;
    const TSolveResult whole = SolvePuzzle(puzzle, options);
    options.EncodingClauseBudget = 0;
    const TSolveResult cut = SolvePuzzle(puzzle, options);
    ASSERT_EQ(whole.Verdict, c.Verdict);
    ASSERT_EQ(cut.Verdict, c.Verdict);
    ExpectSameAnswer(puzzle, whole, cut);
}

const OverBudgetCase OverBudgetCases[] = {
    {"HardAlone", "hard/10x10/10x10_001.txt", TSolveVerdict::Unique, false},
    {"HardRaced", "hard/10x10/10x10_001.txt", TSolveVerdict::Unique, true},
    {"DraftAlone", "composer-drafts/20x20/20x20_big_04.txt", TSolveVerdict::Multiple, false},
    {"DraftRaced", "composer-drafts/20x20/20x20_big_04.txt", TSolveVerdict::Multiple, true},
    {"DraftRacedFinderThread", "composer-drafts/20x20/20x20_big_04.txt", TSolveVerdict::Multiple, true,
     TSolveOptions::TFinderThread::Always},
};

INSTANTIATE_TEST_SUITE_P(Boards, EncodingOverBudget, ::testing::ValuesIn(OverBudgetCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// The window shows the count while a check runs: it must move with every
// step of the search, to the first solution and on to the second.
TEST(SolverLimits, ProgressCountsEveryStepOfTheSearch)
{
    std::atomic<std::uint64_t> progress{0};
    TSolveOptions options;
    options.Progress = &progress;
    // A board with more than one solution makes the search go on past its first find, so the count
    // is compared over both stretches.
    const TSolveResult result = SolvePuzzle(PuzzleFromRows({"....", ".2..", "....", "..3."}), options);
    EXPECT_EQ(result.Verdict, TSolveVerdict::Multiple);
    // Guards the next line, which would also hold with both counts at zero.
    EXPECT_GT(result.Nodes, 0U);
    EXPECT_EQ(progress.load(), result.Nodes);
}

TEST(SolverInput, RefusesCluesOffTheBoardAndDoubledSquares)
{
    SolverPuzzle puzzle;
    puzzle.Rows = 2;
    puzzle.Cols = 2;
    // Clues are row, column, value, counted from 1, so this one lies in row 3 of a board with two.
    // The next two sets fail for other reasons: one square with two clues, then a negative value
    // on a good square. All three must throw rather than come back as the verdict None.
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
    const TSolveResult result = SolvePuzzle(puzzle);
    // Relies on a default puzzle having no squares and no clues. No squares can be filled in
    // exactly one way, hence Unique and not None.
    EXPECT_EQ(result.Verdict, TSolveVerdict::Unique);
}

} // namespace

// Squares given before the solve: a position that contradicts the clues has
// no solution, and a position on the way to the solution keeps it unique.
TEST(SolverFixedSquares, AnswerForTheGivenPosition)
{
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const TSolveResult free = SolvePuzzle(puzzle);
    ASSERT_EQ(free.Verdict, TSolveVerdict::Unique);

    // Every third square in reading order is given as in the solution, the others stay Undecided.
    // Fixed has one entry for each square of the board.
    TSolveOptions onTheWay;
    onTheWay.Fixed.assign(free.Solutions[0].size(), TSquareState::Undecided);
    for (std::size_t i = 0; i < onTheWay.Fixed.size(); i += 3)
        onTheWay.Fixed[i] = free.Solutions[0][i];
    const TSolveResult kept = SolvePuzzle(puzzle, onTheWay);
    ASSERT_EQ(kept.Verdict, TSolveVerdict::Unique);
    EXPECT_EQ(kept.Solutions[0], free.Solutions[0]);

    // Starts from the good position and turns one wall into island. The puzzle has a single
    // solution, so a position that differs from it in even one square has none.
    TSolveOptions wrong = onTheWay;
    const std::size_t firstWall = static_cast<std::size_t>(
        std::find(free.Solutions[0].begin(), free.Solutions[0].end(), TSquareState::Wall) - free.Solutions[0].begin());
    wrong.Fixed[firstWall] = TSquareState::Island;
    EXPECT_EQ(SolvePuzzle(puzzle, wrong).Verdict, TSolveVerdict::None);
    // The same position must also be refuted by reasoning alone, at the depth that adds trials to
    // the rules.
    const TReasonResult reasoned = ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials, wrong);
    EXPECT_TRUE(reasoned.Contradiction);
}
