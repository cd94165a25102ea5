// The wall network's only way out: all walls are one network of exactly as
// many squares as the clues leave over. An undecided square whose loss
// would shut every wall into a part of the board with less room than that
// is a wall, even when no wall lies on its other side yet.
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
    int time = 0;
    int sp = 0;
    int walls = 0;
    int room = 0;
    auto enter = [&](int w) {
        Seen[w] = t;
        Disc[w] = Low[w] = ++time;
        SubWalls[w] = St[w] == WallSq ? 1 : 0;
        SubRoom[w] = 1;
        SepWalls[w] = 0;
        SepRoom[w] = 0;
        walls += SubWalls[w];
        ++room;
        StackCell[sp] = w;
        StackDir[sp++] = 0;
    };
    enter(root);
    const int offsets[4] = {-Width, Width, -1, 1};
    while (sp > 0) {
        const int v = StackCell[sp - 1];
        if (StackDir[sp - 1] < 4) {
            const int w = v + offsets[StackDir[sp - 1]++];
            const std::uint8_t s = St[w];
            if (s != Unknown && s != WallSq)
                continue;
            if (Seen[w] != t)
                enter(w);
            else if (Disc[w] < Low[v])
                Low[v] = Disc[w];
            continue;
        }
        if (--sp == 0)
            break;
        const int u = StackCell[sp - 1];
        if (Low[v] < Low[u])
            Low[u] = Low[v];
        SubWalls[u] += SubWalls[v];
        SubRoom[u] += SubRoom[v];
        if (Low[v] >= Disc[u]) {
            SepWalls[u] += SubWalls[v];
            SepRoom[u] += SubRoom[v];
        }
    }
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
