// The editor's live overlay: the time from a clue change (a clue taken away,
// or put back) to the analysis of the new clues drawn on the surface, on the
// composer set's puzzles and their rough drafts, per size. Offscreen platform.
#include "scripted_platform.h"
#include "session/solver_puzzle_source.h"
#include "testable_form.h"
#include "view/painting/view_fonts.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

using namespace morubira;

namespace {

const char* const Sizes[] = {"10x10", "15x15", "20x20", "20x36", "31x45"};
constexpr int FilesPerSize = 2;
constexpr int CluesPerFile = 2;

QStringList StateFiles(const char* size, bool drafts)
{
    const QDir folder(QStringLiteral(MORUBIRA_PUZZLES "/%1/%2")
                          .arg(drafts ? QStringLiteral("composer-drafts") : QStringLiteral("composer"),
                               QString::fromLatin1(size)));
    QStringList files;
    for (const QString& name : folder.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name).mid(0, FilesPerSize))
        files << folder.filePath(name);
    return files;
}

// The window in the editor, a puzzle opened there, the overlay on and its
// first analysis shown.
struct TComposerWindow {
    QTemporaryDir Dir;
    QString Old = QDir::currentPath();
    TScriptedPlatform P;
    std::unique_ptr<TTestableForm> W;

    explicit TComposerWindow(const QString& file)
    {
        QDir::setCurrent(Dir.path());
        W = std::make_unique<TTestableForm>(P.Platform);
        W->resize(1600 + 134 + 33 + 17, 900 + 17);
        W->show();
        QCoreApplication::processEvents();
        W->RadioGroupMenuClick(0);
        // A copy: opening a file makes its folder the record book's, and the set's folders stay as they are.
        const QString copy = Dir.filePath(QFileInfo(file).fileName());
        QFile::copy(file, copy);
        P.Dialogs.OpenChoices << copy;
        W->ButtonOpenClick(TPanel::Edit);
        W->ComposerPanel->CheckBoxDecided->setChecked(true);
        WaitForOverlay();
    }
    ~TComposerWindow()
    {
        W.reset();
        QDir::setCurrent(Old);
    }
    // Until the run for the clues now has ended; the time from since when
    // its verdict was first on the board (what it proved on the way, or its end), in ms.
    double WaitForOverlay(std::chrono::steady_clock::time_point since = std::chrono::steady_clock::now())
    {
        double verdictMs = -1;
        auto seeVerdict = [&] {
            const TAnalysis* shown = W->Overlay().Analysis().Shown();
            if (verdictMs < 0 && shown != nullptr && shown->Verdict != TSolveVerdict::Timeout)
                verdictMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
        };
        while (W->Overlay().Analysis().Waiting()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            seeVerdict();
        }
        // The surface's repaint of what was drawn.
        QCoreApplication::processEvents();
        seeVerdict();
        return verdictMs;
    }
    // The clue at (row, col) written as the keyboard writes it (0: taken away).
    void SetClue(int row, int col, int clue)
    {
        W->Input->EditRow = static_cast<GridIndex>(row);
        W->Input->EditCol = static_cast<GridIndex>(col);
        if (clue == 0) {
            W->Input->PickerKey({TClueKey::Clear});
        } else {
            for (const char digit : std::to_string(clue))
                W->Input->PickerKey({TClueKey::Digit, digit - '0'});
            W->Input->PickerKey({TClueKey::Enter});
        }
        W->FollowClues();
    }
};

struct TChange {
    QString File;
    TSolverClue Clue;
    bool Remove;
};

// Every change one iteration: for each file and each of its first clues
// spread over the board, the clue taken away, then put back.
void OverlayAfterClueChange(benchmark::State& state)
{
    const char* size = Sizes[state.range(0)];
    const bool drafts = state.range(1) == 1;
    std::vector<double> removeMs, restoreMs, removeVerdictMs, restoreVerdictMs;
    std::vector<std::string> verdicts;
    const QStringList files = StateFiles(size, drafts);
    if (files.isEmpty()) {
        state.SkipWithError("no puzzles of that size");
        return;
    }
    std::unique_ptr<TComposerWindow> window;
    std::vector<TChange> changes;
    for (const QString& file : files) {
        const TComposerWindow probe(file);
        const SolverPuzzle clues = SolverPuzzleFromBoard(probe.W->Session().Core().B);
        for (int k = 0; k < CluesPerFile && k < static_cast<int>(clues.Clues.size()); ++k) {
            const TSolverClue clue = clues.Clues[static_cast<std::size_t>(k) * clues.Clues.size() / CluesPerFile];
            changes.push_back({file, clue, true});
            changes.push_back({file, clue, false});
        }
    }
    std::size_t next = 0;
    QString open;
    for (auto _ : state) {
        const TChange& change = changes[next++ % changes.size()];
        if (change.File != open) {
            window.reset();
            window = std::make_unique<TComposerWindow>(change.File);
            open = change.File;
        }
        const auto t0 = std::chrono::steady_clock::now();
        window->SetClue(change.Clue.Row, change.Clue.Col, change.Remove ? 0 : change.Clue.Value);
        const double verdictMs = window->WaitForOverlay(t0);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(ms / 1000);
        (change.Remove ? removeMs : restoreMs).push_back(ms);
        // A time-out without a verdict counts as its whole time.
        (change.Remove ? removeVerdictMs : restoreVerdictMs).push_back(verdictMs < 0 ? ms : verdictMs);
        if (window->W->Overlay().Analysis().Shown() == nullptr)
            state.SkipWithError("the overlay did not come back");
        else
            verdicts.push_back(window->W->ComposerPanel->LabelVerdict->text().toStdString());
    }
    const auto median = [](std::vector<double> v) {
        if (v.empty())
            return 0.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::vector<double> all = removeMs;
    all.insert(all.end(), restoreMs.begin(), restoreMs.end());
    state.counters["removed_median_ms"] = median(removeMs);
    state.counters["restored_median_ms"] = median(restoreMs);
    state.counters["removed_verdict_median_ms"] = median(removeVerdictMs);
    state.counters["restored_verdict_median_ms"] = median(restoreVerdictMs);
    state.counters["worst_ms"] = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
    state.counters["over_1s"] = static_cast<double>(std::count_if(all.begin(), all.end(), [](double ms) { return ms > 1000; }));
    state.counters["changes"] = static_cast<double>(all.size());
    state.counters["timeouts"] = static_cast<double>(std::count_if(
        verdicts.begin(), verdicts.end(), [](const std::string& v) { return v.rfind("時間内", 0) == 0; }));
}

void AllSizes(benchmark::internal::Benchmark* b)
{
    for (int size = 0; size < static_cast<int>(std::size(Sizes)); ++size)
        for (const int drafts : {0, 1})
            b->Args({size, drafts});
}
BENCHMARK(OverlayAfterClueChange)
    ->ArgNames({"size", "draft"})
    ->Apply(AllSizes)
    ->Iterations(FilesPerSize * CluesPerFile * 2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallGothicSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
