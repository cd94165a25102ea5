// Variable i + 1 says square i is wall; owner variables, numbered right
// after the squares, say which clue's island holds a square. Every island
// square has one owner and owners are closed under island neighbours, so an
// island holds one clue; a clue that keeps its number owns squares within
// its reach only, counted to the number. The island propagator walks from
// each clue over the squares it may still own (as far as the number allows,
// or, for a free number, as far as its squares reach), so no island comes
// apart from its clue; the wall propagator keeps the walls joinable.
#include "solver/analysis/held_numbers.h"

#include "solver/common/faults.h"
#include "solver/common/square_neighbours.h"
#include "solver/common/solution_verify.h"
#include "solver/sat/cardinality.h"
#include "solver/sat/cdcl.h"
#include "solver/sat/island_propagator.h"
#include "solver/sat/wall_propagator.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>

namespace morubira {

namespace {

// Zone and Vars run in step: Vars[j] is the variable that says this clue owns Zone[j]. Entry 0 of
// both is the clue's own square.
struct TClue {
    int Cell = 0;
    int Value = 0;
    bool Held = false;
    std::vector<int> Zone; // nearest first
    std::vector<int> Vars;
};

// The constructor builds the whole encoding, zones first and clauses after, so Solve has only to
// run the solver and read the model back.
class THeldSearch {
public:
    THeldSearch(const SolverPuzzle& puzzle, const std::vector<char>& held, const TSearchLimits& limits)
        : Puzzle(puzzle), Rows(puzzle.Rows), Cols(puzzle.Cols), N(puzzle.Rows * puzzle.Cols), Limits(limits)
    {
        ClueAt.assign(static_cast<std::size_t>(N), -1);
        for (const TSolverClue& clue : puzzle.Clues)
            if (clue.Value > 0) {
                // Clue rows and columns count from 1: with 5 columns, row 2 and column 3 give
                // square 7.
                const int i = (clue.Row - 1) * Cols + clue.Col - 1;
                ClueAt[static_cast<std::size_t>(i)] = static_cast<int>(Clues.size());
                // Clues.size() is still this clue's own index here, so held is read by position
                // among the clues above 0, and needs an entry for each of them.
                Clues.push_back({i, clue.Value, held[Clues.size()] != 0, {}, {}});
            }
        // Variables 1 to N belong to the squares. The zones then take theirs in one unbroken run,
        // which Encode relies on. ClueAt must be complete by now, since each zone keeps away from
        // the other clues.
        VarCount = N;
        OwnersOf.assign(static_cast<std::size_t>(N), {});
        for (std::size_t k = 0; k < Clues.size(); ++k)
            FindZone(k);
        Encode();
    }

    THeldAnswer Solve(TSolverGrid* solution)
    {
        const TCdclSolver::TAnswer answer = Sat.Solve(0, &THeldSearch::Stop, this);
        if (answer == TCdclSolver::TAnswer::Unsat)
            return THeldAnswer::Unsolvable;
        // Only a finished refutation counts as Unsolvable; a search cut short says nothing about
        // the clues.
        if (answer != TCdclSolver::TAnswer::Sat)
            return THeldAnswer::Stopped;
        TSolverGrid grid(static_cast<std::size_t>(N));
        for (int i = 0; i < N; ++i)
            grid[static_cast<std::size_t>(i)] = Sat.ModelTrue(i + 1) ? TSquareState::Wall : TSquareState::Island;
        std::vector<char> held;
        for (const TClue& clue : Clues)
            held.push_back(clue.Held ? 1 : 0);
        // The propagators leave no model that breaks a rule.
        if (!ValidWithNumbersHeld(Puzzle, held, grid))
            throw std::logic_error("held numbers: a model that breaks the rules");
        if (solution != nullptr)
            *solution = std::move(grid);
        return THeldAnswer::Solvable;
    }

private:
    // Static, with the object passed as context, so that it can be handed over as a plain
    // function. Every call raises the progress count, even one that then stops the search.
    static bool Stop(void* context)
    {
        const auto* self = static_cast<const THeldSearch*>(context);
        if (self->Limits.Progress != nullptr)
            self->Limits.Progress->fetch_add(1, std::memory_order_relaxed);
        if (self->Limits.Cancel.Raised())
            return true;
        return self->Limits.Seconds > 0 &&
               std::chrono::duration<double>(std::chrono::steady_clock::now() - self->Limits.Start).count() >
                   self->Limits.Seconds;
    }

