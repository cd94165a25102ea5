// One scan of the squares not island per call: their parts first (two parts
// with walls: conflict), then a depth-first numbering of the part with the
// walls to find the open squares that hold it together.
#include "solver/sat/wall_propagator.h"

#include "solver/common/cut_squares.h"
#include "solver/common/faults.h"
#include "solver/common/square_neighbours.h"

namespace morubira {

TWallPropagator::TWallPropagator(int rows, int cols) : Rows(rows), Cols(cols), N(rows * cols)
{
    const auto n = static_cast<std::size_t>(N);
    State.assign(n, 0);
    Comp.assign(n, -1);
    Queue.assign(n, 0);
    Mark.assign(n, 0);
    Forced.assign(n, 0);
    Disc.assign(n, -1);
    Low.assign(n, 0);
    Size.assign(n, 0);
    WallsIn.assign(n, 0);
    Order.assign(n, 0);
    EdgeAt.assign(n, 0);
    Adjacent.assign(4 * n, -1);
    for (int i = 0; i < N; ++i)
        SquareNeighbourSlots(i, Rows, Cols, &Adjacent[static_cast<std::size_t>(4 * i)]);
}

int TWallPropagator::Neighbours(int i, int* out) const
{
    const int* adj = &Adjacent[static_cast<std::size_t>(4 * i)];
    int n = 0;
    for (int e = 0; e < 4; ++e)
        if (adj[e] >= 0)
            out[n++] = adj[e];
    return n;
}

void TWallPropagator::AddBorder(const int* part, int count, int skip, std::vector<int>& out)
{
    if (Planted(TSolverFault::WallReasonWithoutBorder))
        return;
    const int edge = ++Stamp;
    int nb[4];
    for (int k = 0; k < count; ++k)
        for (int e = 0, m = Neighbours(part[k], nb); e < m; ++e) {
            const int b = nb[e];
            if (State[b] == -1 && b != skip && Mark[b] != edge) {
                Mark[b] = edge;
                out.push_back(b + 1);
            }
        }
}

int TWallPropagator::BorderSize(int begin, int end)
{
    const int edge = ++Stamp;
    int count = 0;
    int nb[4];
    for (int k = begin; k < end; ++k)
        for (int e = 0, m = Neighbours(Queue[k], nb); e < m; ++e)
            if (State[nb[e]] == -1 && Mark[nb[e]] != edge) {
                Mark[nb[e]] = edge;
                ++count;
            }
    return count;
}

void TWallPropagator::Propagate(const TCdclSolver& solver, std::vector<int>& out)
{
    Solver = &solver;
    for (int i = 0; i < N; ++i)
        State[i] = static_cast<signed char>(solver.Value(i + 1));
    Conflict(out);
}

// Parts of the squares not island; false when the walls lie in two of them
// (the clause is in out), true when they lie in one or none.
bool TWallPropagator::Conflict(std::vector<int>& out)
{
    struct TPart {
        int Begin;
        int End;
        int Wall; // the wall decided earliest, -1: none
    };
    std::vector<TPart> parts;
    std::fill(Comp.begin(), Comp.end(), -1);
    int nb[4];
    int tail = 0;
    for (int s = 0; s < N; ++s) {
        if (State[s] == -1 || Comp[s] >= 0)
            continue;
        const int k = static_cast<int>(parts.size());
        TPart part{tail, tail, -1};
        Queue[tail++] = s;
        Comp[s] = k;
        for (int head = part.Begin; head < tail; ++head) {
            const int q = Queue[head];
            if (State[q] == 1 && (part.Wall < 0 || Solver->Level(q + 1) < Solver->Level(part.Wall + 1)))
                part.Wall = q;
            for (int e = 0, m = Neighbours(q, nb); e < m; ++e)
                if (State[nb[e]] != -1 && Comp[nb[e]] < 0) {
                    Comp[nb[e]] = k;
                    Queue[tail++] = nb[e];
                }
        }
        part.End = tail;
        parts.push_back(part);
    }
    int walled = 0;
    int first = -1;
    int second = -1;
    int firstBorder = 0;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (parts[k].Wall < 0)
            continue;
        ++walled;
        if (walled == 1) {
            first = static_cast<int>(k);
            continue;
        }
        // The part with the shortest border gives the shortest clause.
        if (walled == 2)
            firstBorder = BorderSize(parts[first].Begin, parts[first].End);
        const int border = BorderSize(parts[k].Begin, parts[k].End);
        if (border < firstBorder) {
            second = first;
            first = static_cast<int>(k);
            firstBorder = border;
        } else if (second < 0)
            second = static_cast<int>(k);
    }
    if (walled == 0)
        return false;
    if (walled == 1) {
        Force(parts[first].Wall, out);
        return false;
    }
    const TPart& cut = parts[first];
    out.push_back(-(cut.Wall + 1));
    out.push_back(-(parts[second].Wall + 1));
    AddBorder(&Queue[cut.Begin], cut.End - cut.Begin, -1, out);
    out.push_back(0);
    return true;
}

// Cut squares by low points, iteratively: an open square p whose child's
// subtree holds a wall while nothing there climbs above p separates that
// wall from the root (a wall), so p must be wall.
void TWallPropagator::Force(int root, std::vector<int>& out)
{
    std::fill(Disc.begin(), Disc.end(), -1);
    const int forced = ++ForcedStamp;
    SearchCutSquares(
        root, {Disc.data(), Low.data(), Queue.data(), EdgeAt.data()},
        [&](int v, int e) { return Adjacent[static_cast<std::size_t>(4 * v + e)]; },
        // Walls and open squares: every square not island.
        [&](int w) { return State[w] != -1; },
        [&](int w) { return Disc[w] >= 0; },
        // Order holds the squares as entered, so a subtree is one run of it.
        [&](int w) {
            Order[Disc[w]] = w;
            Size[w] = 1;
            WallsIn[w] = State[w] == 1 ? 1 : 0;
        },
        // An open p on which alone a subtree with walls hangs: the clause
        // naming the subtree's earliest wall, the root and the island squares
        // around the subtree but p.
        [&](int p, int v, bool hangsOnP) {
            WallsIn[p] += WallsIn[v];
            Size[p] += Size[v];
            if (State[p] != 0 || !hangsOnP || WallsIn[v] == 0 || Forced[p] == forced)
                return;
            Forced[p] = forced;
            const int* part = &Order[Disc[v]];
            int wall = -1;
            for (int k = 0; k < Size[v]; ++k)
                if (State[part[k]] == 1 && (wall < 0 || Solver->Level(part[k] + 1) < Solver->Level(wall + 1)))
                    wall = part[k];
            out.push_back(p + 1);
            out.push_back(-(wall + 1));
            out.push_back(-(root + 1));
            AddBorder(part, Size[v], p, out);
            out.push_back(0);
        });
}

}  // namespace morubira
