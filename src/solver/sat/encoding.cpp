// The clauses the search starts from. Variable i + 1 says square i is wall;
// an owner variable says which clue's island holds a square, made only for
// clues that can reach it. Island sizes are exact counters over the owner
// variables; only connectivity is left to the cuts.
#include "solver/sat/search.h"
#include "solver/common/square_neighbours.h"
#include "solver/common/faults.h"
#include "solver/sat/cardinality.h"

#include <algorithm>
#include <utility>

namespace morubira {

namespace {
constexpr auto Island = static_cast<std::uint8_t>(TSquareState::Island);
constexpr auto Wall = static_cast<std::uint8_t>(TSquareState::Wall);

// Orders cells[lo, hi) so that each half, and each half of a half, is a
// compact block of the board: the longer side of the block's bounding box is
// split at the median. The counter by halves then counts squares of one
// region at each of its nodes, and a learned clause over such a count says
// something about a region, where halves of the nearest-first order were
// rings round the clue. This about halves the conflicts on large islands.
void OrderByRegions(std::vector<int>& cells, std::size_t lo, std::size_t hi, int cols)
{
    if (hi - lo <= 1)
        return;
    int top = cells[lo] / cols, bottom = top, left = cells[lo] % cols, right = left;
    for (std::size_t t = lo; t < hi; ++t) {
        top = std::min(top, cells[t] / cols);
        bottom = std::max(bottom, cells[t] / cols);
        left = std::min(left, cells[t] % cols);
        right = std::max(right, cells[t] % cols);
    }
    const auto first = cells.begin() + static_cast<std::ptrdiff_t>(lo);
    const auto last = cells.begin() + static_cast<std::ptrdiff_t>(hi);
    if (bottom - top >= right - left)
        std::sort(first, last); // square indices run row by row
    else
        std::sort(first, last, [cols](int a, int b) {
            return a % cols != b % cols ? a % cols < b % cols : a < b;
        });
    const std::size_t mid = lo + (hi - lo) / 2; // where Totalize splits
    OrderByRegions(cells, lo, mid, cols);
    OrderByRegions(cells, mid, hi, cols);
}
} // namespace

int TSatSearch::Neighbours(int i, int* out) const
{
    return SquareNeighbours(i, Rows, Cols, out);
}

int TSatSearch::OwnerVar(int i, int clue) const
{
    for (int e = OwnBegin[i]; e < OwnBegin[i + 1]; ++e)
        if (OwnClue[e] == clue)
            return OwnVarOf[e];
    return 0;
}

void TSatSearch::Clause(std::initializer_list<int> lits)
{
    AddClause(lits.begin(), lits.size());
}

void TSatSearch::Clause(const std::vector<int>& lits)
{
    AddClause(lits.data(), lits.size());
}

// Which clue may own each square: a walk from the clue over squares its
// island could still take (not wall, not another clue's island or next to
// it), no farther than the clue's value less one.
void TSatSearch::FindCandidates()
{
    std::vector<int> comp(static_cast<std::size_t>(N), -1);
    std::vector<int> compClue;
    int nb[4];
    for (int s = 0; s < N; ++s) {
        if (Start[s] != Island || comp[s] >= 0)
            continue;
        const int k = static_cast<int>(compClue.size());
        compClue.push_back(-1);
        int tail = 0;
        Queue[tail++] = s;
        comp[s] = k;
        for (int head = 0; head < tail; ++head) {
            const int q = Queue[head];
            if (ClueAt[q] >= 0) {
                if (compClue[k] >= 0)
                    Contradiction = true;
                compClue[k] = ClueAt[q];
            }
            for (int e = 0, m = Neighbours(q, nb); e < m; ++e)
                if (Start[nb[e]] == Island && comp[nb[e]] < 0) {
                    comp[nb[e]] = k;
                    Queue[tail++] = nb[e];
                }
        }
    }
    auto ownedBy = [&](int q) { return comp[q] >= 0 ? compClue[comp[q]] : -1; };
    auto allowed = [&](int q, int clue) {
        if (Start[q] == Wall)
            return false;
        if (Start[q] == Island) {
            const int o = ownedBy(q);
            return o < 0 || o == clue;
        }
        int around[4];
        for (int e = 0, m = Neighbours(q, around); e < m; ++e) {
            const int o = ownedBy(around[e]);
            if (o >= 0 && o != clue)
                return false;
        }
        return true;
    };

    Reach.assign(ClueCell.size(), {});
    ReachDist.assign(ClueCell.size(), {});
    std::vector<int> dist(static_cast<std::size_t>(N), -1);
    std::vector<std::vector<int>> owners(static_cast<std::size_t>(N));
    for (std::size_t k = 0; k < ClueCell.size(); ++k) {
        // A 252 x 252 board of a thousand large clues takes most of a
        // second here, and every side of the race makes this once.
        ReadLimits();
        if (Interrupted())
            break;
        const int clue = static_cast<int>(k);
        std::vector<int>& reach = Reach[k];
        reach.push_back(ClueCell[k]);
        dist[ClueCell[k]] = 0;
        for (std::size_t head = 0; head < reach.size(); ++head) {
            const int q = reach[head];
            if (dist[q] + 1 >= ClueValue[k])
                continue;
            for (int e = 0, m = Neighbours(q, nb); e < m; ++e) {
                const int x = nb[e];
                if (dist[x] < 0 && allowed(x, clue)) {
                    dist[x] = dist[q] + 1;
                    reach.push_back(x);
                }
            }
        }
        for (int q : reach) {
            ReachDist[k].push_back(dist[q]);
            dist[q] = -1;
            owners[q].push_back(clue);
        }
    }
    OwnBegin.assign(static_cast<std::size_t>(N) + 1, 0);
    for (int i = 0; i < N; ++i) {
        OwnBegin[i + 1] = OwnBegin[i] + static_cast<int>(owners[i].size());
        for (int clue : owners[i]) {
            OwnClue.push_back(clue);
            OwnVarOf.push_back(NewVar());
        }
    }
    // Cut short, the clues left have no owners yet; the search ends as stopped.
    if (Interrupted())
        return;
    // Squares already in a clue's island belong to it. The clauses wait for
    // the encoding: the first names a variable near the last, and CaDiCaL
    // makes room for every variable up to it at once (on a 252 x 252 board
    // of large clues, nine million of them and a quarter of a second).
    for (int i = 0; i < N; ++i) {
        const int o = comp[i] >= 0 ? compClue[comp[i]] : -1;
        if (o >= 0)
            OwnedAtStart.push_back(OwnerVar(i, o));
    }
}

long long TSatSearch::EstimatedVariables() const
{
    long long vars = N + static_cast<long long>(OwnClue.size());
    for (std::size_t k = 0; k < Reach.size(); ++k) {
        const long long value = ClueValue[k];
        const long long reach = static_cast<long long>(Reach[k].size());
        vars += value * reach; // the counter, as a sequential one
        for (int d : ReachDist[k])
            vars += value - d; // the levels
    }
    return vars;
}

namespace {
// Outputs and clauses of Totalize over m literals with the given cap, as it
// makes them.
std::pair<long long, long long> CounterSize(long long m, long long cap)
{
    if (m <= 1)
        return {m, 0};
    const auto [p, left] = CounterSize(m / 2, cap);
    const auto [q, right] = CounterSize(m - m / 2, cap);
    const long long len = std::min(p + q, cap);
    long long below = 0; // pairs i <= p, j <= q with i + j < len
    for (long long i = 0; i <= p && i < len; ++i)
        below += std::min(q, len - 1 - i) + 1;
    return {len, left + right + (p + 1) * (q + 1) - 1 + below};
}
} // namespace

long long TSatSearch::EstimatedClauses() const
{
    long long clauses = 0;
    for (int i = 0; i < N; ++i) {
        const long long owners = OwnBegin[i + 1] - OwnBegin[i];
        clauses += 2 + owners * 6 + (owners <= 5 ? owners * owners / 2 : 3 * owners);
    }
    for (std::size_t k = 0; k < Reach.size(); ++k)
        clauses += CounterSize(static_cast<long long>(Reach[k].size()), ClueValue[k] + 1).second;
    return clauses;
}

TClauseSink TSatSearch::Sink()
{
    return {[this] { return NewVar(); }, [this](const std::vector<int>& lits) { Clause(lits); },
            [this] { return Interrupted(); }};
}

void TSatSearch::AddExactly(const std::vector<int>& lits, int count)
{
    const int m = static_cast<int>(lits.size());
    if (count > m) {
        Contradiction = true;
        Clause({});
        return;
    }
    if (count == 0) {
        for (int x : lits)
            Clause({-x});
        return;
    }
    const std::vector<int> out = Totalize(lits, static_cast<std::size_t>(count) + 1, Sink());
    if (Interrupted())
        return;
    Clause({out[count - 1]});
    if (static_cast<int>(out.size()) > count)
        Clause({-out[count]});
}

void TSatSearch::Encode()
{
    int nb[4];
    for (const int owner : OwnedAtStart)
        Clause({owner});
    for (int i = 0; i < N; ++i) {
        if (Start[i] == Wall)
            Clause({i + 1});
        else if (Start[i] == Island)
            Clause({-(i + 1)});
    }

    std::vector<int> lits;
    for (int i = 0; i < N; ++i) {
        if (Interrupted())
            return;
        const int w = i + 1;
        lits.assign(1, w);
        for (int e = OwnBegin[i]; e < OwnBegin[i + 1]; ++e) {
            lits.push_back(OwnVarOf[e]);
            Clause({-OwnVarOf[e], -w});
        }
        Clause(lits);
        lits.erase(lits.begin());
        AddAtMostOne(lits, Sink());
        // An island square passes its owner to every island neighbour.
        const int m = Neighbours(i, nb);
        for (int e = OwnBegin[i]; e < OwnBegin[i + 1]; ++e) {
            const int clue = OwnClue[e];
            for (int a = 0; a < m; ++a) {
                const int y = OwnerVar(nb[a], clue);
                if (y != 0)
                    Clause({-OwnVarOf[e], nb[a] + 1, y});
                else
                    Clause({-OwnVarOf[e], nb[a] + 1});
            }
            // A square of an island larger than one has a neighbour in it.
            if (ClueValue[clue] > 1 && i != ClueCell[clue]) {
                lits.assign(1, -OwnVarOf[e]);
                for (int a = 0; a < m; ++a)
                    if (const int y = OwnerVar(nb[a], clue); y != 0)
                        lits.push_back(y);
                Clause(lits);
            }
        }
    }

    long long islands = 0;
    for (std::size_t k = 0; k < ClueCell.size(); ++k) {
        if (Interrupted())
            return;
        islands += ClueValue[k];
        std::vector<int> cells = Reach[k];
        OrderByRegions(cells, 0, cells.size(), Cols);
        lits.clear();
        for (int q : cells)
            lits.push_back(OwnerVar(q, static_cast<int>(k)));
        AddExactly(lits, ClueValue[k] - (Planted(TSolverFault::CounterOneShort) && ClueValue[k] > 1 ? 1 : 0));
    }
    AddLevels();
    if (Interrupted())
        return;
    // With two walls or more, a wall has a wall beside it.
    if (N - islands >= 2)
        for (int i = 0; i < N; ++i) {
            lits.assign(1, -(i + 1));
            for (int a = 0, m = Neighbours(i, nb); a < m; ++a)
                lits.push_back(nb[a] + 1);
            Clause(lits);
        }
    for (int r = 0; r + 1 < Rows; ++r)
        for (int c = 0; c + 1 < Cols; ++c) {
            const int i = r * Cols + c;
            Clause({-(i + 1), -(i + 2), -(i + Cols + 1), -(i + Cols + 2)});
        }
}

}  // namespace morubira
