// What stops a search early: the caller's cancel flag, or another search of
// the same solve that has already settled.
#pragma once

#include <atomic>

namespace morubira {

struct TStopSignal {
    TStopSignal() = default;
    // A caller's flag alone; implicit, so a plain flag can be given where a
    // search takes a stop signal.
    TStopSignal(const std::atomic<bool>* cancel) : Cancel(cancel) {}
    TStopSignal(const std::atomic<bool>* cancel, const std::atomic<bool>* settled)
        : Cancel(cancel), Settled(settled)
    {
    }

    bool Raised() const
    {
        return (Cancel != nullptr && Cancel->load(std::memory_order_relaxed)) ||
               (Settled != nullptr && Settled->load(std::memory_order_relaxed));
    }

    const std::atomic<bool>* Cancel = nullptr;
    const std::atomic<bool>* Settled = nullptr;
};

}  // namespace morubira
