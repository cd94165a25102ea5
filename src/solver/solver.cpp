// The public face's entry points: a solve, reasoning from the start, and
// the verdicts' names.
#include "solver/solver.h"

#include "solver/reasoning/engine.h"

#include <chrono>

namespace morubira {

TSolveResult SolvePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    TSolveResult result;
    // Squares that cannot be fixed end the solve without a search: the verdict is None, with no
    // solutions and Nodes at 0.
    if (!engine.FixSquares(options.Fixed))
        result.Verdict = TSolveVerdict::None;
    else
        result = engine.Search();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    result.Seconds = spent.count();
    return result;
}

TReasonResult ReasonFromStart(const SolverPuzzle& puzzle, TReasonDepth depth, const TSolveOptions& options)
{
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    TReasonResult result;
    // The order matters: reasoning runs only on a position whose given squares were all accepted.
    const bool consistent = engine.FixSquares(options.Fixed) &&
                            (depth == TReasonDepth::Rules ? engine.Propagate() : engine.PropagateAndProbe());
    result.Stopped = engine.Stopped;
    // Reasoning also returns false when it is stopped, so false alone does not prove a
    // contradiction. The grid is filled in either way, with what was decided so far.
    result.Contradiction = !consistent && !engine.Stopped;
    result.Grid = engine.ToGrid();
    return result;
}

int TReasonResult::OpenSquares() const
{
    int open = 0;
    // The comparison adds 1 or 0: Island, Undecided, Wall, Undecided gives 2, and an empty grid
    // gives 0.
    for (const TSquareState s : Grid)
        open += s == TSquareState::Undecided;
    return open;
}

const char* VerdictName(TSolveVerdict verdict)
{
    switch (verdict) {
    case TSolveVerdict::None: return "none";
    case TSolveVerdict::Unique: return "unique";
    case TSolveVerdict::Multiple: return "multiple";
    case TSolveVerdict::Timeout: return "timeout";
    }
    // Reached only by a value outside the four enumerators.
    return "";
}

}  // namespace morubira
