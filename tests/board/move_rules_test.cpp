/*
 * Checks the move rules, the move log and undo by playing on boards built from pictures. In these
 * moves kind 1 makes an empty square an island and empties a wall, while kind 2 makes a wall and
 * empties an island. A refused move must leave squares, counters and log as they were; a taken one
 * adds a single log entry. Undo plays the last entry backwards under the same rules, so it can be
 * refused too, and the log must then keep that entry. The closing test retraces a long random game
 * state by state.
 */
#include "board_fixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace morubira;

namespace {

// One move on one position. The row and column are plain ints so that a case can aim at the ring
// or far off the board, and the expected picture shows clue squares as 'o'.
struct MoveCase {
    const char* name;
    std::vector<std::string> picture;
    int kind, row, col;
    bool taken;
    std::vector<std::string> after; // states after the move
};

// GoogleTest finds this overload by its parameter type and prints the case's name instead of its
// raw bytes when a test fails.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ApplyMoveCases : public testing::TestWithParam<MoveCase> {};

TEST_P(ApplyMoveCases, FollowsTheRulesAndLogsOnlyChanges)
{
    const MoveCase& p = GetParam();
    TBoardFixture f(p.picture);
    // The fixture's own moves are already in the log, so the test looks at growth from here and
    // not at a total.
    const int before = f.Core->Log.MoveTop;
    const Board snapshot = f.B();
    // Playing the picture may have switched undo on. Cleared here, the flag can only come back
    // through the move under test.
    f.Screen.UndoEnabled = false;

    EXPECT_EQ(f.Core->ApplyMove(static_cast<std::uint8_t>(p.kind), p.row, p.col), p.taken);
    EXPECT_EQ(f.States(), p.after);
    EXPECT_EQ(f.Core->Log.MoveTop, before + (p.taken ? 1 : 0));
    EXPECT_EQ(f.Screen.UndoEnabled, p.taken);
    const Board& b = f.B();
    // Every playing square is empty, island or wall, and clue squares count as islands, so the
    // three counters must add up to the board's area.
    EXPECT_EQ(b.EmptyCount + b.IslandCount + b.WallCount, b.Rows * b.Cols);
    if (p.taken) {
        const Move& m = f.Core->Log.Last();
        EXPECT_EQ(m.Kind, p.kind);
        EXPECT_EQ(m.Row, p.row);
        EXPECT_EQ(m.Col, p.col);
    } else {
        EXPECT_EQ(b.EmptyCount, snapshot.EmptyCount);
        EXPECT_EQ(b.IslandCount, snapshot.IslandCount);
        EXPECT_EQ(b.WallCount, snapshot.WallCount);
    }
}

// In the first case (3, 1) touches clue 1 above and clue 2 on its right, and an island there would
// join two numbered islands. In WallClosingABlockRefused three walls already stand around (2, 2),
// and a fourth would fill a 2 by 2 block. The lambda makes each case's name part of the test's
// name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Moves, ApplyMoveCases,
    testing::Values(
        MoveCase{"JoiningTwoNumberedIslandsRefused", {"...", "1..", ".2."}, 1, 3, 1, false, {"...", "o..", ".o."}},
        MoveCase{"IslandWithoutNeighbours", {"...", "...", "..."}, 1, 2, 2, true, {"...", ".o.", "..."}},
        MoveCase{"IslandBesideUnnumberedIsland", {"o..", "...", "..3"}, 1, 1, 2, true, {"oo.", "...", "..o"}},
        MoveCase{"WallClosingABlockRefused", {"##.", "#..", "..."}, 2, 2, 2, false, {"##.", "#..", "..."}},
        MoveCase{"WallBesideOpenBlock", {"#..", "#..", "..."}, 2, 2, 2, true, {"#..", "##.", "..."}},
        MoveCase{"WallBlockBelowRightRefused", {"...", ".##", ".#."}, 2, 3, 3, false, {"...", ".##", ".#."}},
        MoveCase{"WallInRowOneBetweenWalls", {"#.#", "...", "..."}, 2, 1, 2, true, {"###", "...", "..."}},
        MoveCase{"LeftOnIslandChangesNothing", {"o..", "...", "..."}, 1, 1, 1, false, {"o..", "...", "..."}},
        MoveCase{"RightOnWallChangesNothing", {"#..", "...", "..."}, 2, 1, 1, false, {"#..", "...", "..."}},
        MoveCase{"LeftOnWallEmptiesIt", {"#..", "...", "..."}, 1, 1, 1, true, {"...", "...", "..."}},
        MoveCase{"RightOnIslandEmptiesIt", {"o..", "...", "..."}, 2, 1, 1, true, {"...", "...", "..."}},
        MoveCase{"KindZeroIgnored", {"...", "...", "..."}, 0, 1, 1, false, {"...", "...", "..."}},
        MoveCase{"KindThreeIgnored", {"...", "...", "..."}, 3, 1, 1, false, {"...", "...", "..."}},
        MoveCase{"RingSquareIgnored", {"...", "...", "..."}, 1, 0, 0, false, {"...", "...", "..."}},
        MoveCase{"FarOffBoardIgnored", {"...", "...", "..."}, 2, 300, -7, false, {"...", "...", "..."}},
        MoveCase{"BeyondLastColumnIgnored", {"...", "...", "..."}, 1, 1, 4, false, {"...", "...", "..."}},
        MoveCase{"ClueSquareIgnored", {"2..", "...", "..."}, 2, 1, 1, false, {"o..", "...", "..."}}),
    [](const testing::TestParamInfo<MoveCase>& i) { return std::string(i.param.name); });

