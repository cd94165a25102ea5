// Keeps every island within reach of its clue while the search runs: from
// each clue, a walk over the squares it may still own (its owner literal not
// false), no farther than the clue's value less one. A square the walk does
// not reach cannot be the clue's (forced), a walk reaching fewer squares
// than the clue asks for is a conflict, and a square without which the
// clue's side of the walk would be too small is the clue's (forced). Each
// clause names the false owner literals (or the walls under them) where the
// walk stopped: while they stay false, the walk is the same.
#pragma once

#include "solver/sat/cdcl.h"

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
        // Steps the walk may take from the clue; 0: Value less one. A clue
        // whose number is free (the analysis's) has Value 1 and a depth
        // as large as its squares are many.
        int Depth = 0;
    };
    TIslandPropagator(int rows, int cols, const std::vector<TClueReach>& clues);
    void Propagate(const TCdclSolver& solver, std::vector<int>& out) override;

    // Clauses handed out so far: conflicts, and owners forced false.
    std::uint64_t Conflicts() const { return ConflictCount; }
    std::uint64_t Forced() const { return ForcedCount; }

private:
    // Marks the clues whose owners changed since the last call.
    void MarkChanged(const TCdclSolver& solver);
    void MarkVar(int var);
    // Walks one clue's squares; false when it closed a conflict into out.
    bool Walk(int clue, std::vector<int>& out);
    // Forces the squares without which the clue's side of the region is
    // too small; reached: how many squares the last walk reached, in Queue.
    void ForceBottlenecks(int clue, int reached, std::vector<int>& out);
    // The literal that keeps square slot t out of clue's walk, false now.
    int Stopper(int t) const;
    // Steps between squares a and b on an empty board.
    int Steps(int a, int b) const;

    int Cols = 0;
    const TCdclSolver* Solver = nullptr;
    // Per clue, its slots [Begin[k], Begin[k + 1]); per slot the square, the
    // owner variable and four neighbouring slots (-1: none).
    std::vector<int> Begin;
    std::vector<int> Value;
    std::vector<int> Depth;
    std::vector<int> Cell;
    std::vector<int> Var;
    std::vector<int> Adjacent;
    // Per owner variable from FirstVar on, its clue.
    int FirstVar = 0;
    std::vector<int> ClueOfVar;
    // A clue is walked again only when one of its owners changed, or when
    // its last walk handed out clauses (they may not all have been taken).
    std::vector<char> Dirty;
    std::vector<int> DirtyList;
    std::vector<int> Walked; // the trail as it stood at the last call
    // Walk scratch, by slot.
    std::vector<int> Dist;
    std::vector<int> Seen;
    int Stamp = 0;
    std::vector<int> Queue;
    std::vector<int> Frontier; // slots, each with its Dist: one more than the square it was met from
    // Depth-first numbering of the region, by slot.
    std::vector<int> Disc;
    std::vector<int> Low;
    std::vector<int> Size;
    std::vector<int> CutOff; // squares cut off from the clue without the slot
    std::vector<int> EdgeAt;
    std::vector<int> Stack;
    std::uint64_t ConflictCount = 0;
    std::uint64_t ForcedCount = 0;
};

}  // namespace morubira
