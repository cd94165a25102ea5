/*
 * Checks a finished board against its puzzle in passes: shape and clues, decided squares, 2 x 2
 * wall blocks, then a flood fill over the regions. Each pass leans on the ones before it: the clue
 * table is indexed only once the sizes match, and the fill takes whatever is not wall for island
 * because undecided squares have already been turned away. The first broken rule ends the check.
 */
#include "solver/common/solution_verify.h"

#include <cstddef>

namespace morubira {

bool IsValidSolution(const SolverPuzzle& puzzle, const TSolverGrid& grid)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    // The signs are tested before the product, since a negative count cast to size_t would turn
    // huge. A board of no squares and no clues passes every loop below and counts as valid.
    if (rows < 0 || cols < 0 || grid.size() != static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols))
        return false;
    const std::size_t n = grid.size();
    std::vector<int> clue(n, 0);
    for (const TSolverClue& c : puzzle.Clues) {
        if (c.Row < 1 || c.Row > rows || c.Col < 1 || c.Col > cols)
            return false;
        // Clues of 0 or less are dropped here, so they neither force an island nor count as one's
        // clue.
        if (c.Value > 0)
            clue[static_cast<std::size_t>((c.Row - 1) * cols + (c.Col - 1))] = c.Value;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (grid[i] == TSquareState::Undecided)
            return false;
        if (clue[i] > 0 && grid[i] != TSquareState::Island)
            return false;
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * cols + c);
            const std::size_t w = static_cast<std::size_t>(cols);
            if (grid[i] == TSquareState::Wall && grid[i + 1] == TSquareState::Wall && grid[i + w] == TSquareState::Wall &&
                grid[i + w + 1] == TSquareState::Wall)
                return false;
        }

    // One walk per region of equal squares; each island checks its clue, the
    // walls must all fall into the first wall region.
    std::vector<char> seen(n, 0);
    // One buffer serves every region: seen lets a square in only once, so tail never passes n.
    std::vector<int> queue(n);
    bool wallRegionSeen = false;
    for (std::size_t start = 0; start < n; ++start) {
        if (seen[start] != 0)
            continue;
        const TSquareState kind = grid[start];
        if (kind == TSquareState::Wall && wallRegionSeen)
            return false;
        int head = 0;
        int tail = 0;
        queue[static_cast<std::size_t>(tail++)] = static_cast<int>(start);
        seen[start] = 1;
        int clues = 0;
        int value = 0;
        while (head < tail) {
            const int i = queue[static_cast<std::size_t>(head++)];
            if (clue[static_cast<std::size_t>(i)] > 0) {
                ++clues;
                value = clue[static_cast<std::size_t>(i)];
            }
            const int r = i / cols;
            const int c = i % cols;
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& rc : next) {
                if (rc[0] < 0 || rc[0] >= rows || rc[1] < 0 || rc[1] >= cols)
                    continue;
                const auto j = static_cast<std::size_t>(rc[0] * cols + rc[1]);
                if (seen[j] == 0 && grid[j] == kind) {
                    seen[j] = 1;
                    queue[static_cast<std::size_t>(tail++)] = static_cast<int>(j);
                }
            }
        }
        // Here tail is the region's size: an island with the clue 3 passes only if tail is 3 and
        // no second clue was met.
        if (kind == TSquareState::Wall)
            wallRegionSeen = true;
        else if (clues != 1 || value != tail)
            return false;
    }
    return true;
}

}  // namespace morubira
