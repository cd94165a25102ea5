// Composer-style puzzles made to be solved by reasoning: a symmetric board of
// large islands whose clues and shapes are changed, a square and its image at
// a time, until the solver's reasoning alone decides every square. Such a
// puzzle is unique by that reasoning, and any exact method decides it fast,
// as a composer's own puzzle would be.
#pragma once

#include "generator/composer.h"

#include <optional>
#include <random>

namespace morubira {

struct TReasonedOptions {
    int Rows = 10;
    int Cols = 10;
    TComposerSymmetry Symmetry = TComposerSymmetry::HalfTurn;
    // The starting board's islands grow to GrowIsland squares at least and
    // MaxIsland at most; a change never leaves an island below MinIsland.
    int GrowIsland = 8;
    int MinIsland = 2;
    int MaxIsland = 30;
    double WallShare = 0.45;
    // Changes tried, changes in a row without fewer undecided squares that
    // end the attempt, and the time for each reasoning (running out of it
    // counts as deciding nothing).
    int MaxSteps = 4000;
    int Patience = 400;
    double ReasonSeconds = 5;
    // Side of the windows made decided first, the rest of the board given;
    // 0 or the board's size: none.
    int WindowSide = 12;
    // The exact solve that confirms the finished puzzle.
    double SolveSeconds = 10;
};

// Empty when the board could not be grown or the changes ran out before
// reasoning decided every square. Repairs counts the changes kept.
std::optional<TComposedPuzzle> ComposeByReasoning(const TReasonedOptions& options, std::mt19937_64& rng);

}  // namespace morubira
