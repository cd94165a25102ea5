// Variable i + 1 says square i is wall. An owner variable says that a clue's
// island holds a square; every island square has one owner, and owners are
// closed under island neighbours, so an island holds one clue. A clue may
// own any square its island could reach whatever its number; while its
// switch is on, only those within its number's reach, counted to the
// number. Connectivity (each island's, the walls') is left to cuts, which
// every solution keeps whatever the switches say, so they stay from one
// setting to the next.
#include "solver/analysis/clue_switches.h"

#include "solver/analysis/held_numbers.h"
#include "solver/analysis/totalizer.h"
#include "solver/common/faults.h"

#include <cadical.hpp>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace morubira {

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
    for (std::size_t k = 0; k < Clues.size(); ++k)
        FindZone(k);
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
    for (std::size_t z = 0; z < zone.size(); ++z) {
        const int var = NewVar();
        OwnersOf[static_cast<std::size_t>(zone[z])].push_back({clue, var});
        if (dist[z] < value)
            counted.push_back(var);
        else
            Clause({-on, -var});
    }
    Clause({counted[0]});
    const auto want = static_cast<std::size_t>(value - (Planted(TSolverFault::SwitchCounterOneShort) && value > 1));
    if (counted.size() < want) {
        Clause({-on});
        return;
    }
    const std::vector<int> atLeast = Totalize(
        counted, want + 1, [this] { return NewVar(); }, [this](const std::vector<int>& lits) { Clause(lits); });
    Clause({-on, atLeast[want - 1]});
    if (atLeast.size() > want)
        Clause({-on, -atLeast[want]});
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
        if (!ValidWithNumbersHeld(Puzzle, held, Found))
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

}  // namespace morubira
