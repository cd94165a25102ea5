#include "generator/merge_hardener.h"

#include "generator/clue_grid.h"
#include "generator/grid_neighbours.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace morubira {

namespace {

// The puzzle solved around one island, every square farther from it given
// its state in the solution, and the squares the root reasoning leaves open
// there. A cheap stand-in for the whole board, most of which a step does
// not touch; and exact where it matters: two solutions found here are two
// solutions of the whole board.
struct TNearSolve {
    TSolveVerdict Verdict = TSolveVerdict::None;
    int Open = 0;
};

TNearSolve SolveNear(const SolverPuzzle& puzzle, const TSolverGrid& solution, const std::vector<int>& island,
                     double seconds, const std::atomic<bool>* cancel)
{
    constexpr int Reach = 6;
    int top = puzzle.Rows;
    int bottom = -1;
    int left = puzzle.Cols;
    int right = -1;
    for (int q : island) {
        top = std::min(top, q / puzzle.Cols);
        bottom = std::max(bottom, q / puzzle.Cols);
        left = std::min(left, q % puzzle.Cols);
        right = std::max(right, q % puzzle.Cols);
    }
    TSolveOptions limit;
    limit.TimeLimitSeconds = seconds;
    limit.Cancel = cancel;
    limit.Fixed.assign(solution.size(), TSquareState::Undecided);
    for (std::size_t i = 0; i < solution.size(); ++i) {
        const int r = static_cast<int>(i) / puzzle.Cols;
        const int c = static_cast<int>(i) % puzzle.Cols;
        if (r < top - Reach || r > bottom + Reach || c < left - Reach || c > right + Reach)
            limit.Fixed[i] = solution[i];
    }
    // Most steps tried are not unique, which the search finds sooner than
    // the trials run out.
    TNearSolve near;
    near.Verdict = SolvePuzzle(puzzle, limit).Verdict;
    if (near.Verdict != TSolveVerdict::Unique)
        return near;
    const TReasonResult reasoned = ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials, limit);
    if (reasoned.Contradiction || reasoned.Stopped)
        near.Verdict = TSolveVerdict::Timeout;
    else
        near.Open = reasoned.OpenSquares();
    return near;
}

class THardening {
public:
    THardening(const TGeneratedPuzzle& easy, const TGeneratorOptions& options, std::mt19937_64& rng)
        : Options(options), Rng(rng), Rows(options.Rows), Cols(options.Cols), Solution(easy.Solution),
          ClueAt(easy.Solution.size(), 0), Owner(easy.Solution.size(), -1), Seen(easy.Solution.size(), 0),
          Refused(easy.Solution.size(), 0), Made(easy)
    {
        for (const TSolverClue& clue : easy.Puzzle.Clues)
            ClueAt[(clue.Row - 1) * Cols + clue.Col - 1] = clue.Value;
    }

    std::optional<TGeneratedPuzzle> Run()
    {
        // Every merge turns a wall into island, and moves come only between
        // merges, so this ends.
        int moves = 0;
        for (;;) {
            Survey();
            std::optional<bool> kept = Merge();
            if (kept && *kept)
                moves = 0;
            else if (kept && moves++ < Options.HardMoves)
                kept = Move();
            if (!kept || !*kept)
                return std::nullopt;
            if (Made.Open > 0)
                return Made;
        }
    }

private:
    bool Cancelled() const { return Options.Cancel != nullptr && Options.Cancel->load(); }

    // Islands of the current solution, and which island owns each square.
    void Survey()
    {
        Islands = IslandsOf(Solution, Rows, Cols);
        std::fill(Owner.begin(), Owner.end(), -1);
        for (std::size_t k = 0; k < Islands.size(); ++k)
            for (int q : Islands[k])
                Owner[q] = static_cast<int>(k);
    }

    // The islands a wall square touches, each once.
    std::vector<int> IslandsBeside(int w) const
    {
        std::vector<int> beside;
        ForEachNeighbour(w, Rows, Cols, [&](int n) {
            if (Owner[n] >= 0 && std::find(beside.begin(), beside.end(), Owner[n]) == beside.end())
                beside.push_back(Owner[n]);
        });
        return beside;
    }

