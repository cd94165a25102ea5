/*
 * Turns an assignment whose islands or walls fall into separate parts into clauses that rule the
 * split out. Add takes the wall flag and the owning clue of each square, floods the connected
 * parts, and hands a clause to the caller for what each split needs: some square on a border must
 * change, or the squares named cannot stand together. Island clauses use the variables OwnerVar
 * gives; wall clauses use variable q + 1 for square q. The floods share Queue, Mark and Lits as
 * scratch space, with a rising MarkStamp in place of clearing Mark.
 */
#include "solver/sat/connectivity_cuts.h"

#include "solver/common/faults.h"
#include "solver/common/square_neighbours.h"
#include "solver/solver.h"

#include <algorithm>
#include <utility>

namespace morubira {

namespace {
constexpr auto Island = static_cast<std::uint8_t>(TSquareState::Island);
constexpr auto Wall = static_cast<std::uint8_t>(TSquareState::Wall);
constexpr auto Open = static_cast<std::uint8_t>(TSquareState::Undecided);
} // namespace

TConnectivityCuts::TConnectivityCuts(int rows, int cols, const std::vector<std::uint8_t>& start,
                                     const std::vector<int>& clueCell, const std::vector<int>& value,
                                     const std::vector<std::vector<int>>& reach, std::function<int(int, int)> ownerVar)
    : Rows(rows), Cols(cols), N(rows * cols), Start(start), ClueCell(clueCell), Value(value), Reach(reach),
      OwnerVar(std::move(ownerVar)), Mark(static_cast<std::size_t>(N), 0), Queue(static_cast<std::size_t>(N) + 1, 0)
{
}

int TConnectivityCuts::Neighbours(int i, int* out) const
{
    return SquareNeighbours(i, Rows, Cols, out);
}

int TConnectivityCuts::Add(const std::vector<char>& isWall, const std::vector<int>& owner,
                           const std::function<void(const std::vector<int>&)>& clause)
{
    // C++ leaves open which of the two runs first. Neither depends on what the other leaves
    // behind, but the order of the clauses may follow it. The sum is the number of clauses handed
    // over.
    return IslandCuts(owner, clause) + WallCuts(isWall, clause);
}

// A piece of a clue's island apart from the clue: some square around the
// piece, and some square around the clue's part, must join the island.
int TConnectivityCuts::IslandCuts(const std::vector<int>& owner,
                                  const std::function<void(const std::vector<int>&)>& clause)
{
    int cuts = 0;
    int nb[4];
    for (std::size_t k = 0; k < ClueCell.size(); ++k) {
        const int clue = static_cast<int>(k);
        // A new stamp makes all earlier marks stale at once, so Mark is not cleared for each clue.
        const int home = ++MarkStamp;
        int tail = 0;
        Queue[static_cast<std::size_t>(tail++)] = ClueCell[k];
        Mark[static_cast<std::size_t>(ClueCell[k])] = home;
        for (int head = 0; head < tail; ++head)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e)
                if (owner[static_cast<std::size_t>(nb[e])] == clue && Mark[static_cast<std::size_t>(nb[e])] != home) {
                    Mark[static_cast<std::size_t>(nb[e])] = home;
                    Queue[static_cast<std::size_t>(tail++)] = nb[e];
                }
        // The first homeSize entries of Queue are the clue's part. They are read for its border
        // below, before the flood of a piece overwrites them.
        const int homeSize = tail;
        // A part as large as its number leaves no square for a piece apart.
        if (homeSize == Value[k])
            continue;
        // Around the clue's part, once for all pieces.
        std::vector<int> aroundHome;
        const int seen = ++MarkStamp;
        for (int h = 0; h < homeSize; ++h)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(h)], nb); e < m; ++e) {
                const int b = nb[e];
                if (Mark[static_cast<std::size_t>(b)] == home || Mark[static_cast<std::size_t>(b)] == seen)
                    continue;
                Mark[static_cast<std::size_t>(b)] = seen;
                // A 0 from OwnerVar stands for no variable, so the square is left out of the
                // clause.
                if (const int y = OwnerVar(b, clue); y != 0)
                    aroundHome.push_back(y);
            }
        for (int s : Reach[k]) {
            // Stamps from home on mark the clue's part and pieces already cut.
            if (owner[static_cast<std::size_t>(s)] != clue || Mark[static_cast<std::size_t>(s)] >= home)
                continue;
            // Floods the piece s lies in. Its squares get a stamp above home, so the loop over
            // Reach does not start from them again.
            const int piece = ++MarkStamp;
            int ptail = 0;
            Queue[static_cast<std::size_t>(ptail++)] = s;
            Mark[static_cast<std::size_t>(s)] = piece;
            for (int head = 0; head < ptail; ++head)
                for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e)
                    if (owner[static_cast<std::size_t>(nb[e])] == clue && Mark[static_cast<std::size_t>(nb[e])] != piece) {
                        Mark[static_cast<std::size_t>(nb[e])] = piece;
                        Queue[static_cast<std::size_t>(ptail++)] = nb[e];
                    }
            std::vector<int> around;
            // A fresh stamp per piece: a square bordering two pieces, or a piece and the clue's
            // part, must be listed for each of them.
            const int edge = ++MarkStamp;
            for (int h = 0; h < ptail; ++h)
                for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(h)], nb); e < m; ++e) {
                    const int b = nb[e];
                    if (Mark[static_cast<std::size_t>(b)] == piece || Mark[static_cast<std::size_t>(b)] == edge)
                        continue;
                    Mark[static_cast<std::size_t>(b)] = edge;
                    if (const int y = OwnerVar(b, clue); y != 0)
                        around.push_back(y);
                }
            // If the square belongs to the island, a path leads from it to the clue. That path
            // leaves the piece through its border and enters the clue's part through that part's
            // border, which gives one clause each. A piece of three squares gives six clauses.
            // With an empty border list the clause is -x alone.
            for (int h = 0; h < ptail; ++h) {
                const int x = OwnerVar(Queue[static_cast<std::size_t>(h)], clue);
                Lits.assign(1, -x);
                Lits.insert(Lits.end(), around.begin(), around.end());
                if (Planted(TSolverFault::IslandCutWithoutBorder))
                    Lits.resize(1);
                clause(Lits);
                Lits.assign(1, -x);
                Lits.insert(Lits.end(), aroundHome.begin(), aroundHome.end());
                clause(Lits);
                cuts += 2;
            }
        }
    }
    return cuts;
}

