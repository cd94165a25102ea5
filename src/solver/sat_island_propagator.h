// Keeps every island within reach of its clue while the search runs: from
// each clue, a walk over the squares it may still own (its owner literal not
// false), no farther than the clue's value less one. A square the walk does
// not reach cannot be the clue's (forced), and a walk reaching fewer squares
// than the clue asks for is a conflict. Each clause names the false owner
// literals where the walk stopped: while they stay false, the walk is the same.
#pragma once

#include "solver/sat_cdcl.h"

#include <cstdint>
#include <vector>

namespace morubira {

class TIslandPropagator : public TCdclPropagator {
public:
    // One clue's candidate squares, its own square first, and the variable
    // that gives each to the clue. Square i (row-major) is wall when variable
    // i + 1 is true.
    struct TClueReach {
        int Value = 0;
        std::vector<int> Cells;
        std::vector<int> OwnerVars;
    };
    TIslandPropagator(int rows, int cols, const std::vector<TClueReach>& clues);
    void Propagate(const TCdclSolver& solver, std::vector<int>& out) override;

    // Clauses handed out so far: conflicts, and owners forced false.
    std::uint64_t Conflicts() const { return ConflictCount; }
    std::uint64_t Forced() const { return ForcedCount; }

private:
    // Walks one clue's squares; false when it closed a conflict into out.
    bool Walk(int clue, std::vector<int>& out);
    // The literal that keeps square slot t out of clue's walk, false now.
    int Stopper(int t) const;

    const TCdclSolver* Solver = nullptr;
    // Per clue, its slots [Begin[k], Begin[k + 1]); per slot the square, the
    // owner variable and four neighbouring slots (-1: none).
    std::vector<int> Begin;
    std::vector<int> Value;
    std::vector<int> Cell;
    std::vector<int> Var;
    std::vector<int> Adjacent;
    // Walk scratch, by slot.
    std::vector<int> Dist;
    std::vector<int> Seen;
    int Stamp = 0;
    std::vector<int> Queue;
    std::vector<int> Frontier;
    std::uint64_t ConflictCount = 0;
    std::uint64_t ForcedCount = 0;
};

}  // namespace morubira
