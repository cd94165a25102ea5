// One breadth-first walk per clue whose owners changed since the last call,
// over that clue's candidate squares only (the slots are laid out once), and
// a depth-first numbering of the squares it reached for the bottlenecks.
#include "solver/sat/island_propagator.h"

#include "solver/common/cut_squares.h"
#include "solver/common/faults.h"
#include "solver/common/square_neighbours.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace morubira {

TIslandPropagator::TIslandPropagator(int rows, int cols, const std::vector<TClueReach>& clues) : Cols(cols)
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
            int beside[4];
            SquareNeighbourSlots(i, rows, cols, beside);
            for (const int next : beside) {
                const auto it = next < 0 ? slot.end() : slot.find(next);
                Adjacent.push_back(it == slot.end() ? -1 : it->second);
            }
        }
        Value.push_back(clue.Value);
        Depth.push_back(clue.Depth > 0 ? clue.Depth : clue.Value - 1);
        Begin.push_back(static_cast<int>(Cell.size()));
    }
    Dist.assign(Cell.size(), 0);
    Seen.assign(Cell.size(), 0);
    Queue.assign(Cell.size(), 0);
    for (std::vector<int>* v : {&Disc, &Low, &Size, &CutOff, &EdgeAt, &Stack})
        v->assign(Cell.size(), 0);
    if (!Var.empty()) {
        FirstVar = *std::min_element(Var.begin(), Var.end());
        ClueOfVar.assign(static_cast<std::size_t>(*std::max_element(Var.begin(), Var.end()) - FirstVar + 1), -1);
    }
    for (std::size_t k = 0; k + 1 < Begin.size(); ++k)
        for (int t = Begin[k]; t < Begin[k + 1]; ++t)
            ClueOfVar[static_cast<std::size_t>(Var[t] - FirstVar)] = static_cast<int>(k);
    Dirty.assign(clues.size(), 1);
    for (std::size_t k = 0; k < clues.size(); ++k)
        DirtyList.push_back(static_cast<int>(k));
}

int TIslandPropagator::Steps(int a, int b) const
{
    return std::abs(a / Cols - b / Cols) + std::abs(a % Cols - b % Cols);
}

int TIslandPropagator::Stopper(int t) const
{
    // A wall is the cause nearer the root of the owner's fall, and one that
    // every clue's clauses share.
    const int wall = Cell[t] + 1;
    return Solver->Value(wall) == 1 ? -wall : Var[t];
}

void TIslandPropagator::MarkVar(int var)
{
    const int v = std::abs(var) - FirstVar;
    if (v < 0 || v >= static_cast<int>(ClueOfVar.size()))
        return;
    const int clue = ClueOfVar[static_cast<std::size_t>(v)];
    if (clue >= 0 && Dirty[clue] == 0) {
        Dirty[clue] = 1;
        DirtyList.push_back(clue);
    }
}

void TIslandPropagator::MarkChanged(const TCdclSolver& solver)
{
    const std::vector<int>& trail = solver.TrailLits();
    const std::size_t since = std::min(solver.UnchangedSince(), Walked.size());
    for (std::size_t k = since; k < Walked.size(); ++k)
        MarkVar(Walked[k]);
    for (std::size_t k = since; k < trail.size(); ++k)
        MarkVar(trail[k]);
    Walked.resize(since);
    Walked.insert(Walked.end(), trail.begin() + static_cast<std::ptrdiff_t>(since), trail.end());
}

void TIslandPropagator::Propagate(const TCdclSolver& solver, std::vector<int>& out)
{
    Solver = &solver;
    MarkChanged(solver);
    std::size_t kept = 0;
    for (std::size_t k = 0; k < DirtyList.size(); ++k) {
        const int clue = DirtyList[k];
        const std::size_t before = out.size();
        if (!Walk(clue, out)) {
            for (std::size_t m = k; m < DirtyList.size(); ++m)
                DirtyList[kept++] = DirtyList[m];
            break;
        }
        if (out.size() != before)
            DirtyList[kept++] = clue;
        else
            Dirty[clue] = 0;
    }
    DirtyList.resize(kept);
}

bool TIslandPropagator::Walk(int clue, std::vector<int>& out)
{
    const int begin = Begin[clue];
    const int end = Begin[clue + 1];
    const int value = Value[clue];
    const int depth = Depth[clue];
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
        if (Dist[u] >= depth)
            continue;
        const int* adj = &Adjacent[static_cast<std::size_t>(4 * u)];
        for (int e = 0; e < 4; ++e) {
            const int x = adj[e];
            if (x < 0 || Seen[x] == walk || Seen[x] == edge)
                continue;
            if (Solver->Value(Var[x]) == -1) {
                Seen[x] = edge;
                Dist[x] = Dist[u] + 1;
                Frontier.push_back(x);
                continue;
            }
            Seen[x] = walk;
            Dist[x] = Dist[u] + 1;
            Queue[tail++] = x;
        }
    }
    if (Planted(TSolverFault::IslandReasonMissesFrontier) && Frontier.size() > 1)
        Frontier.erase(Frontier.begin());
    if (tail < value) {
        ++ConflictCount;
        for (int x : Frontier)
            out.push_back(Stopper(x));
        out.push_back(0);
        return false;
    }
    for (int t = begin + 1; t < end; ++t) {
        if (Seen[t] == walk || Solver->Value(Var[t]) == -1)
            continue;
        const bool conflict = Solver->Value(Var[t]) == 1;
        out.push_back(-Var[t]);
        // A walk through x reaches t in no fewer steps than x's own plus
        // the squares between them: where that is too far, x needs no say.
        for (int x : Frontier)
            if (Dist[x] + Steps(Cell[x], Cell[t]) <= depth)
                out.push_back(Stopper(x));
        out.push_back(0);
        if (conflict) {
            ++ConflictCount;
            return false;
        }
        ++ForcedCount;
    }
    ForceBottlenecks(clue, tail, out);
    return true;
}

// Squares the walk's region holds together: without p, the clue keeps only
// its side of p, and where that side is smaller than the clue, p is the
// clue's. Low points by an iterative depth-first walk over the region.
void TIslandPropagator::ForceBottlenecks(int clue, int reached, std::vector<int>& out)
{
    const int value = Value[clue];
    const int walk = Stamp - 1;
    const int root = Begin[clue];
    for (int k = 0; k < reached; ++k)
        Disc[Queue[k]] = -1;
    SearchCutSquares(
        root, {Disc.data(), Low.data(), Stack.data(), EdgeAt.data()},
        [&](int v, int e) { return Adjacent[static_cast<std::size_t>(4 * v + e)]; },
        // The squares the clue's walk reached.
        [&](int w) { return Seen[w] == walk; },
        [&](int w) { return Disc[w] >= 0; },
        [&](int w) {
            Size[w] = 1;
            CutOff[w] = 0;
        },
        // Without p, the squares of the subtrees hanging on p alone are cut off.
        [&](int p, int v, bool hangsOnP) {
            Size[p] += Size[v];
            if (hangsOnP)
                CutOff[p] += Size[v];
        });
    for (int k = 1; k < reached; ++k) {
        const int p = Queue[k];
        if (reached - CutOff[p] - 1 >= value || Solver->Value(Var[p]) != 0)
            continue;
        out.push_back(Var[p]);
        for (int x : Frontier)
            out.push_back(Stopper(x));
        out.push_back(0);
        ++ForcedCount;
    }
}

}  // namespace morubira
