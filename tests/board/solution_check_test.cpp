#include "board_fixture.h"

#include <gtest/gtest.h>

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
    f.Screen.RegionCountShown = 0;
    EXPECT_EQ(f.Core->IsSolved(), p.solved);
    EXPECT_EQ(f.Screen.RegionCountShown > 0, p.surveyed);
    if (p.surveyed) {
        EXPECT_EQ(f.Core->Survey.WallsDivided, p.wallsDivided);
    }
}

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
    EXPECT_EQ(f.Screen.RegionCount, 4);
    EXPECT_EQ(f.At(4, 1).Marked, 1);
    EXPECT_EQ(f.At(1, 3).Marked, 0);
    EXPECT_TRUE(f.Core->Survey.WallsDivided);
}

} // namespace
