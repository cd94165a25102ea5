#include "generator/composer.h"

#include "generator/clue_grid.h"
#include "generator/composer_board.h"

#include <algorithm>

namespace morubira {

namespace {

bool Holds(const TWindow& window, int q, int cols)
{
    const int r = q / cols;
    const int c = q % cols;
    return r >= window.Top && r < window.Top + window.Height && c >= window.Left && c < window.Left + window.Width;
}

TSolverGrid OutsideWindow(const TSolverGrid& solution, int cols, const TWindow& window)
{
    TSolverGrid fixed = solution;
    for (int r = window.Top; r < window.Top + window.Height; ++r)
        for (int c = window.Left; c < window.Left + window.Width; ++c)
            fixed[r * cols + c] = TSquareState::Undecided;
    return fixed;
}

std::optional<TSolverGrid> SecondSolution(const TSolveResult& result, const TSolverGrid& intended)
{
    for (const TSolverGrid& grid : result.Solutions)
        if (grid != intended)
            return grid;
    return std::nullopt;
}

} // namespace

int MirrorSquare(int index, int rows, int cols, TComposerSymmetry symmetry)
{
    const int r = index / cols;
    const int c = index % cols;
    if (symmetry == TComposerSymmetry::HalfTurn)
        return (rows - 1 - r) * cols + (cols - 1 - c);
    return r * cols + (cols - 1 - c);
}

std::optional<TSolverGrid> SymmetricSolution(const TComposerOptions& options, std::mt19937_64& rng)
{
    TSymmetricBoard board(options, rng);
    if (!board.BreakPools() || !board.GrowSmallIslands())
        return std::nullopt;
    board.Thicken(options.WallShare);
    return board.Grid();
}

namespace {

// The puzzle being composed: the symmetric board of its intended solution,
// its islands and its clues.
struct TComposition {
    TSymmetricBoard Board;
    TSolverGrid Solution;
    TIslands Islands;
    std::vector<int> ClueAt;

    TComposition(const TComposerOptions& options, std::mt19937_64& rng)
        : Board(options, rng), Islands(TSolverGrid(Board.Island.size(), TSquareState::Wall), options.Rows, options.Cols),
          ClueAt(Board.Island.size(), 0)
    {
    }

    void Survey()
    {
        Solution = Board.Grid();
        Islands = TIslands(Solution, Board.Rows, Board.Cols);
    }

