// The editor's live analysis, deciding half: which clues the analysis runs
// for, which result may be shown (only the newest request's, for the clues on
// the board now) and what the column says about it. The window runs the
// analysis on a worker and draws what this says.
#pragma once

#include "solver/analysis.h"
#include "solver/solver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morubira {

struct TAnalysisRequest {
    std::uint64_t Id = 0;
    SolverPuzzle Puzzle;
};

class TComposerAnalysis {
public:
    // A draft the solver cannot settle soon still shows what it proved by then.
    static constexpr double TimeLimitSeconds = 20;

    // The check box, the mode and the board's clues now. A request when an
    // analysis of these clues must start (the one before is then void and
    // should be cancelled); nothing when the one under way or shown is for
    // them already, or the overlay is off or not editing (a result then
    // drops, and any run is void).
    std::optional<TAnalysisRequest> Follow(bool on, bool editing, const SolverPuzzle& clues);
    // A run has ended. True when its result is now the one shown: it answers
    // the newest request, which no change of the clues has made void since.
    bool Finish(std::uint64_t id, TAnalysis result);
    // A run under way has proved more (TAnalysisProgress). True when it is
    // now shown, on the same terms as Finish; the run goes on.
    bool Progress(std::uint64_t id, TAnalysis sofar);
    // A run that threw: nothing to show but that it failed.
    bool Fail(std::uint64_t id);

    bool Active() const { return Live; }
    // The run for the clues on the board is still under way (what it has
    // proved so far may be shown).
    bool Waiting() const { return Live && Running; }
    // What is on screen, for the clues on the board: the result, or while
    // waiting what the run has proved so far; null before anything or off.
    const TAnalysis* Shown() const { return Live && Result ? &*Result : nullptr; }
    // Squares not decided in the shown result: painted differently by two
    // solutions, or (after the time limit) not known yet.
    int UndecidedCount() const;
    // The squares (TSolverGrid order) of the clues that clash, when the shown
    // result is that there is no solution and the set is narrowed (the run
    // has ended).
    std::vector<int> ClashSquares() const;
    // What the edit panel's column says; empty when off.
    std::string VerdictText() const;

private:
    bool Live = false;
    bool Running = false;
    bool Failed = false;
    std::uint64_t Newest = 0;
    SolverPuzzle Clues;
    std::optional<TAnalysis> Result;
};

}  // namespace morubira
