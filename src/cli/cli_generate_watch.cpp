/*
 * Runs a second thread beside the generator that wakes every Tick, raises TimeUp once the limit is
 * passed and otherwise redraws the progress line. The generator's counters are read through
 * atomics, while Lock guards Stopping. Stop wakes and joins the thread before it touches the
 * terminal.
 */
#include "cli/cli_generate_watch.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace morubira {

namespace {

// Often enough for the seconds to tick and a limit to be kept closely.
constexpr std::chrono::milliseconds Tick{100};

const char* StageText(TGenerateStage stage)
{
    switch (stage) {
    case TGenerateStage::Board: return "盤を作っています";
    case TGenerateStage::Repairs: return "推論で確かめてヒントを直しています";
    case TGenerateStage::Proof: return "解が一つか確かめています";
    case TGenerateStage::Hardening: return "島をつないで難しくしています";
    case TGenerateStage::Grading: return "難易度を測っています";
    }
    return "";
}

} // namespace

TGenerateWatch::TGenerateWatch(double limitSeconds, const std::atomic<std::uint64_t>& attempts,
                               const TGenerateProgress& progress)
    : LimitSeconds(limitSeconds), Attempts(attempts), Progress(progress), OnTerminal(::isatty(STDERR_FILENO) == 1),
      Start(std::chrono::steady_clock::now())
{
    // With no limit and no terminal there is nothing to watch, so no thread starts; Stop then
    // finds nothing to join.
    if (LimitSeconds > 0 || OnTerminal)
        Thread = std::thread([this] { Watch(); });
}

TGenerateWatch::~TGenerateWatch()
{
    Stop();
}

void TGenerateWatch::Stop()
{
    {
        // Set under Lock so that the change cannot slip in between the thread's test of Stopping
        // and its sleep, which would lose the wake-up.
        const std::lock_guard<std::mutex> hold(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    if (Thread.joinable())
        Thread.join();
    // Shown is a plain bool the thread also writes, so it may be read only after the join.
    // Clearing it makes the destructor's second Stop harmless.
    if (Shown) {
        // Whatever is told next starts on a clean line.
        std::fputs("\r\033[K", stderr);
        Shown = false;
    }
}

void TGenerateWatch::Watch()
{
    std::unique_lock<std::mutex> hold(Lock);
    // wait_for gives false when a Tick passes without Stopping, which runs the body, and true as
    // soon as Stop is called, which ends the loop.
    while (!Wake.wait_for(hold, Tick, [this] { return Stopping; })) {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
        if (LimitSeconds > 0 && seconds >= LimitSeconds) {
            TimeUp.store(true);
            return;
        }
        if (OnTerminal)
            ShowProgress(seconds);
    }
}

void TGenerateWatch::ShowProgress(double seconds)
{
    const TGenerateStage stage = Progress.Stage.load();
    std::string line = "経過 " + std::to_string(static_cast<long long>(seconds)) + " 秒";
    if (LimitSeconds > 0) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", LimitSeconds);
        line += std::string("（上限 ") + limit + " 秒）";
    }
    line += "　試行 " + std::to_string(Attempts.load()) + " 回目　" + StageText(stage);
    if (stage == TGenerateStage::Repairs)
        line += "（手直し " + std::to_string(Progress.Repairs.load()) + " 回）";
    // A terminal is slow to redraw: only a line that says something new goes out.
    if (Shown && line == LastLine)
        return;
    LastLine = line;
    // The line may be shorter than the last one, so the escape after it erases what is left of the
    // old text.
    std::fprintf(stderr, "\r%s\033[K", line.c_str());
    std::fflush(stderr);
    Shown = true;
}

}  // namespace morubira
