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
#include "solver/common/usable_cores.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <thread>

namespace morubira {

namespace {
// The first proof's own limit: where it is slow, the deletion asks about
// every clue instead. On the composer sets' drafts with clues taken away
// (33 of 15 x 15 to 31 x 45) it answered 29 within 0.14 s and the other
// four not within 2 s.
constexpr double FirstProofSeconds = 0.5;
// Questions of one round at most: past some eight a round's slowest
// question and the Unsolvable answers asked again cost more than the
// threads win.
constexpr int WidestRound = 8;

std::size_t DeletionWidth(const TAnalysisBudget& budget)
{
    if (!budget.Options.RivalSearch)
        return 1;
    return static_cast<std::size_t>(std::clamp(UsableCores(), 2, WidestRound));
}

// The answer to each question (the clues it holds), side by side, one
// thread a question.
std::vector<THeldAnswer> AskSideBySide(const SolverPuzzle& puzzle, const std::vector<std::vector<char>>& questions,
                                       const TSearchLimits& limits)
{
    std::vector<THeldAnswer> answers(questions.size(), THeldAnswer::Stopped);
    std::vector<std::exception_ptr> failed(questions.size());
    auto ask = [&](std::size_t q) {
        try {
            answers[q] = SolveWithNumbersHeld(puzzle, questions[q], limits);
        } catch (...) {
            failed[q] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t q = 1; q < questions.size(); ++q)
        threads.emplace_back(ask, q);
    if (!questions.empty())
        ask(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failed)
        if (failure)
            std::rethrow_exception(failure);
    return answers;
}

// The clues of puzzle still held.
std::vector<TSolverClue> HeldClues(const SolverPuzzle& puzzle, const std::vector<char>& held)
{
    std::vector<TSolverClue> clues;
    std::size_t k = 0;
    for (const TSolverClue& clue : puzzle.Clues)
        if (clue.Value > 0 && held[k++] != 0)
            clues.push_back(clue);
    return clues;
}

} // namespace

TClueConflict FindClueConflict(const SolverPuzzle& puzzle, const TAnalysisBudget& budget,
                               const std::function<void(const TClueConflict&)>& narrowed)
{
    const TSearchLimits limits = budget.SearchLimits();
    std::vector<char> held;
    for (const TSolverClue& clue : puzzle.Clues)
        if (clue.Value > 0)
            held.push_back(1);
    bool shrank = false;
    auto finish = [&](bool minimal) {
        TClueConflict conflict;
        conflict.Minimal = minimal;
        conflict.Clues = HeldClues(puzzle, held);
        return conflict;
    };
    auto tell = [&] {
        if (narrowed)
            narrowed(finish(false));
    };
    tell();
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
        shrank = answer == TClueSwitches::TAnswer::Unsolvable;
    }
    if (shrank)
        tell();
    if (Planted(TSolverFault::ConflictDropsClueUnasked)) {
        const auto first = std::find(held.begin(), held.end(), 1);
        if (first != held.end())
            *first = 0;
    }
    // Deletion in rounds, giving the set that one question after another
    // would. A round asks about the next clues not yet settled, side by
    // side, each question leaving its clue out and, where most clues of the
    // round before went, the round's clues before it too (a guess at how
    // they will be settled). The answers are taken in the order of the
    // clues: a question that held every clue still held (or more) and found
    // a solution says its clue is needed, fewer clues having more solutions;
    // one that held no more than the clues still held at the least and found
    // none lets its clue go. A clue whose answer says neither is asked again.
    const std::size_t width = DeletionWidth(budget);
    std::vector<char> needed(held.size(), 0);
    bool guessGone = !shrank;
    for (;;) {
        std::vector<std::size_t> round;
        for (std::size_t k = 0; k < held.size() && round.size() < width; ++k)
            if (held[k] != 0 && needed[k] == 0)
                round.push_back(k);
        if (round.empty())
            break;
        std::vector<std::vector<char>> questions(round.size(), held);
        for (std::size_t r = 0; r < round.size(); ++r)
            for (std::size_t e = guessGone ? 0 : r; e <= r; ++e)
                questions[r][round[e]] = 0;
        const std::vector<THeldAnswer> answers = AskSideBySide(puzzle, questions, limits);
        std::vector<char> open(held.size(), 0); // the round's clues not settled yet
        int gone = 0, kept = 0;
        for (std::size_t r = 0; r < round.size(); ++r) {
            if (answers[r] == THeldAnswer::Stopped)
                return finish(false);
            // The clues the question held against those held at the most
            // (the round's open clues held) and at the least (let go).
            bool holdsAll = true, holdsNoMore = true;
            for (std::size_t e = 0; e < r; ++e) {
                const std::size_t k = round[e];
                holdsAll = holdsAll && (held[k] == 0 || questions[r][k] != 0);
                holdsNoMore = holdsNoMore && (questions[r][k] == 0 || (held[k] != 0 && open[k] == 0));
            }
            if (Planted(TSolverFault::ConflictDropsEveryUnsolvable))
                holdsNoMore = true;
            if (answers[r] == THeldAnswer::Solvable && holdsAll) {
                needed[round[r]] = 1;
                ++kept;
            } else if (answers[r] == THeldAnswer::Unsolvable && holdsNoMore) {
                held[round[r]] = 0;
                ++gone;
            } else {
                open[round[r]] = 1;
            }
        }
        guessGone = gone > kept;
        if (gone > 0)
            tell();
    }
    return finish(true);
}

}  // namespace morubira
