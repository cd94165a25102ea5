#include "generator/composer.h"

#include "generator/clue_grid.h"
#include "generator/grid_neighbours.h"
#include "generator/puzzle_generator.h"

#include <algorithm>

namespace morubira {

namespace {

// A board of islands and walls kept symmetric: every change is made to a
// square and its image together.
class TSymmetricBoard {
public:
    TSymmetricBoard(const TComposerOptions& options, std::mt19937_64& rng)
        : Rows(options.Rows), Cols(options.Cols), MinIsland(options.MinIsland), MaxIsland(options.MaxIsland),
          Rng(rng), Island(static_cast<std::size_t>(Rows * Cols), 0), Image(Island.size()), Mark(Island.size(), 0),
          Queue(Island.size(), 0), Walls(Rows * Cols)
    {
        for (int q = 0; q < Rows * Cols; ++q)
            Image[q] = MirrorSquare(q, Rows, Cols, options.Symmetry);
    }

    template <class F>
    void ForNeighbours(int q, F f) const
    {
        ForEachNeighbour(q, Rows, Cols, f);
    }

    // The squares of one kind joined to start, left in Queue[0 .. size).
    int Region(int start, char kind)
    {
        ++Stamp;
        int tail = 0;
        Queue[tail++] = start;
        Mark[start] = Stamp;
        for (int head = 0; head < tail; ++head)
            ForNeighbours(Queue[head], [&](int n) {
                if (Island[n] == kind && Mark[n] != Stamp) {
                    Mark[n] = Stamp;
                    Queue[tail++] = n;
                }
            });
        return tail;
    }

    bool TouchesIsland(int q) const
    {
        bool touches = false;
        ForNeighbours(q, [&](int n) { touches = touches || Island[n]; });
        return touches;
    }

    // Turns a square and its image into island when the island stays within
    // the limit, can still hold a symmetric clue, and the walls stay joined.
    bool TryIsland(int q)
    {
        const int m = Image[q];
        if (Island[q] || Island[m])
            return false;
        Island[q] = Island[m] = 1;
        Walls -= q == m ? 1 : 2;
        if (!Acceptable(q)) {
            Island[q] = Island[m] = 0;
            Walls += q == m ? 1 : 2;
            return false;
        }
        return true;
    }

    bool Acceptable(int q)
    {
        const int size = Region(q, 1);
        if (size > MaxIsland)
            return false;
        const bool selfImage = std::find(Queue.begin(), Queue.begin() + size, Image[q]) != Queue.begin() + size;
        if (selfImage && std::none_of(Queue.begin(), Queue.begin() + size, [&](int k) { return Image[k] == k; }))
            return false;
        if (Walls == 0)
            return true;
        const auto wall = std::find(Island.begin(), Island.end(), 0);
        return Region(static_cast<int>(wall - Island.begin()), 0) == Walls;
    }

    // Turns an island square and its image into wall when no 2 x 2 block of
    // walls appears and every piece the island falls into can still hold a
    // symmetric clue. Walls only join.
    bool TryWall(int q)
    {
        const int m = Image[q];
        if (!Island[q] || !Island[m])
            return false;
        Island[q] = Island[m] = 0;
        Walls += q == m ? 1 : 2;
        if (!WallAcceptable(q) || !WallAcceptable(m)) {
            Island[q] = Island[m] = 1;
            Walls -= q == m ? 1 : 2;
            return false;
        }
        return true;
    }

    bool WallAcceptable(int q)
    {
        const int r = q / Cols;
        const int c = q % Cols;
        for (int top = std::max(0, r - 1); top <= std::min(Rows - 2, r); ++top)
            for (int left = std::max(0, c - 1); left <= std::min(Cols - 2, c); ++left) {
                const int p = top * Cols + left;
                if (!Island[p] && !Island[p + 1] && !Island[p + Cols] && !Island[p + Cols + 1])
                    return false;
            }
        bool acceptable = true;
        ForNeighbours(q, [&](int n) {
            if (!Island[n] || !acceptable)
                return;
            const int size = Region(n, 1);
            const bool selfImage = std::find(Queue.begin(), Queue.begin() + size, Image[n]) != Queue.begin() + size;
            acceptable = !selfImage || std::any_of(Queue.begin(), Queue.begin() + size, [&](int k) { return Image[k] == k; });
        });
        return acceptable;
    }

    // Islands near a square, and their images, back to wall.
    void ClearAround(int centre)
    {
        const int r0 = centre / Cols;
        const int c0 = centre % Cols;
        for (int r = std::max(0, r0 - 1); r <= std::min(Rows - 1, r0 + 1); ++r)
            for (int c = std::max(0, c0 - 1); c <= std::min(Cols - 1, c0 + 1); ++c)
                for (int q : {r * Cols + c, Image[r * Cols + c]})
                    if (Island[q]) {
                        const int n = Region(q, 1);
                        for (int i = 0; i < n; ++i)
                            Island[Queue[i]] = 0;
                        Walls += n;
                    }
    }

    // Breaks every 2 x 2 block of walls, growing islands rather than
    // starting them, so that most reach the upper limit.
    bool BreakPools()
    {
        std::vector<int> pools;
        int stuck = 0;
        for (;;) {
            pools.clear();
            for (int r = 0; r + 1 < Rows; ++r)
                for (int c = 0; c + 1 < Cols; ++c) {
                    const int p = r * Cols + c;
                    if (!Island[p] && !Island[p + 1] && !Island[p + Cols] && !Island[p + Cols + 1])
                        pools.push_back(p);
                }
            if (pools.empty())
                return true;
            const int p = pools[std::uniform_int_distribution<std::size_t>(0, pools.size() - 1)(Rng)];
            int cells[4] = {p, p + 1, p + Cols, p + Cols + 1};
            std::shuffle(cells, cells + 4, Rng);
            if (std::bernoulli_distribution(0.9)(Rng))
                std::stable_partition(cells, cells + 4, [&](int q) { return TouchesIsland(q); });
            if (std::any_of(cells, cells + 4, [&](int q) { return TryIsland(q); }))
                continue;
            if (++stuck > 20 * (Rows + Cols))
                return false;
            ClearAround(p);
        }
    }

