// The walls are one network: a square whose loss cuts walls apart is wall,
// and one no wall can reach is island.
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
    int time = 0;
    int sp = 0;
    int walls = 1;
    Seen[root] = t;
    Disc[root] = Low[root] = ++time;
    SubWalls[root] = 1;
    StackCell[sp] = root;
    StackDir[sp++] = 0;
    const int offsets[4] = {-Width, Width, -1, 1};
    while (sp > 0) {
        const int v = StackCell[sp - 1];
        if (StackDir[sp - 1] < 4) {
            const int w = v + offsets[StackDir[sp - 1]++];
            const std::uint8_t s = St[w];
            if (s != Unknown && s != WallSq)
                continue;
            if (Seen[w] != t) {
                Seen[w] = t;
                Disc[w] = Low[w] = ++time;
                SubWalls[w] = s == WallSq ? 1 : 0;
                walls += SubWalls[w];
                StackCell[sp] = w;
                StackDir[sp++] = 0;
            } else if (Disc[w] < Low[v]) {
                Low[v] = Disc[w];
            }
            continue;
        }
        --sp;
        if (sp == 0)
            break;
        const int u = StackCell[sp - 1];
        if (Low[v] < Low[u])
            Low[u] = Low[v];
        SubWalls[u] += SubWalls[v];
        if (u != root && St[u] == Unknown && Low[v] >= Disc[u] && SubWalls[v] > 0)
            Force(u, WallSq);
    }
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
