/*
 * Grows random islands on an all-wall board until no 2 x 2 block of walls remains, gives each
 * island one clue, and lets the solver reason on the result. Where the reasoning stalls, islands
 * around some open squares are cleared and grown again, and the clues are placed anew, until the
 * reasoning finishes the board and the search proves it unique. Hard mode then passes that puzzle
 * on to be merged harder. The steps share one board, whose flood fill leaves its squares in a
 * queue that callers read before the next fill overwrites it.
 */
#include "generator/puzzle_generator.h"

#include "board/board.h"
#include "board/move_log.h"
#include "generator/clue_grid.h"
#include "generator/grid_neighbours.h"
#include "generator/merge_hardener.h"
#include "storage/puzzle_writer.h"

#include <algorithm>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace morubira {

namespace {

// A board of walls and islands that starts as all wall. Squares become island only through
// TryIsland, which keeps the remaining walls in one network and no new growth above MaxIsland;
// they go back to wall only by whole islands, in ClearAround.
class TRandomBoard {
public:
    TRandomBoard(int rows, int cols, int maxIsland, std::mt19937_64& rng)
        : Rows(rows), Cols(cols), MaxIsland(maxIsland), Rng(rng),
          Island(static_cast<std::size_t>(rows * cols), 0), Mark(Island.size(), 0), Queue(Island.size(), 0)
    {
    }

    int At(int r, int c) const { return r * Cols + c; }

    // Breaks every 2 x 2 block of walls by turning one of its squares into
    // island, keeping the walls connected and the islands small enough.
    bool BreakPools()
    {
        // The list is rebuilt each round, because one changed square can belong to four blocks and
        // a clearing can open new ones.
        std::vector<int> pools;
        for (;;) {
            pools.clear();
            for (int r = 0; r + 1 < Rows; ++r)
                for (int c = 0; c + 1 < Cols; ++c)
                    if (!Island[At(r, c)] && !Island[At(r, c + 1)] && !Island[At(r + 1, c)] && !Island[At(r + 1, c + 1)])
                        pools.push_back(At(r, c));
            if (pools.empty())
                return true;
            // A large board takes many rounds, each a scan of it: a cancel is
            // seen between two.
            if (Cancel != nullptr && Cancel->load(std::memory_order_relaxed))
                return false;
            const int p = pools[std::uniform_int_distribution<std::size_t>(0, pools.size() - 1)(Rng)];
            int cells[4] = {p, p + 1, p + Cols, p + Cols + 1};
            // The shuffle comes before the stable partition, so the order stays random within the
            // squares that touch an island and within those that do not.
            std::shuffle(cells, cells + 4, Rng);
            // Growing an island is preferred to starting one: it gives islands of many sizes.
            if (std::bernoulli_distribution(0.7)(Rng))
                std::stable_partition(cells, cells + 4, [&](int q) { return TouchesIsland(q); });
            bool done = false;
            for (int q : cells)
                if (TryIsland(q)) {
                    done = true;
                    break;
                }
            // A block hemmed in by full-grown islands: clear them and grow again.
            if (!done && ++Stuck > 20 * (Rows + Cols))
                return false;
            // The window is the 3 x 3 squares centred on the block's top left square, so it covers
            // the block and a strip above and to the left of it.
            if (!done)
                ClearAround(p, 1);
        }
    }

    bool TouchesIsland(int q) const
    {
        const int r = q / Cols;
        const int c = q % Cols;
        return (r > 0 && Island[q - Cols]) || (r + 1 < Rows && Island[q + Cols]) || (c > 0 && Island[q - 1]) ||
               (c + 1 < Cols && Island[q + 1]);
    }

    template <class F>
    void ForNeighbours(int q, F f) const
    {
        ForEachNeighbour(q, Rows, Cols, f);
    }

