// Bottlenecks: a numbered island that still lacks squares can only grow over
// squares within that many steps of it. When one square of that area is the
// only way to enough of them, every completion of the island uses it, so it
// is island; when the whole area holds too few, the island cannot be
// completed at all.
#include "solver/solver_engine.h"

namespace morubira {

void TSolverEngine::RuleBottleneck()
{
    ComputeAdjClue();
    const int offsets[4] = {-Width, Width, -1, 1};
    for (int k = 0; k < CompCount; ++k) {
        const int clue = CompClue[k];
        if (clue < 0)
            continue;
        const int need = ClueValue[clue] - CompSize[k];
        if (need <= 0)
            continue;
        const int reached = StepsFrom(&CompCells[CompBegin[k]], CompSize[k], clue, need, HomeWalk);
        const int available = reached - CompSize[k];
        if (available < need) {
            if (!Recording)
                Fail(CompCells[CompBegin[k]]);
            continue;
        }
        // Cut squares of the area, seen from the island (one node): a
        // depth-first walk keeping, per square, the squares beneath it.
        const std::uint32_t t = NextStamp();
        const int root = CompCells[CompBegin[k]];
        int time = 0;
        int sp = 0;
        for (int i = CompBegin[k]; i < CompBegin[k + 1]; ++i) {
            const int q = CompCells[i];
            Seen[q] = t;
            Disc[q] = Low[q] = 0;
        }
        SubWalls[root] = 0;
        StackCell[sp] = root;
        StackDir[sp++] = 0;
        // The island's squares all count as the root: its walk starts from each.
        int homeNext = CompBegin[k] + 1;
        while (sp > 0) {
            const int v = StackCell[sp - 1];
            if (StackDir[sp - 1] < 4) {
                const int w = v + offsets[StackDir[sp - 1]++];
                if (HomeWalk.Mark[w] != HomeWalk.Stamp)
                    continue;
                if (Seen[w] != t) {
                    Seen[w] = t;
                    Disc[w] = Low[w] = ++time;
                    SubWalls[w] = 1;
                    StackCell[sp] = w;
                    StackDir[sp++] = 0;
                } else if (Disc[w] < Low[v]) {
                    Low[v] = Disc[w];
                }
                continue;
            }
            --sp;
            if (sp == 0) {
                // Walk on from the island's next square.
                if (homeNext < CompBegin[k + 1]) {
                    StackCell[sp] = CompCells[homeNext++];
                    StackDir[sp++] = 0;
                }
                continue;
            }
            const int u = StackCell[sp - 1];
            if (Low[v] < Low[u])
                Low[u] = Low[v];
            if (Comp[u] == k || Comp[v] == k)
                continue;
            SubWalls[u] += SubWalls[v];
            // Without u the island keeps only what it reaches elsewhere.
            if (St[u] == Unknown && Low[v] >= Disc[u])
                Cut[u] += SubWalls[v];
        }
        for (int i = 0; i < reached; ++i) {
            const int u = HomeWalk.Queue[i];
            if (Comp[u] == k)
                continue;
            if (St[u] == Unknown && available - 1 - Cut[u] < need)
                Force(u, IslandSq);
            Cut[u] = 0;
        }
    }
}

}  // namespace morubira
