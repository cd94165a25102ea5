#include "shell/solver_job.h"

#include <QMetaObject>

namespace morubira {

void TSolverJob::Start(QObject* receiver, TWork work, TDone done)
{
    if (Running())
        return;
    CancelFlag.store(false);
    const std::uint64_t generation = ++Generation;
    // The receiver owns this job and joins the worker before it goes, so it
    // outlives every queued result.
    Thread = std::thread([this, receiver, generation, work = std::move(work), done = std::move(done)]() mutable {
        std::exception_ptr error;
        try {
            work(CancelFlag);
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            receiver,
            [this, generation, done = std::move(done), error] {
                if (generation != Generation || !Thread.joinable())
                    return;
                Thread.join();
                done(error);
            },
            Qt::QueuedConnection);
    });
}

void TSolverJob::Stop()
{
    if (!Running())
        return;
    CancelFlag.store(true);
    Thread.join();
    ++Generation;
}

}  // namespace morubira
