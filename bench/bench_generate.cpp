// Time to a unique puzzle from the seeded generator, per board size and
// grade (and with no grade asked): each repetition makes one puzzle from the
// next seed, so the median over repetitions is the median time per puzzle.
// Counters: boards tried per puzzle, and how many requests ran out of attempts.
#include "generator/graded_generator.h"

#include <benchmark/benchmark.h>

#include <optional>

using namespace morubira;

namespace {

void Generate(benchmark::State& state, int rows, int cols, std::optional<TGrade> grade)
{
    // One seed per repetition, the same seeds on every run of the benchmark.
    static std::uint64_t nextSeed = 0;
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

void RegisterAll()
{
    const struct {
        int Rows, Cols, Repetitions;
    } sizes[] = {{10, 10, 9}, {17, 17, 5}, {31, 45, 3}};
    for (const auto& size : sizes) {
        for (int g = -1; g < GradeCount; ++g) {
            const std::optional<TGrade> grade = g < 0 ? std::nullopt : std::optional(static_cast<TGrade>(g));
            const std::string name = "Generate/" + std::to_string(size.Rows) + "x" + std::to_string(size.Cols) + "/" +
                                     (grade ? GradeName(*grade) : "any");
            benchmark::RegisterBenchmark(name.c_str(), Generate, size.Rows, size.Cols, grade)
                ->Iterations(1)
                ->Repetitions(size.Repetitions)
                ->ReportAggregatesOnly(true)
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
