#include "placement_counter.h"

#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

using Word = std::uint64_t;

constexpr int MaxSquares = 4096;
// Shapes kept for one clue; beyond this the method is the wrong tool.
constexpr std::size_t MaxShapes = 2'000'000;

bool Has(const Word* set, int q)
{
    return ((set[static_cast<std::size_t>(q) / 64] >> (static_cast<unsigned>(q) % 64)) & 1U) != 0;
}

bool Has(const std::vector<Word>& set, int q)
{
    return Has(set.data(), q);
}

void Add(Word* set, int q)
{
    set[static_cast<std::size_t>(q) / 64] |= Word{1} << (static_cast<unsigned>(q) % 64);
}

// Every island shape one clue may take, each stored with its closure (the
// shape and its edge neighbours: squares no other island may use).
struct TClueShapes {
    int Square = 0;
    int Value = 0;
    std::size_t Count = 0;
    std::vector<Word> Shape;
    std::vector<Word> Closure;
};

class TPlacementSearch {
public:
    TPlacementSearch(const SolverPuzzle& puzzle, PlantedFault fault)
        : Puzzle(puzzle), Rows(puzzle.Rows), Cols(puzzle.Cols), Fault(fault)
    {
        if (Rows < 0 || Cols < 0)
            throw std::invalid_argument("negative board size");
        if (Rows > 0 && Cols > MaxSquares / Rows)
            throw std::length_error("board too large for the placement counter");
        Squares = Rows * Cols;
        Words = (Squares + 63) / 64;
        std::set<int> seen;
        for (const SolverClue& c : puzzle.Clues) {
            if (c.Row < 1 || c.Row > Rows || c.Col < 1 || c.Col > Cols || c.Value < 0)
                throw std::invalid_argument("clue outside the board or negative");
            const int q = (c.Row - 1) * Cols + (c.Col - 1);
            if (!seen.insert(q).second)
                throw std::invalid_argument("two clues on one square");
            if (c.Value > 0)
                Clues.push_back({q, c.Value, 0, {}, {}});
        }
        for (std::size_t k = 0; k < Clues.size(); ++k)
            GrowShapes(k);
        Visited.assign(static_cast<std::size_t>(Squares), 0);
        Queue.assign(static_cast<std::size_t>(Squares), 0);
    }

    PlacementCount Run()
    {
        std::vector<Word> none(static_cast<std::size_t>(Words), 0);
        std::vector<char> placed(Clues.size(), 0);
        Search(none, none, placed, Clues.size());
        return std::move(Result);
    }

private:
    const SolverPuzzle& Puzzle;
    int Rows;
    int Cols;
    int Squares = 0;
    int Words = 0;
    PlantedFault Fault;
    std::vector<TClueShapes> Clues;
    PlacementCount Result;
    std::vector<char> Visited;
    std::vector<int> Queue;

    template <class F>
    void ForNeighbours(int q, F f) const
    {
        const int r = q / Cols;
        const int c = q % Cols;
        if (r > 0)
            f(q - Cols);
        if (r + 1 < Rows)
            f(q + Cols);
        if (c > 0)
            f(q - 1);
        if (c + 1 < Cols)
            f(q + 1);
    }

    const Word* ShapeAt(const TClueShapes& clue, std::size_t s) const
    {
        return clue.Shape.data() + s * static_cast<std::size_t>(Words);
    }

    bool Meets(const std::vector<Word>& set, const Word* other) const
    {
        for (int w = 0; w < Words; ++w)
            if ((set[static_cast<std::size_t>(w)] & other[w]) != 0)
                return true;
        return false;
    }

    // Connected sets of the clue's size around its square, each once (Redelmeier):
    // a square taken off the untried list stays seen for the rest of that
    // branch, so no later branch builds the same set again.
    void GrowShapes(std::size_t k)
    {
        TClueShapes& clue = Clues[k];
        std::vector<char> allowed(static_cast<std::size_t>(Squares), 1);
        for (std::size_t j = 0; j < Clues.size(); ++j) {
            if (j == k)
                continue;
            // Another clue's square and its neighbours belong to or touch that clue's island.
            allowed[static_cast<std::size_t>(Clues[j].Square)] = 0;
            ForNeighbours(Clues[j].Square, [&](int n) { allowed[static_cast<std::size_t>(n)] = 0; });
        }
        if (allowed[static_cast<std::size_t>(clue.Square)] == 0 || clue.Value > Squares)
            return;
        std::vector<char> seen(static_cast<std::size_t>(Squares), 0);
        std::vector<int> shape{clue.Square};
        seen[static_cast<std::size_t>(clue.Square)] = 1;
        if (clue.Value == 1) {
            Keep(clue, shape);
            return;
        }
        std::vector<int> untried;
        ForNeighbours(clue.Square, [&](int n) {
            if (allowed[static_cast<std::size_t>(n)] != 0) {
                seen[static_cast<std::size_t>(n)] = 1;
                untried.push_back(n);
            }
        });
        Extend(clue, allowed, seen, shape, std::move(untried));
    }

