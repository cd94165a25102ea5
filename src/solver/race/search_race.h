// Two searches of one solve side by side: the main side's conflict-driven
// search on the caller's thread and a rival on a thread of its own, our own
// conflict-driven search with the solution finder's turns between its own,
// or with the finder searching on a third thread. Where cores are left,
// helpers (CaDiCaL again, each in its own order of the variables) search
// beside the main side, and these sides hand each other their short learned
// clauses between turns of a few hundred conflicts: a long proof is then
// shared out among them.
// CaDiCaL proves uniqueness sooner; our own solver, whose propagators keep
// islands within reach and walls joinable while it searches, and the finder
// meet the solutions of loose drafts sooner. Each side posts the solutions
// it meets; the first verdict, or two different solutions from either side,
// answers the solve.
#pragma once

#include "solver/race/clause_exchange.h"
#include "solver/sat/search.h"
#include "solver/solver.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace morubira {

class TSearchRace {
public:
    // limits: the main side's, whose caller's cancel flag the rival watches
    // too. finderThread: the finder on a thread of its own.
    TSearchRace(const SolverPuzzle& puzzle, const TSearchLimits& limits, TSatBackend rival,
                bool finderThread = false);
    ~TSearchRace();
    TSearchRace(const TSearchRace&) = delete;
    TSearchRace& operator=(const TSearchRace&) = delete;

    // Raised once the solve is answered or the main side has ended: both
    // sides stop on it.
    const std::atomic<bool>* OverFlag() const { return &Over; }

    // Starts the rival (and the finder's thread, and so many helpers) from
    // root, the squares the rules decided. Without a thread to be had the
    // main side goes on alone: false; without one for the finder, the rival
    // takes its turns.
    bool StartRival(const TSolverGrid& root, int helpers = 0);
    // Helpers run: the main side takes turns of ShareTurnConflicts, learns
    // with ShareLearned(SharedClauseLength) and calls Share after each.
    bool Sharing() const { return !Helpers.empty(); }
    static constexpr int MostHelpers = 7;
    static constexpr std::uint64_t ShareTurnConflicts = 300;
    static constexpr int SharedClauseLength = 8;
    // After a turn of a sharing side (0: the main side, helpers from 1): its
    // learned clauses go out, every solution met so far comes into result
    // (and is excluded in sat), then the other sides' clauses come in.
    void Share(int side, TSatSearch& sat, TSolveResult& result);
    // The finder alone on a thread of its own (StartRival starts it where the
    // race was made with finderThread); before the rival only.
    bool StartFinder(const TSolverGrid& root);

    // A solution one side met and checked. True once the solve is answered.
    bool Post(const TSolverGrid& solution);
    // One side's verdict (not Timeout); the first one stands.
    void Answer(const TSolveResult& result);
    // Waits for the rival to answer or stop on its own.
    void WaitForRival();
    // Stops the rival, waits for it and gives the answer, if either side gave one.
    std::optional<TSolveResult> Finish();
    // The rival's steps (learned clauses, cuts, candidates); read after Finish.
    std::uint64_t RivalSteps() const { return RivalStepCount; }

private:
    void RunRival(TSolverGrid root);
    void RunFinder(TSolverGrid root);
    void RunHelper(int side, TSolverGrid root);
    // The solutions either side has posted.
    std::vector<TSolverGrid> MetSoFar();

    const SolverPuzzle& Puzzle;
    TSearchLimits RivalLimits;
    TSatBackend RivalBackend;
    std::atomic<bool> Over{false};
    std::mutex Lock;
    std::vector<TSolverGrid> Met;
    std::optional<TSolveResult> Answered;
    std::uint64_t RivalStepCount = 0;
    bool FinderThreadWanted = false;
    // Set before the rival starts, read by it only.
    bool FinderOnOwnThread = false;
    std::thread Rival;
    std::thread Finder;
    TClauseExchange Exchange;
    // Per sharing side, the exchange's batches it has seen; each side reads its own.
    std::vector<std::size_t> SharedSeen = std::vector<std::size_t>(MostHelpers + 1, 0);
    std::vector<std::thread> Helpers;
};

}  // namespace morubira
