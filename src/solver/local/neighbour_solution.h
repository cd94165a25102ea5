// A second solution next to a first one: drafts with many solutions often
// have one that moves a single square of one island, which a search that
// excludes the first solution can take long to reach.
#pragma once

#include "solver/sat/search.h"
#include "solver/solver.h"

#include <optional>

namespace morubira {

// A valid solution that differs from the given one by one island square
// moved to a wall square beside the same island, if there is one; only
// squares still Undecided in start may move. Nothing either once the limits
// are met: on a 252 x 252 board without such a solution every move is
// checked against the whole board.
std::optional<TSolverGrid> FindNeighbourSolution(const SolverPuzzle& puzzle, const TSolverGrid& solution,
                                                const TSolverGrid& start, const TSearchLimits& limits = {});

}  // namespace morubira
