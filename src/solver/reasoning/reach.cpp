// Which clues' islands can still reach each square; a square none reaches
// is wall (Unreachable), and so is one that would join islands bound for
// different clues (Owners). The packing rules read the same labels.
#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

// Per undecided square: the one clue whose island it touches, -1 none, -2 several.
void TSolverEngine::ComputeAdjClue()
{
    for (int p : Playing) {
        if (St[p] != Unknown)
            continue;
        int a = -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0 || CompClue[k] < 0)
                continue;
            if (a == -1)
                a = CompClue[k];
            else if (a != CompClue[k])
                a = -2;
        }
        AdjClue[p] = a;
    }
}

// Which clue's island can still reach each square: a multi-source walk from
// every numbered island, spending the squares the island still lacks.
// Entering an unnumbered island costs all of its squares at once. A square
// next to a numbered island can only join that island. Each square keeps the
// two best clues; that is enough to know whether it is reachable by none,
// exactly one, or several.
void TSolverEngine::ComputeReach()
{
    ComputeAdjClue();
    for (int p : Playing) {
        Src1[p] = -1;
        Src2[p] = -1;
    }
    std::fill(BucketHead.begin(), BucketHead.end(), -1);
    int used = 0;
    auto push = [&](int cell, int src, int budget) {
        QueueCell[used] = cell;
        QueueSrc[used] = src;
        QueueNext[used] = BucketHead[budget];
        BucketHead[budget] = used++;
    };
    for (int k = 0; k < CompCount; ++k) {
        const int clue = CompClue[k];
        if (clue < 0)
            continue;
        const int budget = ClueValue[clue] - CompSize[k];
        for (int i = CompBegin[k]; i < CompBegin[k + 1]; ++i)
            push(CompCells[i], clue, budget);
    }
    // Labels are settled when taken from the highest bucket, not when pushed:
    // entering an unnumbered island costs more than one step, so a square
    // first pushed is not always reached best that way.
    for (int b = static_cast<int>(BucketHead.size()) - 1; b >= 0; --b) {
        while (BucketHead[b] >= 0) {
            const int e = BucketHead[b];
            BucketHead[b] = QueueNext[e];
            const int p = QueueCell[e];
            const int s = QueueSrc[e];
            if (Src1[p] == s || Src2[p] == s || Src2[p] >= 0)
                continue;
            if (Src1[p] < 0)
                Src1[p] = s;
            else
                Src2[p] = s;
            const int next[4] = {p - Width, p + Width, p - 1, p + 1};
            for (int q : next) {
                const std::uint8_t st = St[q];
                int cost = 1;
                if (st == IslandSq) {
                    const int k = Comp[q];
                    if (CompClue[k] >= 0)
                        continue;
                    cost = Comp[p] == k ? 0 : CompSize[k];
                } else if (st == Unknown) {
                    if (AdjClue[q] != -1 && AdjClue[q] != s)
                        continue;
                } else {
                    continue;
                }
                const int nb = b - cost;
                if (nb < 0 || Src1[q] == s || Src2[q] == s || Src2[q] >= 0)
                    continue;
                push(q, s, nb);
            }
        }
    }

    for (int k = 0; k < CompCount; ++k) {
        if (CompClue[k] >= 0)
            continue;
        const int q = CompCells[CompBegin[k]];
        if (Src1[q] < 0) {
            if (!Recording)
                Fail(q);
        } else if (Src2[q] < 0) {
            OrphanOwner[k] = Src1[q];
        }
    }
}

// Both read the labels ComputeReach left.
void TSolverEngine::RuleUnreachable()
{
    for (int p : Playing)
        if (St[p] == Unknown && Src1[p] < 0)
            Force(p, WallSq);
}

// A square that would join islands bound for different clues is a wall.
void TSolverEngine::RuleOwners()
{
    for (int p : Playing) {
        if (St[p] != Unknown || Src1[p] < 0)
            continue;
        int owner = Src2[p] < 0 ? Src1[p] : -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0)
                continue;
            const int o = CompClue[k] >= 0 ? CompClue[k] : OrphanOwner[k];
            if (o < 0)
                continue;
            if (owner < 0) {
                owner = o;
            } else if (owner != o) {
                Force(p, WallSq);
                break;
            }
        }
    }
}

}  // namespace morubira
