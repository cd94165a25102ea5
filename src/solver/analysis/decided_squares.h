// The squares every solution paints alike, once two solutions that differ
// are known.
#pragma once

#include "solver/analysis.h"
#include "solver/analysis/budget.h"

namespace morubira {

// root: the squares the rules decide from the clues alone (so in every
// solution); solutions: at least one, all valid. A square ends Island or
// Wall when no solution paints it otherwise than solutions[0], Differs when
// one does, and Unknown when the budget ran out before it was settled.
TDecidedGrid DecideSquares(const SolverPuzzle& puzzle, const TSolverGrid& root,
                           const std::vector<TSolverGrid>& solutions, const TAnalysisBudget& budget);

}  // namespace morubira
