// Trial placements of single squares: a state whose rules meet a
// contradiction gives the square the other one.
#include "solver/reasoning/engine.h"

namespace morubira {

std::uint8_t TSolverEngine::ProbeSquare(int p, bool global)
{
    const std::size_t mark = TrailMark();
    Assign(p, IslandSq);
    bool ok = Propagate(global);
    UndoTo(mark);
    if (Stopped || !ok)
        return Stopped ? Unknown : WallSq;
    Assign(p, WallSq);
    ok = Propagate(global);
    UndoTo(mark);
    if (Stopped || ok)
        return Unknown;
    return IslandSq;
}

bool TSolverEngine::NearDecided(int p) const
{
    const int around[8] = {p - Width - 1, p - Width, p - Width + 1, p - 1, p + 1, p + Width - 1, p + Width, p + Width + 1};
    for (int q : around)
        if (St[q] == IslandSq || St[q] == WallSq)
            return true;
    return false;
}

// Cheap trials first (local rules only); the full rules only when those find
// nothing, and back to the cheap ones after every square they settle.
bool TSolverEngine::ProbeAll()
{
    for (;;) {
        bool changed = false;
        for (const bool global : {false, true}) {
            for (int p : Playing) {
                if (St[p] != Unknown || !NearDecided(p))
                    continue;
                const std::uint8_t s = ProbeSquare(p, global);
                if (Stopped)
                    return false;
                if (s == Unknown)
                    continue;
                Assign(p, s);
                if (!Propagate())
                    return false;
                changed = true;
            }
            if (changed)
                break;
        }
        if (!changed)
            return true;
    }
}

bool TSolverEngine::PropagateAndProbe()
{
    if (!Propagate())
        return false;
    return ProbeAll();
}

}  // namespace morubira
