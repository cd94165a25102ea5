// Variable i + 1 says square i is wall. An owner variable says that a clue's
// island holds a square; every island square has one owner, and owners are
// closed under island neighbours, so an island holds one clue. A clue may
// own any square its island could reach whatever its number; while its
// switch is on, only those within its number's reach, counted to the
// number. Connectivity (each island's, the walls') is left to cuts, which
// every solution keeps whatever the switches say, so they stay from one
// setting to the next.
#include "solver/analysis/clue_switches.h"

#include "solver/common/faults.h"
#include "solver/common/solution_verify.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace morubira {

namespace {
// Level variables for all clues together. A zone is as deep as its squares
// are many, so levels grow with the square of the board: they fit boards of
// about 10 x 10, where they took the clashing clues of a draft from 2.4 s to
// 0.2 s; on a 15 x 15 draft the 530,000 they would take slowed every search.
constexpr long long LevelBudget = 100'000;
} // namespace

// Stops CaDiCaL at the limits' time or cancel flag.
struct TClueSwitches::TStop : CaDiCaL::Terminator {
    explicit TStop(const TSearchLimits& limits) : Limits(limits) {}

    bool terminate() override
    {
        if (!Stopped && (Limits.Cancel.Raised() || ((Tick++ & 15U) == 0 && Expired())))
            Stopped = true;
        return Stopped;
    }
    bool Expired() const
    {
        return Limits.Seconds > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - Limits.Start).count() > Limits.Seconds;
    }
    void Step() const
    {
        if (Limits.Progress != nullptr)
            Limits.Progress->fetch_add(1, std::memory_order_relaxed);
    }

    TSearchLimits Limits;
    bool Stopped = false;
    unsigned Tick = 0;
};

TClueSwitches::TClueSwitches(const SolverPuzzle& puzzle, const TSearchLimits& limits)
    : Puzzle(puzzle), Rows(puzzle.Rows), Cols(puzzle.Cols), N(puzzle.Rows * puzzle.Cols),
      Stop(std::make_unique<TStop>(limits)), Sat(std::make_unique<CaDiCaL::Solver>())
{
    ClueAt.assign(static_cast<std::size_t>(N), -1);
    for (const TSolverClue& clue : puzzle.Clues) {
        if (clue.Value <= 0)
            continue;
        const int i = (clue.Row - 1) * Cols + (clue.Col - 1);
        ClueAt[static_cast<std::size_t>(i)] = static_cast<int>(Clues.size());
        Clues.push_back(clue);
        ClueCell.push_back(i);
    }
    Queue.assign(static_cast<std::size_t>(N) + 1, 0);
    Mark.assign(static_cast<std::size_t>(N), 0);
    Sat->set("quiet", 1);
    // The cuts name squares that elimination would fold away.
    Sat->set("elim", 0);
    Sat->connect_terminator(Stop.get());
    VarCount = N;
    Encode();
}

TClueSwitches::~TClueSwitches()
{
    Sat->disconnect_terminator();
}

int TClueSwitches::Neighbours(int i, int* out) const
{
    int n = 0;
    if (i >= Cols)
        out[n++] = i - Cols;
    if (i + Cols < N)
        out[n++] = i + Cols;
    if (i % Cols > 0)
        out[n++] = i - 1;
    if (i % Cols + 1 < Cols)
        out[n++] = i + 1;
    return n;
}

void TClueSwitches::Clause(std::initializer_list<int> lits)
{
    for (int lit : lits)
        Sat->add(lit);
    Sat->add(0);
}

void TClueSwitches::Clause(const std::vector<int>& lits)
{
    for (int lit : lits)
        Sat->add(lit);
    Sat->add(0);
}

int TClueSwitches::OwnerVar(int i, int clue) const
{
    for (const auto& [k, var] : OwnersOf[static_cast<std::size_t>(i)])
        if (k == clue)
            return var;
    return 0;
}

