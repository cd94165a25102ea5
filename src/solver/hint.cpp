/*
 * Solves the puzzle first, then replays the player's board into a fresh engine and looks for the
 * next thing to say. Wrong squares are reported before any deduction, so the rules start from
 * squares that agree with the solution. On a correct board the first source with an answer wins:
 * the rules that run alone, then a trial on each unknown square, and last the solution itself.
 */
#include "solver/hint.h"

#include "solver/reasoning/engine.h"

#include <stdexcept>

namespace morubira {

namespace {

THintResult SquareHint(const TSolverEngine& engine, int slot, std::uint8_t state, TSolverRule rule)
{
    // A fresh result keeps the default verdict, Unique, which holds because FindHint gets this far
    // with no other.
    THintResult hint;
    hint.Kind = THintKind::Square;
    // slot is the engine's index, in rows of Width, not the board index i that SlotOf starts from.
    hint.Row = slot / engine.Width;
    hint.Col = slot % engine.Width;
    hint.State = static_cast<TSquareState>(state);
    hint.Rule = rule;
    return hint;
}

} // namespace

THintResult FindHint(const SolverPuzzle& puzzle, const TSolverGrid& board, const TSolveOptions& options)
{
    TSolverEngine engine(puzzle);
    if (board.size() != static_cast<std::size_t>(engine.SquareCount()))
        throw std::invalid_argument("board size differs from the puzzle");

    THintResult hint;
    const TSolveResult solved = SolvePuzzle(puzzle, options);
    hint.Verdict = solved.Verdict;
    if (solved.Verdict != TSolveVerdict::Unique) {
        hint.Kind = THintKind::NoUniqueSolution;
        return hint;
    }
    const TSolverGrid& solution = solved.Solutions[0];

    bool open = false;
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        const TSquareState s = board[static_cast<std::size_t>(i)];
        if (engine.St[p] != TSolverEngine::Unknown)
            continue; // a clue square
        if (s == TSquareState::Undecided) {
            open = true;
            continue;
        }
        if (s != solution[static_cast<std::size_t>(i)])
            hint.WrongSquares.push_back(i);
        // The cast relies on TSquareState and the engine's states sharing their numbers, as
        // SquareHint does the other way. Wrong squares go in too, but the return below comes
        // before any rule sees them.
        engine.Assign(p, static_cast<std::uint8_t>(s));
    }
    if (!hint.WrongSquares.empty()) {
        hint.Kind = THintKind::Wrong;
        return hint;
    }
    // With nothing open and nothing wrong, Kind keeps its default, Solved.
    if (!open)
        return hint;

    // The rules that run alone, simplest first (the table's Trial and
    // Search come last and run none).
    for (int k = 0; k < SolverRuleCount; ++k) {
        const auto rule = static_cast<TSolverRule>(k);
        if (TSolverEngine::EntryOf(rule).Run == nullptr)
            continue;
        const TSolverEngine::TFinding found = engine.FindByRule(rule);
        if (found.Slot >= 0)
            return SquareHint(engine, found.Slot, found.State, rule);
    }
    engine.SetLimits(options);
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        if (engine.St[p] != TSolverEngine::Unknown)
            continue;
        // Unknown means the trial settled nothing here, so the next square gets its turn.
        const std::uint8_t s = engine.ProbeSquare(p);
        if (s != TSolverEngine::Unknown)
            return SquareHint(engine, p, s, TSolverRule::Trial);
    }
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        if (engine.St[p] == TSolverEngine::Unknown)
            return SquareHint(engine, p, static_cast<std::uint8_t>(solution[static_cast<std::size_t>(i)]),
                              TSolverRule::Search);
    }
    return hint;
}

}  // namespace morubira