    int NewVar() { return ++VarCount; }
    void Clause(const std::vector<int>& lits) { Sat.AddClause(lits); }

    // Every square the island could reach through squares that are not
    // another clue's or beside one; a held number's reach only.
    void FindZone(std::size_t k)
    {
        TClue& clue = Clues[k];
        const int self = static_cast<int>(k);
        int nb[4];
        // A square beside another clue would join the two islands if this clue owned it. The
        // clue's own square never takes this test; it is put into the zone directly.
        auto allowed = [&](int x) {
            if (ClueAt[static_cast<std::size_t>(x)] >= 0)
                return false;
            int around[4];
            for (int e = 0, m = SquareNeighbours(x, Rows, Cols, around); e < m; ++e) {
                const int o = ClueAt[static_cast<std::size_t>(around[e])];
                if (o >= 0 && o != self)
                    return false;
            }
            return true;
        };
        std::vector<int> dist{0};
        std::vector<char> seen(static_cast<std::size_t>(N), 0);
        clue.Zone.assign(1, clue.Cell);
        seen[static_cast<std::size_t>(clue.Cell)] = 1;
        for (std::size_t head = 0; head < clue.Zone.size(); ++head) {
            // dist counts steps from the clue, so a square at distance d needs an island of at
            // least d + 1. For a held 3, squares at distance 1 are still expanded and those at
            // distance 2 are not; for a held 1 the zone is the clue alone.
            if (clue.Held && dist[head] + 1 >= clue.Value)
                continue;
            for (int e = 0, m = SquareNeighbours(clue.Zone[head], Rows, Cols, nb); e < m; ++e) {
                const int x = nb[e];
                if (seen[static_cast<std::size_t>(x)] == 0 && allowed(x)) {
                    seen[static_cast<std::size_t>(x)] = 1;
                    clue.Zone.push_back(x);
                    dist.push_back(dist[head] + 1);
                }
            }
        }
        for (int q : clue.Zone) {
            clue.Vars.push_back(NewVar());
            OwnersOf[static_cast<std::size_t>(q)].push_back({self, clue.Vars.back()});
        }
    }

    // Gives 0 where the square lies outside the clue's zone; variables start at 1, so 0 is never
    // one of them.
    int OwnerVar(int i, int clue) const
    {
        for (const auto& [k, var] : OwnersOf[static_cast<std::size_t>(i)])
            if (k == clue)
                return var;
        return 0;
    }

    TClauseSink Sink()
    {
        return {[this] { return NewVar(); }, [this](const std::vector<int>& lits) { Clause(lits); }, {}};
    }