void TClueSwitches::AddAtMostOne(const std::vector<int>& lits)
{
    if (lits.size() <= 4) {
        for (std::size_t a = 0; a < lits.size(); ++a)
            for (std::size_t b = a + 1; b < lits.size(); ++b)
                Clause({-lits[a], -lits[b]});
        return;
    }
    // A ladder: prefix t says one of the first t + 1 is true.
    int prefix = lits[0];
    for (std::size_t a = 1; a < lits.size(); ++a) {
        Clause({-prefix, -lits[a]});
        if (a + 1 == lits.size())
            break;
        const int next = NewVar();
        Clause({-prefix, next});
        Clause({-lits[a], next});
        prefix = next;
    }
}

void TClueSwitches::Encode()
{
    Zone.resize(Clues.size());
    ZoneDist.resize(Clues.size());
    long long levels = 0;
    for (std::size_t k = 0; k < Clues.size(); ++k) {
        FindZone(k);
        const auto top = static_cast<long long>(Zone[k].size()) - 1;
        for (int d : ZoneDist[k])
            levels += (top - d) / 2 + 1;
    }
    WithLevels = levels <= LevelBudget && !ConnectivityCutsOnly();
    OwnersOf.assign(static_cast<std::size_t>(N), {});
    for (std::size_t k = 0; k < Clues.size(); ++k)
        EncodeClue(k);
    int nb[4];
    for (int i = 0; i < N; ++i) {
        const auto& owners = OwnersOf[static_cast<std::size_t>(i)];
        // Island: owned by one clue.
        Lits.assign(1, i + 1);
        std::vector<int> vars;
        for (const auto& [k, var] : owners) {
            Lits.push_back(var);
            vars.push_back(var);
            Clause({-var, -(i + 1)});
        }
        Clause(Lits);
        AddAtMostOne(vars);
        // The owner's island takes every island square beside it.
        for (const auto& [k, var] : owners)
            for (int e = 0, m = Neighbours(i, nb); e < m; ++e) {
                const int y = OwnerVar(nb[e], k);
                if (y != 0)
                    Clause({-var, nb[e] + 1, y});
                else
                    Clause({-var, nb[e] + 1});
            }
    }
    for (int r = 0; r + 1 < Rows; ++r)
        for (int c = 0; c + 1 < Cols; ++c) {
            const int p = r * Cols + c;
            Clause({-(p + 1), -(p + 2), -(p + Cols + 1), -(p + Cols + 2)});
        }
}

// The clue's zone: every square its island could reach through squares that
// are not another clue's or beside one, nearest first, and their steps from
// the clue.
void TClueSwitches::FindZone(std::size_t k)
{
    int nb[4];
    const int clue = static_cast<int>(k);
    auto allowed = [&](int x) {
        if (ClueAt[static_cast<std::size_t>(x)] >= 0)
            return false;
        int around[4];
        for (int e = 0, m = Neighbours(x, around); e < m; ++e) {
            const int o = ClueAt[static_cast<std::size_t>(around[e])];
            if (o >= 0 && o != clue)
                return false;
        }
        return true;
    };
    std::vector<int>& zone = Zone[k];
    std::vector<int>& dist = ZoneDist[k];
    zone.assign(1, ClueCell[k]);
    dist.assign(1, 0);
    const int stamp = ++MarkStamp;
    Mark[static_cast<std::size_t>(ClueCell[k])] = stamp;
    for (std::size_t head = 0; head < zone.size(); ++head)
        for (int e = 0, m = Neighbours(zone[head], nb); e < m; ++e) {
            const int x = nb[e];
            if (Mark[static_cast<std::size_t>(x)] != stamp && allowed(x)) {
                Mark[static_cast<std::size_t>(x)] = stamp;
                zone.push_back(x);
                dist.push_back(dist[head] + 1);
            }
        }
}

