// Connectivity as clauses, where it fits a budget of variables: a square of
// an island (or a wall) is on it only with a path of at most so many steps
// to its clue (or to one wall known from the start), one level per step.
// The solver then propagates connectivity during its search instead of
// meeting each broken connection as a cut after a whole candidate.
#include "solver/sat_search.h"

#include "solver/solver_faults.h"

#include <cadical.hpp>

#include <algorithm>

namespace morubira {

namespace {
// Level variables for all islands together, and for the walls.
constexpr long long IslandLevelBudget = 400000;
constexpr long long WallLevelBudget = 300000;
constexpr auto Island = static_cast<std::uint8_t>(TSquareState::Island);
constexpr auto Wall = static_cast<std::uint8_t>(TSquareState::Wall);
constexpr auto Open = static_cast<std::uint8_t>(TSquareState::Undecided);
} // namespace

// The first roots.size() cells are roots (dist 0): roots[t] is the literal
// that makes cells[t] the root, 0 for the one root that always is. dist[t]
// is the fewest steps from a root to cells[t]; member[t] is the literal that
// puts cells[t] on the structure. Every member is within top steps of the
// root along members.
void TSatSearch::AddPathLevels(const std::vector<int>& cells, const std::vector<int>& dist, int top,
                               const std::vector<int>& member, const std::vector<int>& roots)
{
    const std::size_t m = cells.size();
    const std::size_t rootCount = roots.size();
    const bool fixedRoot = rootCount == 1 && roots[0] == 0;
    std::vector<int> first(m, 0); // level d of cells[t] is first[t] + d - dist[t]
    for (std::size_t t = fixedRoot ? 1 : 0; t < m; ++t) {
        first[t] = VarCount + 1;
        VarCount += top - dist[t] + 1;
    }
    std::vector<int> slot(static_cast<std::size_t>(N), -1);
    for (std::size_t t = 0; t < m; ++t)
        slot[cells[t]] = static_cast<int>(t);
    // 0: false, -1: true (the fixed root), else the variable.
    auto level = [&](int t, int d) {
        if (fixedRoot && t == 0)
            return -1;
        if (d < dist[t])
            return 0;
        return first[t] + std::min(d, top) - dist[t];
    };
    int nb[4];
    for (std::size_t t = fixedRoot ? 1 : 0; t < m && !Interrupted(); ++t) {
        const int ti = static_cast<int>(t);
        const bool isRoot = t < rootCount;
        const int x = member[t];
        int around[4];
        int count = 0;
        bool rootNext = false;
        for (int e = 0, k = Neighbours(cells[t], nb); e < k; ++e) {
            const int u = slot[nb[e]];
            if (u == 0 && fixedRoot)
                rootNext = true;
            else if (u >= 0)
                around[count++] = u;
        }
        Clause({-x, level(ti, top)});
        for (int d = dist[t]; d <= top; ++d) {
            const int here = level(ti, d);
            Clause({-here, x});
            if (d > dist[t])
                Clause({-level(ti, d - 1), here});
            if (isRoot && d == 0) {
                Clause({-here, roots[t]});
                Clause({-roots[t], here});
                continue;
            }
            if (rootNext) {
                Clause({-x, here});
                continue;
            }
            Lits.assign(1, -here);
            if (isRoot)
                Lits.push_back(level(ti, d - 1));
            const int carriers = Planted(TSolverFault::LevelMissesNeighbour) && count > 1 ? count - 1 : count;
            for (int e = 0; e < carriers; ++e) {
                const int below = level(around[e], d - 1);
                if (below != 0) {
                    Lits.push_back(below);
                }
            }
            Clause(Lits);
        }
    }
}

void TSatSearch::AddLevels()
{
    if (ConnectivityCutsOnly())
        return;
    long long islandVars = 0;
    for (std::size_t k = 0; k < ClueCell.size(); ++k)
        for (int d : ReachDist[k])
            islandVars += ClueValue[k] - d;
    if (islandVars <= IslandLevelBudget)
        for (std::size_t k = 0; k < ClueCell.size(); ++k) {
            std::vector<int> member;
            for (int q : Reach[k])
                member.push_back(OwnerVar(q, static_cast<int>(k)));
            AddPathLevels(Reach[k], ReachDist[k], ClueValue[k] - 1, member, {0});
        }

    // Walls: from a wall given at the start, nearest the centre.
    long long islands = 0;
    for (int v : ClueValue)
        islands += v;
    const long long walls = N - islands;
    int root = -1;
    long long best = 0;
    for (int i = 0; i < N; ++i) {
        if (Start[i] != Wall)
            continue;
        const long long dr = 2 * (i / Cols) - (Rows - 1);
        const long long dc = 2 * (i % Cols) - (Cols - 1);
        if (root < 0 || dr * dr + dc * dc < best) {
            root = i;
            best = dr * dr + dc * dc;
        }
    }
    if (walls < 2)
        return;
    std::vector<int> cells, roots;
    if (root >= 0) {
        cells.push_back(root);
        roots.push_back(0);
    } else {
        // No wall known: every 2 x 2 block holds one, so the first wall of
        // an open block near the centre is the root.
        int block = -1;
        for (int r = 0; r + 1 < Rows; ++r)
            for (int c = 0; c + 1 < Cols; ++c) {
                const int i = r * Cols + c;
                if (Start[i] != Open || Start[i + 1] != Open || Start[i + Cols] != Open || Start[i + Cols + 1] != Open)
                    continue;
                const long long dr = 2 * r + 1 - (Rows - 1);
                const long long dc = 2 * c + 1 - (Cols - 1);
                if (block < 0 || dr * dr + dc * dc < best) {
                    block = i;
                    best = dr * dr + dc * dc;
                }
            }
        if (block < 0)
            return;
        int noneYet = 0; // literal: no wall among the block's earlier squares; 0 is true
        for (int q : {block, block + 1, block + Cols, block + Cols + 1}) {
            const int w = q + 1;
            int here = w;
            if (noneYet != 0) {
                here = NewVar();
                Clause({-here, w});
                Clause({-here, noneYet});
                Clause({-w, -noneYet, here});
            }
            cells.push_back(q);
            roots.push_back(here);
            const int next = NewVar();
            if (noneYet != 0)
                Clause({-next, noneYet});
            Clause({-next, -w});
            Clause(noneYet != 0 ? std::vector<int>{w, -noneYet, next} : std::vector<int>{w, next});
            noneYet = next;
        }
    }
    const int top = static_cast<int>(walls - 1);
    std::vector<int> dist(cells.size(), 0);
    std::vector<int> seen(static_cast<std::size_t>(N), -1);
    for (int q : cells)
        seen[q] = 0;
    int nb[4];
    long long wallVars = 0;
    for (std::size_t head = 0; head < cells.size(); ++head) {
        const int q = cells[head];
        if (dist[head] >= top)
            continue;
        for (int e = 0, k = Neighbours(q, nb); e < k; ++e)
            if (seen[nb[e]] < 0 && Start[nb[e]] != Island) {
                seen[nb[e]] = dist[head] + 1;
                cells.push_back(nb[e]);
                dist.push_back(dist[head] + 1);
                wallVars += top - dist.back() + 1;
            }
    }
    if (wallVars > WallLevelBudget)
        return;
    for (int i = 0; i < N; ++i)
        if (seen[i] < 0 && Start[i] != Island)
            Clause({-(i + 1)});
    std::vector<int> member;
    for (int q : cells)
        member.push_back(q + 1);
    AddPathLevels(cells, dist, top, member, roots);
}

}  // namespace morubira
