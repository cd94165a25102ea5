// Island connectivity as clauses, where it fits a budget of variables: a
// square is on an island only with a path of at most so many steps to its
// clue, one level per step. The solver then propagates connectivity during
// its search instead of meeting each broken connection as a cut after a
// whole candidate. The wall network is left to the cuts: its paths can be
// as long as its walls are many, and levels that deep made every
// propagation slow enough to cost more than the cuts they saved.
#include "solver/sat/search.h"

#include "solver/common/faults.h"

#include <cadical.hpp>

#include <algorithm>

namespace morubira {

namespace {
// Level variables for all islands together.
constexpr long long IslandLevelBudget = 400000;
} // namespace

// cells[0] is the clue; dist[t] is the fewest steps from it to cells[t] and
// member[t] the literal that puts cells[t] on the island. Every member is
// within top steps of the clue along members.
// The board's squares alternate like a chessboard's, so every path from the
// clue to a square has the parity of its fewest steps: a square is reached
// within d steps exactly when it is within the largest count of that parity
// up to d. Only levels of that parity are made, half of them.
void TSatSearch::AddPathLevels(const std::vector<int>& cells, const std::vector<int>& dist, int top,
                               const std::vector<int>& member)
{
    const std::size_t m = cells.size();
    // The highest level of cells[t]: top, or one less where top has the other parity.
    auto topOf = [&](std::size_t t) { return top - ((top - dist[t]) & 1); };
    std::vector<int> first(m, 0); // level d of cells[t] is first[t] + (d - dist[t]) / 2
    for (std::size_t t = 1; t < m; ++t) {
        first[t] = VarCount + 1;
        VarCount += (topOf(t) - dist[t]) / 2 + 1;
    }
    std::vector<int> slot(static_cast<std::size_t>(N), -1);
    for (std::size_t t = 0; t < m; ++t)
        slot[cells[t]] = static_cast<int>(t);
    // 0: false, else the variable; d has the parity of cells[t].
    auto level = [&](int t, int d) {
        if (d < dist[t])
            return 0;
        return first[t] + (std::min(d, topOf(static_cast<std::size_t>(t))) - dist[t]) / 2;
    };
    int nb[4];
    for (std::size_t t = 1; t < m && !Interrupted(); ++t) {
        const int ti = static_cast<int>(t);
        const int x = member[t];
        int around[4];
        int count = 0;
        bool clueNext = false;
        for (int e = 0, k = Neighbours(cells[t], nb); e < k; ++e) {
            const int u = slot[nb[e]];
            if (u == 0)
                clueNext = true;
            else if (u > 0)
                around[count++] = u;
        }
        const int highest = topOf(t);
        Clause({-x, level(ti, highest)});
        for (int d = dist[t]; d <= highest; d += 2) {
            const int here = level(ti, d);
            Clause({-here, x});
            if (d > dist[t])
                Clause({-level(ti, d - 2), here});
            if (clueNext) {
                Clause({-x, here});
                continue;
            }
            Lits.assign(1, -here);
            const int carriers = Planted(TSolverFault::LevelMissesNeighbour) && count > 1 ? count - 1 : count;
            for (int e = 0; e < carriers; ++e)
                if (const int below = level(around[e], d - 1); below != 0)
                    Lits.push_back(below);
            Clause(Lits);
        }
    }
}

void TSatSearch::AddLevels()
{
    // Our own solver walks the islands in its propagator instead.
    if (ConnectivityCutsOnly() || Islands)
        return;
    long long islandVars = 0;
    for (std::size_t k = 0; k < ClueCell.size(); ++k)
        for (int d : ReachDist[k])
            islandVars += (ClueValue[k] - d + 1) / 2;
    if (islandVars <= IslandLevelBudget)
        for (std::size_t k = 0; k < ClueCell.size() && !Interrupted(); ++k) {
            std::vector<int> member;
            for (int q : Reach[k])
                member.push_back(OwnerVar(q, static_cast<int>(k)));
            AddPathLevels(Reach[k], ReachDist[k], ClueValue[k] - 1, member);
        }
}

}  // namespace morubira
