// The analysis against enumeration on tiny boards: every solution listed and
// the squares they paint alike compared with the decided squares; for a board
// without a solution, the clashing clues tried with their numbers free on
// every painting of the board. Shared by the cross-check and the planted
// faults, which must make it fail.
#pragma once

#include "solver/analysis.h"

#include <string>
#include <vector>

namespace morubira {

struct TAnalysisCase {
    std::string Name;
    SolverPuzzle Puzzle;
};

// A fixed table: random tiny puzzles of every verdict, and finished boards (of
// their solutions, and drawn at random)
// given a clue on a random square of each island, each also as a draft with
// every clue moved to another square of its island, with a number grown by
// one and with clues taken away.
const std::vector<TAnalysisCase>& AnalysisCases();

struct TAnalysisTally {
    int Cases = 0;
    int Wrong = 0;
    std::string FirstWrong;
    int None = 0;
    int Unique = 0;
    int Multiple = 0;
    // Squares two solutions paint differently, over all multiple cases.
    int DiffersSquares = 0;
    // Multiple cases where some square is decided though the rules alone left it open.
    int DecidedBeyondRules = 0;
    // None cases whose clashing set holds at least two clues.
    int ConflictsOfTwoOrMore = 0;
};

TAnalysisTally CheckAnalysis(const std::vector<TAnalysisCase>& cases, const TSolveOptions& options);

// Whether the puzzle has a solution when only the clues held (held[k] for the
// k-th clue of a value above 0) keep their numbers: the others' squares stay
// islands of one clue each, of any size. Tries every painting.
bool SolvableByEnumeration(const SolverPuzzle& puzzle, const std::vector<char>& held);

}  // namespace morubira