    void Extend(TClueShapes& clue, const std::vector<char>& allowed, std::vector<char>& seen, std::vector<int>& shape,
                std::vector<int> untried)
    {
        while (!untried.empty()) {
            const int u = untried.back();
            untried.pop_back();
            shape.push_back(u);
            if (static_cast<int>(shape.size()) == clue.Value) {
                Keep(clue, shape);
            } else {
                std::vector<int> next = untried;
                std::vector<int> added;
                ForNeighbours(u, [&](int n) {
                    if (allowed[static_cast<std::size_t>(n)] != 0 && seen[static_cast<std::size_t>(n)] == 0) {
                        seen[static_cast<std::size_t>(n)] = 1;
                        added.push_back(n);
                        next.push_back(n);
                    }
                });
                Extend(clue, allowed, seen, shape, std::move(next));
                if (Fault != PlantedFault::GrowthKeepsSeenSquares)
                    for (int n : added)
                        seen[static_cast<std::size_t>(n)] = 0;
            }
            shape.pop_back();
        }
    }

    void Keep(TClueShapes& clue, const std::vector<int>& shape)
    {
        if (++clue.Count > MaxShapes)
            throw std::length_error("too many island shapes for one clue");
        const std::size_t base = clue.Shape.size();
        clue.Shape.resize(base + static_cast<std::size_t>(Words), 0);
        clue.Closure.resize(base + static_cast<std::size_t>(Words), 0);
        for (int q : shape) {
            Add(clue.Shape.data() + base, q);
            Add(clue.Closure.data() + base, q);
            ForNeighbours(q, [&](int n) { Add(clue.Closure.data() + base, n); });
        }
    }

    // island: squares of placed islands; closed: those and their neighbours,
    // which no island still to be placed may use.
    void Search(const std::vector<Word>& island, const std::vector<Word>& closed, std::vector<char>& placed,
                std::size_t left)
    {
        ++Result.Nodes;
        // cover: squares that are island or that some open shape of an unplaced clue holds.
        std::vector<Word> cover = island;
        std::size_t best = Clues.size();
        std::size_t bestCount = std::numeric_limits<std::size_t>::max();
        for (std::size_t k = 0; k < Clues.size(); ++k) {
            if (placed[k] != 0)
                continue;
            const TClueShapes& clue = Clues[k];
            std::size_t open = 0;
            for (std::size_t s = 0; s < clue.Count; ++s) {
                const Word* shape = ShapeAt(clue, s);
                if (Meets(closed, shape))
                    continue;
                ++open;
                if (Fault == PlantedFault::PoolSeesFirstShapeOnly && open > 1)
                    continue;
                for (int w = 0; w < Words; ++w)
                    cover[static_cast<std::size_t>(w)] |= shape[w];
            }
            if (open == 0)
                return;
            if (open < bestCount) {
                bestCount = open;
                best = k;
            }
        }
        // Every 2 x 2 block needs an island square, and only cover can give one.
        for (int r = 0; r + 1 < Rows; ++r)
            for (int c = 0; c + 1 < Cols; ++c) {
                const int q = r * Cols + c;
                if (!Has(cover, q) && !Has(cover, q + 1) && !Has(cover, q + Cols) && !Has(cover, q + Cols + 1))
                    return;
            }
        if (!WallsCanJoin(island, cover, placed))
            return;
        if (left == 0) {
            SolverGrid grid(static_cast<std::size_t>(Squares), SquareState::Wall);
            for (int q = 0; q < Squares; ++q)
                if (Has(island, q))
                    grid[static_cast<std::size_t>(q)] = SquareState::Island;
            if (PlacementValid(Puzzle, grid)) {
                ++Result.Solutions;
                Result.Found.push_back(std::move(grid));
            }
            return;
        }
        const TClueShapes& clue = Clues[best];
        placed[best] = 1;
        std::vector<Word> nextIsland(static_cast<std::size_t>(Words));
        std::vector<Word> nextClosed(static_cast<std::size_t>(Words));
        for (std::size_t s = 0; s < clue.Count && Result.Solutions < 2; ++s) {
            const Word* shape = ShapeAt(clue, s);
            if (Meets(closed, shape))
                continue;
            const Word* closure = clue.Closure.data() + s * static_cast<std::size_t>(Words);
            for (int w = 0; w < Words; ++w) {
                nextIsland[static_cast<std::size_t>(w)] = island[static_cast<std::size_t>(w)] | shape[w];
                nextClosed[static_cast<std::size_t>(w)] = closed[static_cast<std::size_t>(w)] | closure[w];
            }
            Search(nextIsland, nextClosed, placed, left - 1);
        }
        placed[best] = 0;
    }

