// The squares beside square i of a board of rows x cols, in reading order's
// indices: above, below, left, right, as far as the board has them.
#pragma once

namespace morubira {

inline int SquareNeighbours(int i, int rows, int cols, int* out)
{
    int n = 0;
    if (i >= cols)
        out[n++] = i - cols;
    if (i + cols < rows * cols)
        out[n++] = i + cols;
    if (i % cols > 0)
        out[n++] = i - 1;
    if (i % cols + 1 < cols)
        out[n++] = i + 1;
    return n;
}

// The same four in four slots, in the same order, -1 where the board ends:
// for tables laid out once, four slots a square.
inline void SquareNeighbourSlots(int i, int rows, int cols, int* out)
{
    out[0] = i >= cols ? i - cols : -1;
    out[1] = i + cols < rows * cols ? i + cols : -1;
    out[2] = i % cols > 0 ? i - 1 : -1;
    out[3] = i % cols + 1 < cols ? i + 1 : -1;
}

}  // namespace morubira
