// Drawing costs of the board view on the largest board the editor offers:
// a full redraw, the grid alone and the warning-colour repaint, against one
// fill of the whole picture.
#include "board/board.h"
#include "board/board_screen.h"
#include "board/region_survey.h"
#include "view/widgets/MyImageU.h"
#include "view/painting/board_painter.h"
#include "view/painting/view_fonts.h"
#include "view/widgets/viewport.h"

#include <QApplication>
#include <QScrollBar>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <memory>

using namespace morubira;

namespace {

// The 50 x 64 board with 400 clues on a 1600 x 900 surface, fitted as the
// window fits a newly read puzzle.
struct TScene {
    TNullBoardScreen Screen;
    std::unique_ptr<Board> B = std::make_unique<Board>();
    std::unique_ptr<TRegionSurvey> Survey = std::make_unique<TRegionSurvey>(*B, Screen);
    TMyImage Image;
    TBoardPainter Painter{Image, *B, *Survey};
    QScrollBar Yoko;
    QScrollBar Tate;
    QSlider Unit;
    TViewport Viewport{Image, Painter, *B, &Yoko, &Tate, &Unit};

    TScene()
    {
        B->InitBoard(50, 64);
        unsigned seed = 12345;
        int placed = 0;
        while (placed < 400) {
            seed = seed * 1103515245u + 12345u;
            const int r = 1 + static_cast<int>((seed >> 8) % 50);
            const int c = 1 + static_cast<int>((seed >> 16) % 64);
            Cell& cell = B->Raw(r, c);
            if (cell.Clue != 0)
                continue;
            cell.State = CellState::Island;
            cell.Clue = static_cast<std::uint8_t>(1 + (seed >> 4) % 29);
            cell.IslandSize = static_cast<std::uint8_t>(1 + (seed >> 12) % 29);
            ++placed;
        }
        Image.resize(1600, 900);
        Image.FollowWidgetSize();
        SetUpBoardCanvas(Image, UnitStart);
        Viewport.FitBoard();
    }
};

TScene& Scene()
{
    static TScene scene;
    return scene;
}

void BM_FillBackground(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state) {
        s.Image.FillBackground(0x000080);
        benchmark::ClobberMemory();
    }
    state.counters["unit"] = s.Image.Scale;
}
BENCHMARK(BM_FillBackground)->Unit(benchmark::kMicrosecond);

void BM_DrawGrid(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state) {
        s.Painter.DrawGrid();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawGrid)->Unit(benchmark::kMicrosecond);

void BM_DrawBoard(benchmark::State& state)
{
    TScene& s = Scene();
    for (auto _ : state) {
        s.Painter.DrawBoard();
        benchmark::ClobberMemory();
    }
    state.counters["squares"] = s.B->SquareCount();
}
BENCHMARK(BM_DrawBoard)->Unit(benchmark::kMicrosecond);

// The repaint when the walls fall apart or join again: every undecided and wall
// square, here all but the 400 clues.
void BM_DrawEmptyAndWallCells(benchmark::State& state)
{
    TScene& s = Scene();
    s.Painter.DrawBoard();
    for (auto _ : state) {
        s.Survey->WallsDivided = !s.Survey->WallsDivided;
        s.Painter.DrawEmptyAndWallCells();
        benchmark::ClobberMemory();
    }
    s.Survey->WallsDivided = false;
}
BENCHMARK(BM_DrawEmptyAndWallCells)->Unit(benchmark::kMicrosecond);

// One square redrawn, as a move or a survey redraws it: without and with a clue.
void BM_DrawCell(benchmark::State& state)
{
    TScene& s = Scene();
    const bool withClue = state.range(0) != 0;
    int row = 25, col = 32;
    for (int r = 1; r <= 50 && withClue && s.B->Raw(row, col).Clue == 0; ++r)
        for (int c = 1; c <= 64; ++c)
            if (s.B->Raw(r, c).Clue != 0) {
                row = r;
                col = c;
                break;
            }
    if (withClue != (s.B->Raw(row, col).Clue != 0))
        state.SkipWithError("no square of the wanted kind");
    s.Painter.DrawBoard();
    for (auto _ : state) {
        s.Painter.DrawCell(static_cast<GridIndex>(row), static_cast<GridIndex>(col));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawCell)->Arg(0)->Arg(1)->ArgName("clue")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallGothicSubstitutions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
