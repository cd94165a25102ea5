// The way from a player's board to the solution, one rule application a step,
// as the stepwise reasoning of the grade goes: for each step the squares it
// read, the squares it decided and a sentence that says why.
#pragma once

#include "solver/rule.h"
#include "solver/solver.h"

#include <string>
#include <vector>

namespace morubira {

// Squares are indices in TSolverGrid order.
struct TWalkStep {
    TSolverRule Rule = TSolverRule::Search;
    std::vector<int> Read;
    std::vector<int> Decided;
    std::vector<TSquareState> States; // one per square of Decided
    // A trial step: what the opposite state of the square decided before it
    // broke, the square itself first.
    std::vector<int> Tried;
    std::vector<TSquareState> TriedStates;
    // UTF-8, for the player.
    std::string Sentence;
};

enum class TWalkthroughKind {
    Steps,            // Steps lead from the board towards the solution
    Wrong,            // WrongSquares differ from the solution
    NoUniqueSolution, // nothing to lead to (Verdict says why)
};

struct TWalkthroughResult {
    TWalkthroughKind Kind = TWalkthroughKind::Steps;
    std::vector<int> WrongSquares;
    std::vector<TWalkStep> Steps;
    // The steps decide every square; otherwise the last one says that only
    // the search decides the rest, and decides nothing.
    bool ReachesSolution = false;
    // Asked of the search only for a square painted where the clues' own
    // reasoning decides nothing; the steps need no verdict, so a puzzle the
    // rules leave open may have several solutions for all its steps say.
    TSolveVerdict Verdict = TSolveVerdict::Unique;
};

// board: the player's squares as for FindHint. Stops early with the verdict
// Timeout when options' limit or cancel is met.
TWalkthroughResult FindWalkthrough(const SolverPuzzle& puzzle, const TSolverGrid& board,
                                   const TSolveOptions& options = {});

}  // namespace morubira
