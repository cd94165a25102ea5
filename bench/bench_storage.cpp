// Costs of reading a long saved game: parsing the text, and parsing plus laying
// it out and replaying every move as the window's open command does.
// bench_storage --write-long-game FILE writes the same game for timing morubira-cli.
#include "storage/atomic_file.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>

using namespace morubira;

namespace {

struct TCore {
    TNullBoardScreen Screen;
    std::unique_ptr<TBoardCore> Core = std::make_unique<TBoardCore>(Screen);
};

// A 50 x 64 puzzle with a clue every fifth square of every fifth row and a
// game of 3,200 logged moves of both kinds, islands growing, joining and
// breaking as in real play.
std::string LongGameText()
{
    TCore t;
    TBoardCore& core = *t.Core;
    core.InitBoard(50, 64);
    for (int r = 3; r <= 50; r += 5)
        for (int c = 3; c <= 64; c += 5)
            core.B.AddClue(r, c, static_cast<std::uint8_t>(4 + (r + c) % 9));
    core.ResetPlay(0);
    std::mt19937 rng(20261217);
    while (core.Log.MoveTop < 3200) {
        const int r = 1 + static_cast<int>(rng() % 50);
        const int c = 1 + static_cast<int>(rng() % 64);
        if (core.B.Raw(r, c).Clue == 0)
            core.ApplyMove(static_cast<std::uint8_t>(1 + rng() % 2), r, c);
    }
    return FormatPuzzleText(core.B, core.Log, true, 4321);
}

void BM_ParseLongGame(benchmark::State& state)
{
    const std::string text = LongGameText();
    for (auto _ : state) {
        TParseResult parsed = ParsePuzzleText(text, true);
        benchmark::DoNotOptimize(parsed.Puzzle.Moves.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseLongGame)->Unit(benchmark::kMicrosecond);

void BM_ParseAndReplayLongGame(benchmark::State& state)
{
    const std::string text = LongGameText();
    TCore t;
    TPuzzleReadHooks none;
    for (auto _ : state) {
        const TParseResult parsed = ParsePuzzleText(text, true);
        const TReplaySummary s = LayPuzzleText(*t.Core, parsed.Puzzle, true, none);
        benchmark::DoNotOptimize(s.MovesTaken);
    }
    if (t.Core->Log.MoveTop != 3200)
        state.SkipWithError("the replay did not take every move");
}
BENCHMARK(BM_ParseAndReplayLongGame)->Unit(benchmark::kMillisecond);

void BM_FormatLongGame(benchmark::State& state)
{
    TCore t;
    TPuzzleReadHooks none;
    LayPuzzleText(*t.Core, ParsePuzzleText(LongGameText(), true).Puzzle, true, none);
    for (auto _ : state) {
        const std::string text = FormatPuzzleText(t.Core->B, t.Core->Log, true, 4321);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_FormatLongGame)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-long-game") == 0) {
        WriteFileAtomically(argv[2], LongGameText());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
