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

}  // namespace morubira
