/*
 * Counts a puzzle's solutions by choosing one whole island shape for each clue. Setup lists every
 * connected shape a clue could take, and a recursive search then places one clue's shape at a
 * time. At each node it drops shapes that clash with placed or certain islands, or that leave a 2
 * x 2 block without an island square, and gives up when the walls can no longer join. A finished
 * board counts only if the separate rule checker accepts it, and the search stops at the second
 * solution. The fault argument switches off or alters single steps of this reasoning.
 */
#include "placement_counter.h"

#include <algorithm>
#include <bit>
#include <set>
#include <stdexcept>
#include <utility>

namespace morubira {

namespace {

using Word = std::uint64_t;
using TSquares = std::vector<Word>; // one bit per square, row by row

// The shapes not yet ruled out, of all clues in one array (one copy per
// search node): clue k's are Shapes[Start[k]] onwards, Size[k] of them.
struct TOpen {
    // Holds shape numbers, not shapes: entry s of clue k stands for the bit sets that begin at
    // word s * Words in that clue's Shape and Closure.
    std::vector<std::uint32_t> Shapes;
    // Stays fixed once filled, as clues are narrowed by lowering Size alone. With 4 shapes for
    // clue 0 and 3 for clue 1, Start is {0, 4} and remains so however many are dropped.
    std::vector<std::uint32_t> Start;
    std::vector<std::uint32_t> Size;

    const std::uint32_t* Begin(std::size_t k) const { return Shapes.data() + Start[k]; }
    const std::uint32_t* End(std::size_t k) const { return Begin(k) + Size[k]; }
};

// At most 63504 squares, so square numbers and the products made from them fit easily in an int.
constexpr int MaxSquares = 252 * 252;
// Shapes kept for one clue; beyond this the method is the wrong tool.
constexpr std::size_t MaxShapes = 2'000'000;

// Square q is bit q % 64 of word q / 64: square 70 is bit 6 of word 1. There is no range check, so
// q must lie on the board.
bool Has(const Word* set, int q)
{
    return ((set[static_cast<std::size_t>(q) / 64] >> (static_cast<unsigned>(q) % 64)) & 1U) != 0;
}

bool Has(const TSquares& set, int q)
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
    // Counted from 0, row by row, while puzzle clues count rows and columns from 1: row 2, column
    // 3 on a board 5 wide is 1 * 5 + 2 = 7.
    int Square = 0;
    int Value = 0;
    // Shape and Closure each hold Count * Words words, and shape s lies at the same offset in
    // both.
    std::size_t Count = 0;
    TSquares Shape;
    TSquares Closure;
};

// Holds the puzzle by reference, so the puzzle must outlive it. The constructor does all checking
// and shape listing, and Run does the search.
class TPlacementSearch {
public:
    TPlacementSearch(const SolverPuzzle& puzzle, PlantedFault fault)
        : Puzzle(puzzle), Rows(puzzle.Rows), Cols(puzzle.Cols), Fault(fault)
    {
        if (Rows < 0 || Cols < 0)
            throw std::invalid_argument("negative board size");
        // Dividing instead of multiplying keeps the test itself from overflowing; Rows > 0 guards
        // the division.
        if (Rows > 0 && Cols > MaxSquares / Rows)
            throw std::length_error("board too large for the placement counter");
        Squares = Rows * Cols;
        // Rounds up to whole words: 64 squares take 1 word, 65 take 2.
        Words = (Squares + 63) / 64;
        std::set<int> seen;
        for (const TSolverClue& c : puzzle.Clues) {
            if (c.Row < 1 || c.Row > Rows || c.Col < 1 || c.Col > Cols || c.Value < 0)
                throw std::invalid_argument("clue outside the board or negative");
            const int q = (c.Row - 1) * Cols + (c.Col - 1);
            // Clues of value 0 are checked for position and duplicates too, although they get no
            // island below.
            if (!seen.insert(q).second)
                throw std::invalid_argument("two clues on one square");
            // Only positive clues own an island. A square with a 0 clue is treated like one
            // without a clue, as the final rule check also does.
            if (c.Value > 0)
                Clues.push_back({q, c.Value, 0, {}, {}});
        }
        // Needs the complete clue list, because each clue's shapes must avoid the squares in and
        // around all the others.
        for (std::size_t k = 0; k < Clues.size(); ++k)
            GrowShapes(k);
        // The working arrays get their full size once here and are reused by every node, so the
        // search itself never resizes them.
        Placed.assign(Clues.size(), 0);
        const std::size_t perClue = Clues.size() * static_cast<std::size_t>(Words);
        Certain.resize(perClue);
        Reach.resize(perClue);
        KeepOff.resize(perClue);
        for (TSquares* set : {&AnyKeepOff, &TwoKeepOff, &Blocked, &Cover, &CertainAll})
            set->resize(static_cast<std::size_t>(Words));
        Owner.resize(static_cast<std::size_t>(Squares));
        Possible.resize(static_cast<std::size_t>(Squares));
        Queue.resize(static_cast<std::size_t>(Squares));
    }

