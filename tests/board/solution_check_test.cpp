/*
 * Checks which boards IsSolved accepts and how far its tests get before it answers. The cases draw
 * a board through TBoardFixture, zero RegionCountShown, call IsSolved and read a count above zero
 * as the sign that the wall survey ran. Two further tests look at the marks the survey leaves
 * behind and at an island holding two clues.
 */
#include "board_fixture.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

struct SolvedCase {
    const char* name;
    std::vector<std::string> picture;
    bool solved;
    bool surveyed; // whether the wall survey ran
    bool wallsDivided;
};

void PrintTo(const SolvedCase& c, std::ostream* os) { *os << c.name; }

class CheckSolvedCases : public testing::TestWithParam<SolvedCase> {};

TEST_P(CheckSolvedCases, TestsTheFourConditionsInOrder)
{
    const SolvedCase& p = GetParam();
    TBoardFixture f(p.picture);
    // Cleared just before the call, so that a positive count can only come from IsSolved itself.
    f.Screen.RegionCountShown = 0;
    EXPECT_EQ(f.Core->IsSolved(), p.solved);
    EXPECT_EQ(f.Screen.RegionCountShown > 0, p.surveyed);
    if (p.surveyed) {
        EXPECT_EQ(f.Core->Survey.WallsDivided, p.wallsDivided);
    }
}

// IslandTooSmall isolates the size test: its four island squares match the clue sum 3 + 1, yet
// clue 3 stands on an island of 2, so the survey is not reached.
INSTANTIATE_TEST_SUITE_P(Boards, CheckSolvedCases,
    testing::Values(
        SolvedCase{"Solved", {"2o#", "##.", "1##"}, false, false, false},
        SolvedCase{"SolvedFull", {"2o#", "###", "1#3"}, false, false, false},
        SolvedCase{"SolvedSmall", {"2o#", "###", "1#1"}, true, true, false},
        SolvedCase{"OneEmptySquareLeft", {"2o#", "###", "1#."}, false, false, false},
        SolvedCase{"ExtraUnnumberedIsland", {"2o#o", "####", "1#1#"}, false, false, false},
        SolvedCase{"IslandTooSmall", {"3#o", "o##", "#1#"}, false, false, false},
        SolvedCase{"WallsInTwoGroups", {"#4#", "#o#", "#o#", "#o#"}, false, true, true},
        SolvedCase{"TopRowAllIsland", {"3oo", "###", "1#1"}, true, true, false},
        SolvedCase{"NoClues", {"#"}, true, true, false}),
    [](const testing::TestParamInfo<SolvedCase>& i) { return std::string(i.param.name); });

TEST(CheckSolved, FailedWallConditionLeavesTheSurveyOnTheBoard)
{
    TBoardFixture f({"#4#", "#o#", "#o#", "#o#"});
    EXPECT_FALSE(f.Core->IsSolved());
    // Each side column is a wall group of 4. The survey counts and marks the left one and does not
    // reach the right one.
    EXPECT_EQ(f.Screen.RegionCount, 4);
    EXPECT_EQ(f.At(4, 1).Marked, 1);
    EXPECT_EQ(f.At(1, 3).Marked, 0);
    EXPECT_TRUE(f.Core->Survey.WallsDivided);
}

TEST(CheckSolved, AnIslandWithTwoCluesIsNoSolutionEvenWhenTheCountersAgree)
{
    // Clues 3 and 3 touch and share the island {A, B, Z}; the clueless island
    // at the lower right makes the island count equal the clue sum.
    TBoardFixture f({"33##", "o##o", "##oo"});
    // Step (1,3) through island and back to wall, so clue B re-counts its island too.
    ASSERT_TRUE(f.Core->ApplyMove(1, 1, 3));
    ASSERT_TRUE(f.Core->ApplyMove(1, 1, 3));
    ASSERT_TRUE(f.Core->ApplyMove(2, 1, 3));
    ASSERT_TRUE(f.Core->ApplyMove(2, 1, 3));
    // Six island squares equal 3 + 3 and both clues read an island of 3, so neither test explains
    // the refusal.
    ASSERT_EQ(f.B().EmptyCount, 0);
    ASSERT_EQ(f.B().IslandCount, f.B().ClueSum);
    ASSERT_EQ(f.At(1, 1).IslandSize, 3);
    ASSERT_EQ(f.At(1, 2).IslandSize, 3);
    EXPECT_FALSE(f.Core->IsSolved());
}

} // namespace
