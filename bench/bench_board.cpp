// Costs of the play rules: a move, undo, and the hover survey, on large boards.
#include "board/board_core.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace morubira;

namespace {

struct TCore {
    TNullBoardScreen Screen;
    std::unique_ptr<TBoardCore> Core = std::make_unique<TBoardCore>(Screen);
};

// A 50 x 64 board with a clue every fifth square of every fifth row.
std::unique_ptr<TCore> MakeClueGrid(int rows, int cols, int every)
{
    auto t = std::make_unique<TCore>();
    t->Core->InitBoard(rows, cols);
    for (int r = 1; r <= rows; r += every)
        for (int c = 1; c <= cols; c += every)
            t->Core->B.AddClue(r, c, 9);
    t->Core->ResetPlay(0);
    return t;
}

// An island square joining a clue's island and its removal: two moves, each
// renumbering the island.
void BM_IslandMoves_50x64(benchmark::State& state)
{
    auto t = MakeClueGrid(50, 64, 5);
    t->Core->ApplyMove(1, 1, 2);
    t->Core->ApplyMove(1, 1, 3);
    for (auto _ : state) {
        t->Core->ApplyMove(1, 2, 2);
        t->Core->ApplyMove(2, 2, 2);
        if (t->Core->Log.MoveTop > 60000)
            t->Core->Log.MoveTop = 2;
    }
}
BENCHMARK(BM_IslandMoves_50x64);

void BM_WallMove_50x64(benchmark::State& state)
{
    auto t = MakeClueGrid(50, 64, 5);
    for (auto _ : state) {
        t->Core->ApplyMove(2, 25, 33);
        t->Core->ApplyMove(1, 25, 33);
        if (t->Core->Log.MoveTop > 60000)
            t->Core->Log.Clear();
    }
}
BENCHMARK(BM_WallMove_50x64);

void BM_Undo_50x64(benchmark::State& state)
{
    auto t = MakeClueGrid(50, 64, 5);
    for (auto _ : state) {
        state.PauseTiming();
        t->Core->ApplyMove(2, 25, 33);
        state.ResumeTiming();
        t->Core->UndoMove(); // includes the wall survey over the whole board
    }
}
BENCHMARK(BM_Undo_50x64);

// The core's whole state is fixed: report its size once.
void BM_CoreStateBytes(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(sizeof(TBoardCore));
    state.counters["bytes"] = static_cast<double>(sizeof(TBoardCore));
}
BENCHMARK(BM_CoreStateBytes)->Iterations(1);

// Hover over a square of the largest island of a 252 x 252 board: half the
// board is one island (left half), the rest one wall region.
void BM_HoverLargestIsland_252(benchmark::State& state)
{
    auto t = std::make_unique<TCore>();
    t->Core->InitBoard(252, 252);
    t->Core->ResetPlay(0);
    for (int r = 1; r <= 252; ++r)
        for (int c = 1; c <= 126; ++c)
            t->Core->ApplyMove(1, r, c);
    for (int r = 1; r <= 252; ++r)
        for (int c = 127; c <= 252; ++c)
            if ((r % 2 == 1) || c % 2 == 1)
                t->Core->ApplyMove(2, r, c);
    const bool island = state.range(0) == 0;
    const GridIndex col = island ? 5 : 201;
    for (auto _ : state) {
        t->Core->Survey.SurveySame(125, col, false);
        if (island)
            t->Core->Survey.SurveyIsland(125, col);
    }
    state.counters["squares"] = t->Core->Survey.RegionLength;
}
BENCHMARK(BM_HoverLargestIsland_252)->Arg(0)->Arg(1)->ArgName("wall");

// The survey of a 10-square island must cost the same on a small and a huge board.
void BM_HoverTenSquareIsland(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    auto t = std::make_unique<TCore>();
    t->Core->InitBoard(side, side);
    t->Core->B.AddClue(3, 1, 10);
    t->Core->ResetPlay(0);
    for (int c = 2; c <= 10; ++c)
        t->Core->ApplyMove(1, 3, c);
    for (int c = 1; c <= 10; ++c) {
        t->Core->ApplyMove(2, 2, c);
        t->Core->ApplyMove(2, 4, c);
    }
    for (auto _ : state) {
        t->Core->Survey.SurveySame(3, 5, false);
        t->Core->Survey.SurveyIsland(3, 5);
    }
}
BENCHMARK(BM_HoverTenSquareIsland)->Arg(10)->Arg(252);

} // namespace

BENCHMARK_MAIN();
