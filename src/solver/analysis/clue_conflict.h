// The clues that clash, for a draft without a solution.
#pragma once

#include "solver/analysis.h"
#include "solver/analysis/budget.h"

namespace morubira {

// The clues of a set that cannot all hold, none of which can be left out
// (TClueConflict); Minimal false when the budget ran out first. The rule
// and squares are left to PlaceContradiction.
TClueConflict FindClueConflict(const SolverPuzzle& puzzle, const TAnalysisBudget& budget);

}  // namespace morubira