    void Encode()
    {
        // Taken before the counters below ask for variables of their own, so that N + 1 to
        // lastOwner covers the owner variables alone.
        const int lastOwner = VarCount;
        int nb[4];
        for (int i = 0; i < N; ++i) {
            const auto& owners = OwnersOf[static_cast<std::size_t>(i)];
            // Wall, or owned by some clue. A square in no zone is left with the single literal and
            // so is forced to be wall.
            std::vector<int> island{i + 1};
            std::vector<int> vars;
            for (const auto& [k, var] : owners) {
                island.push_back(var);
                vars.push_back(var);
                Clause({-var, -(i + 1)});
                // If clue k owns this square, each neighbour is wall or owned by k as well. Where
                // k cannot own the neighbour, it must be wall, which closes the island at the edge
                // of its zone.
                for (int e = 0, m = SquareNeighbours(i, Rows, Cols, nb); e < m; ++e) {
                    const int y = OwnerVar(nb[e], k);
                    if (y != 0)
                        Clause({-var, nb[e] + 1, y});
                    else
                        Clause({-var, nb[e] + 1});
                }
            }
            Clause(island);
            AddAtMostOne(vars, Sink());
        }
        for (int r = 0; r + 1 < Rows; ++r)
            for (int c = 0; c + 1 < Cols; ++c) {
                // No two by two block is all wall. With 5 columns, p = 7 covers squares 7, 8, 12
                // and 13, which are variables 8, 9, 13 and 14.
                const int p = r * Cols + c;
                Clause({-(p + 1), -(p + 2), -(p + Cols + 1), -(p + Cols + 2)});
            }
        std::vector<TIslandPropagator::TClueReach> reach;
        for (const TClue& clue : Clues) {
            // Vars[0] is the clue's own square, so this also makes that square island, through the
            // clause that an owned square is not wall.
            Clause({clue.Vars[0]});
            TIslandPropagator::TClueReach walk;
            walk.Cells = clue.Zone;
            walk.OwnerVars = clue.Vars;
            walk.Value = clue.Held ? clue.Value : 1;
            // Within a zone of 9 squares no shortest path takes more than 8 steps, so this depth
            // cuts off nothing a free clue could own.
            walk.Depth = clue.Held ? 0 : std::max(static_cast<int>(clue.Zone.size()) - 1, 1);
            if (!clue.Held && Planted(TSolverFault::FreeNumberWalksItsOwnReach))
                walk.Depth = std::max(clue.Value - 1, 1);
            reach.push_back(std::move(walk));
            if (!clue.Held)
                continue;
            const auto want = static_cast<std::size_t>(clue.Value);
            // Too few squares for the number: the empty clause makes the whole question
            // unsolvable, and leaving here avoids reading an output the counter does not have.
            if (clue.Vars.size() < want) {
                Clause({});
                continue;
            }
            // Counting one past the number lets the two clauses pin it exactly: for 4, atLeast[3]
            // must be true and atLeast[4] false. A zone of exactly 4 squares has no atLeast[4] and
            // needs no upper bound.
            const std::vector<int> atLeast = Totalize(clue.Vars, want + 1, Sink());
            Clause({atLeast[want - 1]});
            if (atLeast.size() > want)
                Clause({-atLeast[want]});
        }
        Islands = std::make_unique<TIslandPropagator>(Rows, Cols, reach);
        Walls = std::make_unique<TWallPropagator>(Rows, Cols);
        // Each clue owns at least its own square, so this fails only on a board without clues,
        // where the owner range would be empty.
        if (lastOwner > N)
            Sat.AddPropagator(Islands.get(), N + 1, lastOwner);
        Sat.AddPropagator(Walls.get(), 1, N);
    }

    const SolverPuzzle& Puzzle;
    int Rows;
    int Cols;
    int N;
    TSearchLimits Limits;
    std::vector<int> ClueAt;
    std::vector<TClue> Clues;
    // By square: the pairs of clue index and owner variable for the clues whose zones hold it.
    std::vector<std::vector<std::pair<int, int>>> OwnersOf;
    int VarCount = 0;
    TCdclSolver Sat;
    std::unique_ptr<TIslandPropagator> Islands;
    std::unique_ptr<TWallPropagator> Walls;
};

} // namespace

THeldAnswer SolveWithNumbersHeld(const SolverPuzzle& puzzle, const std::vector<char>& held,
                                 const TSearchLimits& limits, TSolverGrid* solution)
{
    THeldSearch search(puzzle, held, limits);
    return search.Solve(solution);
}

// Works on a copy of the puzzle: each free clue gets the size of the island it stands in, and the
// ordinary checker then judges the grid by all its rules.
bool ValidWithNumbersHeld(const SolverPuzzle& puzzle, const std::vector<char>& held, const TSolverGrid& grid)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    SolverPuzzle read = puzzle;
    std::vector<char> seen(grid.size(), 0);
    std::size_t k = 0;
    int nb[4];
    for (TSolverClue& clue : read.Clues) {
        if (clue.Value <= 0)
            continue;
        // k moves on only for clues above 0, held or not, which keeps it in step with held.
        if (held[k++] != 0)
            continue;
        // The island's size, as the number it would need.
        const int cell = (clue.Row - 1) * cols + clue.Col - 1;
        if (grid[static_cast<std::size_t>(cell)] != TSquareState::Island)
            return false;
        std::vector<int> island{cell};
        // Cleared for each clue, so two free clues in one island of 5 both read 5, and the verdict
        // on that is left to the checker.
        std::fill(seen.begin(), seen.end(), 0);
        seen[static_cast<std::size_t>(cell)] = 1;
        for (std::size_t head = 0; head < island.size(); ++head)
            for (int e = 0, m = SquareNeighbours(island[head], rows, cols, nb); e < m; ++e)
                if (grid[static_cast<std::size_t>(nb[e])] == TSquareState::Island && seen[static_cast<std::size_t>(nb[e])] == 0) {
                    seen[static_cast<std::size_t>(nb[e])] = 1;
                    island.push_back(nb[e]);
                }
        clue.Value = static_cast<int>(island.size());
    }
    return IsValidSolution(read, grid);
}

}  // namespace morubira
