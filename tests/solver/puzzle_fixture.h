// Test helpers: puzzles written as rows of clue digits and ".", solutions as
// rows of "o" and "#", and a brute-force enumerator for tiny boards that
// shares no code with the solver.
#pragma once

#include "solver/solver.h"

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace morubira {

SolverPuzzle PuzzleFromRows(const std::vector<std::string>& rows);
// A puzzle text file: header "%4d%4d" (rows, columns), then one line per row.
// Throws std::runtime_error when the file does not have that shape.
SolverPuzzle ReadPuzzleFile(const std::filesystem::path& path);
TSolverGrid GridFromRows(const std::vector<std::string>& rows);
std::vector<std::string> RowsFromGrid(const TSolverGrid& grid, int cols);

struct BruteForceCount {
    int Solutions = 0;            // stops counting at limit
    std::vector<TSolverGrid> Found;
};
BruteForceCount BruteForceSolve(const SolverPuzzle& puzzle, int limit = 2);
// A random tiny board for the checks by enumeration: rows and columns of 2
// to 1 + sides, drawn again until they make at most maxSquares squares, and
// up to maxClues clues of 1 to 6 (a clue drawn on a square taken is dropped).
SolverPuzzle RandomTinyPuzzle(std::mt19937& rng, int sides, int maxSquares, int maxClues);
bool BruteForceValid(const SolverPuzzle& puzzle, const TSolverGrid& grid);
// A loose draft of any size: wall lines every gap squares cut the board into
// blocks, each with its size as its clue on a square drawn from rng. The
// lattice solves it, and so do countless other layouts: the solver settles
// some 30 x 30 ones within a second, but of those tried from 40 x 40 up none
// within 10 s.
SolverPuzzle LatticeDraft(int rows, int cols, int gap, std::mt19937& rng);

// Sound reasoning never decides a square against a solution of the
// position it starts from: with the squares of solution that given holds
// fixed, how many squares the reasoning (rules and trials from the start,
// and stepwise with trials) decides otherwise; a contradiction counts as
// all of them. given may be empty.
int SquaresReasonedAgainst(const SolverPuzzle& puzzle, const TSolverGrid& solution, const TSolverGrid& given);

}  // namespace morubira