// Owners are made for the whole zone; with the switch on, those beyond the
// number's reach are off and the rest are counted.
void TClueSwitches::EncodeClue(std::size_t k)
{
    const int clue = static_cast<int>(k);
    const std::vector<int>& zone = Zone[k];
    const std::vector<int>& dist = ZoneDist[k];
    const int on = NewVar();
    Switch.push_back(on);
    const int value = Clues[k].Value;
    std::vector<int> counted;
    std::vector<int> owners;
    for (std::size_t z = 0; z < zone.size(); ++z) {
        const int var = NewVar();
        owners.push_back(var);
        OwnersOf[static_cast<std::size_t>(zone[z])].push_back({clue, var});
        if (dist[z] < value)
            counted.push_back(var);
        else
            Clause({-on, -var});
    }
    if (WithLevels)
        AddLevels(zone, dist, owners);
    Clause({counted[0]});
    const auto want = static_cast<std::size_t>(value - (Planted(TSolverFault::SwitchCounterOneShort) && value > 1));
    if (counted.size() < want) {
        Clause({-on});
        return;
    }
    const std::vector<int> atLeast = Totalize(counted, 0, counted.size(), want + 1);
    Clause({-on, atLeast[want - 1]});
    if (atLeast.size() > want)
        Clause({-on, -atLeast[want]});
}

// cells[0] is the clue, dist the fewest steps from it, owner[t] the literal
// that puts cells[t] on its island: every owner is within as many steps of
// the clue along owners as the zone has squares less one, one level per
// step. The board's squares alternate like a chessboard's, so every path
// has the parity of its fewest steps: only levels of that parity are made.
void TClueSwitches::AddLevels(const std::vector<int>& cells, const std::vector<int>& dist, const std::vector<int>& owner)
{
    const std::size_t m = cells.size();
    const int top = static_cast<int>(m) - 1;
    auto topOf = [&](std::size_t t) { return top - ((top - dist[t]) & 1); };
    std::vector<int> first(m, 0); // level d of cells[t]: first[t] + (d - dist[t]) / 2
    for (std::size_t t = 1; t < m; ++t) {
        first[t] = VarCount + 1;
        VarCount += (topOf(t) - dist[t]) / 2 + 1;
    }
    std::vector<int> slot(static_cast<std::size_t>(N), -1);
    for (std::size_t t = 0; t < m; ++t)
        slot[static_cast<std::size_t>(cells[t])] = static_cast<int>(t);
    auto level = [&](int t, int d) {
        const auto u = static_cast<std::size_t>(t);
        return d < dist[u] ? 0 : first[u] + (std::min(d, topOf(u)) - dist[u]) / 2;
    };
    int nb[4];
    for (std::size_t t = 1; t < m; ++t) {
        const int ti = static_cast<int>(t);
        const int x = owner[t];
        int around[4];
        int count = 0;
        bool clueNext = false;
        for (int e = 0, n = Neighbours(cells[t], nb); e < n; ++e) {
            const int u = slot[static_cast<std::size_t>(nb[e])];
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
            for (int e = 0; e < count; ++e)
                if (const int below = level(around[e], d - 1); below != 0)
                    Lits.push_back(below);
            Clause(Lits);
        }
    }
}

