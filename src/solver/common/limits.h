// What bounds a search of a solve: its clock, time limit and stop signal,
// the progress count, the encoding's budget; and how a turn's budget grows.
#pragma once

#include "solver/common/stop_signal.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace morubira {

struct TSearchLimits {
    std::chrono::steady_clock::time_point Start;
    double Seconds = 0; // 0 or less: none
    TStopSignal Cancel;
    // Raised by one for every learned clause and every cut, if given.
    std::atomic<std::uint64_t>* Progress = nullptr;
    // The most clauses an encoding may take before its levels and cuts.
    long long ClauseBudget = 10'000'000;
    // The states made under these limits are not freed (search_state.h).
    bool ProcessEndsAfter = false;
};

// A search's next turn's budget (conflicts, walk steps): twice the last,
// none (0) once that grows past what a budget can mean.
inline std::uint64_t DoubledBudget(std::uint64_t budget)
{
    return budget >= (std::uint64_t{1} << 40) ? 0 : 2 * budget;
}

}  // namespace morubira
