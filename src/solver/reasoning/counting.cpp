// The counts of island and wall squares: once the islands hold every
// square the clues ask for, the rest is wall, and the other way round.
#include "solver/reasoning/engine.h"

namespace morubira {

void TSolverEngine::RuleCounting()
{
    const long long wallTarget = static_cast<long long>(SquareCount()) - ClueSum;
    if (IslandCount > ClueSum || WallCount > wallTarget) {
        if (!Recording)
            Fail(-1);
        return;
    }
    if (UnknownCount == 0)
        return;
    std::uint8_t s = Unknown;
    if (IslandCount == ClueSum)
        s = WallSq;
    else if (WallCount == wallTarget)
        s = IslandSq;
    if (s == Unknown)
        return;
    for (int p : Playing)
        if (St[p] == Unknown)
            Force(p, s);
}

}  // namespace morubira
