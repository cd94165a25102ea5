// The walls are one network: a square whose loss cuts walls apart is wall,
// and one no wall can reach is island.
#include "solver/common/cut_squares.h"
#include "solver/reasoning/engine.h"

namespace morubira {

// Every wall must reach every other through walls and undecided squares.
// The first wall square in playing order; -1 when there is none.
int TSolverEngine::FirstWall() const
{
    for (int p : Playing)
        if (St[p] == WallSq)
            return p;
    return -1;
}

// An undecided square whose removal cuts walls apart is a wall; one that no
// wall can reach is an island.
void TSolverEngine::RuleWallConnect()
{
    const int totalWalls = WallCount;
    if (totalWalls == 0)
        return;
    const int root = FirstWall();
    const std::uint32_t t = NextStamp();
    int walls = 0;
    const int offsets[4] = {-Width, Width, -1, 1};
    SearchCutSquares(
        root, {Disc.data(), Low.data(), StackCell.data(), StackDir.data()},
        // The padded board: every playing square has four neighbours.
        [&](int v, int e) { return v + offsets[e]; },
        // Walls and undecided squares; the border and islands stop the walk.
        [&](int w) { return St[w] == Unknown || St[w] == WallSq; },
        [&](int w) { return Seen[w] == t; },
        [&](int w) {
            Seen[w] = t;
            SubWalls[w] = St[w] == WallSq ? 1 : 0;
            walls += SubWalls[w];
        },
        // An undecided square that alone joins walls beneath it to the root is wall.
        [&](int u, int v, bool hangsOnU) {
            SubWalls[u] += SubWalls[v];
            if (u != root && St[u] == Unknown && hangsOnU && SubWalls[v] > 0)
                Force(u, WallSq);
        });
    if (walls < totalWalls) {
        if (!Recording)
            Fail(root);
        return;
    }
    for (int p : Playing)
        if (St[p] == Unknown && Seen[p] != t)
            Force(p, IslandSq);
}

}  // namespace morubira