    SolverPuzzle Puzzle() const { return ToPuzzle(Board.Rows, Board.Cols, ClueAt); }
};

enum class TCheck { Unique, Multiple, Unproved };

// Windows first, then the whole board; a second solution is left in other.
TCheck CheckPuzzle(const TComposition& c, const std::vector<TWindow>& windows, double windowSeconds,
                   double wholeSeconds, TSolverGrid& other)
{
    const SolverPuzzle puzzle = c.Puzzle();
    TSolveOptions local;
    local.TimeLimitSeconds = windowSeconds;
    for (auto w = windows.rbegin(); w != windows.rend(); ++w) {
        local.Fixed = OutsideWindow(c.Solution, c.Board.Cols, *w);
        const TSolveResult result = SolvePuzzle(puzzle, local);
        if (result.Verdict == TSolveVerdict::Multiple) {
            other = *SecondSolution(result, c.Solution);
            return TCheck::Multiple;
        }
    }
    if (wholeSeconds <= 0)
        return TCheck::Unproved;
    TSolveOptions whole;
    whole.TimeLimitSeconds = wholeSeconds;
    const TSolveResult result = SolvePuzzle(puzzle, whole);
    if (result.Verdict == TSolveVerdict::Multiple) {
        other = *SecondSolution(result, c.Solution);
        return TCheck::Multiple;
    }
    return result.Verdict == TSolveVerdict::Unique ? TCheck::Unique : TCheck::Unproved;
}

} // namespace

namespace {

// Fewer clues below the lower limit, then fewer clues.
bool Smaller(const SolverPuzzle& a, const SolverPuzzle& b, int minIsland)
{
    auto small = [&](const SolverPuzzle& p) {
        return std::count_if(p.Clues.begin(), p.Clues.end(), [&](const TSolverClue& k) { return k.Value < minIsland; });
    };
    const auto sa = small(a);
    const auto sb = small(b);
    return sa != sb ? sa < sb : a.Clues.size() < b.Clues.size();
}

} // namespace

std::optional<TComposedPuzzle> ComposePuzzle(const TComposerOptions& options, std::mt19937_64& rng)
{
    const int rows = options.Rows;
    const int cols = options.Cols;
    const int squares = rows * cols;
    // Small islands first, which leave few second solutions to answer.
    TComposerOptions start = options;
    start.MinIsland = 1;
    start.MaxIsland = std::min(options.MaxIsland, options.StartIsland);
    TComposition c(start, rng);
    if (!c.Board.BreakPools())
        return std::nullopt;
    c.Board.MaxIsland = options.MaxIsland;
    c.Board.MinIsland = 1;
    c.Survey();
    if (!PlaceClues(c.ClueAt, c.Islands, c.Board.Image, rng))
        return std::nullopt;
    std::vector<TWindow> windows;
    for (int side = options.WindowSide; side > 1 && side < std::max(rows, cols); side += side / 2) {
        std::vector<TWindow> tier = Windows(rows, cols, side);
        windows.insert(windows.begin(), tier.begin(), tier.end());
    }

    // A second solution is answered by growing an island onto a square it
    // made island (which changes that clue), else by taking from an island
    // a square it left wall (which may split it: one clue more), else by
    // moving a clue onto such a square; the last two are limited, and
    // growing alone ends, as walls shrink. With no second solution seen,
    // the smallest island grows, until all are large enough and walls few
    // or nothing can grow.
    // A square changed against a second solution is not changed back, or
    // two second solutions could undo each other's repair for ever.
    std::vector<char> settled(static_cast<std::size_t>(squares), 0);
    auto settle = [&](int q) {
        settled[q] = settled[c.Board.Image[q]] = 1;
        return true;
    };
    std::vector<int> growing, refuting, edge;
    TSolverGrid other;
    int moves = 0;
    int steps = 0;
    int changed = -1;
    // The best unique position seen on the way (fewest islands below the
    // lower limit, then fewest clues): what the board gives when the islands
    // cannot all grow large.
    std::optional<TComposedPuzzle> best;
    bool full = false;
    for (;; ++steps) {
        const bool large = std::all_of(c.Islands.Squares.begin(), c.Islands.Squares.end(), [&](const auto& island) {
            return static_cast<int>(island.size()) >= options.MinIsland;
        });
        const bool finished = large && (full || c.Board.Walls <= options.WallShare * squares);
        // Windows around the last change only: the others saw no change.
        std::vector<TWindow> near;
        for (const TWindow& w : windows)
            if (changed < 0 || Holds(w, changed, cols) || Holds(w, c.Board.Image[changed], cols))
                near.push_back(w);
        const TCheck check = CheckPuzzle(c, near, options.WindowSeconds,
                                         finished ? options.SolveSeconds : options.StepSeconds, other);
        if (check == TCheck::Unique && (!best || Smaller(c.Puzzle(), best->Puzzle, options.MinIsland)))
            best = TComposedPuzzle{c.Puzzle(), c.Solution, options.Symmetry, TComposerProof::Unique, steps};
        if (check != TCheck::Multiple) {
            if (finished && (check == TCheck::Unique || !best))
                return TComposedPuzzle{c.Puzzle(), c.Solution, options.Symmetry,
                                      check == TCheck::Unique ? TComposerProof::Unique : TComposerProof::Unproved,
                                      steps};
            // The smallest islands grow, by a square beside them.
            std::vector<int> order(c.Islands.Squares.size());
            for (std::size_t k = 0; k < order.size(); ++k)
                order[k] = static_cast<int>(k);
            std::shuffle(order.begin(), order.end(), rng);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                return c.Islands.Squares[a].size() < c.Islands.Squares[b].size();
            });
            bool grew = false;
            for (int k : order) {
                edge.clear();
                for (int q : c.Islands.Squares[k])
                    c.Board.ForNeighbours(q, [&](int n) {
                        if (!c.Board.Island[n])
                            edge.push_back(n);
                    });
                std::shuffle(edge.begin(), edge.end(), rng);
                grew = std::any_of(edge.begin(), edge.end(), [&](int q) { return c.Board.TryIsland(q) && (changed = q) >= 0; });
                if (grew)
                    break;
            }
            if (!grew && !large)
                return best;
            full = !grew;
            if (full)
                continue;
        } else {
            growing.clear();
            refuting.clear();
            for (int q = 0; q < squares; ++q) {
                if (c.Solution[q] == TSquareState::Wall && other[q] == TSquareState::Island && c.Board.TouchesIsland(q) &&
                    !settled[q])
                    growing.push_back(q);
                if (c.Solution[q] == TSquareState::Island && other[q] == TSquareState::Wall) {
                    const bool selfImage = c.Islands.Of[c.Board.Image[q]] == c.Islands.Of[q];
                    if (!selfImage || c.Board.Image[q] == q)
                        refuting.push_back(q);
                }
            }
            // Else the island gives up a square it left wall, splitting it
            // perhaps: one more clue.
            std::shuffle(growing.begin(), growing.end(), rng);
            std::shuffle(refuting.begin(), refuting.end(), rng);
            if (std::none_of(growing.begin(), growing.end(),
                             [&](int q) { return c.Board.TryIsland(q) && settle(q) && (changed = q) >= 0; }) &&
                (++moves > options.MaxRepairs || std::none_of(refuting.begin(), refuting.end(), [&](int q) {
                     return !settled[q] && c.Board.TryWall(q) && settle(q) && (changed = q) >= 0;
                 }))) {
                if (refuting.empty() || moves > options.MaxRepairs)
                    return best;
                changed = refuting[std::uniform_int_distribution<std::size_t>(0, refuting.size() - 1)(rng)];
                MoveClue(c.ClueAt, c.Islands, c.Board.Image, changed);
                continue;
            }
        }
        c.Survey();
        if (!PlaceClues(c.ClueAt, c.Islands, c.Board.Image, rng))
            return best;
    }
}

