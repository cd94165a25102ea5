// The composer's analysis, on the solver's public face: the squares every
// solution paints alike, and for a draft without a solution the smallest set
// of clues that clash.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace morubira {

enum class TDecidedSquare : std::uint8_t {
    Unknown, // not proved either way yet (only after a time-out)
    Island,  // island in every solution (clue squares included)
    Wall,    // wall in every solution
    Differs, // two solutions paint it differently
};

// Rows * Cols squares in the order of TSolverGrid.
using TDecidedGrid = std::vector<TDecidedSquare>;

// Clues that cannot all hold together. A clue that does not hold keeps its
// square as the seat of an island, of any size: leaving a clue out so keeps
// every other rule, where taking it away would make its island's squares
// walls and clash of its own (a board of two or more rows and columns
// without any clue has no solution).
struct TClueConflict {
    // With every one of these holding, no solution; with any one left out,
    // a solution (when Minimal).
    std::vector<TSolverClue> Clues;
    // False when the time ran out before every clue was tried: Clues still
    // cannot all hold, but some may not be needed for it.
    bool Minimal = false;
    // Where the stepwise reasoning of the grade and the hints meets the
    // draft's contradiction, if it does: the rule, and the squares it read
    // ((r - 1) * Cols + (c - 1), in reading order).
    bool RuleFound = false;
    TSolverRule Rule = TSolverRule::Search;
    std::vector<int> Squares;
};

struct TAnalysis {
    // Timeout once any square is left Unknown, even where two solutions are known.
    TSolveVerdict Verdict = TSolveVerdict::Timeout;
    double Seconds = 0;
    // Unique, Multiple and Timeout (what was proved so far); empty for None.
    TDecidedGrid Decided;
    // Multiple: two solutions that differ, each passed by the independent checker.
    std::vector<TSolverGrid> Solutions;
    // None only.
    TClueConflict Conflict;
};

// Reads the options' time limit, cancel flag, progress counter and the
// solve's own settings (rival search, helpers, encoding budget); Fixed is
// not read: the analysis is of the clues. Throws as SolvePuzzle does.
TAnalysis AnalysePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options = {});

// What is proved so far, while the analysis goes on; called on the
// analysis's own threads, one call at a time, whenever more is known.
// Everything in it holds as in a result: the verdict once the solve gave it
// (Timeout before), Island and Wall only for squares proved so (Unknown
// where not yet), Differs only where two solutions differ, and for None a
// set of clues that cannot all hold, Minimal false while it is narrowed.
using TAnalysisProgress = std::function<void(const TAnalysis& sofar)>;

// The same, telling progress what it has proved along the way; the result
// is what the call above returns.
TAnalysis AnalysePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options, const TAnalysisProgress& progress);

}  // namespace morubira
