// The verdict line's words, shared by solve and analyze.
#pragma once

#include "solver/solver.h"

namespace morubira {

inline const char* VerdictText(TSolveVerdict verdict)
{
    switch (verdict) {
    case TSolveVerdict::None: return "解がありません";
    case TSolveVerdict::Unique: return "解は一つです";
    case TSolveVerdict::Multiple: return "解が複数あります";
    case TSolveVerdict::Timeout: return "時間内に決まりませんでした";
    }
    return "";
}

}  // namespace morubira
