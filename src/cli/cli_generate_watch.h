// generate's watch on a thread of its own while the generator works: the time
// limit, which cancels the generation, and on a terminal a progress line on
// standard error, updated in place and cleared at the end.
#pragma once

#include "generator/puzzle_generator.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace morubira {

class TGenerateWatch {
public:
    // limitSeconds 0: no limit. attempts and progress are the generator's,
    // read only; they must outlive the watch.
    TGenerateWatch(double limitSeconds, const std::atomic<std::uint64_t>& attempts, const TGenerateProgress& progress);
    ~TGenerateWatch();
    TGenerateWatch(const TGenerateWatch&) = delete;
    TGenerateWatch& operator=(const TGenerateWatch&) = delete;

    // Raised when the limit is reached; the generator's cancel.
    const std::atomic<bool>& Cancel() const { return TimeUp; }
    bool TimedOut() const { return TimeUp.load(); }
    // Ends the watch and clears the progress line; the destructor does it too.
    void Stop();

private:
    void Watch();
    void ShowProgress(double seconds);

    const double LimitSeconds;
    const std::atomic<std::uint64_t>& Attempts;
    const TGenerateProgress& Progress;
    const bool OnTerminal;
    const std::chrono::steady_clock::time_point Start;
    std::atomic<bool> TimeUp{false};
    bool Shown = false;
    std::string LastLine;
    bool Stopping = false;
    std::mutex Lock;
    std::condition_variable Wake;
    std::thread Thread;
};

}  // namespace morubira