SolverPuzzle ComposerDraft(const TComposedPuzzle& composed, std::mt19937_64& rng)
{
    const int rows = composed.Puzzle.Rows;
    const int cols = composed.Puzzle.Cols;
    const std::vector<int> image = Images(rows, cols, composed.Symmetry);
    const TIslands islands(composed.Solution, rows, cols);
    std::vector<int> clueAt(composed.Solution.size(), 0);
    for (const TSolverClue& clue : composed.Puzzle.Clues)
        clueAt[(clue.Row - 1) * cols + clue.Col - 1] = clue.Value;
    std::vector<char> moved(islands.Squares.size(), 0);
    for (std::size_t k = 0; k < islands.Squares.size(); ++k) {
        if (moved[k])
            continue;
        const std::vector<int>& island = islands.Squares[k];
        const bool selfImage = islands.Of[image[island[0]]] == static_cast<int>(k);
        std::vector<int> squares = ClueSquares(island, image, selfImage);
        std::erase_if(squares, [&](int q) { return clueAt[q] > 0; });
        moved[k] = moved[islands.Of[image[island[0]]]] = 1;
        if (!squares.empty())
            MoveClue(clueAt, islands, image, squares[std::uniform_int_distribution<std::size_t>(0, squares.size() - 1)(rng)]);
    }
    return ToPuzzle(rows, cols, clueAt);
}

}  // namespace morubira
