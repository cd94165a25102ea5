// Our conflict-driven solver alone: conflicts per second on random 3-SAT
// near the threshold, and the cost of one call of the wall and of the
// island propagator on a large board half decided.
#include "solver/sat/cdcl.h"
#include "solver/sat/island_propagator.h"
#include "solver/sat/wall_propagator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

using namespace morubira;

namespace {

void BM_CdclRandom3Sat(benchmark::State& state)
{
    const int vars = static_cast<int>(state.range(0));
    std::uint64_t conflicts = 0;
    unsigned seed = 1;
    for (auto _ : state) {
        std::mt19937 rng(seed++);
        TCdclSolver solver;
        for (int c = 0; c < vars * 426 / 100; ++c) {
            int lits[3];
            for (int& lit : lits) {
                const int v = 1 + static_cast<int>(rng() % static_cast<unsigned>(vars));
                lit = rng() % 2 == 0 ? v : -v;
            }
            solver.AddClause(lits, 3);
        }
        benchmark::DoNotOptimize(solver.Solve(0));
        conflicts += solver.Conflicts();
    }
    state.counters["conflicts/s"] = benchmark::Counter(static_cast<double>(conflicts), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CdclRandom3Sat)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// One propagator call as the search meets it midway, on root facts: the
// first column and half of every even row wall, half of every odd row island,
// the rest open. The walls stay joinable, so the call runs to its end.

void BM_WallPropagatorCall(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const int n = side * side;
    std::mt19937 rng(7);
    TCdclSolver solver;
    for (int i = 0; i < n; ++i) {
        const int row = i / side;
        const bool coin = rng() % 2 == 0;
        const int lit = row % 2 == 0 || i % side == 0 ? i + 1 : -(i + 1);
        if (i % side == 0 || coin)
            solver.AddClause(&lit, 1);
    }
    TWallPropagator walls(side, side);
    std::vector<int> out;
    for (auto _ : state) {
        out.clear();
        walls.Propagate(solver, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["squares"] = n;
}
BENCHMARK(BM_WallPropagatorCall)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// One island propagator call on a board with a clue of 8 every fifth square
// of every fifth row, each reaching its diamond of seven steps (overlapping
// its neighbours' as on a real board), and a third of the squares decided
// wall at the root, their owners false with them.
void BM_IslandPropagatorCall(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    const int cols = static_cast<int>(state.range(1));
    const int n = rows * cols;
    const int value = 8;
    std::mt19937 rng(11);
    std::vector<char> wall(static_cast<std::size_t>(n), 0);
    std::vector<TIslandPropagator::TClueReach> clues;
    for (int r = 2; r < rows; r += 5)
        for (int c = 2; c < cols; c += 5) {
            TIslandPropagator::TClueReach clue;
            clue.Value = value;
            clue.Cells.push_back(r * cols + c);
            for (int i = 0; i < n; ++i) {
                const int steps = std::abs(i / cols - r) + std::abs(i % cols - c);
                if (steps > 0 && steps < value)
                    clue.Cells.push_back(i);
            }
            clues.push_back(std::move(clue));
        }
    TCdclSolver solver;
    int var = n;
    for (TIslandPropagator::TClueReach& clue : clues)
        for (std::size_t t = 0; t < clue.Cells.size(); ++t)
            clue.OwnerVars.push_back(++var);
    for (int i = 0; i < n; ++i)
        wall[i] = rng() % 3 == 0 ? 1 : 0;
    for (const TIslandPropagator::TClueReach& clue : clues) {
        wall[clue.Cells[0]] = 0;
        for (std::size_t t = 0; t < clue.Cells.size(); ++t)
            if (wall[clue.Cells[t]] != 0) {
                const int lit = -clue.OwnerVars[t];
                solver.AddClause(&lit, 1);
            }
    }
    for (int i = 0; i < n; ++i)
        if (wall[i] != 0) {
            const int lit = i + 1;
            solver.AddClause(&lit, 1);
        }
    std::vector<int> out;
    std::size_t clauses = 0;
    for (auto _ : state) {
        // A fresh propagator walks every clue, as after a restart touching
        // them all; later calls walk only the clues whose owners changed.
        state.PauseTiming();
        TIslandPropagator islands(rows, cols, clues);
        out.clear();
        state.ResumeTiming();
        islands.Propagate(solver, out);
        clauses = static_cast<std::size_t>(std::count(out.begin(), out.end(), 0));
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["clues"] = static_cast<double>(clues.size());
    state.counters["clauses"] = static_cast<double>(clauses);
}
BENCHMARK(BM_IslandPropagatorCall)->Args({20, 20})->Args({31, 45})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
