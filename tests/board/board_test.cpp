/*
 * Checks how a board is laid out, filled with clues and reset for play, and how times and counts
 * are turned into text. Tests that need a played position build it from a picture; the others
 * start from a bare core and call InitBoard themselves. Playing squares count from 1, with a ring
 * of border squares at index 0 and one past the last row and column. ResetPlay is expected to
 * rebuild counters, island numbers and the clue list from the clues standing on the squares.
 */
#include "board_fixture.h"

#include "board/display_text.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

// A core with no board laid out yet. Screen must stay declared before Core, since members are
// built in that order and the core is handed the screen.
struct TCoreOnly {
    TRecordingScreen Screen;
    std::unique_ptr<TBoardCore> Core = std::make_unique<TBoardCore>(Screen);
};

TEST(InitBoard, LaysOutEmptySquaresInsideABorderRing)
{
    TCoreOnly t;
    t.Core->InitBoard(10, 10);
    const Board& b = t.Core->B;
    EXPECT_EQ(b.EmptyCount, 100);
    EXPECT_EQ(b.IslandCount + b.WallCount + b.ClueCount + b.ClueSum, 0);
    // On a 10 by 10 board the ring lies at indices 0 and 11, corners included.
    for (int i = 0; i <= 11; ++i) {
        EXPECT_EQ(b.At(0, i).State, CellState::Border);
        EXPECT_EQ(b.At(11, i).State, CellState::Border);
        EXPECT_EQ(b.At(i, 0).State, CellState::Border);
        EXPECT_EQ(b.At(i, 11).State, CellState::Border);
    }
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 10; ++c) {
            const Cell& cell = b.At(r, c);
            EXPECT_EQ(cell.State, CellState::Empty);
            EXPECT_EQ(cell.IslandNo + cell.Clue + cell.IslandSize + cell.Marked, 0);
        }
}

TEST(InitBoard, LargestBoardPutsTheRingAtTheLastIndex)
{
    TCoreOnly t;
    t.Core->InitBoard(252, 252);
    EXPECT_EQ(t.Core->B.EmptyCount, 252 * 252);
    EXPECT_EQ(t.Core->B.At(253, 253).State, CellState::Border);
    EXPECT_EQ(t.Core->B.At(252, 253).State, CellState::Border);
    EXPECT_EQ(t.Core->B.At(252, 252).State, CellState::Empty);
}

TEST(InitBoard, RefusesOversizeBoardWithoutChangingAnything)
{
    // One clue on four squares leaves three empty. The sizes tried are one past the limit of 252
    // in each direction and a negative one; the old board must survive each refusal.
    TBoardFixture f({"3.", ".."});
    for (auto [rows, cols] : {std::pair{253, 10}, std::pair{10, 253}, std::pair{-3, 5}}) {
        EXPECT_THROW(f.Core->InitBoard(rows, cols), ERangeError);
        EXPECT_EQ(f.B().Rows, 2);
        EXPECT_EQ(f.At(1, 1).Clue, 3);
        EXPECT_EQ(f.B().EmptyCount, 3);
    }
}

TEST(InitBoard, ZeroRowsGivesNoPlayingSquares)
{
    TCoreOnly t;
    t.Core->InitBoard(0, 7);
    EXPECT_EQ(t.Core->B.EmptyCount, 0);
    // With no playing rows, the top and bottom of the ring are the neighbouring rows 0 and 1.
    EXPECT_EQ(t.Core->B.At(0, 3).State, CellState::Border);
    EXPECT_EQ(t.Core->B.At(1, 3).State, CellState::Border);
}

TEST(InitBoard, ClearsTheWarningColours)
{
    TCoreOnly t;
    t.Core->Survey.WallsDivided = true;
    t.Core->InitBoard(3, 3);
    EXPECT_FALSE(t.Core->Survey.WallsDivided);
}