    // Squares outside cover are walls in every completion, and all walls lie
    // outside placed islands and unplaced clue squares: the sure walls must
    // therefore share one connected piece of that possible-wall area.
    bool WallsCanJoin(const std::vector<Word>& island, const std::vector<Word>& cover, const std::vector<char>& placed)
    {
        std::vector<char>& possible = Visited;
        for (int q = 0; q < Squares; ++q)
            possible[static_cast<std::size_t>(q)] = Has(island, q) ? 0 : 1;
        for (std::size_t k = 0; k < Clues.size(); ++k)
            if (placed[k] == 0)
                possible[static_cast<std::size_t>(Clues[k].Square)] = 0;
        auto sure = [&](int q) {
            return Fault == PlantedFault::WallsIgnoreOpenShapes ? possible[static_cast<std::size_t>(q)] != 0
                                                                : !Has(cover, q);
        };
        int start = -1;
        for (int q = 0; q < Squares && start < 0; ++q)
            if (sure(q))
                start = q;
        if (start < 0)
            return true;
        // 2 marks a square the flood from start has reached.
        std::size_t head = 0;
        std::size_t tail = 0;
        Queue[tail++] = start;
        possible[static_cast<std::size_t>(start)] = 2;
        while (head < tail) {
            const int q = Queue[head++];
            ForNeighbours(q, [&](int n) {
                if (possible[static_cast<std::size_t>(n)] == 1) {
                    possible[static_cast<std::size_t>(n)] = 2;
                    Queue[tail++] = n;
                }
            });
        }
        for (int q = 0; q < Squares; ++q)
            if (sure(q) && possible[static_cast<std::size_t>(q)] != 2)
                return false;
        return true;
    }
};

} // namespace

PlacementCount CountByPlacement(const SolverPuzzle& puzzle, PlantedFault fault)
{
    TPlacementSearch search(puzzle, fault);
    return search.Run();
}

bool PlacementValid(const SolverPuzzle& puzzle, const SolverGrid& grid)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    if (rows < 0 || cols < 0 || grid.size() != n)
        return false;
    std::vector<int> clue(n, 0);
    for (const SolverClue& c : puzzle.Clues) {
        if (c.Row < 1 || c.Row > rows || c.Col < 1 || c.Col > cols)
            return false;
        clue[static_cast<std::size_t>((c.Row - 1) * cols + (c.Col - 1))] = c.Value;
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (grid[i] != SquareState::Island && grid[i] != SquareState::Wall)
            return false;
        if (clue[i] > 0 && grid[i] != SquareState::Island)
            return false;
    }
    auto wall = [&](int r, int c) { return grid[static_cast<std::size_t>(r * cols + c)] == SquareState::Wall; };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c)
            if (wall(r, c) && wall(r, c + 1) && wall(r + 1, c) && wall(r + 1, c + 1))
                return false;
    // Each connected piece in turn: an island piece holds one clue and as many
    // squares as it says; there is at most one wall piece.
    std::vector<char> done(n, 0);
    std::vector<int> stack;
    int wallPieces = 0;
    for (std::size_t start = 0; start < n; ++start) {
        if (done[start] != 0)
            continue;
        const SquareState kind = grid[start];
        int size = 0;
        int clues = 0;
        int value = 0;
        done[start] = 1;
        stack.assign(1, static_cast<int>(start));
        while (!stack.empty()) {
            const int q = stack.back();
            stack.pop_back();
            ++size;
            if (clue[static_cast<std::size_t>(q)] > 0) {
                ++clues;
                value = clue[static_cast<std::size_t>(q)];
            }
            const int r = q / cols;
            const int c = q % cols;
            const int around[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& a : around) {
                if (a[0] < 0 || a[0] >= rows || a[1] < 0 || a[1] >= cols)
                    continue;
                const std::size_t m = static_cast<std::size_t>(a[0] * cols + a[1]);
                if (done[m] == 0 && grid[m] == kind) {
                    done[m] = 1;
                    stack.push_back(static_cast<int>(m));
                }
            }
        }
        if (kind == SquareState::Wall)
            ++wallPieces;
        else if (clues != 1 || size != value)
            return false;
    }
    return wallPieces <= 1;
}
