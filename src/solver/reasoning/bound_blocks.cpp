// Packing: a 2 x 2 block that only one clue can reach must get a square of
// that clue's island, so the island cannot also stretch to squares too far
// from both the clue and the block.
#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

// Steps from the seeds over squares the clue's island may still take, up to
// limit steps. The clue's island counts as one node: entering it reaches all
// of its squares at once; so does the unnumbered island joined, if any, or
// every one bound for the clue when joined is BoundPieces. The
// square avoid is left out. Returns how many squares were reached; they are
// the first entries of walk.Queue, each after the square it was reached from.
int TSolverEngine::StepsFrom(const int* seeds, int seedCount, int clue, int limit, TStepWalk& walk, int joined,
                             int avoid)
{
    if (++walk.Stamp == 0) {
        std::fill(walk.Mark.begin(), walk.Mark.end(), 0);
        walk.Stamp = 1;
    }
    const int home = Comp[ClueSlot[clue]];
    int tail = 0;
    auto reach = [&](int p, int d, int from) {
        const int k = Comp[p];
        const bool whole = k >= 0 && (k == home || k == joined ||
                                      (joined == BoundPieces && CompClue[k] < 0 && OrphanOwner[k] == clue));
        const int first = whole ? CompBegin[k] : 0;
        const int last = whole ? CompBegin[k + 1] : 1;
        for (int i = first; i < last; ++i) {
            const int q = whole ? CompCells[i] : p;
            walk.Mark[q] = walk.Stamp;
            walk.Steps[q] = d;
            walk.Parent[q] = from;
            walk.Queue[tail++] = q;
        }
    };
    for (int i = 0; i < seedCount; ++i)
        if (walk.Mark[seeds[i]] != walk.Stamp)
            reach(seeds[i], 0, -1);
    for (int head = 0; head < tail; ++head) {
        const int p = walk.Queue[head];
        const int d = walk.Steps[p];
        if (d >= limit)
            continue;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int q : next) {
            if (walk.Mark[q] == walk.Stamp || q == avoid)
                continue;
            const std::uint8_t s = St[q];
            const bool open = s == Unknown && (AdjClue[q] == -1 || AdjClue[q] == clue);
            // An unnumbered island bound for another clue is closed too.
            const bool joinable = s == IslandSq && (Comp[q] == home || (CompClue[Comp[q]] < 0 &&
                                                    (OrphanOwner[Comp[q]] < 0 || OrphanOwner[Comp[q]] == clue)));
            if (open || joinable)
                reach(q, d + 1, p);
        }
    }
    return tail;
}

// The one clue that can break up the 2 x 2 block with top-left square p, by
// the reach labels, with the block's undecided squares; -1 when the block
// has an island square already or no such one clue.
int TSolverEngine::BlockOwner(int p, int* open, int& openCount) const
{
    const int block[4] = {p, p + 1, p + Width, p + Width + 1};
    int owner = -1;
    openCount = 0;
    for (int q : block) {
        if (St[q] == IslandSq)
            return -1;
        if (St[q] != Unknown)
            continue;
        if (Src1[q] < 0 || Src2[q] >= 0 || (owner >= 0 && owner != Src1[q]))
            return -1;
        owner = Src1[q];
        open[openCount++] = q;
    }
    return owner;
}

// Reads the reach labels ComputeReach left for the current islands.
void TSolverEngine::RuleBoundBlocks()
{
    for (int r = 1; r < Rows; ++r)
        for (int c = 1; c < Cols; ++c) {
            const int p = Slot(r, c);
            int open[4];
            int openCount = 0;
            const int owner = BlockOwner(p, open, openCount);
            if (owner < 0)
                continue;
            const int home = Comp[ClueSlot[owner]];
            const int budget = ClueValue[owner] - CompSize[home];
            const int reached = StepsFrom(&CompCells[CompBegin[home]], CompSize[home], owner, budget, HomeWalk);
            int homeToBlock = budget + 1;
            for (int i = 0; i < openCount; ++i)
                if (HomeWalk.Mark[open[i]] == HomeWalk.Stamp)
                    homeToBlock = std::min(homeToBlock, HomeWalk.Steps[open[i]]);
            if (homeToBlock > budget) {
                if (!Recording)
                    Fail(p);
                continue;
            }
            StepsFrom(open, openCount, owner, budget, BlockWalk);
            // The island must hold home, the square and a block square.
            WallOffFar(owner, reached, homeToBlock, budget, 0);
        }
}

// The squares of the walk from home (HomeWalk, reached squares) that only
// owner can take, too far from home and a second node (BlockWalk, reached
// homeToOther steps from home) for the island to hold all three: a tree
// through three nodes has at least half the sum of their pairwise distances
// in edges, one new square per edge; extra counts squares the island holds
// besides.
void TSolverEngine::WallOffFar(int owner, int reached, int homeToOther, int budget, int extra)
{
    for (int i = 0; i < reached; ++i) {
        const int x = HomeWalk.Queue[i];
        if (St[x] != Unknown || Src1[x] != owner || Src2[x] >= 0)
            continue;
        const bool nearOther = BlockWalk.Mark[x] == BlockWalk.Stamp;
        const int sum = HomeWalk.Steps[x] + homeToOther + (nearOther ? BlockWalk.Steps[x] : budget + 1);
        if (!nearOther || (sum + 1) / 2 + extra > budget)
            Force(x, WallSq);
    }
}

}  // namespace morubira
