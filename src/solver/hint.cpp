#include "solver/hint.h"

#include "solver/solver_engine.h"

#include <stdexcept>

namespace {

constexpr SolverRule SimpleRules[] = {
    SolverRule::CompleteIsland, SolverRule::TwoClues,    SolverRule::Pool,
    SolverRule::IslandExit,     SolverRule::TooLarge,    SolverRule::Unreachable,
    SolverRule::Owners,         SolverRule::WallConnect, SolverRule::Counting,
    SolverRule::Bottleneck,
};

HintResult SquareHint(const TSolverEngine& engine, int slot, std::uint8_t state, SolverRule rule)
{
    HintResult hint;
    hint.Kind = HintKind::Square;
    hint.Row = slot / engine.Width;
    hint.Col = slot % engine.Width;
    hint.State = static_cast<SquareState>(state);
    hint.Rule = rule;
    return hint;
}

} // namespace

HintResult FindHint(const SolverPuzzle& puzzle, const SolverGrid& board, const SolveOptions& options)
{
    TSolverEngine engine(puzzle);
    if (board.size() != static_cast<std::size_t>(engine.SquareCount()))
        throw std::invalid_argument("board size differs from the puzzle");

    HintResult hint;
    const SolveResult solved = SolvePuzzle(puzzle, options);
    hint.Verdict = solved.Verdict;
    if (solved.Verdict != SolveVerdict::Unique) {
        hint.Kind = HintKind::NoUniqueSolution;
        return hint;
    }
    const SolverGrid& solution = solved.Solutions[0];

    bool open = false;
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        const SquareState s = board[static_cast<std::size_t>(i)];
        if (engine.St[p] != TSolverEngine::Unknown)
            continue; // a clue square
        if (s == SquareState::Undecided) {
            open = true;
            continue;
        }
        if (s != solution[static_cast<std::size_t>(i)])
            hint.WrongSquares.push_back(i);
        engine.Assign(p, static_cast<std::uint8_t>(s));
    }
    if (!hint.WrongSquares.empty()) {
        hint.Kind = HintKind::Wrong;
        return hint;
    }
    if (!open)
        return hint;

    for (SolverRule rule : SimpleRules) {
        const TSolverEngine::Finding found = engine.FindByRule(rule);
        if (found.Slot >= 0)
            return SquareHint(engine, found.Slot, found.State, rule);
    }
    engine.SetLimits(options);
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        if (engine.St[p] != TSolverEngine::Unknown)
            continue;
        const std::uint8_t s = engine.ProbeSquare(p);
        if (s != TSolverEngine::Unknown)
            return SquareHint(engine, p, s, SolverRule::Trial);
    }
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        if (engine.St[p] == TSolverEngine::Unknown)
            return SquareHint(engine, p, static_cast<std::uint8_t>(solution[static_cast<std::size_t>(i)]),
                              SolverRule::Search);
    }
    return hint;
}
