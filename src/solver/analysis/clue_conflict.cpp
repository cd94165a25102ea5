// The clues that clash, by deletion: each clue in turn is left out, and
// stays out while the rest still cannot all hold. A proof that they cannot
// leaves out at once every clue it did not rest on, so the clues far from
// the clash go in one step.
#include "solver/analysis/clue_conflict.h"

#include "solver/analysis/clue_switches.h"
#include "solver/common/faults.h"

#include <stdexcept>

namespace morubira {

TClueConflict FindClueConflict(const SolverPuzzle& puzzle, const TAnalysisBudget& budget)
{
    TClueSwitches switches(puzzle, budget.SearchLimits());
    const auto count = static_cast<std::size_t>(switches.ClueCount());
    std::vector<char> held(count, 1);
    TClueConflict conflict;
    auto finish = [&](bool minimal) {
        conflict.Minimal = minimal;
        for (std::size_t k = 0; k < count; ++k)
            if (held[k] != 0)
                conflict.Clues.push_back(switches.Clue(static_cast<int>(k)));
        return conflict;
    };
    TClueSwitches::TAnswer answer = switches.Solve(held);
    if (answer == TClueSwitches::TAnswer::Stopped)
        return finish(false);
    if (answer == TClueSwitches::TAnswer::Solvable)
        throw std::logic_error("analysis: the clues hold together, but the solve found no solution");
    held = switches.Used();
    bool unasked = Planted(TSolverFault::ConflictDropsClueUnasked);
    for (std::size_t k = 0; k < count; ++k) {
        if (held[k] == 0)
            continue;
        held[k] = 0;
        if (unasked) {
            unasked = false;
            continue;
        }
        answer = switches.Solve(held);
        if (answer == TClueSwitches::TAnswer::Unsolvable) {
            held = switches.Used();
            continue;
        }
        held[k] = 1;
        if (answer == TClueSwitches::TAnswer::Stopped)
            return finish(false);
    }
    return finish(true);
}

}  // namespace morubira
