// The island components the rules read (a component holding two clues, or
// larger than its clue, is a contradiction), and the exits of one.
#include "solver/reasoning/engine.h"

namespace morubira {

// Flood fill from each island square not yet labelled. CompCells is both the queue and the result,
// so a component's squares end up side by side. After a Fail the fill still goes on, leaving the
// component arrays complete.
void TSolverEngine::ComputeIslands()
{
    for (int p : Playing)
        Comp[p] = -1;
    CompCount = 0;
    int n = 0;
    for (int p : Playing) {
        if (St[p] != IslandSq || Comp[p] >= 0)
            continue;
        const int k = CompCount++;
        CompBegin[k] = n;
        CompClue[k] = -1;
        OrphanOwner[k] = -1;
        Comp[p] = k;
        CompCells[n++] = p;
        for (int head = CompBegin[k]; head < n; ++head) {
            const int q = CompCells[head];
            if (ClueOf[q] >= 0) {
                if (CompClue[k] >= 0)
                    Fail(q);
                CompClue[k] = ClueOf[q];
            }
            const int next[4] = {q - Width, q + Width, q - 1, q + 1};
            for (int r : next)
                if (St[r] == IslandSq && Comp[r] < 0) {
                    Comp[r] = k;
                    CompCells[n++] = r;
                }
        }
        CompSize[k] = n - CompBegin[k];
        if (CompClue[k] >= 0 && CompSize[k] > ClueValue[CompClue[k]])
            Fail(p);
    }
    // The closing entry gives the last component an end too.
    CompBegin[CompCount] = n;
}

// Counts distinct undecided neighbours: the stamp keeps a square in the crook of an L-shaped
// island from counting twice. onlyExit holds the last one found, so it is the sole exit just when
// the result is 1, and is untouched at 0.
int TSolverEngine::ExitCount(int comp, int* onlyExit)
{
    const std::uint32_t t = NextStamp();
    int exits = 0;
    for (int i = CompBegin[comp]; i < CompBegin[comp + 1]; ++i) {
        const int q = CompCells[i];
        const int next[4] = {q - Width, q + Width, q - 1, q + 1};
        for (int r : next)
            if (St[r] == Unknown && Seen[r] != t) {
                Seen[r] = t;
                *onlyExit = r;
                ++exits;
            }
    }
    return exits;
}

}  // namespace morubira
