// A compact conflict-driven SAT solver of our own: two watched literals,
// first-UIP learning with minimization, VSIDS, phase saving, Luby restarts
// and a learned-clause database cut by glue. What it has that CaDiCaL 1.5.3
// lacks is a hook at every propagation fixpoint: a propagator of ours reads
// the partial assignment and hands back clauses (a conflict, or a reason
// for a forced literal) while the search runs, instead of after a whole
// candidate. Literals are DIMACS style: variable v > 0, v or -v.
#pragma once

#include <cstdint>
#include <vector>

namespace morubira {

class TCdclSolver;

class TCdclPropagator {
public:
    virtual ~TCdclPropagator() = default;
    // Called at every fixpoint of unit propagation, and on full assignments.
    // Appends clauses to out, each closed by a 0. A clause must follow from
    // the rules (it is kept); to change the search it should be all false
    // now (a conflict) or all false but one unassigned literal (forced).
    virtual void Propagate(const TCdclSolver& solver, std::vector<int>& out) = 0;
};

class TCdclSolver {
public:
    TCdclSolver();
    ~TCdclSolver();
    TCdclSolver(const TCdclSolver&) = delete;
    TCdclSolver& operator=(const TCdclSolver&) = delete;

    // Clauses may name variables not seen before; they are made then.
    void AddClause(const int* lits, std::size_t count);
    void AddClause(const std::vector<int>& lits) { AddClause(lits.data(), lits.size()); }

    enum class TAnswer { Sat, Unsat, Unknown };
    // conflictBudget 0: none. stop is asked at every conflict and now and
    // then between decisions; true ends the call as Unknown.
    using TStop = bool (*)(void* context);
    TAnswer Solve(std::uint64_t conflictBudget, TStop stop = nullptr, void* context = nullptr);

    // The value the next decision on lit's variable tries first; the
    // search's own choices replace it as it goes.
    void SetPhase(int lit);

    // After Sat: the model's value of a variable.
    bool ModelTrue(int var) const { return Model[static_cast<std::size_t>(var)] != 0; }
    // During propagation: 1 true, -1 false, 0 unassigned.
    int Value(int lit) const;
    int Level(int var) const { return LevelOf[static_cast<std::size_t>(var)]; }
    int Variables() const { return VarCount; }
    // During a propagator's call: the trail, and how much of it stands as it
    // stood at the propagator's last call; past that, literals were taken
    // back or newly assigned, so a propagator can redo only what they touch.
    const std::vector<int>& TrailLits() const { return Trail; }
    std::size_t UnchangedSince() const { return CallSince; }

    // The propagator reads variables first to last only: it is asked again
    // only after one of them is assigned. Propagators are asked in the order
    // added; one that forces a literal lets unit propagation run before the
    // next is asked, so the cheaper ones go first.
    void AddPropagator(TCdclPropagator* propagator, int first, int last)
    {
        Hooks.push_back({propagator, first, last, 0, 0});
    }
    std::uint64_t Conflicts() const { return ConflictCount; }
    std::uint64_t HookCalls() const { return HookCount; }

private:
    struct THook {
        TCdclPropagator* Propagator;
        int First;
        int Last;
        std::size_t Head;  // trail length at its last quiet call
        std::size_t Since; // how much of the trail stands as at its last call
    };
    struct TWatch {
        std::uint32_t Clause;
        int Blocker;
    };

    static int Index(int lit) { return lit > 0 ? 2 * lit : -2 * lit + 1; }
    void Grow(int var);
    std::uint32_t Store(const int* lits, std::size_t count, bool learned, int glue);
    int* Lits(std::uint32_t ref) { return &Arena[ref + 3]; }
    int Size(std::uint32_t ref) const { return Arena[ref]; }
    void Watch(std::uint32_t ref);
    void Assign(int lit, std::uint32_t reason);
    // Unit propagation; returns a conflicting clause or NoReason.
    std::uint32_t Propagate();
    // Asks the propagators with something new to read and takes their
    // clauses; returns a conflict, or NoReason with *grew set when one
    // forced a literal.
    std::uint32_t AskHook(bool* grew);
    std::uint32_t AddFromHook(int* lits, std::size_t count, bool* grew);
    void Analyze(std::uint32_t conflict, std::vector<int>& learned, int& backLevel, int& glue);
    bool Redundant(int lit, std::uint32_t levels);
    void Backtrack(int level);
    int Decide();
    void Bump(int var);
    void ReduceLearned();
    void HeapUp(int pos);
    void HeapDown(int pos);
    void HeapInsert(int var);
    int HeapPop();
    bool Stopped(TStop stop, void* context);

    static constexpr std::uint32_t NoReason = 0xFFFFFFFFU;
    static constexpr std::uint64_t RestartUnit = 100; // conflicts

    int VarCount = 0;
    bool Inconsistent = false;
    std::vector<int> Arena; // per clause: size, learned | glue << 1, removed, literals
    std::vector<std::uint32_t> Learned;
    std::vector<std::vector<TWatch>> Watches; // by Index of the false literal
    std::vector<signed char> Assigned;        // by Index: 1 true, -1 false
    std::vector<int> LevelOf;
    std::vector<std::uint32_t> ReasonOf;
    std::vector<char> Phase;
    std::vector<char> Seen;
    std::vector<double> Activity;
    std::vector<int> Heap;
    std::vector<int> HeapPos; // -1: not in the heap
    std::vector<int> Trail;
    std::vector<int> LevelStart;
    std::vector<char> Model;
    std::size_t Head = 0;
    double Increment = 1.0;
    std::uint64_t ConflictCount = 0;
    std::uint64_t HookCount = 0;
    std::uint64_t NextReduce = 2000;
    // The restart and reduction schedules run on across calls with a
    // budget, as if they were one call.
    std::uint64_t Restarts = 0;
    std::uint64_t RestartAt = RestartUnit;
    std::uint64_t Reductions = 0;
    std::vector<THook> Hooks;
    std::size_t CallSince = 0;
    std::vector<int> HookOut;
    std::vector<int> Scratch;
    std::vector<int> Stack;
    std::vector<int> Cleared;
};

}  // namespace morubira
