// The squares every solution paints alike, once two solutions that differ
// are known.
#pragma once

#include "solver/analysis.h"
#include "solver/analysis/budget.h"

#include <functional>

namespace morubira {

// root: the squares the rules decide from the clues alone (so in every
// solution); solutions: at least one, all valid. A square ends Island or
// Wall when no solution paints it otherwise than solutions[0], Differs when
// one does, and Unknown when the budget ran out before it was settled.
// proved, if set, is told the squares as they are proved on the way (Unknown
// where not yet), one call at a time.
TDecidedGrid DecideSquares(const SolverPuzzle& puzzle, const TSolverGrid& root,
                           const std::vector<TSolverGrid>& solutions, const TAnalysisBudget& budget,
                           const std::function<void(const TDecidedGrid&)>& proved = {});

}  // namespace morubira
