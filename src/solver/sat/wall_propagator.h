// Keeps the walls joinable while the search runs: over the squares not (yet)
// island, decided walls in two parts are a conflict, and an open square
// whose loss would cut decided walls apart must be wall. Each clause names
// the two walls and the island squares around the part cut off, all false.
#pragma once

#include "solver/sat/cdcl.h"

#include <vector>

namespace morubira {

class TWallPropagator : public TCdclPropagator {
public:
    // Square i (row-major) is wall when variable i + 1 is true.
    TWallPropagator(int rows, int cols);
    void Propagate(const TCdclSolver& solver, std::vector<int>& out) override;

private:
    int Neighbours(int i, int* out) const;
    // Appends the island squares around the squares in part, but skip.
    void AddBorder(const int* part, int count, int skip, std::vector<int>& out);
    int BorderSize(int begin, int end);
    bool Conflict(std::vector<int>& out);
    void Force(int root, std::vector<int>& out);

    int Rows;
    int Cols;
    int N;
    const TCdclSolver* Solver = nullptr;
    std::vector<signed char> State; // 1 wall, -1 island, 0 open
    std::vector<int> Comp;
    std::vector<int> Queue;
    std::vector<int> Mark;
    int Stamp = 0;
    std::vector<int> Adjacent; // four per square, -1: off the board
    std::vector<int> Forced;
    int ForcedStamp = 0;
    // Depth-first numbering for the cut squares.
    std::vector<int> Disc;
    std::vector<int> Low;
    std::vector<int> Size;
    std::vector<int> WallsIn;
    std::vector<int> Order;
    std::vector<int> EdgeAt;
};

}  // namespace morubira
