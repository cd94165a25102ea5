// Which sides of a solve make the encoding, so that the solve stays within
// its memory: each conflict-driven search makes the whole encoding again,
// some hundreds of megabytes on a large draft.
#pragma once

#include "solver/sat/search.h"

namespace morubira {

// The encodings' memory in all, learned clauses included: with the rules'
// board, the finder, the walks and the clause exchange beside them, a solve
// of any board up to 252 x 252 stays within 1 GiB.
constexpr long long EncodingMemory = 896LL << 20;

struct TEncodingPlan {
    bool Main = true;
    bool Rival = false;
    int Helpers = 0;
};

// clauses: the encoding's estimate. raced: the rival runs beside the main
// side; helpers: as many as are wanted. The main side and the rival both
// where both fit; where only one does, the one that takes less memory (our
// own solver, which also meets a large draft's solutions sooner; a proof on
// such an encoding does not end in a user's time); then helpers while they fit.
TEncodingPlan PlanEncodings(long long clauses, TSatBackend main, TSatBackend rival, bool raced, int helpers,
                            long long memory = EncodingMemory);

}  // namespace morubira