// Outputs o[t - 1] true exactly when at least t of lits[lo, hi) are, for t
// up to cap (o[cap - 1]: cap or more).
std::vector<int> TClueSwitches::Totalize(const std::vector<int>& lits, std::size_t lo, std::size_t hi,
                                         std::size_t cap)
{
    if (hi - lo == 1)
        return {lits[lo]};
    const std::size_t mid = lo + (hi - lo) / 2;
    const std::vector<int> a = Totalize(lits, lo, mid, cap);
    const std::vector<int> b = Totalize(lits, mid, hi, cap);
    const std::size_t len = std::min(a.size() + b.size(), cap);
    std::vector<int> out(len);
    for (int& o : out)
        o = NewVar();
    // i of a and j of b true: at least i + j.
    for (std::size_t i = 0; i <= a.size(); ++i)
        for (std::size_t j = 0; j <= b.size(); ++j) {
            if (i + j == 0)
                continue;
            Lits.clear();
            if (i > 0)
                Lits.push_back(-a[i - 1]);
            if (j > 0)
                Lits.push_back(-b[j - 1]);
            Lits.push_back(out[std::min(i + j, len) - 1]);
            Clause(Lits);
        }
    // Fewer than i + 1 of a and fewer than j + 1 of b: fewer than i + j + 1.
    for (std::size_t i = 0; i <= a.size(); ++i)
        for (std::size_t j = 0; j <= b.size() && i + j + 1 <= len; ++j) {
            Lits.clear();
            if (i < a.size())
                Lits.push_back(a[i]);
            if (j < b.size())
                Lits.push_back(b[j]);
            Lits.push_back(-out[i + j]);
            Clause(Lits);
        }
    return out;
}

TClueSwitches::TAnswer TClueSwitches::Solve(const std::vector<char>& held)
{
    for (;;) {
        if (Stop->Stopped || Stop->Expired() || Stop->Limits.Cancel.Raised()) {
            Stop->Stopped = true;
            return TAnswer::Stopped;
        }
        for (std::size_t k = 0; k < Clues.size(); ++k)
            if (held[k] != 0)
                Sat->assume(Switch[k]);
        const int answer = Sat->solve();
        Stop->Step();
        if (answer == 20)
            return TAnswer::Unsolvable;
        if (answer != 10)
            return TAnswer::Stopped;
        if (AddCuts() > 0)
            continue;
        if (!ValidWithHeld(held))
            throw std::logic_error("clue switches: a model without cuts breaks the rules");
        return TAnswer::Solvable;
    }
}

std::vector<char> TClueSwitches::Used() const
{
    std::vector<char> used(Clues.size(), 0);
    for (std::size_t k = 0; k < Clues.size(); ++k)
        used[k] = Sat->failed(Switch[k]) ? 1 : 0;
    return used;
}

int TClueSwitches::AddCuts()
{
    Found.assign(static_cast<std::size_t>(N), TSquareState::Island);
    Owner.assign(static_cast<std::size_t>(N), -1);
    for (int i = 0; i < N; ++i) {
        if (Sat->val(i + 1) > 0)
            Found[static_cast<std::size_t>(i)] = TSquareState::Wall;
        for (const auto& [k, var] : OwnersOf[static_cast<std::size_t>(i)])
            if (Sat->val(var) > 0)
                Owner[static_cast<std::size_t>(i)] = k;
    }
    return IslandCuts() + WallCuts();
}

