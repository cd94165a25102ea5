// One breadth-first walk per clue and call, over that clue's candidate
// squares only; the slots are laid out once so a walk touches no square
// outside its clue's reach.
#include "solver/sat_island_propagator.h"

#include "solver/solver_faults.h"

#include <unordered_map>

namespace morubira {

TIslandPropagator::TIslandPropagator(int rows, int cols, const std::vector<TClueReach>& clues)
{
    Begin.push_back(0);
    for (const TClueReach& clue : clues) {
        const int first = static_cast<int>(Cell.size());
        std::unordered_map<int, int> slot;
        for (std::size_t t = 0; t < clue.Cells.size(); ++t)
            slot.emplace(clue.Cells[t], first + static_cast<int>(t));
        for (std::size_t t = 0; t < clue.Cells.size(); ++t) {
            const int i = clue.Cells[t];
            Cell.push_back(i);
            Var.push_back(clue.OwnerVars[t]);
            const int r = i / cols;
            const int c = i % cols;
            for (const int next : {r > 0 ? i - cols : -1, r + 1 < rows ? i + cols : -1, c > 0 ? i - 1 : -1,
                                   c + 1 < cols ? i + 1 : -1}) {
                const auto it = next < 0 ? slot.end() : slot.find(next);
                Adjacent.push_back(it == slot.end() ? -1 : it->second);
            }
        }
        Value.push_back(clue.Value);
        Begin.push_back(static_cast<int>(Cell.size()));
    }
    Dist.assign(Cell.size(), 0);
    Seen.assign(Cell.size(), 0);
    Queue.assign(Cell.size(), 0);
}

int TIslandPropagator::Stopper(int t) const
{
    // A wall is the cause nearer the root of the owner's fall, and one that
    // every clue's clauses share.
    const int wall = Cell[t] + 1;
    return Solver->Value(wall) == 1 ? -wall : Var[t];
}

void TIslandPropagator::Propagate(const TCdclSolver& solver, std::vector<int>& out)
{
    Solver = &solver;
    for (int k = 0; k + 1 < static_cast<int>(Begin.size()); ++k)
        if (!Walk(k, out))
            return;
}

bool TIslandPropagator::Walk(int clue, std::vector<int>& out)
{
    const int begin = Begin[clue];
    const int end = Begin[clue + 1];
    const int value = Value[clue];
    // Stamps: walk for the squares reached, walk + 1 for the frontier.
    Stamp += 2;
    const int walk = Stamp - 1;
    const int edge = Stamp;
    Frontier.clear();
    int tail = 0;
    // The clue's own square is its island's by the rules of the encoding.
    Queue[tail++] = begin;
    Seen[begin] = walk;
    Dist[begin] = 0;
    for (int head = 0; head < tail; ++head) {
        const int u = Queue[head];
        if (Dist[u] + 1 >= value)
            continue;
        const int* adj = &Adjacent[static_cast<std::size_t>(4 * u)];
        for (int e = 0; e < 4; ++e) {
            const int x = adj[e];
            if (x < 0 || Seen[x] == walk || Seen[x] == edge)
                continue;
            if (Solver->Value(Var[x]) == -1) {
                Seen[x] = edge;
                Frontier.push_back(Stopper(x));
                continue;
            }
            Seen[x] = walk;
            Dist[x] = Dist[u] + 1;
            Queue[tail++] = x;
        }
    }
    if (Planted(TSolverFault::IslandReasonMissesFrontier) && Frontier.size() > 1)
        Frontier.pop_back();
    if (tail < value) {
        ++ConflictCount;
        out.insert(out.end(), Frontier.begin(), Frontier.end());
        out.push_back(0);
        return false;
    }
    for (int t = begin + 1; t < end; ++t) {
        if (Seen[t] == walk || Solver->Value(Var[t]) == -1)
            continue;
        const bool conflict = Solver->Value(Var[t]) == 1;
        out.push_back(-Var[t]);
        out.insert(out.end(), Frontier.begin(), Frontier.end());
        out.push_back(0);
        if (conflict) {
            ++ConflictCount;
            return false;
        }
        ++ForcedCount;
    }
    return true;
}

}  // namespace morubira
