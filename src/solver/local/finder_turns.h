// The solution finder's turns between the turns of an exact search: each
// takes a share of the time the search's last turn took, large while the
// finder is young and shrinking as its starts cool down without a solution.
#pragma once

#include "solver/common/limits.h"
#include "solver/local/solution_finder.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace morubira {

// The finder's seed in a solve: the same moves every time.
constexpr std::uint64_t FinderSeed = 0x2545F4914F6CDD1DULL;

class TFinderTurns {
public:
    // limits: the solve's clock, time limit, stop signal and progress count.
    TFinderTurns(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits);

    // Opens a turn after a search turn that took searchSeconds.
    void Open(double searchSeconds);
    // The next solution met within the open turn, none of known; nothing once
    // the turn is over.
    std::optional<TSolverGrid> Next(const std::vector<TSolverGrid>& known);
    // The last Next ended on the solve's time limit or stop signal.
    bool SolveStopped() const { return Over; }
    // Moves tried so far, over every turn.
    std::uint64_t Moves() const { return Finder.Moves(); }

private:
    TSolutionFinder Finder;
    TSearchLimits Limits;
    TFinderLimits Turn;
    bool Last = false;
    bool Found = false;
    bool Over = false;
};

}  // namespace morubira