// A piece of a clue's island apart from the clue: while a square of the
// piece is the clue's, so is some square around the piece, and some square
// around the clue's part.
int TClueSwitches::IslandCuts()
{
    int nb[4];
    int cuts = 0;
    for (std::size_t k = 0; k < Clues.size(); ++k) {
        const int clue = static_cast<int>(k);
        const int home = ++MarkStamp;
        int end = 0;
        Queue[static_cast<std::size_t>(end++)] = ClueCell[k];
        Mark[static_cast<std::size_t>(ClueCell[k])] = home;
        for (int head = 0; head < end; ++head)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e)
                if (Owner[static_cast<std::size_t>(nb[e])] == clue && Mark[static_cast<std::size_t>(nb[e])] != home) {
                    Mark[static_cast<std::size_t>(nb[e])] = home;
                    Queue[static_cast<std::size_t>(end++)] = nb[e];
                }
        // Around the clue's part, once for all pieces.
        std::vector<int> aroundHome;
        const int seen = ++MarkStamp;
        for (int h = 0; h < end; ++h)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(h)], nb); e < m; ++e) {
                const int b = nb[e];
                if (Mark[static_cast<std::size_t>(b)] == home || Mark[static_cast<std::size_t>(b)] == seen)
                    continue;
                Mark[static_cast<std::size_t>(b)] = seen;
                if (const int y = OwnerVar(b, clue); y != 0)
                    aroundHome.push_back(y);
            }
        for (int s : Zone[k]) {
            // Stamps from home on mark the clue's part and the pieces cut.
            if (Owner[static_cast<std::size_t>(s)] != clue || Mark[static_cast<std::size_t>(s)] >= home)
                continue;
            const int piece = ++MarkStamp;
            int size = 0;
            Queue[static_cast<std::size_t>(size++)] = s;
            Mark[static_cast<std::size_t>(s)] = piece;
            for (int head = 0; head < size; ++head)
                for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e)
                    if (Owner[static_cast<std::size_t>(nb[e])] == clue && Mark[static_cast<std::size_t>(nb[e])] != piece) {
                        Mark[static_cast<std::size_t>(nb[e])] = piece;
                        Queue[static_cast<std::size_t>(size++)] = nb[e];
                    }
            std::vector<int> around;
            const int edge = ++MarkStamp;
            for (int h = 0; h < size; ++h)
                for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(h)], nb); e < m; ++e) {
                    const int b = nb[e];
                    if (Mark[static_cast<std::size_t>(b)] == piece || Mark[static_cast<std::size_t>(b)] == edge)
                        continue;
                    Mark[static_cast<std::size_t>(b)] = edge;
                    if (const int y = OwnerVar(b, clue); y != 0)
                        around.push_back(y);
                }
            for (int h = 0; h < size; ++h) {
                const int x = OwnerVar(Queue[static_cast<std::size_t>(h)], clue);
                Lits.assign(1, -x);
                Lits.insert(Lits.end(), around.begin(), around.end());
                Clause(Lits);
                Lits.assign(1, -x);
                Lits.insert(Lits.end(), aroundHome.begin(), aroundHome.end());
                Clause(Lits);
                cuts += 2;
            }
        }
    }
    return cuts;
}

