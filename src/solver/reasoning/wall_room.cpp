// The wall network's only way out: all walls are one network of exactly as
// many squares as the clues leave over. An undecided square whose loss
// would shut every wall into a part of the board with less room than that
// is a wall, even when no wall lies on its other side yet.
#include "solver/common/cut_squares.h"
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RuleWallRoom()
{
    const long long wallTarget = static_cast<long long>(SquareCount()) - ClueSum;
    if (WallCount == 0 || WallCount >= wallTarget)
        return;
    const int root = FirstWall();
    // Depth-first over walls and undecided squares from one wall, keeping per
    // square the walls and the squares beneath it, and per square the walls
    // and squares of the parts its loss would cut off.
    const std::uint32_t t = NextStamp();
    int walls = 0;
    const int offsets[4] = {-Width, Width, -1, 1};
    const int room = SearchCutSquares(
        root, {Disc.data(), Low.data(), StackCell.data(), StackDir.data()},
        // The padded board: every playing square has four neighbours.
        [&](int v, int e) { return v + offsets[e]; },
        // Walls and undecided squares; the border and islands stop the walk.
        [&](int w) { return St[w] == Unknown || St[w] == WallSq; },
        [&](int w) { return Seen[w] == t; },
        [&](int w) {
            Seen[w] = t;
            SubWalls[w] = St[w] == WallSq ? 1 : 0;
            SubRoom[w] = 1;
            SepWalls[w] = 0;
            SepRoom[w] = 0;
            walls += SubWalls[w];
        },
        // Every subtree's walls and squares, and those of the subtrees u's loss cuts off.
        [&](int u, int v, bool hangsOnU) {
            SubWalls[u] += SubWalls[v];
            SubRoom[u] += SubRoom[v];
            if (hangsOnU) {
                SepWalls[u] += SubWalls[v];
                SepRoom[u] += SubRoom[v];
            }
        });
    // Walls apart already: the wall network rule answers that.
    if (walls < WallCount)
        return;
    for (int p : Playing) {
        if (St[p] != Unknown || Seen[p] != t)
            continue;
        // Only the case where every wall stays on the root's side: walls on
        // both sides are the plain connection rule's.
        if (SepWalls[p] != 0)
            continue;
        if (room - 1 - SepRoom[p] < wallTarget)
            Force(p, WallSq);
    }
}

}  // namespace morubira
