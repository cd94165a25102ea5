// Bottlenecks: a numbered island that still lacks squares can only grow over
// squares within that many steps of it. When leaving out one undecided
// square leaves too few squares within reach, cut off behind it or only
// reached the longer way round, every completion of the island uses it, so
// it is island; when the whole area holds too few, the island cannot be
// completed at all.
#include "solver/common/faults.h"
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RuleBottleneck()
{
    ComputeAdjClue();
    for (int k = 0; k < CompCount; ++k) {
        const int clue = CompClue[k];
        if (clue < 0)
            continue;
        const int need = ClueValue[clue] - CompSize[k];
        if (need <= 0)
            continue;
        const int* home = &CompCells[CompBegin[k]];
        const int reached = StepsFrom(home, CompSize[k], clue, need, HomeWalk);
        if (reached - CompSize[k] < need) {
            if (!Recording)
                Fail(home[0]);
            continue;
        }
        // Leaving out u moves only the squares first reached through u: when
        // they are fewer than the squares to spare, no walk is needed.
        for (int i = 0; i < reached; ++i)
            Behind[HomeWalk.Queue[i]] = 0;
        for (int i = reached - 1; i >= 0; --i) {
            const int q = HomeWalk.Queue[i];
            if (HomeWalk.Parent[q] >= 0)
                Behind[HomeWalk.Parent[q]] += Behind[q] + 1;
        }
        const int spare = reached - CompSize[k] - need;
        std::uint64_t walked = static_cast<std::uint64_t>(reached);
        for (int i = 0; i < reached; ++i) {
            const int u = HomeWalk.Queue[i];
            if (St[u] != Unknown || Behind[u] + 1 <= spare)
                continue;
            const int without = StepsFrom(home, CompSize[k], clue, need, AvoidWalk, -1, u) -
                                (Planted(TSolverFault::BottleneckOneShort) ? 1 : 0);
            walked += static_cast<std::uint64_t>(without);
            if (without - CompSize[k] < need)
                Force(u, IslandSq);
        }
        // A walk for each square of the island's reach: on a large board of
        // large islands this is the longest pass of all the rules.
        if (!CheckLimits(walked))
            return;
    }
}

}  // namespace morubira
