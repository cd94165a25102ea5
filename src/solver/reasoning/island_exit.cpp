// An island that still lacks squares and has one way out grows there; with
// none, it is a contradiction.
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RuleIslandExit()
{
    for (int k = 0; k < CompCount; ++k) {
        if (CompClue[k] >= 0 && CompSize[k] == ClueValue[CompClue[k]])
            continue;
        int exit = -1;
        const int exits = ExitCount(k, &exit);
        if (exits == 0) {
            if (!Recording)
                Fail(CompCells[CompBegin[k]]);
        } else if (exits == 1) {
            Force(exit, IslandSq);
        }
    }
}

}  // namespace morubira
