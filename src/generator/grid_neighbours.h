// The orthogonal neighbours of a square on a rows x cols grid numbered row by row.
#pragma once

namespace morubira {

template <class F>
void ForEachNeighbour(int q, int rows, int cols, F f)
{
    const int r = q / cols;
    const int c = q % cols;
    if (r > 0)
        f(q - cols);
    if (r + 1 < rows)
        f(q + cols);
    if (c > 0)
        f(q - 1);
    if (c + 1 < cols)
        f(q + 1);
}

}  // namespace morubira
