/*
 * Runs work on one thread that sleeps until an item is waiting, takes it, runs it unlocked and
 * queues its Done to the receiver's thread. Lock guards the waiting item, the quit flag and the
 * running work's cancel flag. Cancelling only sets a flag, so a run ends early only if its work
 * checks it.
 */
#include "shell/latest_job.h"

#include <QMetaObject>

namespace morubira {

TLatestJob::~TLatestJob()
{
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
        Next.reset();
        if (RunningCancel)
            RunningCancel->store(true);
    }
    // The lock is released before the join, because the worker needs it to see Quit and leave.
    Wake.notify_all();
    if (Worker.joinable())
        Worker.join();
}

void TLatestJob::Start(TWork work, TDone done)
{
    {
        const std::lock_guard<std::mutex> hold(Lock);
        if (RunningCancel)
            RunningCancel->store(true);
        // Replaces an item still waiting, whose Done is then not called. If A runs while B waits,
        // starting C cancels A and drops B.
        Next = TItem{std::move(work), std::move(done)};
        // The worker starts with the first work, so a window that never asks costs no thread.
        if (!Worker.joinable())
            Worker = std::thread([this] { Loop(); });
    }
    Wake.notify_all();
}

void TLatestJob::Cancel()
{
    const std::lock_guard<std::mutex> hold(Lock);
    Next.reset();
    if (RunningCancel)
        RunningCancel->store(true);
}

void TLatestJob::Loop()
{
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Wake.wait(hold, [this] { return Quit || Next.has_value(); });
        if (Quit)
            return;
        TItem item = std::move(*Next);
        Next.reset();
        // Each run gets its own flag, so cancelling an old run cannot stop a later one.
        auto cancel = std::make_shared<std::atomic<bool>>(false);
        RunningCancel = cancel;
        // Unlocked while the work runs, so Start and Cancel can reach its flag without waiting.
        hold.unlock();
        std::exception_ptr error;
        try {
            item.Work(*cancel);
        } catch (...) {
            error = std::current_exception();
        }
        // A receiver that goes first takes its queued results with it.
        QMetaObject::invokeMethod(
            Receiver, [done = std::move(item.Done), error] { done(error); }, Qt::QueuedConnection);
        hold.lock();
        RunningCancel.reset();
    }
}

}  // namespace morubira
