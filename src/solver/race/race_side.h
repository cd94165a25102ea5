// One side of a solve's race: a search that takes a turn when asked and says
// how it ended. The race does everything between turns: it posts what the
// side met, tries a solution next to its first one, gives the verdict of a
// search that ran out of candidates, shares learned clauses between the
// sides that can prove, and stops them all once the solve is answered.
#pragma once

#include "solver/solver.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace morubira {

class TSatSearch;

// How a side's turn ended.
enum class TTurnEnd {
    // More turns to take.
    Open,
    // Its search ran out of candidates: the solutions it holds are all there are.
    Complete,
    // It met the time limit or a stop signal: it has not answered.
    Stopped,
    // It can do nothing more on this board; the other sides go on.
    Spent,
};

// The solutions every side has posted so far, for the sides that must not
// hand on one the race knows already.
using TMetSoFar = std::function<std::vector<TSolverGrid>()>;

class TRaceSide {
public:
    virtual ~TRaceSide() = default;

    // One turn; what it meets goes to Held, none twice.
    virtual TTurnEnd Turn(const TMetSoFar& metSoFar) = 0;
    // The solutions this side holds: those it met and those the sharing gave it.
    virtual TSolveResult& Held() = 0;
    // Learned clauses, cuts and candidates so far.
    virtual std::uint64_t Steps() const { return 0; }

    // Whether, after its first solution, the race looks for a second one next to it.
    virtual bool TriesNeighbour() const { return true; }
    // A side that can prove and hand on what it learns; known before it starts.
    virtual bool CanShare() const { return false; }
    // Its search, while it shares: after each turn its short learned
    // clauses go out and the other sharing sides' come in.
    virtual TSatSearch* SharedSearch() { return nullptr; }

    // Side 0 only (the caller's thread): the others start once it is ready,
    // after its first search turn, and it is told whether any of them shares.
    virtual bool ReadyForOthers() const { return true; }
    virtual void OthersStarted(bool sharing) { static_cast<void>(sharing); }
};

}  // namespace morubira