    // Tries the wall squares beside islands, the largest island made first
    // (a random share of the size spreads the choice among near-equals),
    // until one is kept. Empty on a cancel.
    std::optional<bool> Merge()
    {
        std::vector<std::pair<double, int>> order;
        std::uniform_real_distribution<double> jitter(1.0, 1.5);
        for (int w = 0; w < Rows * Cols; ++w) {
            if (Solution[w] != TSquareState::Wall || Refused[w])
                continue;
            int size = 1;
            for (int k : IslandsBeside(w))
                size += static_cast<int>(Islands[k].size());
            if (size > 1 && size <= Options.HardIsland)
                order.emplace_back(size * jitter(Rng), w);
        }
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [score, w] : order) {
            if (Cancelled())
                return std::nullopt;
            if (!WallsJoinedWithout(w))
                continue;
            if (TryMerge(w))
                return true;
            Refused[w] = 1;
        }
        return false;
    }

    // The islands beside w and w become one island; one of their clues,
    // drawn at random, stays and counts it whole.
    bool TryMerge(int w)
    {
        std::vector<int> island{w};
        std::vector<int> clues;
        for (int k : IslandsBeside(w))
            for (int q : Islands[k]) {
                island.push_back(q);
                if (ClueAt[q] > 0)
                    clues.push_back(q);
            }
        std::vector<int> clueAt = ClueAt;
        for (int q : clues)
            clueAt[q] = 0;
        clueAt[clues[std::uniform_int_distribution<std::size_t>(0, clues.size() - 1)(Rng)]] =
            static_cast<int>(island.size());
        TSolverGrid solution = Solution;
        solution[w] = TSquareState::Island;
        return Keep(std::move(clueAt), std::move(solution), island);
    }

    // A clue moved to another square of its island: the solution stays, and
    // the merges beside that island may be tried again. At most
    // HardCandidates tries; empty on a cancel.
    std::optional<bool> Move()
    {
        std::vector<std::pair<int, int>> moves;
        for (const std::vector<int>& island : Islands) {
            const auto held = std::find_if(island.begin(), island.end(), [&](int q) { return ClueAt[q] > 0; });
            for (int q : island)
                if (q != *held)
                    moves.emplace_back(*held, q);
        }
        std::shuffle(moves.begin(), moves.end(), Rng);
        if (moves.size() > static_cast<std::size_t>(Options.HardCandidates))
            moves.resize(static_cast<std::size_t>(Options.HardCandidates));
        for (const auto& [from, to] : moves) {
            if (Cancelled())
                return std::nullopt;
            std::vector<int> clueAt = ClueAt;
            std::swap(clueAt[from], clueAt[to]);
            if (Keep(std::move(clueAt), Solution, Islands[Owner[from]]))
                return true;
        }
        return false;
    }

    // Keeps a step the search proves unique with its intended solution,
    // first around the island it changed, then on the whole board.
    bool Keep(std::vector<int> clueAt, TSolverGrid solution, const std::vector<int>& island)
    {
        const SolverPuzzle puzzle = ToPuzzle(Rows, Cols, clueAt);
        const TNearSolve near = SolveNear(puzzle, solution, island, Options.SolveSeconds, Options.Cancel);
        if (near.Verdict != TSolveVerdict::Unique)
            return false;
        TSolveOptions limit;
        limit.TimeLimitSeconds = Options.SolveSeconds;
        limit.Cancel = Options.Cancel;
        const TSolveResult result = SolvePuzzle(puzzle, limit);
        if (result.Verdict != TSolveVerdict::Unique || result.Solutions[0] != solution)
            return false;
        ClueAt = std::move(clueAt);
        Solution = std::move(solution);
        // A merge beside the changed island now makes another island.
        for (int q : island)
            ForEachNeighbour(q, Rows, Cols, [&](int n) { Refused[n] = 0; });
        Made.Puzzle = puzzle;
        Made.Solution = Solution;
        Made.Nodes = result.Nodes;
        ++Made.Repairs;
        // The whole board decides no more than the part around the island
        // with the rest given, so only then is it worth reasoning on whole.
        if (near.Open > 0 && result.Nodes > 0)
            Made.Open = std::max(0, OpenAfterReasoning(puzzle, Options.SolveSeconds, Options.Cancel));
        return true;
    }

    bool WallsJoinedWithout(int w)
    {
        int walls = 0;
        int start = -1;
        for (int q = 0; q < Rows * Cols; ++q)
            if (Solution[q] == TSquareState::Wall && q != w) {
                ++walls;
                start = q;
            }
        if (walls == 0)
            return false;
        std::fill(Seen.begin(), Seen.end(), 0);
        std::vector<int> queue{start};
        Seen[start] = 1;
        for (std::size_t head = 0; head < queue.size(); ++head)
            ForEachNeighbour(queue[head], Rows, Cols, [&](int n) {
                if (n != w && !Seen[n] && Solution[n] == TSquareState::Wall) {
                    Seen[n] = 1;
                    queue.push_back(n);
                }
            });
        return static_cast<int>(queue.size()) == walls;
    }

    const TGeneratorOptions& Options;
    std::mt19937_64& Rng;
    int Rows, Cols;
    TSolverGrid Solution;
    std::vector<int> ClueAt;
    std::vector<std::vector<int>> Islands;
    std::vector<int> Owner;
    std::vector<char> Seen;
    // Wall squares whose merge was refused, not tried again until an island
    // beside them changes: most would be refused again.
    std::vector<char> Refused;
    TGeneratedPuzzle Made;
};

} // namespace

std::optional<TGeneratedPuzzle> HardenByMerging(const TGeneratedPuzzle& easy, const TGeneratorOptions& options,
                                                std::mt19937_64& rng)
{
    return THardening(easy, options, rng).Run();
}

}  // namespace morubira
