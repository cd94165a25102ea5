// The search that proves uniqueness: a conflict-driven SAT solver (CaDiCaL)
// over square states and island owners, with island sizes encoded as
// counters and connectivity (each island's, the wall network's) added as
// cuts whenever a candidate breaks it. The solver learns a clause from every
// conflict and jumps back to where it stops holding.
#pragma once

#include "solver/common/limits.h"
#include "solver/solver.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace morubira {

class TCdclSolver;
class TWallPropagator;
class TIslandPropagator;
class TConnectivityCuts;
struct TClauseSink;

// CaDiCaL, or our own solver with the island and wall propagators.
enum class TSatBackend { CaDiCaL, Own };
// The one the main search runs (the test build can switch it).
TSatBackend MainSatBackend();

class TSatSearch {
public:
    // start: the squares already decided (by the rules) in TSolverGrid order.
    // The clauses are made at the first Run. seed: CaDiCaL's order of the
    // variables shuffled by it (0: its own order).
    TSatSearch(const SolverPuzzle& puzzle, const TSolverGrid& start, const TSearchLimits& limits,
               TSatBackend backend = MainSatBackend(), int seed = 0);
    ~TSatSearch();
    TSatSearch(const TSatSearch&) = delete;
    TSatSearch& operator=(const TSatSearch&) = delete;

    enum class TEnd { Complete, Found, Stopped, ShortOfTime, OutOfBudget, TooLarge };
    // Adds the solutions it meets to result (none twice) until two are there
    // or none is left (Complete), or it met a first one (Found), or it is
    // stopped, or it has spent conflictBudget conflicts (0: no budget). It
    // ends ShortOfTime, a little before the time limit, where a pass over
    // every clause that CaDiCaL cannot break off could run past it; it has
    // then given up for good, as when stopped.
    // Complete with fewer than two proves there is no solution beyond those
    // in result, as long as each of them was found here or given to Exclude.
    // Learned clauses stay from one call to the next.
    TEnd Run(TSolveResult& result, std::uint64_t conflictBudget);
    // A solution found elsewhere: the search looks for others. The
    // solution's Undecided squares are left out, so that a part of one asks
    // for solutions that differ from it on at least one of that part's
    // squares (the analysis's question).
    void Exclude(const TSolverGrid& solution);

    // Decisions on the squares grid gives try that state first (Undecided:
    // the solver's own choice). The analysis asks for a solution unlike the
    // first on the squares still open: tried against the first on all of
    // them, a solution that differs opens many at once.
    void PreferStates(const TSolverGrid& grid);

    // How heavy the encoding is, known before it is made: owners, levels, and
    // each counter as clue times reach, as a sequential counter would take
    // (the counters by halves are smaller, but the walks-first threshold was
    // measured with this figure).
    long long EstimatedVariables() const;
    // Clauses of the encoding before its levels and cuts, known before it is made.
    long long EstimatedClauses() const;
    // More than the limits' budget: Run makes no clauses and says TooLarge.
    bool TooLarge() const { return Heavy; }
    // The memory an encoding of so many clauses takes in one solver, its
    // learned clauses of the first seconds included, at most: measured on
    // 40 x 57 to 50 x 64 drafts of four to eight million clauses, CaDiCaL
    // took 116 to 162 bytes a clause, our own solver 55 to 57.
    static long long EstimatedBytes(TSatBackend backend, long long clauses);
    // The encoding is not to be made (it would not fit the solve's memory):
    // from now on Run says TooLarge.
    void LeaveUnmade() { Heavy = true; }

    // Learned clauses to hand to another search of the same board and start
    // (CaDiCaL only): from now on, those of at most longest literals are
    // kept, and TakeLearned gives them (each closed by a 0) and forgets
    // them. A learned clause may rest on the solutions given to Exclude.
    void ShareLearned(int longest);
    std::vector<int> TakeLearned();
    // Clauses another search learned; their solutions must have been given
    // to Exclude first.
    void AddLearned(const std::vector<int>& clauses);

    // Learned clauses, cuts and candidate solutions met so far.
    std::uint64_t Steps() const;

private:
    struct TCounters;

    int Neighbours(int i, int* out) const;
    int OwnerVar(int i, int clue) const;
    void Encode();
    void FindCandidates();
    // Exactly count of lits.
    void AddExactly(const std::vector<int>& lits, int count);
    // Where the cardinality clauses of the encoding go.
    TClauseSink Sink();
    void AddLevels();
    void AddPathLevels(const std::vector<int>& cells, const std::vector<int>& dist, int top,
                       const std::vector<int>& member);
    int NewVar() { return ++VarCount; }
    // Encoding a large board takes long enough to matter: every few thousand
    // clauses the limits are read, and once they are reached the encoding
    // stops where it is and the search ends as stopped.
    bool Interrupted() const;
    TEnd StoppedEnd() const;
    void ReadLimits();
    void Clause(std::initializer_list<int> lits);
    void Clause(const std::vector<int>& lits);

    // The seam to the SAT solver in use: one of Own and Sat is made.
    void AddClause(const int* lits, std::size_t count);
    enum class TAnswer { Sat, Unsat, Unknown };
    TAnswer Solve(std::uint64_t conflictBudget);
    bool ModelTrue(int var) const;

    // Reads the candidate; adds cuts for every broken connection and
    // returns how many it added (0: the candidate is a solution).
    int AddCuts();
    TSolverGrid ModelGrid() const;

    const SolverPuzzle& Puzzle;
    TSearchLimits Limits;
    int Rows = 0;
    int Cols = 0;
    int N = 0;
    std::vector<std::uint8_t> Start; // per square: TSquareState of the start
    std::vector<int> ClueCell;
    std::vector<int> ClueValue;
    std::vector<int> ClueAt; // per square: clue index or -1

    // Candidate owners per square (CSR): clue index and its variable.
    std::vector<int> OwnBegin;
    std::vector<int> OwnClue;
    std::vector<int> OwnVarOf;
    // Owner variables of the squares the start puts on a clue's island.
    std::vector<int> OwnedAtStart;
    // Per clue: its candidate squares, nearest first.
    std::vector<std::vector<int>> Reach;
    std::vector<std::vector<int>> ReachDist;

    int VarCount = 0;
    std::uint32_t ClauseTick = 0;
    bool Contradiction = false;
    bool Encoded = false;
    bool Heavy = false;
    std::unique_ptr<CaDiCaL::Solver> Sat;
    std::unique_ptr<TCdclSolver> Own;
    std::unique_ptr<TWallPropagator> Walls;
    std::unique_ptr<TIslandPropagator> Islands;
    std::unique_ptr<TCounters> Count;
    std::unique_ptr<TConnectivityCuts> Cuts;

    // Model scratch.
    std::vector<char> IsWall;
    std::vector<int> Owner;
    std::vector<int> Queue;
    std::vector<int> Lits;
};

}  // namespace morubira
