// The window's own costs: start-up to the first drawn board, opening a long
// saved game (its replay and the board drawn), one click on the largest board
// from the press to the repainted surface, and the peak resident memory with
// the largest board open. Offscreen platform.
#include "scripted_platform.h"
#include "testable_form.h"
#include "view/painting/view_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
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

// The longest game the log holds on the largest board: 65,535 moves that
// turn one square into a wall and back, each one taken and logged.
QByteArray LongestGame()
{
    QByteArray text = " 252 252\r\n";
    for (int r = 1; r <= 252; ++r)
        text += QByteArray(252, '.') + "\r\n";
    text += "65535 1234\r\n";
    for (int i = 0; i < 65535; ++i)
        text += i % 2 == 0 ? "2 126 126\r\n" : "1 126 126\r\n";
    return text;
}

// A 252 x 252 game whose column 126 is island but for row 126, in the
// middle of the view: an island there cuts the walls' area in two, taking it
// away joins it again.
QByteArray CutColumnGame()
{
    QByteArray text = " 252 252\r\n";
    for (int r = 1; r <= 252; ++r)
        text += QByteArray(252, '.') + "\r\n";
    text += " 251 0\r\n";
    for (int r = 1; r <= 252; ++r)
        if (r != 126)
            text += "1" + QByteArray::number(r).rightJustified(4, ' ') + " 126\r\n";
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
        Write("MorubiraS001_game.txt", LongGame());
        Write("MorubiraS002_game.txt", LongestGame());
        Write("MorubiraS003_game.txt", CutColumnGame());
    }
    void Write(const QString& name, const QByteArray& text)
    {
        QFile f(Dir.filePath(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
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
    void OpenGame(const QString& name)
    {
        P.Dialogs.OpenChoices << Folder.Dir.filePath(name);
        W.ButtonOpenClick(TPanel::Play);
    }
    void OpenLongGame() { OpenGame("MorubiraS001_game.txt"); }
};

// Counts the paints of the surface, to tell when a change has reached it.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// Lets events run until the surface has been painted since the count was
// before; false when it never is.
bool RunUntilPainted(const TPaintCounter& counter, int before)
{
    for (int i = 0; i < 100 && counter.Paints == before; ++i)
        QCoreApplication::processEvents();
    return counter.Paints > before;
}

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

// From the press on 開く to the replayed board on the surface.
void OpenOf65535MoveGameToPaintedBoard(benchmark::State& state)
{
    TPlayWindow play;
    TPaintCounter paints;
    play.W.Image->installEventFilter(&paints);
    for (auto _ : state) {
        const int before = paints.Paints;
        play.OpenGame("MorubiraS002_game.txt");
        if (!RunUntilPainted(paints, before) || play.W.Session().Core().Log.MoveTop != 65535 ||
            !play.P.Messages.Errors.isEmpty())
            state.SkipWithError("the game did not replay");
    }
    state.counters["moves"] = 65535;
}
BENCHMARK(OpenOf65535MoveGameToPaintedBoard)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window at a 1600 x 900 surface with the 252 x 252 cut-column game in play.
struct TLargestBoardInPlay : TPlayWindow {
    TPaintCounter Paints;
    TLargestBoardInPlay()
    {
        W.resize(1600 + 134 + 33 + 17, 900 + 17);
        QCoreApplication::processEvents();
        OpenGame("MorubiraS003_game.txt");
        W.ButtonContinueClick();
        W.Image->installEventFilter(&Paints);
        RunUntilPainted(Paints, 0);
    }
    QPoint SquarePixel(int r, int c)
    {
        const int side = W.Session().Core().B.Cols;
        return W.WorldToPixel(2.0 * c - 1 - side, 2.0 * r - 1 - side);
    }
    // A press (or the release) on square (r, c) as the mouse sends it, up to
    // the repainted surface; false when the surface is not painted.
    bool Send(QEvent::Type type, int r, int c, Qt::MouseButton button)
    {
        const QPointF at = QPointF(SquarePixel(r, c)) / W.Image->devicePixelRatioF();
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent event(type, at, W.Image->mapToGlobal(at), button, held, Qt::NoModifier);
        const int before = Paints.Paints;
        QApplication::sendEvent(W.Image, &event);
        return RunUntilPainted(Paints, before);
    }
};

// One click per iteration on square (row, col), a wall and back (the walls
// stay joined) or an island and back (cut: the walls' area parts and joins,
// so every open square changes colour). The press and the release each get
// their frame, as a hand's click does: the time is from the press to the
// surface repainted after the release, press_ms and release_ms are the two
// frames. The press clears the marks the last release's survey left on the
// whole wall network, the release marks it again: two repaints of the board.
void ClickOn252x252Board(benchmark::State& state)
{
    const bool cut = state.range(0) == 1;
    const int row = cut ? 126 : 100;
    const int col = cut ? 126 : 50;
    TLargestBoardInPlay play;
    const auto& core = play.W.Session().Core();
    if (play.W.Session().Mode() != TMode::Playing || core.Log.MoveTop != 251 || play.W.Image->Width() != 1600) {
        state.SkipWithError("the game is not in play on a 1600 x 900 surface");
        return;
    }
    using TClock = std::chrono::steady_clock;
    TClock::duration pressing{}, releasing{};
    bool forth = true;
    for (auto _ : state) {
        const Qt::MouseButton button = forth == cut ? Qt::LeftButton : Qt::RightButton;
        const auto t0 = TClock::now();
        const bool pressed = play.Send(QEvent::MouseButtonPress, row, col, button);
        const auto t1 = TClock::now();
        const bool released = play.Send(QEvent::MouseButtonRelease, row, col, button);
        pressing += t1 - t0;
        releasing += TClock::now() - t1;
        if (!pressed || !released || core.Survey.WallsDivided != (cut && forth))
            state.SkipWithError("the click did not reach the surface");
        forth = !forth;
    }
    const auto ms = [](TClock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    state.counters["press_ms"] = benchmark::Counter(ms(pressing), benchmark::Counter::kAvgIterations);
    state.counters["release_ms"] = benchmark::Counter(ms(releasing), benchmark::Counter::kAvgIterations);
    state.counters["unit"] = play.W.Image->Scale;
}
BENCHMARK(ClickOn252x252Board)->ArgName("cut")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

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
