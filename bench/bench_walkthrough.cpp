// Opening the walkthrough on 31 x 45 puzzles from their start: the steps
// found (the reasoning from the clues, the search for what it leaves, the
// reasoning from the board with its record) and the step list's model laid
// out on its first step, as the play panel's 解説 does it on its worker.
// Reports the median and worst milliseconds and the steps of each set.
#include "session/solver_puzzle_source.h"
#include "session/walkthrough_model.h"
#include "solver/walkthrough.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace morubira;

namespace {

std::vector<SolverPuzzle> LoadFolder(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder))
        for (const auto& f : std::filesystem::directory_iterator(folder))
            if (f.path().extension() == ".txt")
                files.push_back(f.path());
    std::sort(files.begin(), files.end());
    std::vector<SolverPuzzle> puzzles;
    for (const auto& f : files) {
        const TParseResult parsed = ParsePuzzleText(ReadWholeFile(f.string()), false);
        if (parsed.Ok)
            puzzles.push_back(SolverPuzzleFromText(parsed.Puzzle));
    }
    return puzzles;
}

TSolverGrid StartBoard(const SolverPuzzle& p)
{
    TSolverGrid g(static_cast<std::size_t>(p.Rows * p.Cols), TSquareState::Undecided);
    for (const TSolverClue& c : p.Clues)
        if (c.Value > 0)
            g[static_cast<std::size_t>((c.Row - 1) * p.Cols + c.Col - 1)] = TSquareState::Island;
    return g;
}

// Every puzzle once per iteration; a puzzle's time is its best run.
void BM_OpenWalkthrough(benchmark::State& state, const std::string& folder)
{
    const std::vector<SolverPuzzle> puzzles = LoadFolder(folder);
    if (puzzles.empty()) {
        state.SkipWithError("no puzzles");
        return;
    }
    std::vector<double> best(puzzles.size(), 1e300);
    double steps = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < puzzles.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const TSolverGrid board = StartBoard(puzzles[i]);
            TSolveOptions options;
            options.TimeLimitSeconds = 10; // as the window's hint limit
            options.RivalSearch = true;
            TWalkthroughResult w = FindWalkthrough(puzzles[i], board, options);
            TWalkthroughModel model(puzzles[i].Rows, puzzles[i].Cols, board, std::move(w.Steps));
            benchmark::DoNotOptimize(model.Next());
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            best[i] = std::min(best[i], ms);
            steps = std::max(steps, static_cast<double>(model.StepCount()));
        }
    }
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    state.counters["puzzles"] = static_cast<double>(puzzles.size());
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["worst_ms"] = sorted.back();
    state.counters["most_steps"] = steps;
}

} // namespace

BENCHMARK_CAPTURE(BM_OpenWalkthrough, Generated31x45, std::string(MORUBIRA_PUZZLE_ROOT "/generated/31x45"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenWalkthrough, Hard31x45, std::string(MORUBIRA_PUZZLE_ROOT "/hard/31x45"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_OpenWalkthrough, Composer31x45, std::string(MORUBIRA_PUZZLE_ROOT "/composer/31x45"))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK_MAIN();
