// Where the stepwise reasoning of the grade and the hints meets a draft's
// contradiction.
#pragma once

#include "solver/analysis.h"
#include "solver/analysis/budget.h"

namespace morubira {

// Sets the conflict's rule and the squares it read, or leaves RuleFound
// false when the reasoning (rules and trials) stops short of it.
void PlaceContradiction(const SolverPuzzle& puzzle, const TAnalysisBudget& budget, TClueConflict& conflict);

}  // namespace morubira
