/*
 * Turns a player's board into a list of explained solving steps, or into the reason why there are
 * none. FindWalkthrough first holds the painted squares against what the clues alone lead to,
 * asking the full search where that reasoning leaves a painted square open. If no painted square
 * is wrong, ReasonFrom runs the engine from the board and replays its records on a TStepBoard. The
 * replay must go in record order, since the squares read and the sentence of a step are taken from
 * the grid as it stood just before that step.
 */
#include "solver/walkthrough.h"

#include "solver/reasoning/engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace morubira {

namespace {

// The board as the steps go, with the clues, for the frames and sentences.
class TStepBoard {
public:
    // The sizes come from the member Grid, not the parameter, which is moved from by then. This
    // works because Grid is declared before ClueAt and Seen, so keep that order.
    TStepBoard(const SolverPuzzle& puzzle, TSolverGrid grid)
        : Rows(puzzle.Rows), Cols(puzzle.Cols), Grid(std::move(grid)), ClueAt(Grid.size(), 0), Seen(Grid.size(), 0)
    {
        // A clue without a positive value leaves 0, which the readers of ClueAt take as no number.
        for (const TSolverClue& c : puzzle.Clues)
            if (c.Value > 0)
                ClueAt[Index(c.Row, c.Col)] = c.Value;
    }

    // Takes the 1-based row and column of a clue: with 5 columns, row 2, column 3 gives 1 * 5 + 2
    // = 7.
    int Index(int r, int c) const { return (r - 1) * Cols + (c - 1); }

    template <class F>
    void ForNeighbours(int i, F&& f) const
    {
        // The column tests stop a step from wrapping into another row: with 5 columns, square 5
        // starts row 1, and 5 - 1 = 4 would be the end of row 0.
        const int r = i / Cols, c = i % Cols;
        if (r > 0) f(i - Cols);
        if (r + 1 < Rows) f(i + Cols);
        if (c > 0) f(i - 1);
        if (c + 1 < Cols) f(i + 1);
    }

    // The piece of squares of state s joined to i; appended to out once per board stamp.
    void AddPiece(int i, TSquareState s, std::vector<int>& out)
    {
        if (Grid[static_cast<std::size_t>(i)] != s || Seen[static_cast<std::size_t>(i)] == Stamp)
            return;
        // out is also the queue of the flood fill. Starting at its present end leaves pieces
        // gathered by earlier calls alone, so several calls can share one list.
        std::size_t next = out.size();
        Seen[static_cast<std::size_t>(i)] = Stamp;
        out.push_back(i);
        while (next < out.size()) {
            // The square is passed by value, so push_back inside the callback may reallocate out
            // without harm.
            ForNeighbours(out[next++], [&](int q) {
                if (Grid[static_cast<std::size_t>(q)] == s && Seen[static_cast<std::size_t>(q)] != Stamp) {
                    Seen[static_cast<std::size_t>(q)] = Stamp;
                    out.push_back(q);
                }
            });
        }
    }

    // Forgets earlier visits without clearing Seen. Call it before a new collection, or squares
    // visited by the last one are skipped.
    void NewStamp() { ++Stamp; }

