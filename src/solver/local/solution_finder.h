// A fast, incomplete finder of solutions: local search over island shapes.
// Each clue owns a connected island of exactly its size, the walls are the
// rest; moves swap one square of an island for one beside it, keeping it
// connected, and annealing drives the broken rules (wall blocks, wall parts,
// islands touching, squares the rules made island left unowned) to none.
// Boards with many solutions and large islands, where the exact searches
// wander, give up a solution to it in moments; it proves nothing.
#pragma once

#include "solver/common/stop_signal.h"
#include "solver/solver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace morubira {

struct TFinderLimits {
    // Stops at this time point, if set.
    std::optional<std::chrono::steady_clock::time_point> Deadline;
    TStopSignal Cancel;
    // If given, raised by one every 256 moves.
    std::atomic<std::uint64_t>* Progress = nullptr;
};

// What a layout breaks; a solution breaks nothing.
struct TFinderCost {
    int Blocks = 0;     // 2 x 2 blocks of walls
    int ExtraParts = 0; // wall parts beyond one
    int Touch = 0;      // pairs of touching squares of two islands
    int Orphans = 0;    // squares the rules made island that no island owns
    int Total() const { return Blocks + ExtraParts + Touch + Orphans; }
};

class TSolutionFinder {
public:
    // start: squares already decided (by the rules), kept as they are; the
    // same seed gives the same moves.
    TSolutionFinder(const SolverPuzzle& puzzle, const TSolverGrid& start, std::uint64_t seed);
    ~TSolutionFinder();
    TSolutionFinder(const TSolutionFinder&) = delete;
    TSolutionFinder& operator=(const TSolutionFinder&) = delete;

    // Searches on from where the last call stopped for up to moveBudget moves
    // (0: no budget) or until the limits stop it. Returns a solution the
    // checker accepts and that is none of known, or nothing.
    std::optional<TSolverGrid> Run(const TFinderLimits& limits, std::uint64_t moveBudget,
                                   const std::vector<TSolverGrid>& known);
    // Moves tried so far, over every call.
    std::uint64_t Moves() const;
    // The last Run ended on the time limit or the cancel flag.
    bool Stopped() const;
    // Fresh layouts laid so far, over every call: each but the last has
    // cooled down to its end without a solution, or has met one.
    std::uint64_t Starts() const;
    // The layout as it stands, and the least broken one met over every call.
    TFinderCost Cost() const;
    TFinderCost BestCost() const;
    // Cost() counted over the whole board instead of kept move by move: the
    // two differ only if the bookkeeping of the moves has gone wrong.
    TFinderCost CountCostAfresh();

private:
    struct TState;
    std::unique_ptr<TState> S;
};

}  // namespace morubira
