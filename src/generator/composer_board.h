// The symmetric board a composer works on: islands and walls changed a square
// and its image at a time, and the clues that go with its islands.
#pragma once

#include "generator/composer.h"
#include "generator/grid_neighbours.h"
#include "generator/puzzle_generator.h"

#include <algorithm>
#include <random>
#include <vector>

namespace morubira {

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
std::vector<int> ClueSquares(const std::vector<int>& island, const std::vector<int>& image, bool selfImage);

// Puts the clue of the island holding q on q and the mirror clue on its image.
void MoveClue(std::vector<int>& clueAt, const TIslands& islands, const std::vector<int>& image, int q);

std::vector<int> Images(int rows, int cols, TComposerSymmetry symmetry);

// One clue per island and its image: a clue square the island already holds
// is kept, else a square is drawn. False when a self-symmetric island has no
// square on the axis.
bool PlaceClues(std::vector<int>& clueAt, const TIslands& islands, const std::vector<int>& image, std::mt19937_64& rng);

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
std::vector<TWindow> Windows(int rows, int cols, int side);

}  // namespace morubira
