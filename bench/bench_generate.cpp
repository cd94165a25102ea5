// Time to a unique puzzle from the seeded generator, per board size and
// grade (and with no grade asked): each repetition makes one puzzle from the
// next seed, so the median over repetitions is the median time per puzzle.
// Counters: boards tried per puzzle, and how many requests ran out of attempts.
#include "generator/graded_generator.h"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

using namespace morubira;

namespace {

// nextSeed: the benchmark's own, so a filtered run makes the same puzzles as a full one.
void Generate(benchmark::State& state, int rows, int cols, std::optional<TGrade> grade, std::uint64_t& nextSeed)
{
    TGradedRequest request;
    request.Rows = rows;
    request.Cols = cols;
    request.Grade = grade;
    int attempts = 0;
    int failed = 0;
    for (auto _ : state) {
        request.Seed = ++nextSeed;
        const TGradedPuzzle made = GenerateGraded(request);
        attempts += made.Attempts;
        failed += made.End != TGradedEnd::Made;
        benchmark::DoNotOptimize(made.Puzzle.Clues.data());
    }
    state.counters["attempts"] = benchmark::Counter(attempts, benchmark::Counter::kAvgIterations);
    state.counters["failed"] = failed;
}

// repetitionsGiven: --benchmark_repetitions on the command line, which then
// replaces each size's own count (the largest boards may take minutes each).
void RegisterAll(bool repetitionsGiven)
{
    const struct {
        int Rows, Cols, Repetitions;
    } sizes[] = {{10, 10, 9}, {17, 17, 5}, {31, 45, 3}};
    for (const auto& size : sizes) {
        for (int g = -1; g < GradeCount; ++g) {
            const std::optional<TGrade> grade = g < 0 ? std::nullopt : std::optional(static_cast<TGrade>(g));
            const std::string name = "Generate/" + std::to_string(size.Rows) + "x" + std::to_string(size.Cols) + "/" +
                                     (grade ? GradeName(*grade) : "any");
            auto* b = benchmark::RegisterBenchmark(
                name.c_str(), [rows = size.Rows, cols = size.Cols, grade, seed = std::uint64_t{0}](
                                  benchmark::State& state) mutable { Generate(state, rows, cols, grade, seed); });
            b->Iterations(1)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
            if (!repetitionsGiven)
                b->Repetitions(size.Repetitions);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven = repetitionsGiven || std::string_view(argv[i]).starts_with("--benchmark_repetitions");
    RegisterAll(repetitionsGiven);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
