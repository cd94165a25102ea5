// The puzzle generator: random valid boards turned into puzzles, each kept
// only once the solver has proved its solution unique.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <optional>
#include <random>
#include <string>

struct GeneratorOptions {
    int Rows = 10;
    int Cols = 10;
    int MaxIsland = 12;
    double SolveSeconds = 10;
    int MaxRepairs = 300;
};

struct GeneratedPuzzle {
    SolverPuzzle Puzzle;
    SolverGrid Solution;
    int Repairs = 0;
};

// A random finished board: islands of at most maxIsland squares, walls in one
// network without a 2 x 2 block. Empty when the random walk got stuck.
std::optional<SolverGrid> RandomSolution(int rows, int cols, int maxIsland, std::mt19937_64& rng);

// Empty when no unique puzzle was reached within the repairs allowed.
std::optional<GeneratedPuzzle> GeneratePuzzle(const GeneratorOptions& options, std::mt19937_64& rng);

// The puzzle text: header "%4d%4d", one line per row, CR LF line ends.
std::string PuzzleText(const SolverPuzzle& puzzle);
