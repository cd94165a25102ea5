// The island propagator on one clue over tiny grids: one call on root facts
// against the squares it must force, and the solver with no clause about
// connectivity but the propagator's against a count of the islands that
// reach their clue in time.
#include "solver/sat/cdcl.h"
#include "solver/sat/island_propagator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

using namespace morubira;

namespace {

// Square i is variable i + 1 (wall); the clue's owner of square i is
// variable n + 1 + i. Every square lies in the clue's reach here unless it
// is too far on an empty board, as the encoding lays it out.
struct OneClue {
    int Rows;
    int Cols;
    int Clue;
    int Value;

    int N() const { return Rows * Cols; }
    int Owner(int i) const { return N() + 1 + i; }
    int Steps(int i) const { return std::abs(i / Cols - Clue / Cols) + std::abs(i % Cols - Clue % Cols); }
    TIslandPropagator::TClueReach Reach() const
    {
        TIslandPropagator::TClueReach reach;
        reach.Value = Value;
        reach.Cells.push_back(Clue);
        for (int i = 0; i < N(); ++i)
            if (i != Clue && Steps(i) < Value)
                reach.Cells.push_back(i);
        for (int i : reach.Cells)
            reach.OwnerVars.push_back(Owner(i));
        return reach;
    }
    // With one clue a square is island exactly when the clue owns it.
    void AddSquareClauses(TCdclSolver& solver) const
    {
        for (int i = 0; i < N(); ++i) {
            if (Steps(i) >= Value) {
                solver.AddClause({i + 1});
                solver.AddClause({-Owner(i)});
                continue;
            }
            solver.AddClause({-(i + 1), -Owner(i)});
            solver.AddClause({i + 1, Owner(i)});
        }
        solver.AddClause({Owner(Clue)});
    }
};

struct CallCase {
    const char* Name;
    OneClue Board;
    std::vector<int> Walls;       // root facts
    std::vector<int> Out;         // squares it must force out of the island
    std::vector<int> In;          // and into it
    bool Conflict;
};

void PrintTo(const CallCase& c, std::ostream* os)
{
    *os << c.Name;
}

void PrintTo(const OneClue& b, std::ostream* os)
{
    *os << b.Rows << "x" << b.Cols << " clue " << b.Value << " at " << b.Clue;
}

class IslandPropagatorCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(IslandPropagatorCall, ForcesExactlyTheUnreachableWithFalseReasons)
{
    const CallCase& c = GetParam();
    TCdclSolver solver;
    c.Board.AddSquareClauses(solver);
    // Facts stand at the root without propagation: the owner's fall too.
    for (int w : c.Walls) {
        solver.AddClause({w + 1});
        solver.AddClause({-c.Board.Owner(w)});
    }
    TIslandPropagator islands(c.Board.Rows, c.Board.Cols, {c.Board.Reach()});
    std::vector<int> out;
    islands.Propagate(solver, out);
    std::vector<int> forcedOut;
    std::vector<int> forcedIn;
    bool conflict = false;
    for (auto begin = out.begin(); begin != out.end();) {
        const auto end = std::find(begin, out.end(), 0);
        ASSERT_NE(end, out.end()) << "clause not closed";
        int open = 0;
        for (auto it = begin; it != end; ++it) {
            if (solver.Value(*it) == 0) {
                ++open;
                (*it < 0 ? forcedOut : forcedIn).push_back(std::abs(*it) - c.Board.N() - 1);
            } else
                EXPECT_EQ(solver.Value(*it), -1) << "reason literal " << *it << " is not false";
        }
        EXPECT_LE(open, 1);
        conflict = conflict || open == 0;
        begin = end + 1;
    }
    std::sort(forcedOut.begin(), forcedOut.end());
    std::sort(forcedIn.begin(), forcedIn.end());
    EXPECT_EQ(forcedOut, c.Out);
    EXPECT_EQ(forcedIn, c.In);
    EXPECT_EQ(conflict, c.Conflict);
}

INSTANTIATE_TEST_SUITE_P(
    Tiny, IslandPropagatorCall,
    ::testing::Values(
        // 4 in the corner of 3 x 3, the square right of it wall: the far
        // corner of the top row is four steps round, one too many, and the
        // square below the clue is its only way out.
        CallCase{"CornerRoundAWall", {3, 3, 0, 4}, {1}, {2}, {3}, false},
        // 3 at the end of a row of five, the next square wall: one square
        // left where three are needed.
        CallCase{"RowCutShort", {1, 5, 0, 3}, {1}, {}, {}, true},
        // 3 in the middle of a row of five with nothing decided: all stays.
        CallCase{"NothingDecided", {1, 5, 2, 3}, {}, {}, {}, false},
        // 4 in the middle of a row of seven, wall two squares to its right:
        // the square beyond the wall is out, the two on the left must come
        // in, the one between clue and wall may or may not.
        CallCase{"RowOneSideShort", {1, 7, 3, 4}, {5}, {6}, {1, 2}, false}),
    [](const auto& row) { return std::string(row.param.Name); });

// Squares of the grid in island, bit i for square i: whether they are an
// island the clue can hold with no size bound from above, every square at
// fewer than Value steps from the clue within the island and at least Value
// squares.
bool Reachable(const OneClue& b, unsigned island)
{
    if (((island >> b.Clue) & 1U) == 0)
        return false;
    std::vector<int> dist(static_cast<std::size_t>(b.N()), -1);
    std::vector<int> queue{b.Clue};
    dist[b.Clue] = 0;
    unsigned reached = 1U << b.Clue;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int q = queue[head];
        const int r = q / b.Cols;
        const int c = q % b.Cols;
        for (const int next : {r > 0 ? q - b.Cols : -1, r + 1 < b.Rows ? q + b.Cols : -1, c > 0 ? q - 1 : -1,
                               c + 1 < b.Cols ? q + 1 : -1})
            if (next >= 0 && ((island >> next) & 1U) != 0 && dist[next] < 0 && dist[q] + 1 < b.Value) {
                dist[next] = dist[q] + 1;
                reached |= 1U << next;
                queue.push_back(next);
            }
    }
    return reached == island && __builtin_popcount(island) >= b.Value;
}