    // Flood fill from start over squares of one kind, as if skip were not there (-1 skips none).
    // Returns the number of squares reached and leaves them in Queue from index 0. The kind of
    // start itself is not checked, so the caller must pick it rightly.
    int Region(int start, char kind, int skip)
    {
        // A new stamp makes all old marks stale at once, which saves clearing Mark on each call.
        ++Stamp;
        int head = 0;
        int tail = 0;
        Queue[tail++] = start;
        Mark[start] = Stamp;
        while (head < tail) {
            const int q = Queue[head++];
            ForNeighbours(q, [&](int n) {
                // Marking on entry, not on removal, lets a square into Queue once at most, so
                // Queue never outgrows the board.
                if (n != skip && Island[n] == kind && Mark[n] != Stamp) {
                    Mark[n] = Stamp;
                    Queue[tail++] = n;
                }
            });
        }
        return tail;
    }

    // Makes a wall square island if the rules allow it, and otherwise leaves the board as it was.
    // The size tested is that of the joined island: a square between islands of 3 and 4 makes one
    // of 8.
    bool TryIsland(int q)
    {
        Island[q] = 1;
        const int size = Region(q, 1, -1);
        Island[q] = 0;
        if (size > MaxIsland)
            return false;
        // A wall with fewer than two wall neighbours is no link between other walls, so only with
        // two or more is the network counted again.
        int wallNeighbours = 0;
        int someWall = -1;
        ForNeighbours(q, [&](int n) {
            if (!Island[n]) {
                ++wallNeighbours;
                someWall = n;
            }
        });
        if (wallNeighbours >= 2) {
            int walls = 0;
            for (char s : Island)
                walls += s == 0;
            // q is wall again at this point and so is counted in walls; the fill goes round it and
            // must reach all the others, hence the minus one.
            if (Region(someWall, 0, q) != walls - 1)
                return false;
        }
        Island[q] = 1;
        return true;
    }

    // Turns back to wall every island that comes within radius of a square.
    void ClearAround(int centre, int radius)
    {
        const int r0 = centre / Cols;
        const int c0 = centre % Cols;
        for (int r = std::max(0, r0 - radius); r <= std::min(Rows - 1, r0 + radius); ++r)
            for (int c = std::max(0, c0 - radius); c <= std::min(Cols - 1, c0 + radius); ++c)
                if (Island[At(r, c)]) {
                    // The island goes whole, including squares outside the window. Its outer
                    // neighbours are all walls, so the returned squares join the wall network.
                    // Queue is used up before the next call of Region refills it.
                    const int n = Region(At(r, c), 1, -1);
                    for (int i = 0; i < n; ++i)
                        Island[Queue[i]] = 0;
                }
    }

    // MaxIsland is lowered between repairs and binds new growth only: a larger island stays until
    // it is cleared. From 12, repair 8 allows 8 squares in plain mode (12 - 8 / 2) and 10 in hard
    // mode (12 - 8 / 4), and never fewer than 2.
    int Rows, Cols, MaxIsland;
    std::mt19937_64& Rng;
    // Null means that the growth cannot be cancelled, as in RandomSolution.
    const std::atomic<bool>* Cancel = nullptr;
    // 1 for island, 0 for wall. Must stay declared before Mark and Queue: members are initialised
    // in declaration order, and those two take their size from it.
    std::vector<char> Island;
    std::vector<int> Mark;
    std::vector<int> Queue;
    int Stamp = 0;
    // Blocks that no square could break, summed over all calls of BreakPools on this board, since
    // nothing resets it. A 10 x 10 board gives up at the 401st.
    int Stuck = 0;
};

TSolverGrid ToGrid(const std::vector<char>& island)
{
    TSolverGrid grid(island.size());
    for (std::size_t i = 0; i < island.size(); ++i)
        grid[i] = island[i] ? TSquareState::Island : TSquareState::Wall;
    return grid;
}

// One clue per island: an old clue square that still lies on it is kept,
// otherwise a random square of the island gets the clue.
void PlaceClues(TRandomBoard& board, std::vector<int>& clueAt, std::mt19937_64& rng)
{
    const std::size_t n = board.Island.size();
    std::vector<char> done(n, 0);
    std::vector<int> fresh(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (!board.Island[i]) {
            // A square cleared back to wall since the last call loses its old clue here.
            clueAt[i] = 0;
            continue;
        }
        if (done[i])
            continue;
        // Fills board.Queue with the island's squares, which the loop and the random draw below
        // read.
        const int size = board.Region(static_cast<int>(i), 1, -1);
        // Where islands have joined, several old clues may lie on one island: the first met in the
        // fill stays and takes the new size, the others are wiped.
        int keep = -1;
        for (int k = 0; k < size; ++k) {
            const int q = board.Queue[k];
            done[q] = 1;
            if (clueAt[q] > 0 && keep < 0)
                keep = q;
            clueAt[q] = 0;
        }
        if (keep < 0)
            keep = board.Queue[std::uniform_int_distribution<int>(0, size - 1)(rng)];
        clueAt[keep] = size;
    }
}

} // namespace

