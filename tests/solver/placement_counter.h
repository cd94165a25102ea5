// A second exact solution counter that shares no reasoning with the solver:
// every clue picks one island shape, and whatever no island takes is wall.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <vector>

namespace morubira {

// Deliberately wrong variants of the counter's shortcuts, so that a test can
// show the comparison on tiny boards would catch an unsound one.
enum class PlantedFault {
    None,
    // Only the first shape still open to each clue counts as its reach.
    PoolSeesFirstShapeOnly,
    // The wall check takes squares an unplaced clue could still cover as walls.
    WallsIgnoreOpenShapes,
    // Shape growth never releases the squares a finished branch had reached.
    GrowthKeepsSeenSquares,
    // A 2 x 2 block binds the first clue that reaches it, though others might.
    BlockForcesFirstClue,
    // Other islands are kept off everything a clue might take, not what it surely takes.
    KeepOffWholeReach,
};

struct PlacementCount {
    int Solutions = 0; // stops counting at 2
    std::vector<TSolverGrid> Found;
    std::uint64_t Nodes = 0;
};

// Throws std::invalid_argument for a puzzle the solver would refuse too, and
// std::length_error for a board or a clue beyond what this method can hold.
PlacementCount CountByPlacement(const SolverPuzzle& puzzle, PlantedFault fault = PlantedFault::None);

// The rules checked on a finished grid, with no search.
bool PlacementValid(const SolverPuzzle& puzzle, const TSolverGrid& grid);

}  // namespace morubira