    // Starts with nothing placed and every listed shape open. The result is moved out at the end,
    // so call this once per object.
    PlacementCount Run()
    {
        const TSquares none(static_cast<std::size_t>(Words), 0);
        TOpen open;
        for (std::size_t k = 0; k < Clues.size(); ++k) {
            open.Start.push_back(static_cast<std::uint32_t>(open.Shapes.size()));
            open.Size.push_back(static_cast<std::uint32_t>(Clues[k].Count));
            for (std::size_t s = 0; s < Clues[k].Count; ++s)
                open.Shapes.push_back(static_cast<std::uint32_t>(s));
        }
        Search(none, none, std::move(open), Clues.size());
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
    // Nonzero while a clue's shape is fixed on the current search path. The per-clue scratch
    // slices of such a clue are out of date and must be skipped.
    std::vector<char> Placed;
    PlacementCount Result;
    // Scratch for one node at a time: per clue Words words each,
    TSquares Certain;
    TSquares Reach;
    TSquares KeepOff;
    // and for the whole board. Cover: squares that are or may become island;
    // CertainAll: those every completion makes island.
    TSquares AnyKeepOff;
    TSquares TwoKeepOff;
    TSquares Blocked;
    TSquares Cover;
    TSquares CertainAll;
    // One entry per square, filled in Narrow: a clue index, or a negative mark for no clue or
    // several.
    std::vector<int> Owner;
    std::vector<char> Possible;
    std::vector<int> Queue;

    // Calls f for up to four edge neighbours. The column tests matter as much as the row tests:
    // without them q - 1 from the first column would land on the last square of the row above.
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

    template <class F>
    void ForSquares(const Word* set, F f) const
    {
        // Visits set bits in ascending order; bits & (bits - 1) clears the lowest one, so the cost
        // follows the number of squares in the set rather than the board size.
        for (int w = 0; w < Words; ++w)
            for (Word bits = set[w]; bits != 0; bits &= bits - 1)
                f(w * 64 + std::countr_zero(bits));
    }

    const Word* ShapeAt(std::size_t k, std::uint32_t s) const
    {
        return Clues[k].Shape.data() + s * static_cast<std::size_t>(Words);
    }

    Word* Slice(TSquares& perClue, std::size_t k) const { return perClue.data() + k * static_cast<std::size_t>(Words); }

    bool Meets(const Word* a, const Word* b) const
    {
        for (int w = 0; w < Words; ++w)
            if ((a[w] & b[w]) != 0)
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
        // If another clue sits on an edge neighbour, or the value exceeds the board, the clue
        // keeps zero shapes. Narrow then fails at the root and the count stays 0.
        if (allowed[static_cast<std::size_t>(clue.Square)] == 0 || clue.Value > Squares)
            return;
        std::vector<char> seen(static_cast<std::size_t>(Squares), 0);
        std::vector<int> shape{clue.Square};
        seen[static_cast<std::size_t>(clue.Square)] = 1;
        // Handled apart because Extend tests the size only after adding a square, so it could
        // never stop at one.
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

    // Takes untried by value, since each branch uses up its own list, while shape and seen are
    // shared and must be put back before returning. For a 3 in the middle of a row of three
    // squares 0 1 2, untried is {0, 2}: taking 2 and then 0 gives the one shape, and the later
    // branch that starts with 0 finds 2 still seen and builds nothing. A shape listed twice would
    // make one solution count as two.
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
                // The untried squares left over go along with the new neighbours of u, so a shape
                // can grow from any of its squares, not just the latest.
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
                // Only the squares first seen from u are released, so later branches can still
                // reach them through another square. u itself stays seen, which is what keeps
                // shapes with u out of those branches.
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
        // Both arrays grow in step, so one base serves both. Growing may move the storage, so
        // pointers from ShapeAt are taken only after all shapes are listed.
        const std::size_t base = clue.Shape.size();
        clue.Shape.resize(base + static_cast<std::size_t>(Words), 0);
        clue.Closure.resize(base + static_cast<std::size_t>(Words), 0);
        for (int q : shape) {
            Add(clue.Shape.data() + base, q);
            Add(clue.Closure.data() + base, q);
            ForNeighbours(q, [&](int n) { Add(clue.Closure.data() + base, n); });
        }
    }

    // Drops the open shapes of clue k that fail keep; true when any went.
    template <class F>
    bool Filter(TOpen& open, std::size_t k, F keep)
    {
        std::uint32_t* first = open.Shapes.data() + open.Start[k];
        std::uint32_t* last = first + open.Size[k];
        // Packs the surviving shape numbers to the front of the clue's slice; what lies behind the
        // new Size is leftover and must not be read. Each search node owns its copy of open, so
        // the parent still has the dropped shapes when the child returns.
        const std::uint32_t* kept = std::remove_if(first, last, [&](std::uint32_t s) { return !keep(ShapeAt(k, s)); });
        if (kept == last)
            return false;
        open.Size[k] = static_cast<std::uint32_t>(kept - first);
        return true;
    }

    // Narrows the open shapes of the unplaced clues until nothing changes and
    // fills Cover and CertainAll. False when a clue has no shape left or a
    // 2 x 2 block can no longer get an island square.
    bool Narrow(const TSquares& island, const TSquares& closed, TOpen& open)
    {
        const std::size_t words = static_cast<std::size_t>(Words);
        // Each pass works from sets rebuilt from the shapes still open, and any drop starts a new
        // pass. Shapes are only ever removed, so this ends, and the last pass, which drops
        // nothing, leaves Reach and Certain exact for the open shapes.
        for (;;) {
            bool changed = false;
            Word* anyKeepOff = AnyKeepOff.data();
            Word* twoKeepOff = TwoKeepOff.data();
            std::fill(anyKeepOff, anyKeepOff + words, 0);
            std::fill(twoKeepOff, twoKeepOff + words, 0);
            // Reach: squares some open shape of the clue holds; Certain: squares all of them hold.
            for (std::size_t k = 0; k < Clues.size(); ++k) {
                if (Placed[k] != 0)
                    continue;
                if (open.Size[k] == 0)
                    return false;
                Word* sure = Slice(Certain, k);
                Word* reach = Slice(Reach, k);
                Word* keepOff = Slice(KeepOff, k);
                // Both sets start from the first open shape, so Certain can be narrowed by AND and
                // Reach widened by OR. The test for an empty clue above must come first, or there
                // would be no shape to read.
                const Word* first = ShapeAt(k, *open.Begin(k));
                std::copy(first, first + words, sure);
                std::copy(first, first + words, reach);
                for (const std::uint32_t* s = open.Begin(k) + 1; s != open.End(k); ++s) {
                    const Word* shape = ShapeAt(k, *s);
                    for (std::size_t w = 0; w < words; ++w) {
                        sure[w] &= shape[w];
                        if (Fault != PlantedFault::PoolSeesFirstShapeOnly)
                            reach[w] |= shape[w];
                    }
                }
                // No other island may hold or touch a square this clue's island surely holds.
                std::fill(keepOff, keepOff + words, 0);
                ForSquares(Fault == PlantedFault::KeepOffWholeReach ? reach : sure, [&](int q) {
                    Add(keepOff, q);
                    ForNeighbours(q, [&](int n) { Add(keepOff, n); });
                });
                for (std::size_t w = 0; w < words; ++w) {
                    // The order matters: twoKeepOff has to see anyKeepOff as it was before this
                    // clue was added, or every kept-off square would count as kept off twice.
                    twoKeepOff[w] |= anyKeepOff[w] & keepOff[w];
                    anyKeepOff[w] |= keepOff[w];
                }
            }
            Word* blocked = Blocked.data();
            for (std::size_t j = 0; j < Clues.size(); ++j) {
                if (Placed[j] != 0)
                    continue;
                // Kept off by some other clue: in two clues' keep-off areas, or in one that is not j's.
                const Word* own = Slice(KeepOff, j);
                // A clue must not be blocked by its own certain squares. If clues 0 and 1 both
                // keep off square 7, it is blocked for both; if only clue 0 does, it is blocked
                // for every clue but 0.
                for (std::size_t w = 0; w < words; ++w)
                    blocked[w] = closed[w] | twoKeepOff[w] | (anyKeepOff[w] & ~own[w]);
                // KeepOff is not refreshed as shapes drop within this loop. That loses nothing but
                // a little strength: fewer shapes can only make more squares certain, so the older
                // areas still hold.
                if (Filter(open, j, [&](const Word* shape) { return !Meets(blocked, shape); })) {
                    changed = true;
                    if (open.Size[j] == 0)
                        return false;
                }
            }
            // The block test below relies on Reach, which is out of date once shapes have gone.
            if (changed)
                continue;
            // Owner: the one clue whose reach holds the square, -1 for none, -2 for several.
            std::fill(Owner.begin(), Owner.end(), -1);
            for (std::size_t k = 0; k < Clues.size(); ++k)
                if (Placed[k] == 0)
                    ForSquares(Slice(Reach, k), [&](int q) {
                        int& owner = Owner[static_cast<std::size_t>(q)];
                        // A clue visits each square of its reach once, so a second visit means a
                        // second clue.
                        owner = owner == -1 ? static_cast<int>(k) : -2;
                    });
            for (int r = 0; r + 1 < Rows; ++r)
                for (int c = 0; c + 1 < Cols; ++c) {
                    const int block[4] = {r * Cols + c, r * Cols + c + 1, (r + 1) * Cols + c, (r + 1) * Cols + c + 1};
                    // A block that already has a placed island square can never become all wall.
                    if (Has(island, block[0]) || Has(island, block[1]) || Has(island, block[2]) ||
                        Has(island, block[3]))
                        continue;
                    // The one clue that could give this block its island square must.
                    int only = -1;
                    for (int q : block) {
                        const int owner = Owner[static_cast<std::size_t>(q)];
                        // Squares nobody reaches say nothing, and a repeat of the same clue
                        // changes nothing. Owners -1, 3, 3, -1 leave only at 3, so clue 3 must
                        // enter the block; owners 3 and 5 give -2, and neither is forced.
                        if (owner == -1 || owner == only)
                            continue;
                        if (only == -1)
                            only = owner;
                        else if (Fault != PlantedFault::BlockForcesFirstClue || only < 0)
                            only = -2;
                    }
                    // No open shape touches the block, so it would end up as four walls.
                    if (only == -1)
                        return false;
                    if (only == -2)
                        continue;
                    const std::size_t k = static_cast<std::size_t>(only);
                    if (Filter(open, k, [&](const Word* shape) {
                            return Has(shape, block[0]) || Has(shape, block[1]) || Has(shape, block[2]) ||
                                   Has(shape, block[3]);
                        })) {
                        changed = true;
                        if (open.Size[k] == 0)
                            return false;
                    }
                }
            if (changed)
                continue;
            // Reached only when a whole pass dropped nothing. Cover starts from the placed
            // islands, while CertainAll gathers unplaced clues only, so WallsCanJoin tests island
            // separately.
            std::copy(island.begin(), island.end(), Cover.begin());
            std::fill(CertainAll.begin(), CertainAll.end(), 0);
            for (std::size_t k = 0; k < Clues.size(); ++k)
                if (Placed[k] == 0)
                    for (std::size_t w = 0; w < words; ++w) {
                        Cover[w] |= Reach[k * words + w];
                        CertainAll[w] |= Certain[k * words + w];
                    }
            return true;
        }
    }

    // island: squares of placed islands; closed: those and their neighbours,
    // which no island still to be placed may use; open: per unplaced clue, the
    // shapes not yet ruled out.
    void Search(const TSquares& island, const TSquares& closed, TOpen open, std::size_t left)
    {
        ++Result.Nodes;
        const std::size_t words = static_cast<std::size_t>(Words);
        // Applies the island just placed before any certain squares are worked out, so the first
        // pass in Narrow starts from fewer shapes. A clue left with none is caught there.
        for (std::size_t k = 0; k < Clues.size(); ++k)
            if (Placed[k] == 0)
                Filter(open, k, [&](const Word* shape) { return !Meets(closed.data(), shape); });
        // Narrow has to run first and succeed, because WallsCanJoin reads the Cover and CertainAll
        // it fills.
        if (!Narrow(island, closed, open) || !WallsCanJoin(island))
            return;
        if (left == 0) {
            // With every clue placed, all remaining squares are walls. The checker goes through
            // the full rules on the plain grid, so a solution never rests on the pruning alone.
            TSolverGrid grid(static_cast<std::size_t>(Squares), TSquareState::Wall);
            ForSquares(island.data(), [&](int q) { grid[static_cast<std::size_t>(q)] = TSquareState::Island; });
            if (PlacementValid(Puzzle, grid)) {
                ++Result.Solutions;
                Result.Found.push_back(std::move(grid));
            }
            return;
        }
        // Branching on the clue with the fewest open shapes keeps the tree narrow; a clue with one
        // shape is simply placed. Ties go to the lowest index.
        std::size_t best = Clues.size();
        for (std::size_t k = 0; k < Clues.size(); ++k)
            if (Placed[k] == 0 && (best == Clues.size() || open.Size[k] < open.Size[best]))
                best = k;
        const std::vector<std::uint32_t> choices(open.Begin(best), open.End(best));
        Placed[best] = 1;
        TSquares nextIsland(words);
        TSquares nextClosed(words);
        for (std::uint32_t s : choices) {
            // Two solutions already show the puzzle is not unique, so a count of 2 means two or
            // more, and Nodes then covers only the part searched so far.
            if (Result.Solutions >= 2)
                break;
            const Word* shape = ShapeAt(best, s);
            const Word* closure = Clues[best].Closure.data() + s * words;
            for (std::size_t w = 0; w < words; ++w) {
                // Every word is written anew for each choice, so the two buffers can serve all
                // children in turn.
                nextIsland[w] = island[w] | shape[w];
                nextClosed[w] = closed[w] | closure[w];
            }
            // The child gets its own copy of open but overwrites the shared scratch sets, so
            // nothing from Narrow may be read here after the first call.
            Search(nextIsland, nextClosed, open, left - 1);
        }
        // Also reached after the early break, so the caller finds the clue unplaced again.
        Placed[best] = 0;
    }

    // Squares outside cover are walls in every completion, and walls can only
    // lie where no island is placed or certain: the sure walls must therefore
    // share one connected piece of that possible-wall area.
    bool WallsCanJoin(const TSquares& island)
    {
        // 1 means the square may still be a wall, 0 that it is or will be island. Sure walls
        // always start at 1, since placed and certain squares are part of Cover.
        for (int q = 0; q < Squares; ++q)
            Possible[static_cast<std::size_t>(q)] = Has(island, q) || Has(CertainAll, q) ? 0 : 1;
        auto sure = [&](int q) {
            return Fault == PlantedFault::WallsIgnoreOpenShapes ? Possible[static_cast<std::size_t>(q)] != 0
                                                                : !Has(Cover, q);
        };
        int start = -1;
        for (int q = 0; q < Squares && start < 0; ++q)
            if (sure(q))
                start = q;
        // With no sure wall there is nothing to join yet.
        if (start < 0)
            return true;
        // 2 marks a square the flood from start has reached.
        std::size_t head = 0;
        std::size_t tail = 0;
        Queue[tail++] = start;
        // Marked when queued, not when taken out, so each square enters once and Queue, with one
        // slot per square, cannot overflow.
        Possible[static_cast<std::size_t>(start)] = 2;
        while (head < tail) {
            const int q = Queue[head++];
            ForNeighbours(q, [&](int n) {
                if (Possible[static_cast<std::size_t>(n)] == 1) {
                    Possible[static_cast<std::size_t>(n)] = 2;
                    Queue[tail++] = n;
                }
            });
        }
        // A sure wall the flood missed is cut off by islands: in a single row, sure walls on both
        // sides of a placed island can never meet.
        for (int q = 0; q < Squares; ++q)
            if (sure(q) && Possible[static_cast<std::size_t>(q)] != 2)
                return false;
        return true;
    }
};

} // namespace

// Throws std::invalid_argument for a negative size or a clue that is negative, off the board or on
// another clue's square, and std::length_error when the board or one clue's shape list is too
// large.
PlacementCount CountByPlacement(const SolverPuzzle& puzzle, PlantedFault fault)
{
    TPlacementSearch search(puzzle, fault);
    return search.Run();
}

// Checks a finished grid against the rules with plain loops and a flood fill, sharing none of the
// search's bit sets or shape lists.
bool PlacementValid(const SolverPuzzle& puzzle, const TSolverGrid& grid)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    const std::size_t n = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    // Must come before the clue array is made: a negative size turns into a huge n, and the rest
    // indexes the grid by n.
    if (rows < 0 || cols < 0 || grid.size() != n)
        return false;
    std::vector<int> clue(n, 0);
    for (const TSolverClue& c : puzzle.Clues) {
        if (c.Row < 1 || c.Row > rows || c.Col < 1 || c.Col > cols)
            return false;
        clue[static_cast<std::size_t>((c.Row - 1) * cols + (c.Col - 1))] = c.Value;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Undecided squares are refused, so a partly filled grid is never valid.
        if (grid[i] != TSquareState::Island && grid[i] != TSquareState::Wall)
            return false;
        if (clue[i] > 0 && grid[i] != TSquareState::Island)
            return false;
    }
    auto wall = [&](int r, int c) { return grid[static_cast<std::size_t>(r * cols + c)] == TSquareState::Wall; };
    // On a board one square high or wide there are no 2 x 2 blocks and the loops do nothing.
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
        // The flood stays on squares of this kind, so each piece is measured whole, from its first
        // square in reading order.
        const TSquareState kind = grid[start];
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
                    // Marking on push keeps a square from being stacked by two neighbours, which
                    // would make size too large.
                    done[m] = 1;
                    stack.push_back(static_cast<int>(m));
                }
            }
        }
        // An island with no clue or with two fails on clues, and three squares around a 2 fail on
        // size. value is compared only when there is exactly one clue, so it does not matter which
        // of several was seen last.
        if (kind == TSquareState::Wall)
            ++wallPieces;
        else if (clues != 1 || size != value)
            return false;
    }
    // Zero wall pieces is allowed, as on a single square holding a 1.
    return wallPieces <= 1;
}

}  // namespace morubira
