// One solver run at a time on a worker thread: the worker owns its input, the
// result comes back on the window's thread, and a cancel stops the solver.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <thread>

namespace morubira {

class TSolverJob {
public:
    // Runs on the worker; it must touch nothing but its own copies.
    using TWork = std::function<void(const std::atomic<bool>& cancel)>;
    // Runs on the receiver's thread once the worker has ended; error is set
    // when the work threw.
    using TDone = std::function<void(std::exception_ptr error)>;

    TSolverJob() = default;
    TSolverJob(const TSolverJob&) = delete;
    TSolverJob& operator=(const TSolverJob&) = delete;
    ~TSolverJob() { Stop(); }

    bool Running() const { return Thread.joinable(); }
    bool Cancelled() const { return CancelFlag.load(); }
    // Does nothing while a run is under way.
    void Start(QObject* receiver, TWork work, TDone done);
    void Cancel() { CancelFlag.store(true); }
    // Cancels and waits for the worker; its done is then never called.
    void Stop();

private:
    std::thread Thread;
    std::atomic<bool> CancelFlag{false};
    // Tells a late result of a stopped run from the current one.
    std::uint64_t Generation = 0;
};

}  // namespace morubira
