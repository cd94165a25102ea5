// The sides of a race that run on threads of their own beside the main side.
// Each makes its search states at its first turn, on its own thread.
#pragma once

#include "solver/race/race_side.h"
#include "solver/sat/search.h"

#include <memory>

namespace morubira {

// How a turn of a conflict-driven search ended, as a side reports it.
TTurnEnd SearchTurnEnd(TSatSearch::TEnd end);

// Turns of a conflict-driven search with growing budgets; with finderTurns,
// the solution finder's turns between them, as the main side takes them
// when alone. An encoding too large to make, or not to be made (encodes
// false: the solve's memory has no room for it), leaves it the finder's turns.
std::unique_ptr<TRaceSide> MakeRivalSide(const SolverPuzzle& puzzle, const TSolverGrid& root,
                                         const TSearchLimits& limits, TSatBackend backend, bool finderTurns,
                                         bool encodes = true);
// The finder alone, from one start to the next, reading between stretches
// of moves what the other sides met.
std::unique_ptr<TRaceSide> MakeFinderSide(const SolverPuzzle& puzzle, const TSolverGrid& root,
                                          const TSearchLimits& limits);
// CaDiCaL in the order of the variables shuffled by seed (not 0), in turns
// of TSearchRace::ShareTurnConflicts, sharing its short learned clauses.
std::unique_ptr<TRaceSide> MakeHelperSide(const SolverPuzzle& puzzle, const TSolverGrid& root,
                                          const TSearchLimits& limits, int seed);

}  // namespace morubira