std::vector<std::vector<int>> IslandsOf(const TSolverGrid& grid, int rows, int cols)
{
    std::vector<std::vector<int>> islands;
    std::vector<char> seen(grid.size(), 0);
    for (int start = 0; start < rows * cols; ++start) {
        if (grid[start] != TSquareState::Island || seen[start])
            continue;
        std::vector<int> island{start};
        seen[start] = 1;
        // The list of squares is also the queue of the fill. It grows inside the loop, so it is
        // walked by index: an iterator could be left dangling.
        for (std::size_t head = 0; head < island.size(); ++head) {
            const int q = island[head];
            const int r = q / cols;
            const int c = q % cols;
            // -1 marks a neighbour off the board. Without the column tests, q - 1 at column 0
            // would be the last square of the row above.
            const int around[4] = {r > 0 ? q - cols : -1, r + 1 < rows ? q + cols : -1, c > 0 ? q - 1 : -1,
                                   c + 1 < cols ? q + 1 : -1};
            for (int n : around)
                if (n >= 0 && !seen[n] && grid[n] == TSquareState::Island) {
                    seen[n] = 1;
                    island.push_back(n);
                }
        }
        islands.push_back(std::move(island));
    }
    return islands;
}

std::optional<TSolverGrid> RandomSolution(int rows, int cols, int maxIsland, std::mt19937_64& rng)
{
    TRandomBoard board(rows, cols, maxIsland, rng);
    if (!board.BreakPools())
        return std::nullopt;
    return ToGrid(board.Island);
}

