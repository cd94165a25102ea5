// Work that only its newest request is worth: one worker thread that runs the
// latest work handed to it, cancelling the run under way when newer work
// arrives, and hands each result back on the receiver's thread. Starting
// never waits for the worker.
#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace morubira {

class TLatestJob {
public:
    // Runs on the worker; it must touch nothing but its own copies.
    using TWork = std::function<void(const std::atomic<bool>& cancel)>;
    // Runs on the receiver's thread after its work, also when cancelled or
    // passed by newer work (the receiver tells those apart); error is set
    // when the work threw.
    using TDone = std::function<void(std::exception_ptr error)>;

    explicit TLatestJob(QObject* receiver) : Receiver(receiver) {}
    TLatestJob(const TLatestJob&) = delete;
    TLatestJob& operator=(const TLatestJob&) = delete;
    // Cancels the run under way and waits for the worker to end.
    ~TLatestJob();

    void Start(TWork work, TDone done);
    // Cancels the run under way and drops work not started yet.
    void Cancel();

private:
    struct TItem {
        TWork Work;
        TDone Done;
    };
    void Loop();

    QObject* Receiver;
    std::mutex Lock;
    std::condition_variable Wake;
    std::optional<TItem> Next;
    std::shared_ptr<std::atomic<bool>> RunningCancel;
    bool Quit = false;
    std::thread Worker;
};

}  // namespace morubira
