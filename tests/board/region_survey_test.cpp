/*
 * Runs the region survey of a board core on small boards written as pictures, and checks the marks
 * it leaves on the squares as well as what it tells the screen. TBoardFixture plays each picture
 * through the move rules and then clears the marks, so a survey starts from an unmarked board. The
 * outcome is read from the shared state in Core->Survey, from the squares' Marked fields and from
 * the recording screen. That screen only appends to Drawn, so tests that count redraws after
 * earlier play or surveys empty it just before the call they measure.
 */
#include "board_fixture.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

struct SurveyCase {
    const char* name;
    std::vector<std::string> picture;
    int row, col;
    // True also joins squares that meet only at a corner: in the CornerTouch pictures the islands
    // at (2, 2) and (3, 3) count 2 with it and 1 without.
    bool diagonal;
    int expectedCount;
    bool touchesBorder;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside the struct;
// without it a failing case would be printed as raw bytes.
void PrintTo(const SurveyCase& c, std::ostream* os) { *os << c.name; }

class SurveySameCases : public testing::TestWithParam<SurveyCase> {};

TEST_P(SurveySameCases, CountsMarksAndNotesTheBorder)
{
    const SurveyCase& p = GetParam();
    TBoardFixture f(p.picture);
    const int n = f.Core->Survey.SurveySame(static_cast<GridIndex>(p.row), static_cast<GridIndex>(p.col), p.diagonal);
    EXPECT_EQ(n, p.expectedCount);
    EXPECT_EQ(f.Core->Survey.RegionLength, p.expectedCount);
    EXPECT_EQ(f.Core->Survey.TouchesBorder, p.touchesBorder);
    // Marked is added up as a number, so a mark stored as anything but 1 would upset the total.
    int marked = 0;
    for (int r = 1; r <= f.B().Rows; ++r)
        for (int c = 1; c <= f.B().Cols; ++c)
            marked += f.At(r, c).Marked;
    EXPECT_EQ(marked, p.expectedCount);
    if (!p.diagonal) {
        EXPECT_EQ(f.Screen.RegionCount, p.expectedCount);
    }
}

// Open squares form regions too: in EmptyRegionAroundWalls the survey from (2, 2) reaches (1, 2),
// (2, 1) and (2, 3), 4 in all. The names become part of the test names, so they must be unique and
// free of spaces.
INSTANTIATE_TEST_SUITE_P(Regions, SurveySameCases,
    testing::Values(
        SurveyCase{"LoneIslandWalledIn", {"...#...", "..#o#..", "...#..."}, 2, 4, false, 1, false},
        SurveyCase{"CornerTouchOrthogonal", {".....", ".o#..", ".#o..", "....."}, 2, 2, false, 1, false},
        SurveyCase{"CornerTouchDiagonal", {".....", ".o#..", ".#o..", "....."}, 2, 2, true, 2, false},
        SurveyCase{"IslandInRowOne", {".o.", "...", "..."}, 1, 2, false, 1, true},
        SurveyCase{"WallsOrthogonal", {"##.", "#..", "..#"}, 1, 1, false, 3, true},
        SurveyCase{"EmptyRegionAroundWalls", {"#.#", "...", "###"}, 2, 2, false, 4, true}),
    [](const testing::TestParamInfo<SurveyCase>& i) { return std::string(i.param.name); });

TEST(SurveyRegion, StoresTheOrthogonalCountInTheClue)
{
    TBoardFixture f({".....", ".3oo.", "..o..", "....."});
    // A wrong size is planted so that the 4 below can come only from the survey. The region is the
    // clue, (2, 3), (2, 4) and (3, 3), one square more than the clue's number 3.
    f.At(2, 2).IslandSize = 9;
    EXPECT_EQ(f.Core->Survey.SurveySame(2, 2, false), 4);
    EXPECT_EQ(f.At(2, 2).IslandSize, 4);
    // The diagonal survey stores nothing.
    f.At(2, 2).IslandSize = 9;
    f.Core->Survey.SurveyIsland(2, 2);
    EXPECT_EQ(f.At(2, 2).IslandSize, 9);
}

TEST(SurveyRegion, NewSurveyClearsThePreviousMarksAndRedrawsThem)
{
    TBoardFixture f({"o.#", "...", "#.o"});
    f.Core->Survey.SurveySame(1, 1, false);
    f.Screen.Drawn.clear();
    f.Core->Survey.SurveySame(3, 3, false);
    EXPECT_EQ(f.At(1, 1).Marked, 0);
    EXPECT_EQ(f.At(3, 3).Marked, 1);
    // The order counts as well: the square that loses its mark is drawn before the newly marked
    // one.
    const std::vector<std::pair<int, int>> drawn = {{1, 1}, {3, 3}};
    EXPECT_EQ(f.Screen.Drawn, drawn);
}

TEST(ClearMarks, EmptiesTheRegionFromLastToFirst)
{
    TBoardFixture f({"...", "...", "..."});
    EXPECT_EQ(f.Core->Survey.SurveySame(2, 2, false), 9);
    f.Screen.Drawn.clear();
    f.Core->Survey.ClearMarks();
    EXPECT_EQ(f.Core->Survey.RegionLength, 0);
    EXPECT_FALSE(f.Core->Survey.TouchesBorder);
    ASSERT_EQ(f.Screen.Drawn.size(), 9u);
    // The survey began at (2, 2), so that square stands first in the region and is the last to be
    // cleared.
    EXPECT_EQ(f.Screen.Drawn.back(), std::make_pair(2, 2));
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(f.At(r, c).Marked, 0);
}

TEST(ClearMarks, WithNoRegionOnlyClearsTheBorderFlag)
{
    TBoardFixture f({"..", ".."});
    // No survey has run here, so both flags are set by hand to show which one ClearMarks resets
    // and which it leaves.
    f.Core->Survey.TouchesBorder = true;
    f.Core->Survey.WallsDivided = true;
    f.Core->Survey.ClearMarks();
    EXPECT_FALSE(f.Core->Survey.TouchesBorder);
    EXPECT_TRUE(f.Core->Survey.WallsDivided);
    EXPECT_TRUE(f.Screen.Drawn.empty());
}

struct WallsCase {
    const char* name;
    std::vector<std::string> picture;
    int expectedCount;
    bool divided;
};

void PrintTo(const WallsCase& c, std::ostream* os) { *os << c.name; }

class SurveyWallsCases : public testing::TestWithParam<WallsCase> {};

TEST_P(SurveyWallsCases, CountsTheNetworkOfTheFirstWallOrEmptySquare)
{
    const WallsCase& p = GetParam();
    TBoardFixture f(p.picture);
    // Starting from the opposite of the expected outcome forces a change in each case; otherwise
    // the screen would have nothing to hear and the count of 1 below would fail.
    f.Core->Survey.WallsDivided = !p.divided;
    f.Screen.DividedChanges = 0;
    f.Screen.Drawn.clear();
    EXPECT_EQ(f.Core->Survey.SurveyWalls(), p.expectedCount);
    EXPECT_EQ(f.Core->Survey.WallsDivided, p.divided);
    EXPECT_EQ(f.Screen.RegionCount, p.expectedCount);
    // The flag flipped once, so the screen heard once and repainted every
    // open square and wall, the region with them: no square is drawn twice.
    EXPECT_EQ(f.Screen.DividedChanges, 1);
    EXPECT_EQ(f.Screen.Drawn.size(), 0u);
    // The same outcome again is no change: the old marks cleared and the region drawn.
    f.Core->Survey.SurveyWalls();
    EXPECT_EQ(f.Screen.DividedChanges, 1);
    // Each square of the region is drawn once as its old mark goes and once as it is marked again:
    // 2 x 8 = 16 for OneNetwork, 0 where there is no region.
    EXPECT_EQ(f.Screen.Drawn.size(), 2u * static_cast<unsigned>(p.expectedCount));
}

// Walls and open squares count as one network. In TwoGroups the first of them, (1, 1), is shut in
// by the clue beside it and the island below, so the count is 1 and the other five squares make
// the walls divided.
INSTANTIATE_TEST_SUITE_P(Walls, SurveyWallsCases,
    testing::Values(
        WallsCase{"OneNetwork", {"#.#", "#2#", "###"}, 8, false},
        WallsCase{"TwoGroups", {"#1#", "o.#", "2##"}, 1, true},
        WallsCase{"TopRowAllIsland", {"3oo", "#.#", "###"}, 6, false},
        WallsCase{"FirstWallAtTheEndOfRowOne", {"2o#", "###", "1o#"}, 5, false},
        WallsCase{"NoWallOrEmptyAnywhere", {"4o", "oo"}, 0, false}),
    [](const testing::TestParamInfo<WallsCase>& i) { return std::string(i.param.name); });

TEST(RenumberIsland, GivesNonClueSquaresTheNewNumberAndKeepsTheClue)
{
    TBoardFixture f({".....", ".o3o.", "....."});
    ASSERT_EQ(f.At(2, 2).IslandNo, 1);
    f.At(2, 3).IslandSize = 3;
    // The square (2, 4) is joined to (2, 2) only through the clue at (2, 3), so the renumbering
    // has to pass through the clue while leaving the clue's own number at 1.
    f.Core->Survey.RenumberIsland(2, 2, 7);
    EXPECT_EQ(f.At(2, 2).IslandNo, 7);
    EXPECT_EQ(f.At(2, 4).IslandNo, 7);
    EXPECT_EQ(f.At(2, 3).IslandNo, 1);
    EXPECT_EQ(f.At(2, 3).IslandSize, 3);
    EXPECT_EQ(f.Screen.RegionCount, 3);
}

TEST(RegionSurvey, LargestBoardWholeRegionEndsAndCounts)
{
    TRecordingScreen screen;
    auto core = std::make_unique<TBoardCore>(screen);
    core->InitBoard(252, 252);
    core->ResetPlay(0);
    // 252 x 252 is 63504, which still fits the 16-bit count that ShowRegionCount takes (at most
    // 65535).
    EXPECT_EQ(core->Survey.SurveyWalls(), 252 * 252);
    EXPECT_FALSE(core->Survey.WallsDivided);
    EXPECT_TRUE(core->Survey.TouchesBorder);
}

} // namespace
