// Enough island squares for every 2 x 2 block: each block with no island
// square yet needs one of the island squares still to come. Each of those
// grows out of an island square beside it, and the two blocks holding both
// are broken already, so it breaks at most two new blocks, fewer on the
// edge or where blocks around it are broken. When the squares still to
// come can only just break every block, a square that would break too few
// cannot be island.
#include "solver/common/faults.h"
#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

// Open blocks with square q that do not hold its neighbour r as well, for
// the best neighbour q can grow out of; 0 when it has none.
int TSolverEngine::NewBlocksFrom(int q) const
{
    // Blocks by their top-left square: q's own four, and per direction
    // the two it shares with that neighbour.
    const int upLeft = q - Width - 1;
    const int up = q - Width;
    const int left = q - 1;
    const int mine = OpenBlock[upLeft] + OpenBlock[up] + OpenBlock[left] + OpenBlock[q];
    const int next[4] = {q - Width, q + Width, q - 1, q + 1};
    const int shared[4] = {OpenBlock[upLeft] + OpenBlock[up], OpenBlock[left] + OpenBlock[q],
                           OpenBlock[upLeft] + OpenBlock[left], OpenBlock[up] + OpenBlock[q]};
    int best = 0;
    for (int i = 0; i < 4; ++i)
        if (St[next[i]] == IslandSq || St[next[i]] == Unknown)
            best = std::max(best, mine - shared[i]);
    return best;
}

// Reads the reach labels ComputeReach left: a square no clue reaches is no candidate.
void TSolverEngine::RulePoolBudget()
{
    const long long future = ClueSum - IslandCount;
    if (future <= 0)
        return;
    long long open = 0;
    for (int r = 1; r < Rows; ++r)
        for (int c = 1; c < Cols; ++c) {
            const int p = Slot(r, c);
            const bool broken = St[p] == IslandSq || St[p + 1] == IslandSq || St[p + Width] == IslandSq ||
                                St[p + Width + 1] == IslandSq;
            OpenBlock[p] = broken ? 0 : 1;
            open += OpenBlock[p];
        }
    if (open == 0)
        return;
    long long have[3] = {0, 0, 0};
    for (int p : Playing)
        if (St[p] == Unknown && Src1[p] >= 0)
            ++have[NewBlocksFrom(p)];
    if (have[0] + have[1] + have[2] < future)
        return; // too few squares for the clues at all: counting answers that
    // The most the squares to come can break: the best ones first; least,
    // what the last of them breaks.
    long long most = 0;
    long long left = future;
    int least = 2;
    for (int v = 2; v >= 0 && left > 0; --v) {
        const long long take = std::min(left, have[v]);
        most += take * v;
        left -= take;
        if (take > 0)
            least = v;
    }
    if (Planted(TSolverFault::PoolBudgetOneShort))
        --most;
    if (most < open) {
        if (!Recording)
            Fail(-1);
        return;
    }
    // A square breaking fewer than the last of the best takes that one's place.
    for (int p : Playing) {
        if (St[p] != Unknown || Src1[p] < 0)
            continue;
        const int v = NewBlocksFrom(p);
        if (v < least && most - least + v < open)
            Force(p, WallSq);
    }
}

}  // namespace morubira
