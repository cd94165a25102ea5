// Side 0 of a solve, on the caller's thread. Alone, it takes turns with
// growing budgets, each keeping what it had: the conflict-driven search,
// which learns a clause from every conflict, proves what the walks cannot
// and meets the first solution of most drafts within its first turn; a
// depth-first walk by the rules alone, which meets the solutions of loose
// drafts with few clues and large islands, where the conflict-driven search
// may wander long among candidates with broken walls, and goes first where
// the encoding is heavy; and from the second turn on, the solution finder
// (local search over island shapes) before each, since drafts with many
// solutions and large islands give it a solution in moments while both
// searches wander. Once the other sides run (after its first search turn),
// the finder's turns are the rival's, the walks give way, and this side
// only proves: in one long turn, or in short ones between which it shares.
#pragma once

#include "solver/common/search_state.h"
#include "solver/local/finder_turns.h"
#include "solver/race/race_side.h"
#include "solver/sat/search.h"

#include <chrono>
#include <cstdint>
#include <functional>

namespace morubira {

class TMainSide final : public TRaceSide {
public:
    // A depth-first walk from the root in the order of the given turn,
    // within a budget of work; its solutions go to the result.
    using TWalk = std::function<TTurnEnd(int turn, std::uint64_t budget, TSolveResult& result)>;
    struct TFirstBudgets {
        std::uint64_t Walk = 1;
        std::uint64_t Conflicts = 1;
    };

    // sat: the conflict-driven search from root. walkFirst: the walks take
    // the first place in each turn. idle: the others answer alone (a test's
    // switch): this side is spent at once.
    TMainSide(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits,
              TStatePtr<TSatSearch> sat, TWalk walk, TFirstBudgets first, bool walkFirst, bool idle = false);

    TTurnEnd Turn(const TMetSoFar& metSoFar) override;
    TSolveResult& Held() override { return Result; }
    std::uint64_t Steps() const override { return Sat->Steps(); }
    bool CanShare() const override { return true; }
    TSatSearch* SharedSearch() override { return Sharing ? Sat.get() : nullptr; }
    bool ReadyForOthers() const override { return Idle || FirstSearchDone; }
    void OthersStarted(bool sharing) override;

private:
    enum class TStep { Finder, First, Second };
    // One run of the conflict-driven search; done once its turn's budget is
    // spent (not after a solution met).
    TTurnEnd SearchRun(bool& done);
    // At most one walk a turn: the search's may have taken it already.
    TTurnEnd WalkRun();
    TTurnEnd FinderRun();
    void EndTurn();

    const SolverPuzzle& Puzzle;
    const TSolverGrid Root;
    const TSearchLimits Limits;
    TStatePtr<TSatSearch> Sat;
    TStatePtr<TFinderTurns> Finder{nullptr, TStateDeleter{}};
    const TWalk Walk;
    const bool WalkFirst;
    const bool Idle;
    TSolveResult Result;
    std::uint64_t WalkBudget;
    std::uint64_t Conflicts;
    int TurnNumber = 0;
    int WalkedTurn = -1;
    TStep Step = TStep::First;
    bool Alone = true;
    bool Sharing = false;
    bool FirstSearchDone = false;
    bool FinderOpen = false;
    // Solutions told to the search so far, and the one the finder met, which is not.
    std::size_t Excluded = 0;
    std::size_t FinderMet = static_cast<std::size_t>(-1);
    bool SearchTimed = false;
    std::chrono::steady_clock::time_point SearchStart;
    double SearchSeconds = 0;
};

}  // namespace morubira
