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
#include "solver/common/faults.h"
#include "solver/common/square_neighbours.h"
#include "solver/sat/cardinality.h"
#include "solver/sat/connectivity_cuts.h"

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
    Mark.assign(static_cast<std::size_t>(N), 0);
    Sat->set("quiet", 1);
    // The cuts name squares that elimination would fold away.
    Sat->set("elim", 0);
    Sat->connect_terminator(Stop.get());
    VarCount = N;
    Encode();
    // The cuts hold whatever the switches say: no island's size is fixed.
    NoStart.assign(static_cast<std::size_t>(N), static_cast<std::uint8_t>(TSquareState::Undecided));
    AnySize.assign(Clues.size(), 0);
    Cuts = std::make_unique<TConnectivityCuts>(Rows, Cols, NoStart, ClueCell, AnySize, Zone,
                                               [this](int q, int clue) { return OwnerVar(q, clue); });
}

TClueSwitches::~TClueSwitches()
{
    Sat->disconnect_terminator();
}

int TClueSwitches::Neighbours(int i, int* out) const
{
    return SquareNeighbours(i, Rows, Cols, out);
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

TClauseSink TClueSwitches::Sink()
{
    return {[this] { return NewVar(); }, [this](const std::vector<int>& lits) { Clause(lits); }, {}};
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
        AddAtMostOne(vars, Sink());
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
    const std::vector<int> atLeast = Totalize(counted, want + 1, Sink());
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
    IsWall.assign(static_cast<std::size_t>(N), 0);
    Owner.assign(static_cast<std::size_t>(N), -1);
    for (int i = 0; i < N; ++i) {
        if (Sat->val(i + 1) > 0) {
            Found[static_cast<std::size_t>(i)] = TSquareState::Wall;
            IsWall[static_cast<std::size_t>(i)] = 1;
        }
        for (const auto& [k, var] : OwnersOf[static_cast<std::size_t>(i)])
            if (Sat->val(var) > 0)
                Owner[static_cast<std::size_t>(i)] = k;
    }
    return Cuts->Add(IsWall, Owner, [this](const std::vector<int>& lits) { Clause(lits); });
}

}  // namespace morubira
