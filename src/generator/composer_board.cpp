/*
 * Chooses and writes the clues of a symmetric board and cuts a board into overlapping windows.
 * PlaceClues takes each island together with its image, asks ClueSquares where a clue may sit, and
 * passes one square to MoveClue, which writes both clues.
 */
#include "generator/composer_board.h"

namespace morubira {

std::vector<int> ClueSquares(const std::vector<int>& island, const std::vector<int>& image, bool selfImage)
{
    std::vector<int> squares;
    for (int q : island)
        if (!selfImage || image[q] == q)
            squares.push_back(q);
    return squares;
}

void MoveClue(std::vector<int>& clueAt, const TIslands& islands, const std::vector<int>& image, int q)
{
    // On an axis square both passes write the same clue. Within a self-symmetric island, an
    // off-axis q would lose its clue to the second pass, so callers choose q through ClueSquares.
    for (int target : {q, image[q]}) {
        const std::vector<int>& island = islands.Squares[islands.Of[target]];
        for (int k : island)
            clueAt[k] = 0;
        clueAt[target] = static_cast<int>(island.size());
    }
}

std::vector<int> Images(int rows, int cols, TComposerSymmetry symmetry)
{
    std::vector<int> image(static_cast<std::size_t>(rows * cols));
    for (int q = 0; q < rows * cols; ++q)
        image[q] = MirrorSquare(q, rows, cols, symmetry);
    return image;
}

bool PlaceClues(std::vector<int>& clueAt, const TIslands& islands, const std::vector<int>& image, std::mt19937_64& rng)
{
    std::vector<char> done(islands.Squares.size(), 0);
    for (std::size_t k = 0; k < islands.Squares.size(); ++k) {
        if (done[k])
            continue;
        const std::vector<int>& island = islands.Squares[k];
        // One square is enough to find the image island, because the board is symmetric.
        const int mirror = islands.Of[image[island[0]]];
        done[k] = done[mirror] = 1;
        const std::vector<int> squares = ClueSquares(island, image, mirror == static_cast<int>(k));
        if (squares.empty())
            return false;
        // A kept clue still goes through MoveClue, which updates its number to the island's
        // present size and clears any others on it.
        const auto held = std::find_if(squares.begin(), squares.end(), [&](int q) { return clueAt[q] > 0; });
        MoveClue(clueAt, islands, image,
                 held != squares.end() ? *held
                                       : squares[std::uniform_int_distribution<std::size_t>(0, squares.size() - 1)(rng)]);
    }
    return true;
}

std::vector<TWindow> Windows(int rows, int cols, int side)
{
    std::vector<TWindow> windows;
    if (side < 2 || (rows <= side && cols <= side))
        return windows;
    const int height = std::min(rows, side);
    const int width = std::min(cols, side);
    auto starts = [&](int length, int span) {
        std::vector<int> at;
        for (int s = 0;; s += std::max(1, span / 2)) {
            // The last window is pulled back to end at the edge: length 20 and span 12 give starts
            // 0, 6 and 8.
            at.push_back(std::min(s, length - span));
            if (s + span >= length)
                return at;
        }
    };
    for (int top : starts(rows, height))
        for (int left : starts(cols, width))
            windows.push_back({top, left, height, width});
    return windows;
}

}  // namespace morubira
