// Hints: wrong squares, the simplest rule for one forced square, and hints
// that alone carry a player through the sample.
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/hint.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

struct RuleCase {
    const char* Name;
    std::vector<std::string> Puzzle;
    std::vector<std::string> Board;
    int Row;
    int Col;
    TSquareState State;
    TSolverRule Rule;
};

void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HintRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HintRule, NamesTheSimplestRule)
{
    const RuleCase& c = GetParam();
    const THintResult hint = FindHint(PuzzleFromRows(c.Puzzle), GridFromRows(c.Board));
    ASSERT_EQ(hint.Kind, THintKind::Square);
    EXPECT_EQ(hint.Row, c.Row);
    EXPECT_EQ(hint.Col, c.Col);
    EXPECT_EQ(hint.State, c.State);
    EXPECT_STREQ(RuleName(hint.Rule), RuleName(c.Rule));
}

const RuleCase RuleCases[] = {
    {"CompleteIslandIsWalledOff", {"...", ".1.", "..."}, {"???", "???", "???"}, 1, 2, TSquareState::Wall,
     TSolverRule::CompleteIsland},
    {"SquareBetweenTwoCluesIsWall", {"2.2", "..."}, {"???", "???"}, 1, 2, TSquareState::Wall, TSolverRule::TwoClues},
    {"IslandGrowsThroughItsOnlyExit", {"2..."}, {"????"}, 1, 2, TSquareState::Island, TSolverRule::IslandExit},
    {"IslandGrowsPastAWall", {"3...", "...."}, {"????", "#???"}, 1, 2, TSquareState::Island,
     TSolverRule::IslandExit},
    // Up from the 3, the squares beside the 8 are closed to it: one square
    // there is too few, so the 3 must take the square to its left.
    {"IslandMustPassItsBottleneck", {"....", "..8.", "....", "...3"}, {"???o", "????", "#???", "???o"}, 4, 3,
     TSquareState::Island, TSolverRule::Bottleneck},
    // The lone wall in the corner is shut in by an island: the six walls
    // the clues leave over can only join it through the square beside it.
    {"WallMustLeaveThroughItsOnlyWayOut", {"..4.", "....", "...2"}, {"????", "o???", "#???"}, 3, 2,
     TSquareState::Wall, TSolverRule::WallRoom},
    // Only the 4 reaches the lone island square, so its island holds both
    // and the square between: one square is left, too few to reach the left end.
    {"PieceOnlyOneClueReachesKeepsItsIslandNear", {"......", "..4...", "......"}, {"?#####", "????o?", "?#####"}, 2,
     1, TSquareState::Wall, TSolverRule::JoinedPiece},
    // The 4 must join the square below-left of it; the far corner would need
    // a fifth square.
    {"FarCornerOfAJoinedPieceIsWall", {"....", "..4.", "....", "...."}, {"????", "????", "?o?#", "#???"}, 1, 4,
     TSquareState::Wall, TSolverRule::JoinedPiece},
    // Only the 5 can break up the two lower corners' 2 x 2 blocks, and an
    // island through both has one square to spare: the top corner is too
    // far, though a tree through either block alone could reach it.
    {"IslandThroughTwoBoundBlocksLeavesTheFarCorner", {".....", "..5..", ".....", "....."},
     {"?????", "?????", "?????", "?????"}, 1, 1, TSquareState::Wall, TSolverRule::IslandTerminals},
    // Four squares are left to break the eight 2 x 2 blocks the 5 does not
    // touch; each grows beside an island square and breaks two new blocks
    // at most, so none can be spent on a corner.
    {"TooFewIslandSquaresToSpendOnACorner", {"....", "....", "..5.", "....", "...."},
     {"????", "????", "????", "????", "????"}, 1, 1, TSquareState::Wall, TSolverRule::PoolBudget},
};

INSTANTIATE_TEST_SUITE_P(Small, HintRule, ::testing::ValuesIn(RuleCases),
                         [](const auto& row) { return std::string(row.param.Name); });

class HintOnSample : public ::testing::Test {
protected:
    SolverPuzzle Puzzle = PuzzleFromRows(SampleRows());
    TSolverGrid Solution = SolvePuzzle(Puzzle).Solutions.at(0);
    int Cols = Puzzle.Cols;

