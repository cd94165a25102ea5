/*
 * Looks for another solution by trading one square of an island for a wall square beside it. A
 * flood fill labels the islands, each island gathers the wall squares it could take, and every
 * square it may give up is tried with each of those. One grid is edited in place and put back
 * after a failed trade, so the checks read the traded board while the labels and borders still
 * describe the given solution.
 */
#include "solver/local/neighbour_solution.h"
#include "solver/common/square_neighbours.h"
#include "solver/common/solution_verify.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace morubira {

std::optional<TSolverGrid> FindNeighbourSolution(const SolverPuzzle& puzzle, const TSolverGrid& solution,
                                                const TSolverGrid& start, const TSearchLimits& limits)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    const int n = rows * cols;
    if (static_cast<int>(solution.size()) != n || start.size() != solution.size())
        return std::nullopt;
    std::vector<char> clue(static_cast<std::size_t>(n), 0);
    for (const TSolverClue& c : puzzle.Clues)
        if (c.Value > 0)
            clue[static_cast<std::size_t>((c.Row - 1) * cols + c.Col - 1)] = 1;
    auto neighbours = [&](int i, int* out) { return SquareNeighbours(i, rows, cols, out); };
    // Islands of the solution.
    std::vector<int> island(static_cast<std::size_t>(n), -1);
    std::vector<std::vector<int>> members;
    int nb[4];
    for (int s = 0; s < n; ++s) {
        if (solution[s] != TSquareState::Island || island[s] >= 0)
            continue;
        const int k = static_cast<int>(members.size());
        members.push_back({s});
        island[s] = k;
        // members[k] is list and queue at once: it grows while h walks it, so its size is read
        // afresh each round.
        for (std::size_t h = 0; h < members[k].size(); ++h)
            for (int e = 0, m = neighbours(members[k][h], nb); e < m; ++e)
                if (solution[nb[e]] == TSquareState::Island && island[nb[e]] < 0) {
                    island[nb[e]] = k;
                    members[k].push_back(nb[e]);
                }
    }
    TSolverGrid grid = solution;
    // Squares off the board are not wall, so a block hanging over the edge never counts in
    // openAround.
    auto wall = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < rows && c < cols && grid[r * cols + c] == TSquareState::Wall;
    };
    // No all-wall 2 x 2 block with square q in it.
    auto openAround = [&](int q) {
        const int r = q / cols;
        const int c = q % cols;
        for (int dr = -1; dr <= 0; ++dr)
            for (int dc = -1; dc <= 0; ++dc)
                if (wall(r + dr, c + dc) && wall(r + dr + 1, c + dc) && wall(r + dr, c + dc + 1) &&
                    wall(r + dr + 1, c + dc + 1))
                    return false;
        return true;
    };
    // The island with its square gone and its new one in still hangs
    // together. Both checks are cheap beside the whole board's, which most
    // swaps would fail.
    std::vector<int> mark(static_cast<std::size_t>(n), 0);
    int stamp = 0;
    std::vector<int> queue;
    auto joined = [&](const std::vector<int>& piece, int in) {
        // A new stamp voids the marks of earlier calls without clearing n squares for each trade.
        ++stamp;
        queue.assign(1, in);
        mark[in] = stamp;
        for (std::size_t h = 0; h < queue.size(); ++h)
            for (int e = 0, m = neighbours(queue[h], nb); e < m; ++e) {
                const int b = nb[e];
                if (mark[b] != stamp && grid[b] == TSquareState::Island) {
                    mark[b] = stamp;
                    queue.push_back(b);
                }
            }
        // The trade keeps the island's size, so the fill from the new square must reach just as
        // many. If a row of three gives up its middle for a square above one end, the fill reaches
        // 2 of 3 and the trade fails.
        return queue.size() == piece.size();
    };
    auto stopped = [&] {
        if (limits.Cancel.Raised())
            return true;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - limits.Start;
        // A limit of 0 seconds or less means no time limit.
        return limits.Seconds > 0 && spent.count() > limits.Seconds;
    };
    for (std::size_t k = 0; k < members.size(); ++k) {
        // Wall squares beside this island and beside no other.
        std::vector<int> border;
        for (int q : members[k])
            for (int e = 0, m = neighbours(q, nb); e < m; ++e) {
                const int a = nb[e];
                // The search through border drops repeats: a wall square in the bend of an island
                // is met from two of its squares.
                if (solution[a] != TSquareState::Wall || start[a] != TSquareState::Undecided ||
                    std::find(border.begin(), border.end(), a) != border.end())
                    continue;
                bool alone = true;
                // A buffer of its own, since the loop outside is still reading nb.
                int around[4];
                // A square that also touches another island would join the two once it turned
                // island.
                for (int f = 0, mm = neighbours(a, around); f < mm; ++f)
                    if (island[around[f]] >= 0 && island[around[f]] != static_cast<int>(k))
                        alone = false;
                if (alone)
                    border.push_back(a);
            }
        for (int r : members[k]) {
            // The clue has to stay island, so an island of one square has nothing to give up.
            if (clue[r] != 0 || start[r] != TSquareState::Undecided)
                continue;
            // Asked once for each square given up, so a whole border of trades may run between two
            // looks at the limits.
            if (stopped())
                return std::nullopt;
            grid[r] = TSquareState::Wall;
            for (int a : border) {
                grid[a] = TSquareState::Island;
                // Only r turns to wall, so a new wall block has to hold r. Whether the walls are
                // still one network is left to IsValidSolution, the costly check, which therefore
                // comes last.
                if (openAround(r) && joined(members[k], a) && IsValidSolution(puzzle, grid))
                    return grid;
                grid[a] = TSquareState::Wall;
            }
            // Both squares must be back before the next trade, or it would start from a board that
            // is no longer the given solution.
            grid[r] = TSquareState::Island;
        }
    }
    return std::nullopt;
}

}  // namespace morubira
