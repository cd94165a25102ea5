// The window's own costs: start-up to the first drawn board, the replay of a
// long saved game with the window's event processing between moves, and the
// peak resident memory with the largest board open. Offscreen platform.
#include "scripted_platform.h"
#include "testable_form.h"
#include "view/painting/view_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

using namespace morubira;

namespace {

// A 50 x 64 game of 3,200 moves, every one taken: odd rows become one
// unnumbered island each, even rows full walls (no 2 x 2 block can form).
QByteArray LongGame()
{
    QByteArray text = "  50  64\r\n";
    for (int r = 1; r <= 50; ++r)
        text += QByteArray(64, '.') + "\r\n";
    text += "3200 1234\r\n";
    for (int r = 1; r <= 50; ++r)
        for (int c = 1; c <= 64; ++c)
            text += QByteArray::number(r % 2 == 1 ? 1 : 2) + QByteArray::number(r).rightJustified(4, ' ') +
                    QByteArray::number(c).rightJustified(4, ' ') + "\r\n";
    return text;
}

long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

struct TBenchFolder {
    QTemporaryDir Dir;
    QString Old = QDir::currentPath();
    TBenchFolder()
    {
        QDir::setCurrent(Dir.path());
        QFile f(Dir.filePath("MorubiraS001_game.txt"));
        if (f.open(QIODevice::WriteOnly))
            f.write(LongGame());
    }
    ~TBenchFolder() { QDir::setCurrent(Old); }
};

void StartUpToFirstDrawnBoard(benchmark::State& state)
{
    TBenchFolder folder;
    for (auto _ : state) {
        TScriptedPlatform p;
        TTestableForm w(p.Platform);
        w.show();
        // The first resize builds the surface and draws the sample; let its paint reach the screen.
        QCoreApplication::processEvents();
        if (w.Image == nullptr || w.Session().Core().B.Rows != 17)
            state.SkipWithError("the sample was not drawn");
        benchmark::DoNotOptimize(w.Image->Picture().constBits());
    }
}
BENCHMARK(StartUpToFirstDrawnBoard)->Unit(benchmark::kMillisecond);

// The window in play mode with the long game in its folder, ready to open it.
struct TPlayWindow {
    TBenchFolder Folder;
    TScriptedPlatform P;
    TTestableForm W{P.Platform};
    TPlayWindow()
    {
        W.show();
        QCoreApplication::processEvents();
        W.RadioGroupMenuClick(1);
    }
    void OpenLongGame()
    {
        P.Dialogs.OpenChoices << Folder.Dir.filePath("MorubiraS001_game.txt");
        W.ButtonOpenClick(2);
    }
};

void ReplayOf3200MoveGame(benchmark::State& state)
{
    TPlayWindow play;
    for (auto _ : state) {
        play.OpenLongGame();
        if (play.W.Session().Core().Log.MoveTop != 3200 || !play.P.Messages.Errors.isEmpty())
            state.SkipWithError("the game did not replay");
    }
    state.counters["moves"] = 3200;
}
BENCHMARK(ReplayOf3200MoveGame)->Unit(benchmark::kMillisecond);

void PeakMemoryWithLargestGameOpen(benchmark::State& state)
{
    TPlayWindow play;
    for (auto _ : state) {
        play.OpenLongGame();
        QCoreApplication::processEvents();
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
}
BENCHMARK(PeakMemoryWithLargestGameOpen)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallGothicSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
