/*
 * Splits a memory allowance by estimated bytes: main and rival first, then helpers from what
 * remains.
 */
#include "solver/race/encoding_plan.h"

namespace morubira {

TEncodingPlan PlanEncodings(long long clauses, TSatBackend main, TSatBackend rival, bool raced, int helpers,
                            long long memory)
{
    const long long mainBytes = TSatSearch::EstimatedBytes(main, clauses);
    TEncodingPlan plan;
    if (!raced) {
        plan.Main = mainBytes <= memory;
        return plan;
    }
    const long long rivalBytes = TSatSearch::EstimatedBytes(rival, clauses);
    plan.Rival = rivalBytes <= memory;
    plan.Main = mainBytes + (plan.Rival ? rivalBytes : 0) <= memory;
    // With memory 100, rival 60 and main 50, the rival alone was chosen above; the cheaper main
    // now replaces it.
    if (plan.Rival && !plan.Main && mainBytes < rivalBytes) {
        plan.Main = true;
        plan.Rival = false;
    }
    if (!plan.Main)
        return plan;
    // Never negative: main is set only if the sum fitted or it displaced a larger rival that
    // fitted.
    long long left = memory - mainBytes - (plan.Rival ? rivalBytes : 0);
    const long long helperBytes = TSatSearch::EstimatedBytes(TSatBackend::CaDiCaL, clauses);
    for (; plan.Helpers < helpers && helperBytes <= left; ++plan.Helpers)
        left -= helperBytes;
    return plan;
}

}  // namespace morubira
