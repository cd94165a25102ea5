// A square beside the islands of two different clues is wall.
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RuleTwoClues()
{
    for (int p : Playing) {
        if (St[p] != Unknown)
            continue;
        int first = -1;
        const int next[4] = {p - Width, p + Width, p - 1, p + 1};
        for (int r : next) {
            const int k = Comp[r];
            if (k < 0 || CompClue[k] < 0)
                continue;
            if (first < 0)
                first = CompClue[k];
            else if (CompClue[k] != first) {
                Force(p, WallSq);
                break;
            }
        }
    }
}

}  // namespace morubira