    bool IsClue(int i) const
    {
        for (const TSolverClue& c : Puzzle.Clues)
            if ((c.Row - 1) * Cols + c.Col - 1 == i)
                return true;
        return false;
    }
    int WallsInBlocksWith(int i) const
    {
        int best = 0;
        const int r = i / Cols;
        const int c = i % Cols;
        for (int dr = -1; dr <= 0; ++dr)
            for (int dc = -1; dc <= 0; ++dc) {
                if (r + dr < 0 || c + dc < 0 || r + dr + 1 >= Puzzle.Rows || c + dc + 1 >= Cols)
                    continue;
                int walls = 0;
                for (int y = 0; y < 2; ++y)
                    for (int x = 0; x < 2; ++x)
                        walls += Solution[static_cast<std::size_t>((r + dr + y) * Cols + c + dc + x)] == TSquareState::Wall;
                best = std::max(best, walls);
            }
        return best;
    }
    bool NextToIsland(int i) const
    {
        const int r = i / Cols;
        const int c = i % Cols;
        auto island = [&](int y, int x) {
            return y >= 0 && x >= 0 && y < Puzzle.Rows && x < Cols &&
                   Solution[static_cast<std::size_t>(y * Cols + x)] == TSquareState::Island;
        };
        return island(r - 1, c) || island(r + 1, c) || island(r, c - 1) || island(r, c + 1);
    }
};

// With one square left open the rule that settles it follows from what surrounds it.
TEST_F(HintOnSample, OneOpenSquareIsSettledByItsNeighbourhood)
{
    for (int i = 0; i < static_cast<int>(Solution.size()); ++i) {
        if (IsClue(i))
            continue;
        TSolverGrid board = Solution;
        board[static_cast<std::size_t>(i)] = TSquareState::Undecided;
        const THintResult hint = FindHint(Puzzle, board);
        ASSERT_EQ(hint.Kind, THintKind::Square) << i;
        EXPECT_EQ((hint.Row - 1) * Cols + hint.Col - 1, i);
        EXPECT_EQ(hint.State, Solution[static_cast<std::size_t>(i)]);
        TSolverRule expected = TSolverRule::IslandExit;
        if (Solution[static_cast<std::size_t>(i)] == TSquareState::Wall)
            expected = NextToIsland(i) ? TSolverRule::CompleteIsland : TSolverRule::Unreachable;
        else if (WallsInBlocksWith(i) == 3)
            expected = TSolverRule::Pool;
        EXPECT_STREQ(RuleName(hint.Rule), RuleName(expected)) << "square " << i;
    }
}

TEST_F(HintOnSample, HintsAloneSolveTheSample)
{
    TSolverGrid board(Solution.size(), TSquareState::Undecided);
    for (int step = 0; step < static_cast<int>(board.size()); ++step) {
        const THintResult hint = FindHint(Puzzle, board);
        if (hint.Kind == THintKind::Solved)
            break;
        ASSERT_EQ(hint.Kind, THintKind::Square);
        EXPECT_NE(hint.Rule, TSolverRule::Search);
        const auto i = static_cast<std::size_t>((hint.Row - 1) * Cols + hint.Col - 1);
        ASSERT_EQ(board[i], TSquareState::Undecided);
        ASSERT_EQ(hint.State, Solution[i]);
        board[i] = hint.State;
    }
    for (std::size_t i = 0; i < board.size(); ++i) {
        if (!IsClue(static_cast<int>(i))) {
            EXPECT_EQ(board[i], Solution[i]);
        }
    }
}

TEST_F(HintOnSample, WrongSquaresAreListedInReadingOrder)
{
    TSolverGrid board = Solution;
    const int flipped[] = {40, 7 * 17 + 3};
    for (int i : flipped)
        board[static_cast<std::size_t>(i)] =
            Solution[static_cast<std::size_t>(i)] == TSquareState::Wall ? TSquareState::Island : TSquareState::Wall;
    board[5] = TSquareState::Undecided;
    const THintResult hint = FindHint(Puzzle, board);
    ASSERT_EQ(hint.Kind, THintKind::Wrong);
    EXPECT_EQ(hint.WrongSquares, std::vector<int>(std::begin(flipped), std::end(flipped)));
}

TEST_F(HintOnSample, FinishedBoardIsSolved)
{
    EXPECT_EQ(FindHint(Puzzle, Solution).Kind, THintKind::Solved);
}

TEST(Hint, PuzzleWithoutOneSolutionGivesNoHint)
{
    const THintResult several = FindHint(PuzzleFromRows({"2.", ".."}), GridFromRows({"??", "??"}));
    EXPECT_EQ(several.Kind, THintKind::NoUniqueSolution);
    EXPECT_EQ(several.Verdict, TSolveVerdict::Multiple);
    const THintResult none = FindHint(PuzzleFromRows({".1."}), GridFromRows({"???"}));
    EXPECT_EQ(none.Kind, THintKind::NoUniqueSolution);
    EXPECT_EQ(none.Verdict, TSolveVerdict::None);
}

} // namespace
