// Our conflict-driven solver alone: conflicts per second on random 3-SAT
// near the threshold, and the cost of one call of the wall propagator on a
// large board half decided.
#include "solver/sat_cdcl.h"
#include "solver/sat_wall_propagator.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK_MAIN();