// Walls apart: while one wall of a part and one of another part stand,
// some square around the first part is wall too.
int TClueSwitches::WallCuts()
{
    int nb[4];
    std::vector<int> part(static_cast<std::size_t>(N), -1);
    std::vector<int> firstOf;
    std::vector<int> sizeOf;
    for (int s = 0; s < N; ++s) {
        if (Found[static_cast<std::size_t>(s)] != TSquareState::Wall || part[static_cast<std::size_t>(s)] >= 0)
            continue;
        const int j = static_cast<int>(firstOf.size());
        int tail = 0;
        Queue[static_cast<std::size_t>(tail++)] = s;
        part[static_cast<std::size_t>(s)] = j;
        for (int head = 0; head < tail; ++head)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e)
                if (Found[static_cast<std::size_t>(nb[e])] == TSquareState::Wall && part[static_cast<std::size_t>(nb[e])] < 0) {
                    part[static_cast<std::size_t>(nb[e])] = j;
                    Queue[static_cast<std::size_t>(tail++)] = nb[e];
                }
        firstOf.push_back(s);
        sizeOf.push_back(tail);
    }
    const int parts = static_cast<int>(firstOf.size());
    if (parts < 2)
        return 0;
    const int largest = static_cast<int>(std::max_element(sizeOf.begin(), sizeOf.end()) - sizeOf.begin());
    const int nextLargest = largest == 0 ? 1 : 0;
    std::vector<std::vector<int>> around(static_cast<std::size_t>(parts));
    for (int q = 0; q < N; ++q) {
        if (Found[static_cast<std::size_t>(q)] != TSquareState::Island)
            continue;
        int touched[4];
        int count = 0;
        for (int e = 0, m = Neighbours(q, nb); e < m; ++e) {
            const int j = part[static_cast<std::size_t>(nb[e])];
            if (j >= 0 && std::find(touched, touched + count, j) == touched + count) {
                touched[count++] = j;
                around[static_cast<std::size_t>(j)].push_back(q + 1);
            }
        }
    }
    for (int j = 0; j < parts; ++j) {
        const int other = firstOf[static_cast<std::size_t>(j == largest ? nextLargest : largest)];
        Lits.assign({-(firstOf[static_cast<std::size_t>(j)] + 1), -(other + 1)});
        Lits.insert(Lits.end(), around[static_cast<std::size_t>(j)].begin(), around[static_cast<std::size_t>(j)].end());
        Clause(Lits);
    }
    // The ring on the far side: the squares beside the largest part that
    // face the pocket a smaller part lies in. Where it is shorter than the
    // part's own border it is the stronger clause: walls inside a big island
    // are cut off by the island's outside, whatever their shape.
    std::vector<char> nearLargest(static_cast<std::size_t>(N), 0);
    for (int q = 0; q < N; ++q)
        if (part[static_cast<std::size_t>(q)] == largest)
            for (int e = 0, m = Neighbours(q, nb); e < m; ++e)
                if (Found[static_cast<std::size_t>(nb[e])] == TSquareState::Island)
                    nearLargest[static_cast<std::size_t>(nb[e])] = 1;
    int extra = 0;
    for (int j = 0; j < parts; ++j) {
        if (j == largest)
            continue;
        const int a = firstOf[static_cast<std::size_t>(j)];
        const int pocket = ++MarkStamp;
        const int ring = ++MarkStamp;
        int tail = 0;
        Queue[static_cast<std::size_t>(tail++)] = a;
        Mark[static_cast<std::size_t>(a)] = pocket;
        Lits.assign({-(a + 1), -(firstOf[static_cast<std::size_t>(largest)] + 1)});
        for (int head = 0; head < tail; ++head)
            for (int e = 0, m = Neighbours(Queue[static_cast<std::size_t>(head)], nb); e < m; ++e) {
                const int b = nb[e];
                const auto bi = static_cast<std::size_t>(b);
                if (Mark[bi] == pocket || Mark[bi] == ring || part[bi] == largest)
                    continue;
                if (nearLargest[bi] != 0) {
                    Mark[bi] = ring;
                    Lits.push_back(b + 1);
                    continue;
                }
                Mark[bi] = pocket;
                Queue[static_cast<std::size_t>(tail++)] = b;
            }
        if (Lits.size() - 2 >= around[static_cast<std::size_t>(j)].size())
            continue;
        Clause(Lits);
        ++extra;
    }
    return parts + extra;
}

// The independent checker, with the numbers of the clues not held taken
// from the sizes of their islands.
bool TClueSwitches::ValidWithHeld(const std::vector<char>& held) const
{
    SolverPuzzle read = Puzzle;
    std::vector<int> size(Clues.size(), 0);
    std::vector<int> owner(static_cast<std::size_t>(N), -1);
    std::vector<int> queue;
    int nb[4];
    for (std::size_t k = 0; k < Clues.size(); ++k) {
        queue.assign(1, ClueCell[k]);
        owner[static_cast<std::size_t>(ClueCell[k])] = static_cast<int>(k);
        for (std::size_t head = 0; head < queue.size(); ++head)
            for (int e = 0, m = Neighbours(queue[head], nb); e < m; ++e)
                if (Found[static_cast<std::size_t>(nb[e])] == TSquareState::Island && owner[static_cast<std::size_t>(nb[e])] < 0) {
                    owner[static_cast<std::size_t>(nb[e])] = static_cast<int>(k);
                    queue.push_back(nb[e]);
                }
        size[k] = static_cast<int>(queue.size());
    }
    std::size_t k = 0;
    for (TSolverClue& clue : read.Clues) {
        if (clue.Value <= 0)
            continue;
        if (held[k] == 0)
            clue.Value = size[k];
        ++k;
    }
    return IsValidSolution(read, Found);
}

}  // namespace morubira
