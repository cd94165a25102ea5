// Solve time of the exact solver over the generated puzzle set, one benchmark
// per board size; each reports the median and the worst puzzle in milliseconds.
#include "solver/solver.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

struct TPuzzleSet {
    std::string Size;
    std::vector<SolverPuzzle> Puzzles;
};

std::vector<TPuzzleSet> LoadSets()
{
    std::map<std::string, TPuzzleSet> sets;
    for (const auto& folder : std::filesystem::directory_iterator(MORUBIRA_PUZZLE_DIR)) {
        if (!folder.is_directory())
            continue;
        TPuzzleSet& set = sets[folder.path().filename().string()];
        set.Size = folder.path().filename().string();
        std::vector<std::filesystem::path> files;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            files.push_back(file.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const TParseResult parsed = ParsePuzzleText(ReadWholeFile(file.string()), false);
            if (!parsed.Ok)
                continue;
            SolverPuzzle puzzle;
            puzzle.Rows = parsed.Puzzle.Rows;
            puzzle.Cols = parsed.Puzzle.Cols;
            for (const TClueSquare& clue : parsed.Puzzle.Clues)
                puzzle.Clues.push_back({clue.Row, clue.Col, clue.Clue});
            set.Puzzles.push_back(std::move(puzzle));
        }
    }
    std::vector<TPuzzleSet> ordered;
    for (auto& [name, set] : sets)
        ordered.push_back(std::move(set));
    std::sort(ordered.begin(), ordered.end(), [](const TPuzzleSet& a, const TPuzzleSet& b) {
        return a.Puzzles.empty() || b.Puzzles.empty() ? a.Size < b.Size
                                                      : a.Puzzles[0].Rows * a.Puzzles[0].Cols <
                                                            b.Puzzles[0].Rows * b.Puzzles[0].Cols;
    });
    return ordered;
}

// Every puzzle of the set once per iteration; a puzzle's time is its best run.
void BM_SolveSet(benchmark::State& state, const TPuzzleSet& set)
{
    std::vector<double> best(set.Puzzles.size(), 1e300);
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.Puzzles.size(); ++i) {
            const SolveResult result = SolvePuzzle(set.Puzzles[i]);
            if (result.Verdict != SolveVerdict::Unique) {
                state.SkipWithError("a puzzle of the set is not proved unique");
                return;
            }
            best[i] = std::min(best[i], result.Seconds);
            benchmark::DoNotOptimize(result);
        }
    }
    std::vector<double> sorted = best;
    std::sort(sorted.begin(), sorted.end());
    state.counters["puzzles"] = static_cast<double>(sorted.size());
    state.counters["median_ms"] = sorted.empty() ? 0 : 1000 * sorted[sorted.size() / 2];
    state.counters["worst_ms"] = sorted.empty() ? 0 : 1000 * sorted.back();
}

const std::vector<TPuzzleSet>& Sets()
{
    static const std::vector<TPuzzleSet> sets = LoadSets();
    return sets;
}

const bool Registered = [] {
    for (const TPuzzleSet& set : Sets())
        benchmark::RegisterBenchmark(("Solve/" + set.Size).c_str(), BM_SolveSet, std::cref(set))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
