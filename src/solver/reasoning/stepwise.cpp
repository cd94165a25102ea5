// Reasoning as a person goes, for the difficulty grade: the simplest rule
// that decides anything is applied, and the search for a rule starts again
// from the simplest; a trial placement only when no rule decides anything.
#include "solver/reasoning/engine.h"

#include <algorithm>

namespace morubira {

// Returns false on a contradiction or when a limit stops it, and Stopped tells the two apart. True
// means no further step was found, so squares may still be Unknown.
bool TSolverEngine::ReasonStepwise(TSolverRule hardest, TReasonResult& counts)
{
    if (BadClues) {
        FailedRule = TSolverRule::Counting;
        return false;
    }
    if (PendingStamp == 0)
        PendingStamp = 1;
    // Trial and Search have no Run function in the rule table, so the loop ends at the rule before
    // Trial: Search (15) gives 13, Pool (2) stays 2.
    const int lastRule = std::min(static_cast<int>(hardest), static_cast<int>(TSolverRule::Trial) - 1);
    // Trials go on from the square after the last that decided something, so
    // a board is swept once per run of failures, not once per trial.
    std::size_t next = 0;
    for (;;) {
        if (!CheckLimits())
            return false;
        bool decided = false;
        for (int k = 0; k <= lastRule && !decided; ++k) {
            const std::size_t before = Trail.size();
            ComputeIslands();
            // A failure already present before rule k runs is not blamed on that rule.
            FailedRule = Failed ? TSolverRule::Search : static_cast<TSolverRule>(k);
            if (!Failed)
                RunRule(static_cast<TSolverRule>(k));
            ApplyPending();
            if (Failed)
                return false;
            // One step may decide several squares: a trail growing from 10 to 13 adds 3 to
            // Decided[k] but 1 to Steps.
            if (Trail.size() != before) {
                counts.Decided[static_cast<std::size_t>(k)] += static_cast<int>(Trail.size() - before);
                ++counts.Steps;
                decided = true;
                if (StepLog != nullptr)
                    LogStep(static_cast<TSolverRule>(k), before);
            }
        }
        if (decided)
            continue;
        if (hardest < TSolverRule::Trial || UnknownCount == 0)
            return true;
        const std::size_t n = Playing.size();
        std::size_t tried = 0;
        for (; tried < n; ++tried) {
            // The modulo wraps the sweep, and also covers next == n: with n = 5 and next = 4 the
            // order is 4, 0, 1, 2, 3.
            const std::size_t at = (next + tried) % n;
            const int p = Playing[at];
            if (St[static_cast<std::size_t>(p)] != Unknown || !NearDecided(p))
                continue;
            const std::uint8_t s = ProbeSquare(p);
            // ProbeSquare also returns Unknown when stopped, so this must be tested before Unknown
            // is read as "nothing learned".
            if (Stopped)
                return false;
            if (s == Unknown)
                continue;
            std::vector<std::pair<int, std::uint8_t>> failed;
            // The opposite state is the one that failed. It is replayed while p is still Unknown,
            // before the real assignment.
            if (StepLog != nullptr)
                failed = TrialThatFails(p, s == IslandSq ? WallSq : IslandSq);
            const std::size_t before = Trail.size();
            Assign(p, s);
            if (StepLog != nullptr) {
                LogStep(TSolverRule::Trial, before);
                StepLog->back().FailedTrial = std::move(failed);
            }
            // Only p itself is credited to Trial; what follows from it is left to the simpler
            // rules in the next round.
            ++counts.Decided[static_cast<std::size_t>(TSolverRule::Trial)];
            ++counts.Steps;
            next = at + 1;
            break;
        }
        if (tried == n)
            return true;
    }
}

void TSolverEngine::LogStep(TSolverRule rule, std::size_t trailFrom)
{
    TStepRecord& step = StepLog->emplace_back();
    step.Rule = rule;
    for (std::size_t i = trailFrom; i < Trail.size(); ++i)
        step.Decided.emplace_back(Trail[i], St[static_cast<std::size_t>(Trail[i])]);
}

// Replays a trial to list what it decided. The states must be read before UndoTo takes them back.
std::vector<std::pair<int, std::uint8_t>> TSolverEngine::TrialThatFails(int p, std::uint8_t s)
{
    const std::size_t mark = TrailMark();
    Assign(p, s);
    Propagate();
    std::vector<std::pair<int, std::uint8_t>> decided;
    for (std::size_t i = mark; i < Trail.size(); ++i)
        decided.emplace_back(Trail[i], St[static_cast<std::size_t>(Trail[i])]);
    UndoTo(mark);
    return decided;
}

TReasonResult ReasonStepwise(const SolverPuzzle& puzzle, TSolverRule hardest, const TSolveOptions& options)
{
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    TReasonResult result;
    const bool consistent = engine.FixSquares(options.Fixed) && engine.ReasonStepwise(hardest, result);
    result.Stopped = engine.Stopped;
    // A stopped run also returns false, but proves nothing about the puzzle.
    result.Contradiction = !consistent && !engine.Stopped;
    result.Grid = engine.ToGrid();
    return result;
}

}  // namespace morubira
