// The squares that hold a region of the board together (its cut squares),
// by one iterative depth-first search with discovery times and low points.
// The caller says how a square's neighbours are walked, which squares belong
// to the region, and what it sums per subtree; the search hands it each tree
// edge as the child's subtree closes, with whether that subtree hangs on the
// parent alone (nothing beneath the child reaches above the parent). A
// template, so that the callers' small functions inline into the loop.
#pragma once

namespace morubira {

// What the search writes, with room for every square of the region: Disc and
// Low by square, SquareAt and EdgeAt by depth (the path from the root).
struct TCutSearchScratch {
    int* Disc;
    int* Low;
    int* SquareAt;
    int* EdgeAt;
};

// neighbour(v, e): v's e-th neighbour for e in 0..3, or -1 for none.
// inRegion(w): whether w is a square of the region.
// met(w): whether the search has entered w already (the caller keeps the mark).
// enter(w): w is entered (Disc[w] is set): the caller marks it and starts its sums.
// close(parent, child, hangsOnParent): the child's subtree is done; the
// caller adds its sums into the parent's.
// Returns how many squares the search entered.
template <typename TNeighbour, typename TInRegion, typename TMet, typename TEnter, typename TClose>
int SearchCutSquares(int root, const TCutSearchScratch& s, TNeighbour neighbour, TInRegion inRegion, TMet met,
                     TEnter enter, TClose close)
{
    int time = 0;
    int depth = 0;
    auto push = [&](int w) {
        s.Disc[w] = s.Low[w] = time++;
        enter(w);
        s.SquareAt[depth] = w;
        s.EdgeAt[depth++] = 0;
    };
    push(root);
    while (depth > 0) {
        const int v = s.SquareAt[depth - 1];
        if (s.EdgeAt[depth - 1] < 4) {
            const int w = neighbour(v, s.EdgeAt[depth - 1]++);
            if (w < 0 || !inRegion(w))
                continue;
            // The tree edge back to the parent lowers Low[v] to the parent's
            // time at most, which leaves every answer below as it is.
            if (!met(w))
                push(w);
            else if (s.Disc[w] < s.Low[v])
                s.Low[v] = s.Disc[w];
            continue;
        }
        if (--depth == 0)
            break;
        const int u = s.SquareAt[depth - 1];
        if (s.Low[v] < s.Low[u])
            s.Low[u] = s.Low[v];
        close(u, v, s.Low[v] >= s.Disc[u]);
    }
    return time;
}

}  // namespace morubira
