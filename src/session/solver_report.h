// What a finished uniqueness check or hint means for the board as it is now:
// the message to show and the squares to frame, or nothing when the board has
// changed under the solver and its answer would mislead.
#pragma once

#include "board/board.h"
#include "session/game_mode.h"
#include "solver/hint.h"
#include "solver/solver.h"
#include "solver/walkthrough.h"

#include <optional>
#include <string>
#include <vector>

namespace morubira {

struct TSolverReport {
    // UTF-8, for a plain message box.
    std::string Message;
    // Squares to frame, in the solver's grid order ((r - 1) * Cols + (c - 1)).
    std::vector<int> Frame;
};

// asked: the clues the check ran on; gradeText: the line under a unique
// verdict (empty when the grading was stopped); cancelled: 中止 was pressed.
std::optional<TSolverReport> CheckReport(const Board& now, const SolverPuzzle& asked, const TSolveResult& result,
                                         const std::string& gradeText, bool cancelled);

// asked and squares: the clues and the player's squares the hint ran on;
// mode: the game's mode now (a hint means something only while playing).
std::optional<TSolverReport> HintReport(const Board& now, TMode mode, const SolverPuzzle& asked,
                                        const TSolverGrid& squares, const THintResult& result, bool cancelled);

// A finished walkthrough: the report to show instead of its steps, or its
// steps to open (ShowSteps); neither when the board has changed under it.
struct TWalkthroughOutcome {
    std::optional<TSolverReport> Report;
    bool ShowSteps = false;
};

// As HintReport, for a walkthrough run on asked and squares.
TWalkthroughOutcome WalkthroughReport(const Board& now, TMode mode, const SolverPuzzle& asked,
                                      const TSolverGrid& squares, const TWalkthroughResult& result, bool cancelled);

}  // namespace morubira