    // Grows every island below the lower limit by squares beside it; false
    // when one cannot grow.
    bool GrowSmallIslands()
    {
        std::vector<int> edge;
        for (bool grew = true; grew;) {
            grew = false;
            bool small = false;
            for (int q = 0; q < Rows * Cols; ++q) {
                if (!Island[q])
                    continue;
                const int size = Region(q, 1);
                if (size >= MinIsland || *std::min_element(Queue.begin(), Queue.begin() + size) != q)
                    continue;
                small = true;
                edge.clear();
                for (int i = 0; i < size; ++i)
                    ForNeighbours(Queue[i], [&](int n) {
                        if (!Island[n])
                            edge.push_back(n);
                    });
                std::shuffle(edge.begin(), edge.end(), Rng);
                for (int n : edge)
                    if (TryIsland(n)) {
                        grew = true;
                        break;
                    }
            }
            if (!small)
                return true;
        }
        return false;
    }

    // Grows random islands by squares beside them, within the limits, until
    // walls are at most the given share of the board or none can go: thin
    // walls that wind a long way.
    void Thicken(double wallShare)
    {
        std::vector<int> edge;
        for (bool grew = true; grew && Walls > wallShare * Rows * Cols;) {
            grew = false;
            edge.clear();
            for (int q = 0; q < Rows * Cols; ++q)
                if (!Island[q] && TouchesIsland(q))
                    edge.push_back(q);
            std::shuffle(edge.begin(), edge.end(), Rng);
            for (std::size_t i = 0; i < edge.size() && Walls > wallShare * Rows * Cols; ++i)
                grew = TryIsland(edge[i]) || grew;
        }
    }

    TSolverGrid Grid() const
    {
        TSolverGrid grid(Island.size());
        for (std::size_t i = 0; i < Island.size(); ++i)
            grid[i] = Island[i] ? TSquareState::Island : TSquareState::Wall;
        return grid;
    }

    int Rows, Cols, MinIsland, MaxIsland;
    std::mt19937_64& Rng;
    std::vector<char> Island;
    std::vector<int> Image;
    std::vector<int> Mark;
    std::vector<int> Queue;
    int Walls;
    int Stamp = 0;
};

// The islands of the intended solution and, per square, its island's number.
struct TIslands {
    std::vector<std::vector<int>> Squares;
    std::vector<int> Of;

    TIslands(const TSolverGrid& grid, int rows, int cols)
        : Squares(IslandsOf(grid, rows, cols)), Of(grid.size(), -1)
    {
        for (std::size_t k = 0; k < Squares.size(); ++k)
            for (int q : Squares[k])
                Of[q] = static_cast<int>(k);
    }
};

// Squares of an island that may hold its clue with the mirror clue on the
// image: any square when the image is another island, else those on the axis.
std::vector<int> ClueSquares(const std::vector<int>& island, const std::vector<int>& image, bool selfImage)
{
    std::vector<int> squares;
    for (int q : island)
        if (!selfImage || image[q] == q)
            squares.push_back(q);
    return squares;
}

// Puts the clue of the island holding q on q and the mirror clue on its image.
void MoveClue(std::vector<int>& clueAt, const TIslands& islands, const std::vector<int>& image, int q)
{
    for (int target : {q, image[q]}) {
        const std::vector<int>& island = islands.Squares[islands.Of[target]];
        for (int k : island)
            clueAt[k] = 0;
        clueAt[target] = static_cast<int>(island.size());
    }
}

// Rows [Top, Top + Height) and columns [Left, Left + Width), from 0.
struct TWindow {
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    bool operator==(const TWindow&) const = default;
};

// Windows of at most side x side squares overlapping by half, covering the
// board; none when one window would be the whole board.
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

std::vector<int> Images(int rows, int cols, TComposerSymmetry symmetry)
{
    std::vector<int> image(static_cast<std::size_t>(rows * cols));
    for (int q = 0; q < rows * cols; ++q)
        image[q] = MirrorSquare(q, rows, cols, symmetry);
    return image;
}

// One clue per island and its image: a clue square the island already holds
// is kept, else a square is drawn. False when a self-symmetric island has no
// square on the axis.
bool PlaceClues(std::vector<int>& clueAt, const TIslands& islands, const std::vector<int>& image, std::mt19937_64& rng)
{
    std::vector<char> done(islands.Squares.size(), 0);
    for (std::size_t k = 0; k < islands.Squares.size(); ++k) {
        if (done[k])
            continue;
        const std::vector<int>& island = islands.Squares[k];
        const int mirror = islands.Of[image[island[0]]];
        done[k] = done[mirror] = 1;
        const std::vector<int> squares = ClueSquares(island, image, mirror == static_cast<int>(k));
        if (squares.empty())
            return false;
        const auto held = std::find_if(squares.begin(), squares.end(), [&](int q) { return clueAt[q] > 0; });
        MoveClue(clueAt, islands, image,
                 held != squares.end() ? *held
                                       : squares[std::uniform_int_distribution<std::size_t>(0, squares.size() - 1)(rng)]);
    }
    return true;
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