TEST(ResetPlay, BringsAPlayedBoardBackToItsClues)
{
    TBoardFixture f({"2o#.......", "....5.....", "..........", ".........1"});
    // The fixture plays each 'o' and '#' as a move, so the log has entries for the reset to drop.
    // The survey that follows leaves marks for it to clear.
    ASSERT_GT(f.Core->Log.MoveTop, 0);
    f.Core->Survey.SurveyIsland(1, 1);
    f.Core->ResetPlay(125);

    const Board& b = f.B();
    // Clues count as islands: 40 squares less 3 clues leave 37 empty, and the clue sum is 2 + 5 +
    // 1 = 8.
    EXPECT_EQ(b.IslandCount, 3);
    EXPECT_EQ(b.WallCount, 0);
    EXPECT_EQ(b.EmptyCount, 37);
    EXPECT_EQ(b.ClueSum, 8);
    EXPECT_EQ(f.Core->Log.MoveTop, 0);
    EXPECT_EQ(f.Screen.PlayTime, 125);
    const std::vector<std::pair<int, int>> clues = {{1, 1}, {2, 5}, {4, 10}};
    for (int i = 0; i < 3; ++i) {
        const auto [r, c] = clues[static_cast<std::size_t>(i)];
        EXPECT_EQ(b.At(r, c).State, CellState::Island);
        EXPECT_EQ(b.At(r, c).IslandNo, i + 1);
        EXPECT_EQ(b.At(r, c).IslandSize, 1);
        // ClueCells is filled from index 1, so an island's number is also its clue's index.
        EXPECT_EQ(b.ClueCells[static_cast<std::size_t>(i + 1)].Row, r);
        EXPECT_EQ(b.ClueCells[static_cast<std::size_t>(i + 1)].Col, c);
    }
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 10; ++c) {
            EXPECT_EQ(b.At(r, c).Marked, 0);
            if (b.At(r, c).Clue == 0) {
                EXPECT_EQ(b.At(r, c).State, CellState::Empty);
                EXPECT_EQ(b.At(r, c).IslandNo + b.At(r, c).IslandSize, 0);
            }
        }
}

TEST(ResetPlay, RebuildsTheClueListAfterTheEditorChangedClues)
{
    TBoardFixture f({"2..", "...", "..4"});
    // The clue picker writes only Clue and State.
    f.At(1, 1).Clue = 0;
    f.At(1, 1).State = CellState::Empty;
    f.At(2, 2).Clue = 7;
    f.At(2, 2).State = CellState::Island;
    f.Core->ResetPlay(0);
    const Board& b = f.B();
    EXPECT_EQ(b.ClueCount, 2);
    // The remaining clues are 7 and 4, which sum to 11. Numbers follow reading order, so the new
    // clue at (2, 2) takes number 1.
    EXPECT_EQ(b.ClueSum, 11);
    EXPECT_EQ(b.At(2, 2).IslandNo, 1);
    EXPECT_EQ(b.At(3, 3).IslandNo, 2);
    EXPECT_EQ(b.ClueCells[1].Row, 2);
    EXPECT_EQ(b.At(1, 1).IslandNo, 0);
    EXPECT_EQ(b.EmptyCount, 7);
}

TEST(ResetPlay, ClueOfZeroPlaysAsAnOrdinarySquare)
{
    TCoreOnly t;
    t.Core->InitBoard(2, 2);
    t.Core->B.AddClue(1, 1, 0);
    t.Core->B.AddClue(2, 2, 3);
    // AddClue counts the zero clue, and it is ResetPlay that drops it from the list and turns its
    // square empty.
    EXPECT_EQ(t.Core->B.ClueCount, 2);
    t.Core->ResetPlay(0);
    EXPECT_EQ(t.Core->B.ClueCount, 1);
    EXPECT_EQ(t.Core->B.EmptyCount, 3);
    EXPECT_EQ(t.Core->B.At(2, 2).IslandNo, 1);
    EXPECT_TRUE(t.Core->ApplyMove(1, 1, 1));
    EXPECT_EQ(t.Core->B.At(1, 1).State, CellState::Island);
}

TEST(AddClue, ClueSumAbove65535IsRefusedBeforeTheSquareChanges)
{
    TCoreOnly t;
    t.Core->InitBoard(252, 252);
    int placed = 0;
    // Fills squares in reading order while one more 61 still fits: 1074 clues make 65514, and
    // another would make 65575, above 65535.
    for (int r = 1; r <= 252 && placed * 61 <= 65535 - 61; ++r)
        for (int c = 1; c <= 252 && placed * 61 <= 65535 - 61; ++c, ++placed)
            t.Core->B.AddClue(r, c, 61);
    // Finds the square after the last one filled: 1074 = 4 * 252 + 66 gives row 5, column 67.
    const int row = placed / 252 + 1, col = placed % 252 + 1;
    EXPECT_THROW(t.Core->B.AddClue(row, col, 61), ERangeError);
    EXPECT_EQ(t.Core->B.At(row, col).Clue, 0);
    EXPECT_EQ(t.Core->B.ClueCount, placed);
}

TEST(DisplayText, FormatsPlayTimesAndCounts)
{
    // Minutes are padded to four places and seconds to two. Minutes do not roll over into hours,
    // so 6000 seconds read as 100 minutes.
    const struct {
        int seconds;
        const char* text;
    } times[] = {{0, "   0分 0秒"}, {125, "   2分 5秒"}, {3599, "  59分59秒"}, {6000, " 100分 0秒"}};
    for (const auto& t : times)
        EXPECT_EQ(FormatPlayTime(t.seconds), t.text) << t.seconds;
    EXPECT_EQ(FormatRegionCount(7), "   7 個");
    EXPECT_EQ(FormatRegionCount(63504), "63504 個");
}

} // namespace