    int Rows, Cols;
    TSolverGrid Grid;
    std::vector<int> ClueAt;

private:
    std::vector<unsigned> Seen;
    unsigned Stamp = 1;
};

// A numbered island next to the step's squares, for the sentence.
struct TIslandNote {
    int Clue = 0;
    int Size = 0;
    bool Found = false;
};

TIslandNote IslandBeside(TStepBoard& b, const std::vector<int>& decided)
{
    TIslandNote note;
    // One stamp serves the whole loop: a piece already seen from an earlier square had no number,
    // or the function would have returned there.
    b.NewStamp();
    for (int d : decided) {
        std::vector<int> piece;
        b.ForNeighbours(d, [&](int q) { b.AddPiece(q, TSquareState::Island, piece); });
        int clue = 0;
        for (int q : piece)
            clue = std::max(clue, b.ClueAt[static_cast<std::size_t>(q)]);
        if (clue > 0) {
            note = {clue, static_cast<int>(piece.size()), true};
            return note;
        }
    }
    return note;
}

// The squares the rule read: the pieces beside the squares it decided, the
// wall blocks a pool would close, the islands an unreachable square is out of reach of.
std::vector<int> ReadSquares(TStepBoard& b, TSolverRule rule, const std::vector<int>& decided)
{
    std::vector<int> read;
    b.NewStamp();
    const bool walls = rule == TSolverRule::WallConnect || rule == TSolverRule::WallRoom;
    if (rule == TSolverRule::Pool) {
        for (int d : decided) {
            const int r = d / b.Cols, c = d % b.Cols;
            // Tries the four 2×2 blocks that contain d, by their top left corner. With 5 columns
            // and d = 7 the corners are 1, 2, 6 and 7; blocks that leave the board are skipped.
            for (int dr : {-1, 0})
                for (int dc : {-1, 0}) {
                    const int top = r + dr, left = c + dc;
                    if (top < 0 || left < 0 || top + 1 >= b.Rows || left + 1 >= b.Cols)
                        continue;
                    std::vector<int> others;
                    for (int i : {top * b.Cols + left, top * b.Cols + left + 1, (top + 1) * b.Cols + left,
                                  (top + 1) * b.Cols + left + 1})
                        if (i != d)
                            others.push_back(i);
                    // The grid does not hold this step yet, so d is left out of the test. A block
                    // counts only if its other three squares are walls already.
                    if (std::all_of(others.begin(), others.end(), [&](int i) {
                            return b.Grid[static_cast<std::size_t>(i)] == TSquareState::Wall;
                        }))
                        read.insert(read.end(), others.begin(), others.end());
                }
        }
    } else if (rule == TSolverRule::Unreachable) {
        for (int i = 0; i < b.Rows * b.Cols; ++i) {
            const int v = b.ClueAt[static_cast<std::size_t>(i)];
            if (v == 0)
                continue;
            // An island of v squares gets at most v - 1 steps from its number, so a distance of v
            // is the first out of reach. A 3 is shown for a square 3 steps away, but not for one 4
            // away.
            const bool near = std::any_of(decided.begin(), decided.end(), [&](int d) {
                return std::abs(d / b.Cols - i / b.Cols) + std::abs(d % b.Cols - i % b.Cols) <= v;
            });
            if (near)
                b.AddPiece(i, TSquareState::Island, read);
        }
    } else {
        for (int d : decided)
            b.ForNeighbours(d, [&](int q) {
                b.AddPiece(q, walls ? TSquareState::Wall : TSquareState::Island, read);
            });
    }
    // Overlapping pool blocks can add a square twice; the stamp prevents that in the other
    // branches. unique drops only adjacent duplicates, so the sort must come first.
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    return read;
}

// Patterns may use up to three %d; arguments a pattern does not use are ignored. Text beyond 255
// bytes is cut, possibly inside a UTF-8 character, so keep patterns short.
std::string Format(const char* pattern, int a = 0, int b = 0, int c = 0)
{
    char text[256];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

const char* StateWord(TSquareState s)
{
    return s == TSquareState::Island ? "島" : "壁";
}

std::string Sentence(const TStepBoard& b, const TWalkStep& step, const TIslandNote& island)
{
    // Means something only when island.Found: a 5 with 3 squares needs 2 more. The cases that name
    // an island break to the plain rule name below when none was found.
    const int need = island.Clue - island.Size;
    switch (step.Rule) {
    case TSolverRule::CompleteIsland:
        if (island.Found)
            return Format("%d の島は %d マスそろったので，周りのマスは壁です．", island.Clue, island.Clue);
        break;
    case TSolverRule::TwoClues:
        return "二つの数字の島に接するマスは，島を一つにつないでしまうので壁です．";
    case TSolverRule::TooLarge:
        if (island.Found)
            return Format("%d の島はあと %d マスです．つなぐと大きくなりすぎるマスは壁です．", island.Clue, need);
        break;
    case TSolverRule::IslandExit:
        if (island.Found)
            return Format("%d の島はあと %d マス要りますが，広がれる出口が一つしかないので，そこは島です．",
                          island.Clue, need);
        break;
    case TSolverRule::Pool:
        return "ここを壁にすると2×2がすべて壁になるので，島です．";
    case TSolverRule::Unreachable:
        return "枠の数字の島はどれもここまで届かないので，壁です．";
    case TSolverRule::Owners:
        return "二つの数字の島から届き，そこを島にすると二つをつないでしまうマスは壁です．";
    case TSolverRule::WallConnect:
        return "壁はすべて一つにつながります．枠の壁が外へ出られるのはここだけなので，壁です．";
    case TSolverRule::WallRoom:
        return "枠の壁が残りの壁とつながるには，必ずここを通るので，壁です．";
    case TSolverRule::Bottleneck:
        if (island.Found)
            return Format("%d の島があと %d マス広がるには，必ずここを通るので，島です．", island.Clue, need);
        break;
    case TSolverRule::Trial: {
        // Needs at least one decided square and its state. The position is told from 1: with 6
        // columns, square 13 is row 3, column 2.
        const int at = step.Decided.front();
        const TSquareState tried = step.TriedStates.empty() ? TSquareState::Undecided : step.TriedStates.front();
        return Format("ルールだけでは決まりません．上から%d行目，左から%d列目を仮に", at / b.Cols + 1,
                      at % b.Cols + 1) +
               StateWord(tried) + "にすると，点の付いたマスのように進めて矛盾するので，" +
               StateWord(step.States.front()) + "です．";
    }
    case TSolverRule::Search:
        return "ここから先はルールと仮置きでは決まりません．全通りを調べる探索が要ります．";
    default:
        break;
    }
    return std::string(RuleName(step.Rule)) + "．";
}

// Whatever is not IslandSq becomes Wall, so pass decided squares only.
TSquareState StateOf(std::uint8_t s)
{
    return s == TSolverEngine::IslandSq ? TSquareState::Island : TSquareState::Wall;
}

// Engine slots have one extra row above and one extra column to the left of the board. With Width
// 7 and Cols 5, slot 16 is row 1, column 1 counted from 0, so index 6.
int IndexOf(const TSolverEngine& engine, int slot)
{
    return (slot / engine.Width - 1) * engine.Cols + (slot % engine.Width - 1);
}

// The stepwise reasoning from board on, its records turned into steps.
bool ReasonFrom(const SolverPuzzle& puzzle, const TSolverGrid& board, const TSolveOptions& options,
                TWalkthroughResult& result)
{
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    std::vector<TSolverEngine::TStepRecord> records;
    engine.StepLog = &records;
    TReasonResult counts;
    const bool consistent = engine.FixSquares(board) && engine.ReasonStepwise(TSolverRule::Trial, counts);
    // Tested before consistent, so that a stop is reported as Timeout and not taken for a
    // contradiction. Unreasoned keeps this verdict.
    if (engine.Stopped) {
        result.Verdict = TSolveVerdict::Timeout;
        return false;
    }
    if (!consistent)
        return false;
    // Starts from the player's board, not the engine's finished grid, so that each record meets
    // the squares known at its time.
    TStepBoard b(puzzle, board);
    for (const TSolverEngine::TStepRecord& rec : records) {
        TWalkStep& step = result.Steps.emplace_back();
        step.Rule = rec.Rule;
        for (const auto& [slot, s] : rec.Decided) {
            step.Decided.push_back(IndexOf(engine, slot));
            step.States.push_back(StateOf(s));
        }
        for (const auto& [slot, s] : rec.FailedTrial) {
            step.Tried.push_back(IndexOf(engine, slot));
            step.TriedStates.push_back(StateOf(s));
        }
        step.Read = rec.Rule == TSolverRule::Trial ? std::vector<int>{step.Decided.front()}
                                                   : ReadSquares(b, rec.Rule, step.Decided);
        // Must run before the loop below writes the step into the grid; otherwise the new squares
        // would count towards the island's size and the sentence would give wrong numbers.
        step.Sentence = Sentence(b, step, IslandBeside(b, step.Decided));
        for (std::size_t k = 0; k < step.Decided.size(); ++k)
            b.Grid[static_cast<std::size_t>(step.Decided[k])] = step.States[k];
    }
    result.ReachesSolution = std::none_of(b.Grid.begin(), b.Grid.end(),
                                          [](TSquareState s) { return s == TSquareState::Undecided; });
    // Running out of rules is still success: the steps found stay, and a closing Search step with
    // no squares marks where they end.
    if (!result.ReachesSolution) {
        TWalkStep& last = result.Steps.emplace_back();
        last.Rule = TSolverRule::Search;
        last.Sentence = Sentence(b, last, {});
    }
    return true;
}

// Squares with a positive clue are given, not painted, so a board that shows only those counts as
// untouched.
bool AnyPainted(const SolverPuzzle& puzzle, const TSolverGrid& board)
{
    std::vector<char> clue(board.size(), 0);
    for (const TSolverClue& c : puzzle.Clues)
        if (c.Value > 0)
            clue[static_cast<std::size_t>((c.Row - 1) * puzzle.Cols + c.Col - 1)] = 1;
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i] != TSquareState::Undecided && clue[i] == 0)
            return true;
    return false;
}

