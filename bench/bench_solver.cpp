// Solve time of the exact solver over the generated puzzle set and over the
// hard set (puzzles whose root reasoning leaves squares for the search), one
// benchmark per board size; each reports the median and the worst puzzle in
// milliseconds and the median and largest search node counts. The composer's
// large-island boards once each per size, under a time limit, with their
// time-outs.
// Then rough composer drafts, which usually have many solutions: the time to
// a verdict on each, and a summary of the verdicts with the median and worst.
#include "generator/puzzle_generator.h"
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace morubira;

namespace {

struct TPuzzleSet {
    std::string Size;
    std::vector<SolverPuzzle> Puzzles;
};

// One set per folder under root, of the puzzle texts whose names hold only.
std::vector<TPuzzleSet> LoadSets(const char* root, const std::string& only = "")
{
    std::map<std::string, TPuzzleSet> sets;
    if (!std::filesystem::is_directory(root))
        return {};
    for (const auto& folder : std::filesystem::directory_iterator(root)) {
        if (!folder.is_directory())
            continue;
        TPuzzleSet& set = sets[folder.path().filename().string()];
        set.Size = folder.path().filename().string();
        std::vector<std::filesystem::path> files;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            if (file.path().filename().string().find(only) != std::string::npos)
                files.push_back(file.path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            const TParseResult parsed = ParsePuzzleText(ReadWholeFile(file.string()), false);
            if (!parsed.Ok)
                continue;
            SolverPuzzle puzzle = SolverPuzzleFromText(parsed.Puzzle);
            set.Puzzles.push_back(std::move(puzzle));
        }
    }
    std::vector<TPuzzleSet> ordered;
    for (auto& [name, set] : sets)
        if (!set.Puzzles.empty())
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
    std::vector<double> nodes(set.Puzzles.size(), 0);
    for (auto _ : state) {
        for (std::size_t i = 0; i < set.Puzzles.size(); ++i) {
            const TSolveResult result = SolvePuzzle(set.Puzzles[i]);
            if (result.Verdict != TSolveVerdict::Unique) {
                state.SkipWithError("a puzzle of the set is not proved unique");
                return;
            }
            best[i] = std::min(best[i], result.Seconds);
            nodes[i] = static_cast<double>(result.Nodes);
            benchmark::DoNotOptimize(result);
        }
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    auto largest = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    state.counters["puzzles"] = static_cast<double>(best.size());
    state.counters["median_ms"] = 1000 * median(best);
    state.counters["worst_ms"] = 1000 * largest(best);
    state.counters["median_nodes"] = median(nodes);
    state.counters["max_nodes"] = largest(nodes);
}

const std::vector<TPuzzleSet>& Sets()
{
    static const std::vector<TPuzzleSet> sets = LoadSets(MORUBIRA_PUZZLE_DIR);
    return sets;
}

const std::vector<TPuzzleSet>& HardSets()
{
    static const std::vector<TPuzzleSet> sets = LoadSets(MORUBIRA_HARD_DIR);
    return sets;
}

const std::vector<TPuzzleSet>& LargeIslandSets()
{
    static const std::vector<TPuzzleSet> sets = LoadSets(MORUBIRA_COMPOSER_DIR, "_big_");
    return sets;
}

double EnvNumber(const char* name, double fallback)
{
    const char* text = std::getenv(name);
    return text != nullptr && std::atof(text) > 0 ? std::atof(text) : fallback;
}

// The composer's large-island boards, each with one solution, where the
// proof of "unique" is the slow part: one solve per puzzle per iteration
// under the limit a composer would wait (MORUBIRA_BIG_SECONDS, default 10).
// A time-out counts as the limit in the median.
void BM_ProveLargeIslands(benchmark::State& state, const TPuzzleSet& set)
{
    TSolveOptions options;
    options.TimeLimitSeconds = EnvNumber("MORUBIRA_BIG_SECONDS", 10);
    std::vector<double> seconds(set.Puzzles.size(), 0);
    std::vector<double> nodes(set.Puzzles.size(), 0);
    int timeouts = 0;
    for (auto _ : state) {
        timeouts = 0;
        for (std::size_t i = 0; i < set.Puzzles.size(); ++i) {
            const TSolveResult result = SolvePuzzle(set.Puzzles[i], options);
            if (result.Verdict == TSolveVerdict::Timeout)
                ++timeouts;
            else if (result.Verdict != TSolveVerdict::Unique) {
                state.SkipWithError("a puzzle of the set is not proved unique");
                return;
            }
            seconds[i] = result.Seconds;
            nodes[i] = static_cast<double>(result.Nodes);
        }
    }
    std::sort(seconds.begin(), seconds.end());
    std::sort(nodes.begin(), nodes.end());
    state.counters["puzzles"] = static_cast<double>(seconds.size());
    state.counters["median_ms"] = 1000 * seconds[seconds.size() / 2];
    state.counters["worst_ms"] = 1000 * seconds.back();
    state.counters["median_nodes"] = nodes[nodes.size() / 2];
    state.counters["timeouts"] = timeouts;
}

const bool Registered = [] {
    for (const TPuzzleSet& set : Sets())
        benchmark::RegisterBenchmark(("Solve/" + set.Size).c_str(), BM_SolveSet, std::cref(set))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    for (const TPuzzleSet& set : HardSets())
        benchmark::RegisterBenchmark(("SolveHard/" + set.Size).c_str(), BM_SolveSet, std::cref(set))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    for (const TPuzzleSet& set : LargeIslandSets())
        benchmark::RegisterBenchmark(("ProveLargeIslands/" + set.Size).c_str(), BM_ProveLargeIslands, std::cref(set))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

// A draft: a random finished 17 x 17 board (islands of at most 12 squares)
// with each island's clue on a uniformly chosen square of that island, so it
// has at least one solution and usually several. Fixed seed per draft.
SolverPuzzle MakeDraft(unsigned seed)
{
    constexpr int Side = 17;
    std::mt19937_64 rng(seed);
    std::optional<TSolverGrid> grid;
    while (!grid)
        grid = RandomSolution(Side, Side, 12, rng);
    SolverPuzzle puzzle;
    puzzle.Rows = Side;
    puzzle.Cols = Side;
    for (const std::vector<int>& island : IslandsOf(*grid, Side, Side)) {
        const int at = island[std::uniform_int_distribution<std::size_t>(0, island.size() - 1)(rng)];
        puzzle.Clues.push_back({at / Side + 1, at % Side + 1, static_cast<int>(island.size())});
    }
    return puzzle;
}

struct TDraftRun {
    TSolveVerdict Verdict = TSolveVerdict::Timeout;
    double Seconds = 0;
};

std::vector<TDraftRun>& DraftRuns()
{
    static std::vector<TDraftRun> runs;
    return runs;
}

// One solve per draft, under the time limit a composer would wait
// (MORUBIRA_DRAFT_SECONDS, default 10; MORUBIRA_DRAFTS drafts, default 20).
void BM_Draft(benchmark::State& state, unsigned seed)
{
    const SolverPuzzle puzzle = MakeDraft(seed);
    TSolveOptions options;
    options.TimeLimitSeconds = EnvNumber("MORUBIRA_DRAFT_SECONDS", 10);
    TSolveResult result;
    for (auto _ : state) {
        result = SolvePuzzle(puzzle, options);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel(VerdictName(result.Verdict));
    state.counters["ms"] = 1000 * result.Seconds;
    state.counters["nodes"] = static_cast<double>(result.Nodes);
    DraftRuns().push_back({result.Verdict, result.Seconds});
}

void BM_DraftSummary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DraftRuns().size());
    std::vector<double> times;
    int counts[4] = {};
    for (const TDraftRun& run : DraftRuns()) {
        times.push_back(run.Seconds);
        ++counts[static_cast<int>(run.Verdict)];
    }
    std::sort(times.begin(), times.end());
    state.counters["none"] = counts[static_cast<int>(TSolveVerdict::None)];
    state.counters["unique"] = counts[static_cast<int>(TSolveVerdict::Unique)];
    state.counters["multiple"] = counts[static_cast<int>(TSolveVerdict::Multiple)];
    state.counters["timeout"] = counts[static_cast<int>(TSolveVerdict::Timeout)];
    state.counters["median_ms"] = times.empty() ? 0 : 1000 * times[times.size() / 2];
    state.counters["worst_ms"] = times.empty() ? 0 : 1000 * times.back();
}

const bool DraftsRegistered = [] {
    const int drafts = static_cast<int>(EnvNumber("MORUBIRA_DRAFTS", 20));
    for (int i = 0; i < drafts; ++i)
        benchmark::RegisterBenchmark(("Draft17x17/" + std::to_string(i)).c_str(), BM_Draft, 1000u + static_cast<unsigned>(i))
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    benchmark::RegisterBenchmark("Draft17x17/summary", BM_DraftSummary)->Iterations(1);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