// Walls apart: when one wall of a part and one wall elsewhere are both
// walls, some square around the part must be wall too.
int TConnectivityCuts::WallCuts(const std::vector<char>& isWall,
                                const std::function<void(const std::vector<int>&)>& clause)
{
    int nb[4];
    std::vector<int> firstOf, sizeOf;
    std::vector<int> comp(static_cast<std::size_t>(N), -1);
    auto wallAt = [&](int q) { return isWall[static_cast<std::size_t>(q)] != 0; };
    auto startAt = [&](int q) { return Start[static_cast<std::size_t>(q)]; };
    for (int s = 0; s < N; ++s) {
        if (!wallAt(s) || comp[static_cast<std::size_t>(s)] >= 0)
            continue;
        const int j = static_cast<int>(firstOf.size());
        int tail = 0;
        Queue[static_cast<std::size_t>(tail++)] = s;
        comp[static_cast<std::size_t>(s)] = j;
        // The square that stands for the part in clauses. One that was a wall from the start is
        // preferred, because its literal can then be left out and the clause is shorter.
        int rep = s;
        for (int head = 0; head < tail; ++head) {
            const int q = Queue[static_cast<std::size_t>(head)];
            if (startAt(q) == Wall && startAt(rep) != Wall)
                rep = q;
            for (int e = 0, m = Neighbours(q, nb); e < m; ++e)
                if (wallAt(nb[e]) && comp[static_cast<std::size_t>(nb[e])] < 0) {
                    comp[static_cast<std::size_t>(nb[e])] = j;
                    Queue[static_cast<std::size_t>(tail++)] = nb[e];
                }
        }
        firstOf.push_back(rep);
        sizeOf.push_back(tail);
    }
    const int parts = static_cast<int>(firstOf.size());
    // One part or none is already connected, and the code below needs a second part to name.
    if (parts < 2)
        return 0;
    const auto at = [](const std::vector<int>& v, int j) { return v[static_cast<std::size_t>(j)]; };
    const int largest = static_cast<int>(std::max_element(sizeOf.begin(), sizeOf.end()) - sizeOf.begin());
    // Starts at an index other than largest, so it is valid even when no part beats it. Sizes 4,
    // 9, 9: largest is 1, the search starts at 0 and ends at 2.
    int secondLargest = largest == 0 ? 1 : 0;
    for (int j = 0; j < parts; ++j)
        if (j != largest && at(sizeOf, j) > at(sizeOf, secondLargest))
            secondLargest = j;
    std::vector<std::vector<int>> around(static_cast<std::size_t>(parts));
    // Collects each part's border. Only squares open at the start count, since a given island
    // square can never become wall.
    for (int q = 0; q < N; ++q) {
        if (wallAt(q) || startAt(q) != Open)
            continue;
        // One entry per part the square touches.
        int touched[4];
        int count = 0;
        for (int e = 0, m = Neighbours(q, nb); e < m; ++e) {
            const int j = comp[static_cast<std::size_t>(nb[e])];
            // A square touching part 0 on two sides and part 2 on one goes once into each of the
            // two lists.
            if (j >= 0 && std::find(touched, touched + count, j) == touched + count) {
                touched[count++] = j;
                around[static_cast<std::size_t>(j)].push_back(q + 1);
            }
        }
    }
    for (int j = 0; j < parts; ++j) {
        // The clause holds for any wall outside the part; the largest part is the partner, and the
        // largest itself takes the second largest.
        const int other = at(firstOf, j == largest ? secondLargest : largest);
        const int a = at(firstOf, j);
        const std::vector<int>& border = around[static_cast<std::size_t>(j)];
        // Says: not both walls, or one border square is wall. With a = 10 open at the start, the
        // other wall given, and border squares 11 and 18, the literals are -11, 12, 19.
        Lits.clear();
        if (startAt(a) != Wall)
            Lits.push_back(-(a + 1));
        if (startAt(other) != Wall)
            Lits.push_back(-(other + 1));
        Lits.insert(Lits.end(), border.begin(), border.end());
        if (Planted(TSolverFault::WallCutWithoutBorder))
            Lits.resize(Lits.size() - border.size());
        clause(Lits);
    }
    // The ring on the far side: the squares next to the largest part that
    // face the pocket a smaller part lies in. Where that ring is shorter than
    // the part's own border, it is the stronger clause: a wall hole inside a
    // big island is cut off by the island's outside, whatever the hole's shape.
    std::vector<char> nearLargest(static_cast<std::size_t>(N), 0);
    // Marks the squares next to the largest part that are not wall now. A wall path into that part
    // has to pass one of them, because a wall next to it would belong to it already.
    for (int q = 0; q < N; ++q)
        if (at(comp, q) == largest)
            for (int e = 0, m = Neighbours(q, nb); e < m; ++e)
                if (!wallAt(nb[e]))
                    nearLargest[static_cast<std::size_t>(nb[e])] = 1;
    // Holds the number of the last part whose flood reached the square, so one array serves all
    // parts without clearing.
    std::vector<int> inQueue(static_cast<std::size_t>(N), -1);
    int extra = 0;
    for (int j = 0; j < parts; ++j) {
        if (j == largest)
            continue;
        const int a = at(firstOf, j);
        const int other = at(firstOf, largest);
        int tail = 0;
        // Floods from the smaller part through squares that are wall or could become wall, other
        // small parts included, and stops at the marked squares. Those it meets are the ring.
        Queue[static_cast<std::size_t>(tail++)] = a;
        inQueue[static_cast<std::size_t>(a)] = j;
        const int edge = ++MarkStamp;
        Lits.clear();
        if (startAt(a) != Wall)
            Lits.push_back(-(a + 1));
        if (startAt(other) != Wall)
            Lits.push_back(-(other + 1));
        const std::size_t fixedLits = Lits.size();
        for (int head = 0; head < tail; ++head)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e) {
                const int b = nb[e];
                const auto bi = static_cast<std::size_t>(b);
                // Given island squares block the flood, as no wall path can cross them.
                if (inQueue[bi] == j || Start[bi] == Island || comp[bi] == largest)
                    continue;
                if (nearLargest[bi] != 0) {
                    // Ring squares are never queued, so they need their own stamp to enter the
                    // clause only once.
                    if (Mark[bi] != edge) {
                        Mark[bi] = edge;
                        Lits.push_back(b + 1);
                    }
                    continue;
                }
                inQueue[bi] = j;
                Queue[static_cast<std::size_t>(tail++)] = b;
            }
        // Compares the ring alone, without the literals for the two walls, to the part's border. A
        // ring of 3 against a border of 8 is added; one of equal length is not.
        if (Lits.size() - fixedLits >= around[static_cast<std::size_t>(j)].size())
            continue;
        if (Planted(TSolverFault::WallCutWithoutBorder))
            Lits.resize(fixedLits);
        clause(Lits);
        ++extra;
    }
    // One border clause for each part, plus the ring clauses that were shorter.
    return parts + extra;
}

}  // namespace morubira
