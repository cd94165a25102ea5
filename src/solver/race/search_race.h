// The race of one solve's sides: side 0 on the caller's thread (the main
// side's conflict-driven search, CaDiCaL) and, once its first search turn
// leaves the board open, the others each on a thread of its own: the rival
// (our own conflict-driven search, with the solution finder's turns between
// its own), the finder on a thread of its own where a core is left for it,
// and helpers (CaDiCaL again, each in its own order of the variables).
// CaDiCaL proves uniqueness sooner; our own solver, whose propagators keep
// islands within reach and walls joinable while it searches, and the finder
// meet the solutions of loose drafts sooner.
// The race owns what lies between turns: it posts what each side met, tries
// a solution next to a side's first one, takes the verdict of a search that
// ran out of candidates, and, between the sides that can prove, hands on
// their short learned clauses after turns of a few hundred conflicts, so a
// long proof is shared out among them. The first verdict, or two different
// solutions from any sides, answers the solve and stops every side.
#pragma once

#include "solver/race/clause_exchange.h"
#include "solver/race/race_side.h"
#include "solver/sat/search.h"
#include "solver/solver.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace morubira {

class TSearchRace {
public:
    // root: the squares the rules decided, where every side starts.
    // limits: the solve's, whose caller's cancel flag every side watches.
    TSearchRace(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits);
    ~TSearchRace();
    TSearchRace(const TSearchRace&) = delete;
    TSearchRace& operator=(const TSearchRace&) = delete;

    // The solve's limits with the race's stop flag: for every side's searches.
    const TSearchLimits& SideLimits() const { return Limits; }
    // Raised once the solve is answered or side 0 has stopped: every side stops on it.
    const std::atomic<bool>* OverFlag() const { return &Over; }

    // A side after side 0, in the order they start; past MostSides, left out.
    void Add(std::unique_ptr<TRaceSide> side);
    // Starts the sides added, each on a thread of its own; a side without a
    // thread to be had is left out. False: none started.
    bool Start();
    // Side 0's turns here until the solve is answered or side 0 stops; a
    // side 0 that is spent waits for the others. Then every side is
    // stopped, and the answer given, if any side gave one.
    std::optional<TSolveResult> Run(TRaceSide& first);

    static constexpr int MostHelpers = 7;
    // Side 0, the rival, the finder's thread and the helpers.
    static constexpr int MostSides = MostHelpers + 3;
    static constexpr std::uint64_t ShareTurnConflicts = 300;
    static constexpr int SharedClauseLength = 8;
    // After a turn of a sharing side (0: the main side): its learned clauses
    // go out, every solution met so far comes into result (and is excluded
    // in sat), then the other sides' clauses come in.
    void Share(int side, TSatSearch& sat, TSolveResult& result);

    // A solution one side met and checked. True once the solve is answered.
    bool Post(const TSolverGrid& solution);
    // One side's verdict (not Timeout); the first one stands.
    void Answer(const TSolveResult& result);
    // Stops every side, waits for them and gives the answer, if any side gave one.
    std::optional<TSolveResult> Finish();
    // The steps of the sides after side 0; read after Finish.
    std::uint64_t Steps() const { return SideSteps; }

private:
    // The turns of one side and everything between them; how its last turn ended.
    TTurnEnd RunSide(TRaceSide& side, int index);
    void RunOnThread(int index);
    std::vector<TSolverGrid> MetSoFar();
    bool IsAnswered();

    const SolverPuzzle& Puzzle;
    const TSolverGrid Root;
    TSearchLimits Limits;
    std::atomic<bool> Over{false};
    std::mutex Lock;
    std::condition_variable SideEnded;
    std::vector<TSolverGrid> Met;
    std::optional<TSolveResult> Answered;
    // Index 0 stays empty: side 0 is the caller's.
    std::vector<std::unique_ptr<TRaceSide>> Sides = std::vector<std::unique_ptr<TRaceSide>>(1);
    std::vector<std::thread> Threads;
    int Running = 0;
    bool Started = false;
    // Some side after side 0 shares learned clauses.
    bool OthersShare = false;
    std::uint64_t SideSteps = 0;
    TClauseExchange Exchange;
    // Per side, the exchange's batches it has seen; each side reads its own.
    std::vector<std::size_t> SharedSeen = std::vector<std::size_t>(MostSides, 0);
};

}  // namespace morubira
