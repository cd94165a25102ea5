// A square that would join islands into one larger than its clue allows
// (or than the largest clue, for islands without one) is wall.
#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

void TSolverEngine::RuleTooLarge()
{
    for (int p : Playing) {
        if (St[p] != Unknown)
            continue;
        int comps[4];
        int count = 0;
        int size = 1;
        int clue = -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0 || std::find(comps, comps + count, k) != comps + count)
                continue;
            comps[count++] = k;
            size += CompSize[k];
            if (CompClue[k] >= 0)
                clue = clue < 0 ? CompClue[k] : -2;
        }
        if (count == 0 || clue == -2)
            continue;
        const int limit = clue >= 0 ? ClueValue[clue] : MaxClue;
        if (size > limit)
            Force(p, WallSq);
    }
}

}  // namespace morubira
