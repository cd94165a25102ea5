// A conflict-driven search is asked, again and again, for a solution that
// differs from the first on at least one square still open. Each solution it
// finds opens every square where it differs, and once it finds none, every
// square left is decided: one proof for all of them, as a proof of
// uniqueness is one. In a raced analysis CaDiCaL and our own solver ask side
// by side, each on a thread, sharing the squares still open: on the
// composer's drafts each was several times faster than the other on some
// (14 x 24 and 20 x 36 drafts: 24 and 6 s on CaDiCaL, 6 and 1.3 s on ours; a
// 20 x 20 draft 0.24 s against 8 s). A board whose encoding is too large to
// make asks the solve square by square instead, that square given the other
// way.
#include "solver/analysis/decided_squares.h"

#include "solver/common/faults.h"
#include "solver/common/solution_verify.h"
#include "solver/common/usable_cores.h"
#include "solver/sat/search.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace morubira {

namespace {

TDecidedSquare DecidedAs(TSquareState state)
{
    return state == TSquareState::Island ? TDecidedSquare::Island : TDecidedSquare::Wall;
}

// Opens the squares still unknown where found differs from first; how many.
int OpenDifferences(const TSolverGrid& first, const TSolverGrid& found, TDecidedGrid& decided)
{
    int opened = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < decided.size(); ++i)
        if (decided[i] == TDecidedSquare::Unknown && found[i] != first[i]) {
            decided[i] = TDecidedSquare::Differs;
            ++opened;
            last = i;
        }
    if (Planted(TSolverFault::AnalysisKeepsLastDifference) && opened > 1) {
        decided[last] = TDecidedSquare::Unknown;
        --opened;
    }
    return opened;
}

void AskSquareBySquare(const SolverPuzzle& puzzle, const TSolverGrid& first, TDecidedGrid& decided,
                       const TAnalysisBudget& budget)
{
    for (std::size_t i = 0; i < decided.size(); ++i) {
        if (decided[i] != TDecidedSquare::Unknown)
            continue;
        if (budget.Spent())
            return;
        TSolveOptions step = budget.StepOptions();
        step.Fixed.assign(first.size(), TSquareState::Undecided);
        step.Fixed[i] = first[i] == TSquareState::Island ? TSquareState::Wall : TSquareState::Island;
        const TSolveResult answer = SolvePuzzle(puzzle, step);
        if (answer.Verdict == TSolveVerdict::Timeout)
            return;
        if (answer.Verdict == TSolveVerdict::None) {
            decided[i] = DecidedAs(first[i]);
            continue;
        }
        for (const TSolverGrid& found : answer.Solutions) {
            if (!IsValidSolution(puzzle, found))
                throw std::logic_error("analysis: a solve gave a wrong solution");
            OpenDifferences(first, found, decided);
        }
    }
}

// The squares' verdicts so far, shared by the searches that ask about them.
struct TOpenSquares {
    std::mutex Lock;
    TDecidedGrid Decided;
    // Every square settled, or the time out: the other side stops.
    std::atomic<bool> Settled{false};
};

void AskTheSearch(TSatSearch& sat, const TSolverGrid& first, TOpenSquares& shared)
{
    for (;;) {
        TSolverGrid open(first.size(), TSquareState::Undecided);
        bool any = false;
        {
            const std::lock_guard<std::mutex> hold(shared.Lock);
            for (std::size_t i = 0; i < open.size(); ++i)
                if (shared.Decided[i] == TDecidedSquare::Unknown) {
                    open[i] = first[i];
                    any = true;
                }
        }
        if (!any)
            break;
        // Stronger than each such clause before it, which it leaves true.
        sat.Exclude(open);
        TSolveResult found;
        const TSatSearch::TEnd end = sat.Run(found, 0);
        const std::lock_guard<std::mutex> hold(shared.Lock);
        if (!found.Solutions.empty()) {
            const TSolverGrid& met = found.Solutions[0];
            bool differs = false;
            for (std::size_t i = 0; i < open.size(); ++i)
                differs = differs || (open[i] != TSquareState::Undecided && met[i] != first[i]);
            if (!differs)
                throw std::logic_error("analysis: a solution that differs on no open square");
            OpenDifferences(first, met, shared.Decided);
            continue;
        }
        if (end != TSatSearch::TEnd::Complete)
            return;
        // No solution differs on a square open when the clause was made;
        // the other side may have opened some of them since.
        for (std::size_t i = 0; i < open.size(); ++i)
            if (open[i] != TSquareState::Undecided && shared.Decided[i] == TDecidedSquare::Unknown)
                shared.Decided[i] = DecidedAs(first[i]);
        break;
    }
    shared.Settled = true;
}

// Both solvers side by side where the options race and the cores allow,
// else the main side's alone.
void AskTheSearches(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSolverGrid& first,
                    TDecidedGrid& decided, const TAnalysisBudget& budget)
{
    TOpenSquares shared;
    shared.Decided = decided;
    TSearchLimits limits = budget.SearchLimits();
    limits.Cancel.Settled = &shared.Settled;
    const TSatBackend main = MainSatBackend();
    TSatSearch sat(puzzle, root, limits, main);
    if (sat.TooLarge()) {
        AskSquareBySquare(puzzle, first, decided, budget);
        return;
    }
    std::thread rival;
    std::exception_ptr rivalFailed;
    if (budget.Options.RivalSearch && UsableCores() >= 2)
        rival = std::thread([&] {
            try {
                TSatSearch other(puzzle, root, limits, main == TSatBackend::Own ? TSatBackend::CaDiCaL : TSatBackend::Own);
                AskTheSearch(other, first, shared);
            } catch (...) {
                rivalFailed = std::current_exception();
                shared.Settled = true;
            }
        });
    std::exception_ptr failed;
    try {
        AskTheSearch(sat, first, shared);
    } catch (...) {
        failed = std::current_exception();
    }
    shared.Settled = true;
    if (rival.joinable())
        rival.join();
    if (failed)
        std::rethrow_exception(failed);
    if (rivalFailed)
        std::rethrow_exception(rivalFailed);
    decided = shared.Decided;
}

} // namespace

TDecidedGrid DecideSquares(const SolverPuzzle& puzzle, const TSolverGrid& root,
                           const std::vector<TSolverGrid>& solutions, const TAnalysisBudget& budget)
{
    const TSolverGrid& first = solutions.at(0);
    TDecidedGrid decided(first.size(), TDecidedSquare::Unknown);
    for (std::size_t i = 0; i < root.size(); ++i)
        if (root[i] != TSquareState::Undecided) {
            if (root[i] != first[i])
                throw std::logic_error("analysis: the rules decided a square against a solution");
            decided[i] = DecidedAs(root[i]);
        }
    for (std::size_t s = 1; s < solutions.size(); ++s)
        OpenDifferences(first, solutions[s], decided);
    if (std::find(decided.begin(), decided.end(), TDecidedSquare::Unknown) == decided.end())
        return decided;
    AskTheSearches(puzzle, root, first, decided, budget);
    return decided;
}

}  // namespace morubira