TEST(ApplyMove, JoiningAnUnnumberedIslandNumbersItAndRecountsTheClue)
{
    // The three squares on the right form an island without a clue, hence number 0. The move at
    // (1, 2) links them to the clue: 1 + 1 + 3 = 5 squares.
    TBoardFixture f({"3.oo", "...o", "...."});
    ASSERT_EQ(f.At(1, 3).IslandNo, 0);
    EXPECT_TRUE(f.Core->ApplyMove(1, 1, 2));
    for (auto [r, c] : {std::pair{1, 2}, std::pair{1, 3}, std::pair{1, 4}, std::pair{2, 4}})
        EXPECT_EQ(f.At(r, c).IslandNo, 1) << r << "," << c;
    EXPECT_EQ(f.At(1, 1).IslandSize, 5);
    // The island's diagonal group stays marked for the painting.
    EXPECT_EQ(f.At(2, 4).Marked, 1);
}

TEST(ApplyMove, RemovingTheOnlyLinkCutsOffTheFarHalf)
{
    TBoardFixture f({"2oooo", "....."});
    ASSERT_EQ(f.At(1, 1).IslandSize, 5);
    // Kind 2 on an island square empties it. The clue keeps only (1, 2), so its size falls from 5
    // to 2. The two far squares stay islands but lose their number, which leaves 4 island squares
    // on the board.
    EXPECT_TRUE(f.Core->ApplyMove(2, 1, 3));
    EXPECT_EQ(f.At(1, 2).IslandNo, 1);
    EXPECT_EQ(f.At(1, 4).IslandNo, 0);
    EXPECT_EQ(f.At(1, 5).IslandNo, 0);
    EXPECT_EQ(f.At(1, 3).IslandNo, 0);
    EXPECT_EQ(f.At(1, 1).IslandSize, 2);
    EXPECT_EQ(f.B().IslandCount, 4);
}

TEST(ApplyMove, FullLogRefusesBeforeAnythingChanges)
{
    TBoardFixture f({"...", "...", "..."});
    // Sets the count to its limit directly instead of playing that many moves.
    f.Core->Log.MoveTop = MaxMoves;
    EXPECT_FALSE(f.Core->ApplyMove(1, 2, 2));
    EXPECT_EQ(f.At(2, 2).State, CellState::Empty);
    EXPECT_EQ(f.Core->Log.MoveTop, MaxMoves);
    EXPECT_EQ(f.B().EmptyCount, 9);
}

TEST(Undo, RestoresTheSquareTheCountersAndTheLog)
{
    TBoardFixture f({"1..", "...", "..."});
    // A wall and then an island take the 8 empty squares down to 6. The first undo gives back the
    // island's square, the second the wall's.
    f.Core->ApplyMove(2, 2, 2);
    f.Core->ApplyMove(1, 3, 3);
    ASSERT_EQ(f.Core->Log.MoveTop, 2);
    f.Core->UndoMove();
    EXPECT_EQ(f.At(3, 3).State, CellState::Empty);
    EXPECT_EQ(f.B().IslandCount, 1);
    EXPECT_EQ(f.B().EmptyCount, 7);
    EXPECT_EQ(f.Core->Log.MoveTop, 1);
    EXPECT_TRUE(f.Screen.UndoEnabled);
    f.Core->UndoMove();
    EXPECT_EQ(f.Core->Log.MoveTop, 0);
    EXPECT_FALSE(f.Screen.UndoEnabled);
    EXPECT_EQ(f.B().WallCount, 0);
    // The wall survey ran: the whole undecided area is one region again.
    EXPECT_EQ(f.Screen.RegionCount, 8);
    // With the log empty, undo must do nothing and must not take the count below 0.
    f.Core->UndoMove();
    EXPECT_EQ(f.Core->Log.MoveTop, 0);
}

