// The rules with each clue's number behind a switch, for the first proof
// that clues clash: a clue whose number is switched off keeps its square as
// the seat of an island, of any size. One encoding on CaDiCaL answers for a
// setting of the switches, and a setting without a solution comes with the
// switches its proof rested on.
#pragma once

#include "solver/common/limits.h"
#include "solver/solver.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace morubira {

class TConnectivityCuts;
struct TClauseSink;

class TClueSwitches {
public:
    // Switch k belongs to the k-th clue of puzzle.Clues with a value above 0
    // (a clue of 0 is an ordinary square).
    TClueSwitches(const SolverPuzzle& puzzle, const TSearchLimits& limits);
    ~TClueSwitches();
    TClueSwitches(const TClueSwitches&) = delete;
    TClueSwitches& operator=(const TClueSwitches&) = delete;

    int ClueCount() const { return static_cast<int>(Clues.size()); }
    const TSolverClue& Clue(int k) const { return Clues[static_cast<std::size_t>(k)]; }

    enum class TAnswer { Solvable, Unsolvable, Stopped };
    // held[k]: clue k's number must hold.
    TAnswer Solve(const std::vector<char>& held);
    // After Unsolvable: the held clues the proof rested on; the others may
    // be let go with the answer the same.
    std::vector<char> Used() const;
    // After Solvable: the solution, passed by the independent checker with
    // the numbers of the clues not held read off its islands.
    const TSolverGrid& Solution() const { return Found; }

private:
    struct TStop;

    int Neighbours(int i, int* out) const;
    int NewVar() { return ++VarCount; }
    void Clause(std::initializer_list<int> lits);
    void Clause(const std::vector<int>& lits);
    void Encode();
    void FindZone(std::size_t k);
    void EncodeClue(std::size_t k);
    // Where the cardinality clauses go.
    TClauseSink Sink();
    int OwnerVar(int i, int clue) const;
    // Reads the model; adds a cut for every piece of an island apart from
    // its clue and every part of walls apart, and returns how many (0: a
    // solution).
    int AddCuts();

    SolverPuzzle Puzzle;
    int Rows = 0;
    int Cols = 0;
    int N = 0;
    std::vector<TSolverClue> Clues;
    std::vector<int> ClueCell;
    std::vector<int> ClueAt; // per square: clue index or -1
    std::vector<int> Switch; // per clue: its variable
    // Per clue: the squares its island may take whatever its number, nearest first.
    std::vector<std::vector<int>> Zone;
    std::vector<std::vector<int>> ZoneDist;
    // Per square: the clues that may own it and their owner variables.
    std::vector<std::vector<std::pair<int, int>>> OwnersOf;
    int VarCount = 0;
    std::unique_ptr<TStop> Stop;
    std::unique_ptr<CaDiCaL::Solver> Sat;
    std::vector<std::uint8_t> NoStart;
    std::vector<int> AnySize;
    std::unique_ptr<TConnectivityCuts> Cuts;
    TSolverGrid Found;
    std::vector<char> IsWall;
    std::vector<int> Owner; // per square in the model: clue or -1
    std::vector<int> Lits;
    std::vector<int> Mark;
    int MarkStamp = 0;
};

}  // namespace morubira
