// The analysis's one time limit and cancel flag, shared by its steps: each
// step is given what is left of them.
#pragma once

#include "solver/common/limits.h"
#include "solver/solver.h"

#include <algorithm>
#include <chrono>

namespace morubira {

struct TAnalysisBudget {
    TAnalysisBudget(const TSolveOptions& options)
        : Start(std::chrono::steady_clock::now()), Options(options)
    {
        Options.Fixed.clear();
        // The analysis solves many times: each solve's states go when it ends.
        Options.ProcessEndsAfter = false;
    }

    double Elapsed() const
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
    }
    bool Spent() const
    {
        return (Options.Cancel != nullptr && Options.Cancel->load(std::memory_order_relaxed)) ||
               (Options.TimeLimitSeconds > 0 && Elapsed() >= Options.TimeLimitSeconds);
    }
    // A solve's options with the time that is left (callers ask Spent first:
    // a limit of 0 would mean none).
    TSolveOptions StepOptions() const
    {
        TSolveOptions step = Options;
        if (Options.TimeLimitSeconds > 0)
            step.TimeLimitSeconds = std::max(Options.TimeLimitSeconds - Elapsed(), 1e-6);
        return step;
    }
    // The same for a conflict-driven search of the analysis's own.
    TSearchLimits SearchLimits() const
    {
        TSearchLimits limits;
        limits.Start = Start;
        limits.Seconds = Options.TimeLimitSeconds;
        limits.Cancel = Options.Cancel;
        limits.Progress = Options.Progress;
        limits.ClauseBudget = Options.EncodingClauseBudget;
        return limits;
    }

    std::chrono::steady_clock::time_point Start;
    TSolveOptions Options;
};

}  // namespace morubira
