// The puzzle generator: random valid boards turned into puzzles, each kept
// only once the solver has proved its solution unique; in hard mode, only
// puzzles whose root reasoning leaves squares for the search.
#pragma once

#include "solver/rule.h"
#include "solver/solver.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace morubira {

// Where a generation is, for a progress display on another thread.
enum class TGenerateStage { Board, Repairs, Proof, Hardening, Grading };

struct TGenerateProgress {
    std::atomic<TGenerateStage> Stage{TGenerateStage::Board};
    // Repairs of the board in hand so far.
    std::atomic<int> Repairs{0};
};

struct TGeneratorOptions {
    int Rows = 10;
    int Cols = 10;
    int MaxIsland = 12;
    double SolveSeconds = 10;
    int MaxRepairs = 300;
    // Hard mode: islands merged (or clues moved) on the finished puzzle until
    // the root reasoning leaves squares open and the search must prove
    // uniqueness.
    bool Hard = false;
    // Clue moves in a row where no merge is kept, and the moves tried for
    // each; the largest island a merge may make (a clue is at most 61).
    int HardMoves = 2;
    int HardCandidates = 12;
    int HardIsland = 40;
    // The hardest reasoning the repairs may leave to the player: below
    // Trial, the rules one at a time up to that one must finish the board.
    TSolverRule Reasoning = TSolverRule::Trial;
    // Stops the board's making and every solve; the generator then returns nothing.
    const std::atomic<bool>* Cancel = nullptr;
    // If given, kept up to date as the generation goes.
    TGenerateProgress* Progress = nullptr;
};

struct TGeneratedPuzzle {
    SolverPuzzle Puzzle;
    TSolverGrid Solution;
    int Repairs = 0;
    // Squares the root reasoning leaves undecided, and the search nodes of
    // the solve that proved the puzzle unique.
    int Open = 0;
    std::uint64_t Nodes = 0;
};

// A random finished board: islands of at most maxIsland squares, walls in one
// network without a 2 x 2 block. Empty when the random walk got stuck.
std::optional<TSolverGrid> RandomSolution(int rows, int cols, int maxIsland, std::mt19937_64& rng);

// Each island of a finished grid as the indices of its squares, in reading
// order of their first squares.
std::vector<std::vector<int>> IslandsOf(const TSolverGrid& grid, int rows, int cols);

// Empty when no unique puzzle was reached within the repairs allowed, or in
// hard mode when none left squares open.
std::optional<TGeneratedPuzzle> GeneratePuzzle(const TGeneratorOptions& options, std::mt19937_64& rng);

// Squares the solver's root reasoning (rules and trials) leaves undecided;
// -1 when it finds a contradiction, runs out of time or is cancelled.
int OpenAfterReasoning(const SolverPuzzle& puzzle, double seconds, const std::atomic<bool>* cancel = nullptr);

// The puzzle text: header "%4d%4d", one line per row, CR LF line ends.
std::string PuzzleText(const SolverPuzzle& puzzle);

}  // namespace morubira
