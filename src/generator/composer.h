// Composer-style puzzles: the clue pattern symmetric (half turn or mirror),
// islands grown as large as uniqueness lets them; and the rough draft of such
// a puzzle, each clue moved elsewhere on its island.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace morubira {

// Mirror: left and right. It needs an odd number of columns: across an axis
// between two columns every 2 x 2 block on the axis would need an island
// meeting its own image, which could hold no symmetric clue.
enum class TComposerSymmetry { HalfTurn, Mirror };

struct TComposerOptions {
    int Rows = 10;
    int Cols = 10;
    // Islands grow towards MinIsland and never beyond MaxIsland squares.
    int MinIsland = 10;
    int MaxIsland = 30;
    TComposerSymmetry Symmetry = TComposerSymmetry::HalfTurn;
    // Islands grow on until walls cover at most this share of the board.
    double WallShare = 0.45;
    // Time for the last solve of the whole board; running out of it leaves
    // the puzzle unproved.
    double SolveSeconds = 10;
    // Side of the smallest windows solved first, the rest of the board given
    // (then sides half as large again up to the board's), and the time for
    // each such solve.
    int WindowSide = 8;
    double WindowSeconds = 2;
    // Repairs against second solutions that shrink an island or move a clue,
    // before the board is given up.
    int MaxRepairs = 100;
    // Largest island of the starting board, before islands grow.
    int StartIsland = 5;
    // Time for the whole board at each step before the last; a step that
    // runs out of it counts as having no second solution. 0: the windows
    // alone judge the steps, as on large boards, where the whole board would
    // mostly run out of time anyway.
    double StepSeconds = 2;
};

enum class TComposerProof { Unique, Unproved };

struct TComposedPuzzle {
    SolverPuzzle Puzzle;
    TSolverGrid Solution;
    TComposerSymmetry Symmetry = TComposerSymmetry::HalfTurn;
    // Unique: the solver proved it. Unproved: the solver ran out of time on
    // the last solve; another exact method must decide.
    TComposerProof Proof = TComposerProof::Unproved;
    // Changes made to the starting board and its clues.
    int Repairs = 0;
};

// The square a square maps to under the symmetry, as an index row by row.
int MirrorSquare(int index, int rows, int cols, TComposerSymmetry symmetry);

// A finished symmetric board with islands of MinIsland to MaxIsland squares
// and no self-symmetric island without a square on the axis or centre (it
// could hold no symmetric clue). Empty when the random growth got stuck.
std::optional<TSolverGrid> SymmetricSolution(const TComposerOptions& options, std::mt19937_64& rng);

// A symmetric board of small islands with symmetric clues, then changes: a
// second solution (looked for first in windows of the board with the rest
// given, then on the whole board) is answered by growing an island onto a
// square it made island, or taking from one a square it left wall, or moving
// a clue there; with none found, the smallest island grows. It ends when all
// islands reach MinIsland and walls their share (or nothing grows), with the
// best unique position seen (fewest islands below MinIsland, then fewest
// clues). Empty when no unique position was reached.
std::optional<TComposedPuzzle> ComposePuzzle(const TComposerOptions& options, std::mt19937_64& rng);

// The rough draft: every clue (with its mirror image) moved to another square
// of its island, so the intended solution still solves it. An island of one
// square keeps its clue.
SolverPuzzle ComposerDraft(const TComposedPuzzle& composed, std::mt19937_64& rng);

}  // namespace morubira