namespace {

void ReportStage(const TGeneratorOptions& options, TGenerateStage stage, int repairs = 0)
{
    if (options.Progress == nullptr)
        return;
    // Two separate stores: a reader on another thread may briefly see the new stage with the old
    // count.
    options.Progress->Stage.store(stage);
    options.Progress->Repairs.store(repairs);
}

std::optional<TGeneratedPuzzle> GenerateReasoned(const TGeneratorOptions& options, std::mt19937_64& rng)
{
    ReportStage(options, TGenerateStage::Board);
    TRandomBoard board(options.Rows, options.Cols, options.MaxIsland, rng);
    board.Cancel = options.Cancel;
    if (!board.BreakPools())
        return std::nullopt;
    // All zero, so the first PlaceClues draws a random square on each island.
    std::vector<int> clueAt(board.Island.size(), 0);
    PlaceClues(board, clueAt, rng);
    TSolveOptions limit;
    limit.TimeLimitSeconds = options.SolveSeconds;
    limit.Cancel = options.Cancel;
    // Relies on the order of TSolverRule: a rule below Trial means that trials are not to be used
    // at all.
    const bool capped = options.Reasoning < TSolverRule::Trial;
    for (int repair = 0; repair <= options.MaxRepairs; ++repair) {
        ReportStage(options, TGenerateStage::Repairs, repair);
        const SolverPuzzle puzzle = ToPuzzle(options.Rows, options.Cols, clueAt);
        // Reasoning must finish the board. Where it stops, the board is told
        // more at a square it left open. Trials cost much on a wide-open
        // board: the rules alone decide where to repair until a fifth of the
        // board or less is left open.
        TReasonResult reasoned = capped ? ReasonStepwise(puzzle, options.Reasoning, limit)
                                        : ReasonFromStart(puzzle, TReasonDepth::Rules, limit);
        if (reasoned.Contradiction || reasoned.Stopped)
            return std::nullopt;
        // On a 10 x 10 board the trials join in at 20 open squares or fewer. The result replaces
        // the one from the rules, so the repair spots below come from the stronger reasoning.
        if (!capped && reasoned.OpenSquares() * 5 <= static_cast<int>(reasoned.Grid.size())) {
            reasoned = ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials, limit);
            if (reasoned.Contradiction || reasoned.Stopped)
                return std::nullopt;
        }
        std::vector<int> open;
        for (std::size_t i = 0; i < reasoned.Grid.size(); ++i)
            if (reasoned.Grid[i] == TSquareState::Undecided)
                open.push_back(static_cast<int>(i));
        if (open.empty()) {
            ReportStage(options, TGenerateStage::Proof, repair);
            // A finished reasoning is not taken as the proof: the exact search must still call the
            // puzzle unique, and running out of time counts as failure.
            const TSolveResult result = SolvePuzzle(puzzle, limit);
            if (result.Verdict != TSolveVerdict::Unique)
                return std::nullopt;
            return TGeneratedPuzzle{puzzle, result.Solutions[0], repair};
        }
        // Small islands leave the solver few shapes to choose from: where it
        // stopped, the islands are cleared and grown again smaller. Hard mode
        // wants larger islands left to work on, so they shrink more slowly.
        board.MaxIsland = std::max(2, options.MaxIsland - repair / (options.Hard ? 4 : 2));
        std::shuffle(open.begin(), open.end(), rng);
        // One spot for each full 30 open squares and one more: 45 open give 2. This never exceeds
        // the number open, so the index below stays in range.
        const std::size_t spots = 1 + open.size() / 30;
        for (std::size_t k = 0; k < spots; ++k)
            board.ClearAround(open[k], 1);
        // Clearing leaves new wall blocks, so the islands must grow again before the clues are
        // placed; clues of untouched islands keep their squares.
        if (!board.BreakPools())
            return std::nullopt;
        PlaceClues(board, clueAt, rng);
    }
    return std::nullopt;
}

} // namespace

std::optional<TGeneratedPuzzle> GeneratePuzzle(const TGeneratorOptions& options, std::mt19937_64& rng)
{
    std::optional<TGeneratedPuzzle> puzzle = GenerateReasoned(options, rng);
    if (!puzzle || !options.Hard)
        return puzzle;
    ReportStage(options, TGenerateStage::Hardening, puzzle->Repairs);
    // When hardening fails the result is empty; the easier puzzle is not handed back in its place.
    return HardenByMerging(*puzzle, options, rng);
}

int OpenAfterReasoning(const SolverPuzzle& puzzle, double seconds, const std::atomic<bool>* cancel)
{
    TSolveOptions limit;
    limit.TimeLimitSeconds = seconds;
    limit.Cancel = cancel;
    const TReasonResult reasoned = ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials, limit);
    // 0 already means a fully decided board, so a failure needs a value of its own.
    if (reasoned.Contradiction || reasoned.Stopped)
        return -1;
    return reasoned.OpenSquares();
}

std::string PuzzleText(const SolverPuzzle& puzzle)
{
    // The same writer as the program's own, so the set reads back byte for byte.
    const auto board = std::make_unique<Board>();
    board->InitBoard(puzzle.Rows, puzzle.Cols);
    // Rows and columns count from 1 in both the clues and the board, so none is shifted. A value
    // outside 1 to 61 is left out and its square stays without a clue.
    for (const TSolverClue& clue : puzzle.Clues)
        if (clue.Value > 0 && clue.Value < 62)
            board->Raw(clue.Row, clue.Col).Clue = static_cast<std::uint8_t>(clue.Value);
    const auto noMoves = std::make_unique<TMoveLog>();
    return FormatPuzzleText(*board, *noMoves, false, 0);
}

}  // namespace morubira