TEST(Undo, RefusedReverseMoveKeepsTheLogInStepWithTheBoard)
{
    // Touching clues 1 and 2 share one island. After the moves below the square
    // under clue 1 is empty again while its right neighbour carries number 2,
    // so putting it back would join two numbered islands.
    TBoardFixture f({"12.", "...", "..."});
    ASSERT_TRUE(f.Core->ApplyMove(1, 2, 1));
    ASSERT_TRUE(f.Core->ApplyMove(1, 1, 3));
    ASSERT_TRUE(f.Core->ApplyMove(1, 2, 2));
    // Kind 2 empties the island at (2, 1). Undoing it means an island move on the same square,
    // which now touches number 1 above and number 2 on the right.
    ASSERT_TRUE(f.Core->ApplyMove(2, 2, 1));
    const auto states = f.States();
    f.Core->UndoMove();
    EXPECT_EQ(f.States(), states);
    // Had the entry been dropped, the next undo would reverse an older move on a board that still
    // shows this one.
    EXPECT_EQ(f.Core->Log.MoveTop, 4);
    EXPECT_EQ(f.Core->Log.Last().Kind, 2);
    EXPECT_EQ(f.Core->Log.Last().Row, 2);
    EXPECT_EQ(f.Core->Log.Last().Col, 1);
    EXPECT_TRUE(f.Screen.UndoEnabled);
}

// Random play on a puzzle whose clues do not touch: undoing every move must
// bring back each earlier state exactly.
TEST(Undo, UndoingARandomGameRetracesEveryState)
{
    TBoardFixture f({"3.....2", ".......", "..4....", ".......", "....1..", "2......", "......5"});
    // Holds island numbers and clue sizes besides the picture, because an undo could restore the
    // squares and still leave wrong numbering behind.
    struct Snapshot {
        std::vector<std::string> states;
        std::vector<int> islandNos;
        std::vector<int> clueSizes;
        int empty, island, wall;
    };
    auto take = [&] {
        Snapshot s{f.States(), {}, {}, f.B().EmptyCount, f.B().IslandCount, f.B().WallCount};
        for (int r = 1; r <= 7; ++r)
            for (int c = 1; c <= 7; ++c)
                s.islandNos.push_back(f.At(r, c).IslandNo);
        for (int i = 1; i <= f.B().ClueCount; ++i)
            s.clueSizes.push_back(f.At(f.B().ClueCells[i].Row, f.B().ClueCells[i].Col).IslandSize);
        return s;
    };
    // The fixed seed gives the same sequence of numbers on each run, so a failure can be repeated.
    std::mt19937 rng(12345);
    std::vector<Snapshot> history;
    for (int i = 0; i < 3000; ++i) {
        // Taken before the move and kept only if the move is accepted, so the last entry is the
        // state that the next undo must bring back.
        Snapshot before = take();
        const auto kind = static_cast<std::uint8_t>(1 + rng() % 2);
        if (f.Core->ApplyMove(kind, 1 + static_cast<int>(rng() % 7), 1 + static_cast<int>(rng() % 7)))
            history.push_back(std::move(before));
    }
    ASSERT_EQ(history.size(), f.Core->Log.MoveTop);
    // Guards the test's worth: if most random moves were refused, the way back would be too short
    // to prove much.
    ASSERT_GT(history.size(), 500u);
    while (!history.empty()) {
        f.Core->UndoMove();
        const Snapshot now = take();
        const Snapshot& want = history.back();
        // ASSERT stops at the first difference, as later states would differ too. The message
        // tells how many moves were still to be undone.
        ASSERT_EQ(now.states, want.states) << "undo " << history.size();
        ASSERT_EQ(now.islandNos, want.islandNos) << "undo " << history.size();
        ASSERT_EQ(now.clueSizes, want.clueSizes) << "undo " << history.size();
        ASSERT_EQ(now.empty, want.empty);
        ASSERT_EQ(now.island, want.island);
        ASSERT_EQ(now.wall, want.wall);
        history.pop_back();
    }
    EXPECT_EQ(f.Core->Log.MoveTop, 0);
}

} // namespace