class IslandPropagatorModels : public ::testing::TestWithParam<OneClue> {};

// With no other clause about the island's shape, the propagator alone must
// let through exactly the islands that reach their clue in time.
TEST_P(IslandPropagatorModels, ModelsAreExactlyTheReachableIslands)
{
    const OneClue& b = GetParam();
    TIslandPropagator islands(b.Rows, b.Cols, {b.Reach()});
    TCdclSolver solver;
    b.AddSquareClauses(solver);
    solver.AddPropagator(&islands, b.N() + 1, 2 * b.N());
    int truth = 0;
    for (unsigned bits = 0; bits < (1U << b.N()); ++bits)
        truth += Reachable(b, bits) ? 1 : 0;
    int count = 0;
    while (solver.Solve(0) == TCdclSolver::TAnswer::Sat && count <= truth) {
        unsigned island = 0;
        std::vector<int> block;
        for (int i = 0; i < b.N(); ++i) {
            island |= solver.ModelTrue(i + 1) ? 0U : 1U << i;
            block.push_back(solver.ModelTrue(i + 1) ? -(i + 1) : i + 1);
        }
        EXPECT_TRUE(Reachable(b, island)) << "island out of reach: " << island;
        solver.AddClause(block);
        ++count;
    }
    EXPECT_EQ(count, truth);
    EXPECT_GT(islands.Forced() + islands.Conflicts(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Small, IslandPropagatorModels,
                         ::testing::Values(OneClue{3, 3, 0, 4}, OneClue{3, 4, 5, 4}, OneClue{2, 5, 2, 3},
                                           OneClue{4, 4, 5, 5}));

} // namespace
