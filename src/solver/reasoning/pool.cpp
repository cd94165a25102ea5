// No 2 x 2 block of walls: a block with three walls gets an island square
// in its fourth.
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RulePool()
{
    for (int r = 1; r < Rows; ++r)
        for (int c = 1; c < Cols; ++c) {
            const int p = Slot(r, c);
            const int block[4] = {p, p + 1, p + Width, p + Width + 1};
            int walls = 0;
            int open = -1;
            for (int q : block) {
                if (St[q] == WallSq)
                    ++walls;
                else if (St[q] == Unknown)
                    open = q;
            }
            if (walls == 4) {
                if (!Recording)
                    Fail(p);
            } else if (walls == 3 && open >= 0) {
                Force(open, IslandSq);
            }
        }
}

}  // namespace morubira
