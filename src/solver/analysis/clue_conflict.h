// The clues that clash, for a draft without a solution.
#pragma once

#include "solver/analysis.h"
#include "solver/analysis/budget.h"

#include <functional>

namespace morubira {

// The clues of a set that cannot all hold, none of which can be left out
// (TClueConflict); Minimal false when the budget ran out first. The rule
// and squares are left to PlaceContradiction. narrowed, if set, is told each
// set on the way (all the clues first), every one a set that cannot all
// hold, Minimal false.
TClueConflict FindClueConflict(const SolverPuzzle& puzzle, const TAnalysisBudget& budget,
                               const std::function<void(const TClueConflict&)>& narrowed = {});

}  // namespace morubira