// The reasoning from the board stopped or broke: a board that agrees with the
// clues' reasoning breaks the rules only when the clues themselves do.
TWalkthroughResult& Unreasoned(TWalkthroughResult& result, const TSolveOptions& options)
{
    const bool stopped = options.Cancel != nullptr && options.Cancel->load();
    result.Kind = TWalkthroughKind::NoUniqueSolution;
    // Verdict may still hold Unique here, from its default or from the search, and that must not
    // go out with NoUniqueSolution.
    if (result.Verdict != TSolveVerdict::Timeout)
        result.Verdict = stopped ? TSolveVerdict::Timeout : TSolveVerdict::None;
    result.Steps.clear();
    return result;
}

} // namespace

TWalkthroughResult FindWalkthrough(const SolverPuzzle& puzzle, const TSolverGrid& board, const TSolveOptions& options)
{
    // Comes first because the code below indexes board, the clue squares and the solution by the
    // same numbers.
    if (board.size() != static_cast<std::size_t>(std::max(0, puzzle.Rows * puzzle.Cols)))
        throw std::invalid_argument("board size differs from the puzzle");
    TWalkthroughResult result;
    if (!AnyPainted(puzzle, board)) {
        // Nothing painted, nothing wrong: the steps from the clues are all there is.
        if (!ReasonFrom(puzzle, board, options, result))
            return Unreasoned(result, options);
        return result;
    }
    // The clues' own reasoning judges every painted square it decides; only
    // a square painted where it decides nothing needs the search's solution.
    const TReasonResult fromClues = ReasonStepwise(puzzle, TSolverRule::Trial, options);
    if (fromClues.Stopped || fromClues.Contradiction) {
        result.Kind = TWalkthroughKind::NoUniqueSolution;
        result.Verdict = fromClues.Stopped ? TSolveVerdict::Timeout : TSolveVerdict::None;
        return result;
    }
    bool beyondReasoning = false;
    // True as soon as one painted square has no answer in the clues' reasoning; the costlier
    // search is run only then.
    for (std::size_t i = 0; i < board.size(); ++i)
        beyondReasoning |= board[i] != TSquareState::Undecided && fromClues.Grid[i] == TSquareState::Undecided;
    TSolverGrid solution = fromClues.Grid;
    if (beyondReasoning) {
        TSolveOptions rest = options;
        // The search is given what follows from the clues, never the player's squares, so a wrong
        // square cannot bend the solution it is judged by.
        rest.Fixed = fromClues.Grid;
        TSolveResult solved = SolvePuzzle(puzzle, rest);
        result.Verdict = solved.Verdict;
        if (solved.Verdict != TSolveVerdict::Unique) {
            result.Kind = TWalkthroughKind::NoUniqueSolution;
            return result;
        }
        solution = std::move(solved.Solutions[0]);
    }
    // Without the search, solution may still have undecided squares, but none under a painted
    // square, so each comparison is against a decided state.
    for (std::size_t i = 0; i < board.size(); ++i)
        if (board[i] != TSquareState::Undecided && board[i] != solution[i])
            result.WrongSquares.push_back(static_cast<int>(i));
    // No steps are built on a wrong board, since they would reason from false squares.
    if (!result.WrongSquares.empty()) {
        result.Kind = TWalkthroughKind::Wrong;
        return result;
    }
    if (!ReasonFrom(puzzle, board, options, result))
        return Unreasoned(result, options);
    return result;
}

}  // namespace morubira
