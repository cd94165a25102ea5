// Everything a numbered island must hold at once: every piece of island
// only its clue reaches and a square of every 2 x 2 block only it can
// cover. The island is a tree through all of them, so a square is out of
// its reach when no tree through the clue, the square and the two farthest
// of those fits in what the clue has left, after the pieces' own squares.
#include "solver/common/faults.h"
#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

namespace {

// Fewest steps from a walk's seeds to any of a terminal's squares; beyond
// the walk's limit counts as limit + 1, which the real distance is at least.
int StepsTo(const std::vector<int>& steps, const std::vector<std::uint32_t>& mark, std::uint32_t stamp,
            const int* cells, int count, int limit)
{
    int best = limit + 1;
    for (int i = 0; i < count; ++i)
        if (mark[static_cast<std::size_t>(cells[i])] == stamp)
            best = std::min(best, steps[static_cast<std::size_t>(cells[i])]);
    return best;
}

} // namespace

// Every 2 x 2 block with no island square whose undecided squares only one
// clue reaches, listed per clue; and every piece bound for a clue, with the
// squares the clue's pieces hold beyond the one step entering each.
void TSolverEngine::CollectTerminals()
{
    std::fill(TermHead.begin(), TermHead.end(), -1);
    std::fill(TermExtra.begin(), TermExtra.end(), 0);
    TermCells.clear();
    TermBegin.clear();
    TermNext.clear();
    auto add = [&](int clue, const int* cells, int count) {
        TermBegin.push_back(static_cast<int>(TermCells.size()));
        TermCells.insert(TermCells.end(), cells, cells + count);
        TermNext.push_back(TermHead[static_cast<std::size_t>(clue)]);
        TermHead[static_cast<std::size_t>(clue)] = static_cast<int>(TermBegin.size()) - 1;
    };
    const int entry = Planted(TSolverFault::TerminalsCountEntryTwice) ? 0 : 1;
    for (int k = 0; k < CompCount; ++k)
        if (CompClue[k] < 0 && OrphanOwner[k] >= 0) {
            add(OrphanOwner[k], &CompCells[CompBegin[k]], CompSize[k]);
            TermExtra[static_cast<std::size_t>(OrphanOwner[k])] += CompSize[k] - entry;
        }
    for (int r = 1; r < Rows; ++r)
        for (int c = 1; c < Cols; ++c) {
            int open[4];
            int count = 0;
            const int owner = BlockOwner(Slot(r, c), open, count);
            if (owner >= 0)
                add(owner, open, count);
        }
    TermBegin.push_back(static_cast<int>(TermCells.size()));
}

void TSolverEngine::RuleIslandTerminals()
{
    CollectTerminals();
    for (int clue = 0; clue < static_cast<int>(ClueSlot.size()); ++clue) {
        const int first = TermHead[static_cast<std::size_t>(clue)];
        if (first < 0)
            continue;
        const int home = Comp[ClueSlot[clue]];
        const int budget = ClueValue[clue] - CompSize[home];
        // Steps (one per square, one per piece entered) the island's tree may still take.
        const int limit = budget - TermExtra[static_cast<std::size_t>(clue)];
        if (limit < 0) {
            if (!Recording)
                Fail(ClueSlot[clue]);
            continue;
        }
        const int reached =
            StepsFrom(&CompCells[CompBegin[home]], CompSize[home], clue, budget, HomeWalk, BoundPieces);
        auto cellsOf = [&](int t) { return &TermCells[static_cast<std::size_t>(TermBegin[t])]; };
        auto countOf = [&](int t) { return TermBegin[t + 1] - TermBegin[t]; };
        auto steps = [&](const TStepWalk& walk, int t) {
            return StepsTo(walk.Steps, walk.Mark, walk.Stamp, cellsOf(t), countOf(t), limit);
        };
        // The farthest terminal from the clue, then the one farthest from both.
        int a = -1;
        int homeToA = -1;
        for (int t = first; t >= 0; t = TermNext[t]) {
            const int d = steps(HomeWalk, t);
            if (d > homeToA) {
                a = t;
                homeToA = d;
            }
        }
        if (homeToA > limit) {
            if (!Recording)
                Fail(ClueSlot[clue]);
            continue;
        }
        StepsFrom(cellsOf(a), countOf(a), clue, limit, BlockWalk, BoundPieces);
        int b = -1;
        int homeToB = 0;
        int aToB = 0;
        for (int t = first; t >= 0; t = TermNext[t]) {
            const int dh = steps(HomeWalk, t);
            const int da = steps(BlockWalk, t);
            if (t != a && (b < 0 || dh + da > homeToB + aToB)) {
                b = t;
                homeToB = dh;
                aToB = da;
            }
        }
        // A tree of e steps through some squares gives a round trip of 2e
        // through them, which is at least the shortest tour of their distances.
        if (b >= 0) {
            if ((homeToA + aToB + homeToB + 1) / 2 > limit) {
                if (!Recording)
                    Fail(ClueSlot[clue]);
                continue;
            }
            StepsFrom(cellsOf(b), countOf(b), clue, limit, AvoidWalk, BoundPieces);
        }
        const int far = limit + 1;
        for (int i = 0; i < reached; ++i) {
            const int x = HomeWalk.Queue[i];
            if (St[x] != Unknown || Src1[x] != clue || Src2[x] >= 0)
                continue;
            const int hx = HomeWalk.Steps[x];
            const int ax = BlockWalk.Mark[x] == BlockWalk.Stamp ? BlockWalk.Steps[x] : far;
            int tour = homeToA + ax + hx;
            if (b >= 0) {
                const int bx = AvoidWalk.Mark[x] == AvoidWalk.Stamp ? AvoidWalk.Steps[x] : far;
                tour = std::min({homeToA + aToB + bx + hx, homeToA + ax + bx + homeToB, homeToB + aToB + ax + hx});
            }
            if ((tour + 1) / 2 > limit)
                Force(x, WallSq);
        }
    }
}

}  // namespace morubira
