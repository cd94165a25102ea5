#include "generator/composer_reasoned.h"

#include "generator/clue_grid.h"
#include "generator/composer_board.h"

#include <algorithm>

namespace morubira {

namespace {

template <class T>
const T& Pick(const std::vector<T>& items, std::mt19937_64& rng)
{
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

// The board, its islands and clues; copied whole to undo a change, which
// costs little beside the reasoning that judges it.
struct TDraftState {
    std::vector<char> Island;
    int Walls = 0;
    std::vector<int> ClueAt;
};

class TReasonedComposer {
public:
    TReasonedComposer(const TReasonedOptions& options, std::mt19937_64& rng)
        : Options(options), Rng(rng), Board(BoardOptions(options), rng),
          Islands(TSolverGrid(Board.Island.size(), TSquareState::Wall), options.Rows, options.Cols),
          ClueAt(Board.Island.size(), 0)
    {
    }

    std::optional<TComposedPuzzle> Compose()
    {
        if (!Board.BreakPools() || !Board.GrowSmallIslands())
            return std::nullopt;
        Board.Thicken(Options.WallShare);
        // Changes may shrink islands down to the smaller limit.
        Board.MinIsland = Options.MinIsland;
        if (!Survey())
            return std::nullopt;
        // On large boards each window is made decided with the rest of the
        // board given: a far smaller question for the reasoning, and most
        // of the work. The whole board then needs few changes.
        int kept = 0;
        for (const TWindow& window : Windows(Options.Rows, Options.Cols, Options.WindowSide))
            kept += Climb(&window).Kept;
        const TClimb whole = Climb(nullptr);
        kept += whole.Kept;
        const std::vector<int>& open = whole.Open;
        if (!open.empty())
            return std::nullopt;
        const SolverPuzzle puzzle = Puzzle();
        TSolveOptions exact;
        exact.TimeLimitSeconds = Options.SolveSeconds;
        const TSolveResult result = SolvePuzzle(puzzle, exact);
        if (result.Verdict != TSolveVerdict::Unique || result.Solutions[0] != Board.Grid())
            return std::nullopt;
        return TComposedPuzzle{puzzle, Board.Grid(), Options.Symmetry, TComposerProof::Unique, kept};
    }

private:
    struct TClimb {
        std::vector<int> Open;
        int Kept = 0;
    };

    // Changes aimed at undecided squares (of the window, if given), each
    // kept when the reasoning leaves no more squares undecided than before.
    TClimb Climb(const TWindow* window)
    {
        TClimb climb{Open(window), 0};
        std::vector<int>& open = climb.Open;
        int since = 0;
        for (int step = 0; step < Options.MaxSteps && since < Options.Patience && !open.empty(); ++step, ++since) {
            const TDraftState saved{Board.Island, Board.Walls, ClueAt};
            if (!Change(Target(open), open)) {
                Restore(saved);
                continue;
            }
            std::vector<int> now = Open(window);
            // Sideways steps are kept too, when no island square is lost:
            // they let the changes wander off a position no single change
            // improves, without wearing the islands down.
            if (now.size() < open.size() || (now.size() == open.size() && Board.Walls <= saved.Walls)) {
                since = now.size() < open.size() ? 0 : since;
                open = std::move(now);
                ++climb.Kept;
            } else {
                Restore(saved);
            }
        }
        return climb;
    }

    static TComposerOptions BoardOptions(const TReasonedOptions& options)
    {
        TComposerOptions board;
        board.Rows = options.Rows;
        board.Cols = options.Cols;
        board.MinIsland = options.GrowIsland;
        board.MaxIsland = options.MaxIsland;
        board.Symmetry = options.Symmetry;
        return board;
    }

    SolverPuzzle Puzzle() const { return ToPuzzle(Options.Rows, Options.Cols, ClueAt); }

    // Islands renumbered and clues put on new ones; false when an island is
    // below the smaller limit or cannot hold a symmetric clue.
    bool Survey()
    {
        Islands = TIslands(Board.Grid(), Options.Rows, Options.Cols);
        for (const std::vector<int>& island : Islands.Squares)
            if (static_cast<int>(island.size()) < Options.MinIsland)
                return false;
        return PlaceClues(ClueAt, Islands, Board.Image, Rng);
    }

    void Restore(const TDraftState& saved)
    {
        Board.Island = saved.Island;
        Board.Walls = saved.Walls;
        ClueAt = saved.ClueAt;
        Islands = TIslands(Board.Grid(), Options.Rows, Options.Cols);
    }

    // The squares reasoning leaves undecided; every square when it ran out
    // of time.
    std::vector<int> Open(const TWindow* window) const
    {
        TSolveOptions options;
        options.TimeLimitSeconds = Options.ReasonSeconds;
        if (window) {
            options.Fixed = Board.Grid();
            for (int r = window->Top; r < window->Top + window->Height; ++r)
                for (int c = window->Left; c < window->Left + window->Width; ++c)
                    options.Fixed[r * Options.Cols + c] = TSquareState::Undecided;
        }
        const TReasonResult result = ReasonFromStart(Puzzle(), TReasonDepth::RulesAndTrials, options);
        std::vector<int> open;
        for (int q = 0; q < Options.Rows * Options.Cols; ++q)
            if ((!window || options.Fixed[q] == TSquareState::Undecided) &&
                (result.Stopped || result.Contradiction || result.Grid[q] == TSquareState::Undecided))
                open.push_back(q);
        return open;
    }

    // Mostly an undecided square beside a decided one, where a change is
    // likeliest to let the reasoning on.
    int Target(const std::vector<int>& open)
    {
        if (std::bernoulli_distribution(0.2)(Rng))
            return Pick(open, Rng);
        std::vector<int> edge;
        for (int q : open) {
            bool decided = false;
            Board.ForNeighbours(q, [&](int n) { decided = decided || !std::binary_search(open.begin(), open.end(), n); });
            if (decided)
                edge.push_back(q);
        }
        return Pick(edge.empty() ? open : edge, Rng);
    }

    bool AmongIslands(int q) const
    {
        bool walled = false;
        Board.ForNeighbours(q, [&](int n) { walled = walled || !Board.Island[n]; });
        return !walled;
    }

    // One change aimed at the undecided square q: a clue moved onto it or
    // near it, or its island grown onto it or giving it up.
    bool Change(int q, const std::vector<int>& open)
    {
        const bool island = Board.Island[q] != 0;
        const int kind = std::uniform_int_distribution<int>(0, 2)(Rng);
        if (kind == 1 && !island)
            return Board.TouchesIsland(q) && Board.TryIsland(q) && Survey();
        // A square among islands alone would be a wall cut off from the rest.
        if (kind == 2 && island)
            return !AmongIslands(q) && Board.TryWall(q) && Survey();
        // The clue of q's island, or of an island beside it, moves: onto q
        // when it may, else onto an undecided square of the island, else
        // anywhere on it.
        std::vector<int> near;
        if (island)
            near.push_back(Islands.Of[q]);
        Board.ForNeighbours(q, [&](int n) {
            Board.ForNeighbours(n, [&](int m) {
                if (Board.Island[m])
                    near.push_back(Islands.Of[m]);
            });
        });
        if (near.empty())
            return false;
        const int k = Pick(near, Rng);
        const std::vector<int>& squares = Islands.Squares[k];
        const bool selfImage = Islands.Of[Board.Image[squares[0]]] == k;
        const std::vector<int> allowed = ClueSquares(squares, Board.Image, selfImage);
        if (allowed.empty())
            return false;
        std::vector<int> wanted;
        for (int s : allowed)
            if (s == q || std::binary_search(open.begin(), open.end(), s))
                wanted.push_back(s);
        if (std::find(wanted.begin(), wanted.end(), q) != wanted.end() && std::bernoulli_distribution(0.5)(Rng))
            wanted = {q};
        const int target = Pick(wanted.empty() ? allowed : wanted, Rng);
        if (ClueAt[target] > 0)
            return false;
        MoveClue(ClueAt, Islands, Board.Image, target);
        return true;
    }

    const TReasonedOptions& Options;
    std::mt19937_64& Rng;
    TSymmetricBoard Board;
    TIslands Islands;
    std::vector<int> ClueAt;
};

} // namespace

std::optional<TComposedPuzzle> ComposeByReasoning(const TReasonedOptions& options, std::mt19937_64& rng)
{
    return TReasonedComposer(options, rng).Compose();
}

}  // namespace morubira
