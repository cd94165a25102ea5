// The reasoning as the grade counts it (the simplest rule that decides
// anything first, trials where none does), run until a rule meets the
// contradiction. Its squares are what that rule looked at: the 2 x 2 block
// it could not break, the walls it found cut off, or the island it judged.
#include "solver/analysis/contradiction_place.h"

#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

namespace {

// The squares of one state joined to from through squares that pass.
template <class TPass>
std::vector<int> Joined(const TSolverEngine& engine, int from, TPass pass)
{
    std::vector<int> found{from};
    std::vector<char> seen(engine.St.size(), 0);
    seen[static_cast<std::size_t>(from)] = 1;
    for (std::size_t head = 0; head < found.size(); ++head) {
        const int p = found[head];
        for (int q : {p - engine.Width, p + engine.Width, p - 1, p + 1})
            if (seen[static_cast<std::size_t>(q)] == 0 && pass(engine.St[static_cast<std::size_t>(q)])) {
                seen[static_cast<std::size_t>(q)] = 1;
                found.push_back(q);
            }
    }
    return found;
}

// The walls no path of walls and undecided squares joins to from.
std::vector<int> WallsCutOff(const TSolverEngine& engine, int from)
{
    const std::vector<int> reached = Joined(engine, from, [](std::uint8_t s) {
        return s == TSolverEngine::WallSq || s == TSolverEngine::Unknown;
    });
    std::vector<char> near(engine.St.size(), 0);
    for (int p : reached)
        near[static_cast<std::size_t>(p)] = 1;
    std::vector<int> cut;
    for (int i = 0; i < engine.SquareCount(); ++i) {
        const int p = engine.SlotOf(i);
        if (engine.St[static_cast<std::size_t>(p)] == TSolverEngine::WallSq && near[static_cast<std::size_t>(p)] == 0)
            cut.push_back(p);
    }
    return cut;
}

} // namespace

void PlaceContradiction(const SolverPuzzle& puzzle, const TAnalysisBudget& budget, TClueConflict& conflict)
{
    conflict.RuleFound = false;
    conflict.Squares.clear();
    if (budget.Spent())
        return;
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(budget.StepOptions());
    TReasonResult counts;
    if (engine.ReasonStepwise(TSolverRule::Trial, counts) || engine.Stopped)
        return;
    conflict.RuleFound = true;
    conflict.Rule = engine.FailedRule;
    const int slot = engine.FailSlot;
    if (slot < 0)
        return;
    const std::uint8_t state = engine.St[static_cast<std::size_t>(slot)];
    const std::vector<int> block = {slot, slot + 1, slot + engine.Width, slot + engine.Width + 1};
    const bool pool = std::all_of(block.begin(), block.end(), [&](int p) {
        return p < static_cast<int>(engine.St.size()) && engine.St[static_cast<std::size_t>(p)] == TSolverEngine::WallSq;
    });
    std::vector<int> slots;
    if (conflict.Rule == TSolverRule::Pool && pool)
        slots = block;
    else if (conflict.Rule == TSolverRule::WallConnect && state == TSolverEngine::WallSq)
        slots = WallsCutOff(engine, slot);
    else if (state == TSolverEngine::IslandSq)
        slots = Joined(engine, slot, [](std::uint8_t s) { return s == TSolverEngine::IslandSq; });
    else
        slots = {slot};
    for (int p : slots)
        conflict.Squares.push_back((p / engine.Width - 1) * puzzle.Cols + p % engine.Width - 1);
    std::sort(conflict.Squares.begin(), conflict.Squares.end());
    if (conflict.Rule != TSolverRule::Search)
        return;
    // The islands broke a clue: two clues in one, or one too large.
    int clues = 0;
    for (const TSolverClue& clue : puzzle.Clues)
        clues += clue.Value > 0 &&
                 std::binary_search(conflict.Squares.begin(), conflict.Squares.end(),
                                    (clue.Row - 1) * puzzle.Cols + clue.Col - 1);
    conflict.Rule = clues >= 2 ? TSolverRule::TwoClues : TSolverRule::TooLarge;
}

}  // namespace morubira
