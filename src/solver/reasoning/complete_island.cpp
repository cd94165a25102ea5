// An island as large as its clue is complete: every square beside it is wall.
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RuleCompleteIsland()
{
    for (int k = 0; k < CompCount; ++k) {
        if (CompClue[k] < 0 || CompSize[k] != ClueValue[CompClue[k]])
            continue;
        for (int i = CompBegin[k]; i < CompBegin[k + 1]; ++i) {
            const int q = CompCells[i];
            const int next[4] = {q - Width, q + Width, q - 1, q + 1};
            for (int r : next)
                if (St[r] == Unknown)
                    Force(r, WallSq);
        }
    }
}

}  // namespace morubira
