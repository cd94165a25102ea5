// Hard mode's second half: a unique puzzle made harder by taking information
// away, step by step, each step proved by the exact search, until the rules
// and trials no longer finish the board.
#pragma once

#include "generator/puzzle_generator.h"

#include <optional>
#include <random>

namespace morubira {

// Each step turns one wall square beside an island into island: two or more
// islands become one, or one grows, its clue the new size and the others'
// clues gone. Where no such step keeps the puzzle unique, a clue moves within
// its island. A step is kept only when the search proves the puzzle unique
// with the new intended solution; larger islands are tried first. Ends, with
// Open and Nodes filled in, once rules and trials leave squares open; empty
// when no step is left or on a cancel.
std::optional<TGeneratedPuzzle> HardenByMerging(const TGeneratedPuzzle& easy, const TGeneratorOptions& options,
                                                std::mt19937_64& rng);

}  // namespace morubira
