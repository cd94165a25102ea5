// The clues that clash, by deletion: each clue in turn is left out, and
// stays out while the rest still cannot all hold. A first proof that all of
// them cannot, on CaDiCaL with a switch per clue, leaves out at once every
// clue it did not rest on; each question after it goes to our own solver,
// whose propagators keep islands of free numbers joined to their clues
// while it searches (CaDiCaL met them piece by piece as cuts: 15 x 15 drafts
// took it minutes, against two seconds).
#include "solver/analysis/clue_conflict.h"

#include "solver/analysis/clue_switches.h"
#include "solver/analysis/held_numbers.h"
#include "solver/common/faults.h"

#include <algorithm>
#include <stdexcept>

namespace morubira {

namespace {
// The first proof's own limit: where it is slow, the deletion asks about
// every clue instead.
constexpr double FirstProofSeconds = 2;
} // namespace

TClueConflict FindClueConflict(const SolverPuzzle& puzzle, const TAnalysisBudget& budget)
{
    const TSearchLimits limits = budget.SearchLimits();
    std::vector<char> held;
    for (const TSolverClue& clue : puzzle.Clues)
        if (clue.Value > 0)
            held.push_back(1);
    TClueConflict conflict;
    auto finish = [&](bool minimal) {
        conflict.Minimal = minimal;
        std::size_t k = 0;
        for (const TSolverClue& clue : puzzle.Clues)
            if (clue.Value > 0 && held[k++] != 0)
                conflict.Clues.push_back(clue);
        return conflict;
    };
    {
        TSearchLimits first = limits;
        first.Seconds = budget.Elapsed() + FirstProofSeconds;
        if (limits.Seconds > 0)
            first.Seconds = std::min(first.Seconds, limits.Seconds);
        TClueSwitches switches(puzzle, first);
        const TClueSwitches::TAnswer answer = switches.Solve(held);
        if (answer == TClueSwitches::TAnswer::Solvable)
            throw std::logic_error("analysis: the clues hold together, but the solve found no solution");
        if (answer == TClueSwitches::TAnswer::Unsolvable)
            held = switches.Used();
    }
    bool unasked = Planted(TSolverFault::ConflictDropsClueUnasked);
    for (std::size_t k = 0; k < held.size(); ++k) {
        if (held[k] == 0)
            continue;
        held[k] = 0;
        if (unasked) {
            unasked = false;
            continue;
        }
        const THeldAnswer answer = SolveWithNumbersHeld(puzzle, held, limits);
        if (answer == THeldAnswer::Unsolvable)
            continue;
        held[k] = 1;
        if (answer == THeldAnswer::Stopped)
            return finish(false);
    }
    return finish(true);
}

}  // namespace morubira
