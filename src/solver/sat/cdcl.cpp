// The solver's loop in the MiniSat manner. Clauses live in one arena;
// learned ones are cut at restarts (back at the root, where no reason is
// needed any more), keeping those of low glue.
#include "solver/sat/cdcl.h"

#include "solver/common/faults.h"

#include <algorithm>
#include <cstdlib>

namespace morubira {

namespace {
// Solve divides Increment by this at a conflict, so later bumps weigh more. That ranks variables
// as multiplying each old activity by 0.95 would, without touching them.
constexpr double VarDecay = 0.95;

// 1, 1, 2, 1, 1, 2, 4, ...: restarts short mostly, long now and then.
std::uint64_t Luby(std::uint64_t i)
{
    // i counts from 0. The first loop finds the smallest block of length 1, 3, 7, ... that holds
    // i; the second steps into the half block holding i until i is the last of its block. For i =
    // 3: block 7, then 3 with i = 0, then 1, giving 1. For i = 6 the block 7 ends there, giving 4.
    std::uint64_t size = 1;
    int seq = 0;
    while (size < i + 1) {
        ++seq;
        size = 2 * size + 1;
    }
    while (size - 1 != i) {
        size = (size - 1) >> 1;
        --seq;
        i = i % size;
    }
    return std::uint64_t{1} << seq;
}
} // namespace

TCdclSolver::TCdclSolver()
{
    // Makes slot 0 in the per-variable arrays, so they can be indexed by the variable itself,
    // counted from 1.
    Grow(0);
}

TCdclSolver::~TCdclSolver() = default;

void TCdclSolver::Grow(int var)
{
    // A call with var equal to VarCount passes this test, but then the resizes change nothing and
    // the loop below inserts no variable, so calling again is harmless.
    if (var < VarCount)
        return;
    const std::size_t n = static_cast<std::size_t>(var) + 1;
    // Index gives 2v for v and 2v + 1 for -v, so the highest index in use is 2 * var + 1, below
    // the 2 * var + 4 entries made here.
    Watches.resize(2 * n + 2);
    Assigned.resize(2 * n + 2, 0);
    LevelOf.resize(n, 0);
    ReasonOf.resize(n, NoReason);
    Phase.resize(n, 0);
    Seen.resize(n, 0);
    Activity.resize(n, 0.0);
    HeapPos.resize(n, -1);
    const int first = VarCount + 1;
    VarCount = var;
    for (int v = first; v <= var; ++v)
        HeapInsert(v);
}

int TCdclSolver::Value(int lit) const
{
    return Assigned[static_cast<std::size_t>(Index(lit))];
}

// Returns the clause's offset in Arena, which serves as its name in watches and reasons. Needs at
// least two literals, since Watch reads both of the first two; units go to Assign instead. Growing
// Arena may move it, so a pointer from Lits must not be held across this call.
std::uint32_t TCdclSolver::Store(const int* lits, std::size_t count, bool learned, int glue)
{
    const auto ref = static_cast<std::uint32_t>(Arena.size());
    Arena.push_back(static_cast<int>(count));
    Arena.push_back((learned ? 1 : 0) | (glue << 1));
    Arena.push_back(0);
    Arena.insert(Arena.end(), lits, lits + count);
    if (learned)
        Learned.push_back(ref);
    Watch(ref);
    return ref;
}

// Each of the first two literals files the clause under itself, to be visited when that literal
// becomes false. The other one goes along as the blocker: if it is true, Propagate need not open
// the clause.
void TCdclSolver::Watch(std::uint32_t ref)
{
    const int* c = Lits(ref);
    Watches[Index(c[0])].push_back({ref, c[1]});
    Watches[Index(c[1])].push_back({ref, c[0]});
}

// The literal must be unassigned. Its level is the number of decisions open now, so a decision has
// to push LevelStart before it comes here. Its own clauses are visited only when Propagate reaches
// it on the trail.
void TCdclSolver::Assign(int lit, std::uint32_t reason)
{
    const int v = std::abs(lit);
    Assigned[Index(lit)] = 1;
    Assigned[Index(-lit)] = -1;
    LevelOf[v] = static_cast<int>(LevelStart.size());
    ReasonOf[v] = reason;
    Trail.push_back(lit);
}

void TCdclSolver::AddClause(const int* lits, std::size_t count)
{
    // Between calls the solver stands at the root.
    Scratch.clear();
    int top = 0;
    for (std::size_t k = 0; k < count; ++k)
        top = std::max(top, std::abs(lits[k]));
    Grow(top);
    bool satisfied = false;
    for (std::size_t k = 0; k < count && !satisfied; ++k) {
        const int lit = lits[k];
        const int v = std::abs(lit);
        // Either a literal true at the root or a literal together with its negation makes the
        // clause hold always. A literal false at the root, or met a second time, falls through
        // both branches and is left out: {3, -5, 3} with 5 true at the root shrinks to the unit 3.
        if (Value(lit) == 1 || (Seen[v] != 0 && std::find(Scratch.begin(), Scratch.end(), -lit) != Scratch.end()))
            satisfied = true;
        else if (Value(lit) == 0 && Seen[v] == 0) {
            Seen[v] = 1;
            Scratch.push_back(lit);
        }
    }
    for (int lit : Scratch)
        Seen[std::abs(lit)] = 0;
    // Tested only after the Seen marks are taken back, since Analyze and AddFromHook expect them
    // all zero.
    if (satisfied || Inconsistent)
        return;
    if (Scratch.empty())
        Inconsistent = true;
    else if (Scratch.size() == 1)
        Assign(Scratch[0], NoReason);
    else
        Store(Scratch.data(), Scratch.size(), false, 0);
}

// Visits, for each trail literal from Head on, the clauses watching its negation. The watch list
// is compacted in place: i reads, j writes, and a watch that moves to another literal is just not
// written back.
std::uint32_t TCdclSolver::Propagate()
{
    while (Head < Trail.size()) {
        const int falseLit = -Trail[Head++];
        std::vector<TWatch>& ws = Watches[Index(falseLit)];
        std::size_t i = 0;
        std::size_t j = 0;
        const std::size_t end = ws.size();
        while (i < end) {
            const TWatch w = ws[i];
            if (Value(w.Blocker) == 1) {
                ws[j++] = ws[i++];
                continue;
            }
            int* c = Lits(w.Clause);
            // Puts the false watch in slot 1, so a literal forced by this clause stands in slot 0.
            // Analyze and Redundant rely on that when they skip slot 0 of a reason.
            if (c[0] == falseLit)
                std::swap(c[0], c[1]);
            ++i;
            const int first = c[0];
            if (first != w.Blocker && Value(first) == 1) {
                ws[j++] = {w.Clause, first};
                continue;
            }
            const int size = Size(w.Clause);
            bool moved = false;
            // A literal not false can take over the watch. It differs from falseLit, so the push
            // goes to another list and ws stays valid.
            for (int k = 2; k < size; ++k)
                if (Value(c[k]) != -1) {
                    c[1] = c[k];
                    c[k] = falseLit;
                    Watches[Index(c[1])].push_back({w.Clause, first});
                    moved = true;
                    break;
                }
            if (moved)
                continue;
            // No replacement: everything but first is false, so the clause either forces first or,
            // with first false too, is the conflict.
            ws[j++] = {w.Clause, first};
            if (Value(first) == -1) {
                // The unread watches are copied down before the list is cut, or those clauses
                // would lose a watch. Head goes to the end because the rest of the queue is
                // pointless now; Backtrack sets it again.
                while (i < end)
                    ws[j++] = ws[i++];
                ws.resize(j);
                Head = Trail.size();
                return w.Clause;
            }
            Assign(first, w.Clause);
        }
        ws.resize(j);
    }
    return NoReason;
}

std::uint32_t TCdclSolver::AskHook(bool* grew)
{
    *grew = false;
    for (THook& hook : Hooks) {
        while (hook.Head < Trail.size()) {
            // Moves past literals the propagator does not read. Reaching the end means nothing new
            // for it, and it is not called.
            const int v = std::abs(Trail[hook.Head]);
            if (v >= hook.First && v <= hook.Last)
                break;
            ++hook.Head;
        }
        if (hook.Head == Trail.size())
            continue;
        ++HookCount;
        CallSince = hook.Since;
        // Set before the clauses are taken in, since AddFromHook may backtrack and must be able to
        // lower it through Backtrack.
        hook.Since = Trail.size();
        HookOut.clear();
        hook.Propagator->Propagate(*this, HookOut);
        std::size_t begin = 0;
        // Splits the output at its zeros; literals after the last 0 are not taken.
        for (std::size_t k = 0; k < HookOut.size(); ++k) {
            if (HookOut[k] != 0)
                continue;
            const std::uint32_t conflict = AddFromHook(HookOut.data() + begin, k - begin, grew);
            begin = k + 1;
            if (conflict != NoReason || Inconsistent)
                return conflict;
        }
        // Head is left where it is, so this propagator is asked again once unit propagation has
        // run. Only a call that forced nothing and found no conflict moves Head to the end of the
        // trail.
        if (*grew)
            return NoReason;
        hook.Head = Trail.size();
    }
    return NoReason;
}

// Orders the clause for its watches: the literals not false first, then the
// false ones latest first, so that a backjump frees the watched ones first.
std::uint32_t TCdclSolver::AddFromHook(int* lits, std::size_t count, bool* grew)
{
    // Root values are final: a literal true there makes the clause void, one
    // false there is left out.
    for (std::size_t k = 0; k < count; ++k)
        if (Value(lits[k]) == 1 && LevelOf[std::abs(lits[k])] == 0)
            return NoReason;
    // Compacts the clause in place: n literals are left, without repeats and without those false
    // at the root.
    std::size_t n = 0;
    for (std::size_t k = 0; k < count; ++k) {
        const int lit = lits[k];
        const int v = std::abs(lit);
        if ((Value(lit) == -1 && LevelOf[v] == 0) || Seen[v] != 0)
            continue;
        Seen[v] = 1;
        lits[n++] = lit;
    }
    for (std::size_t k = 0; k < n; ++k)
        Seen[std::abs(lits[k])] = 0;
    // Nothing is left that could be true, even at the root, so the whole problem has no solution.
    // Solve sees this through Inconsistent, not through the return value.
    if (n == 0) {
        Inconsistent = true;
        return NoReason;
    }
    auto rank = [&](int lit) { return Value(lit) != -1 ? 1 << 30 : LevelOf[std::abs(lit)]; };
    // Only two slots need the order, so two rounds of selection do. With literals false at level
    // 3, false at level 7 and unassigned, the result is unassigned, 7, 3.
    for (std::size_t slot = 0; slot < std::min<std::size_t>(2, n); ++slot) {
        std::size_t best = slot;
        for (std::size_t k = slot + 1; k < n; ++k)
            if (rank(lits[k]) > rank(lits[best]))
                best = k;
        std::swap(lits[slot], lits[best]);
    }
    if (n == 1) {
        // A fact: it holds from the root on.
        if (Value(lits[0]) != 1 || LevelOf[std::abs(lits[0])] != 0) {
            // The assignment must be recorded at level 0 to outlast later backjumps, hence the
            // return to the root first, even when the literal is already true at a deeper level.
            Backtrack(0);
            Assign(lits[0], NoReason);
            *grew = true;
        }
        return NoReason;
    }
    // Glue is the number of different levels recorded for the literals: levels 3, 7, 7 give 2.
    int glue = 0;
    for (std::size_t k = 0; k < n; ++k) {
        int level = LevelOf[std::abs(lits[k])];
        bool fresh = true;
        for (std::size_t m = 0; m < k && fresh; ++m)
            fresh = LevelOf[std::abs(lits[m])] != level;
        glue += fresh ? 1 : 0;
    }
    // Stored as learned, so ReduceLearned may drop it later when its glue is above two.
    const std::uint32_t ref = Store(lits, n, true, glue);
    const int* c = Lits(ref);
    // The first literal ranks highest, so if it is false all are. Analyze needs a literal of the
    // current level in the conflict: with the search at level 9 and literals at 7, 7 and 3, going
    // back to 7 keeps them false and provides one.
    if (Value(c[0]) == -1) {
        const int level = LevelOf[std::abs(c[0])];
        if (level < static_cast<int>(LevelStart.size()))
            Backtrack(level);
        return ref;
    }
    if (Value(c[0]) == 0 && Value(c[1]) == -1) {
        Assign(c[0], ref);
        *grew = true;
    }
    return NoReason;
}

void TCdclSolver::Bump(int var)
{
    // Activities and Increment shrink by the same factor, so the order in the heap does not change
    // and only var needs moving, and only up.
    Activity[var] += Increment;
    if (Activity[var] > 1e100) {
        for (double& a : Activity)
            a *= 1e-100;
        Increment *= 1e-100;
    }
    if (HeapPos[var] >= 0)
        HeapUp(HeapPos[var]);
}

// Resolves the conflict with reasons, latest trail literal first, until one literal of the current
// level is left. If a forced b and c, and {-b, -c} fails, then pending goes 2, 1, 2, 1, 0 and the
// clause gets -a. Needs an open decision level and a conflict literal on it. On return learned[0]
// is the literal to assert after going back to backLevel.
void TCdclSolver::Analyze(std::uint32_t conflict, std::vector<int>& learned, int& backLevel, int& glue)
{
    const int level = static_cast<int>(LevelStart.size());
    learned.assign(1, 0);
    int pending = 0;
    int p = 0;
    std::size_t index = Trail.size();
    std::uint32_t ref = conflict;
    do {
        const int* c = Lits(ref);
        const int size = Size(ref);
        // In the first round p is 0 and the whole conflict is read; later slot 0 is p itself, just
        // resolved away.
        for (int k = p == 0 ? 0 : 1; k < size; ++k) {
            const int q = c[k];
            const int v = std::abs(q);
            if (Seen[v] != 0 || LevelOf[v] == 0)
                continue;
            Bump(v);
            Seen[v] = 1;
            if (LevelOf[v] >= level)
                ++pending;
            else
                learned.push_back(q);
        }
        // While pending is above zero, a marked literal of the current level still lies below
        // index, so the walk ends before it reaches lower levels.
        while (Seen[std::abs(Trail[--index])] == 0) {
        }
        p = Trail[index];
        ref = ReasonOf[std::abs(p)];
        Seen[std::abs(p)] = 0;
        --pending;
    } while (pending > 0);
    learned[0] = -p;

    // Drop the literals implied by others in the clause.
    Cleared.assign(learned.begin() + 1, learned.end());
    // Levels are folded to 32 bits, so levels 3 and 35 share one. A clash only makes Redundant
    // search further; it never makes it accept a literal wrongly.
    std::uint32_t levels = 0;
    for (std::size_t k = 1; k < learned.size(); ++k)
        levels |= 1U << (LevelOf[std::abs(learned[k])] & 31);
    std::size_t kept = 1;
    for (std::size_t k = 1; k < learned.size(); ++k) {
        const int v = std::abs(learned[k]);
        if (ReasonOf[v] == NoReason || !Redundant(learned[k], levels))
            learned[kept++] = learned[k];
    }
    // With this fault planted, one more literal is dropped that Redundant did not show to be
    // implied; at least two stay.
    if (Planted(TSolverFault::LearnedClauseDropsLiteral) && kept > 2)
        --kept;
    learned.resize(kept);
    for (int lit : Cleared)
        Seen[std::abs(lit)] = 0;

    backLevel = 0;
    // The latest of the other literals becomes the second watch, and its level the one to go back
    // to. With the others at levels 2, 6 and 4, the 6 moves to slot 1: after Backtrack(6) all but
    // learned[0] are still false, so the clause forces it.
    if (learned.size() > 1) {
        std::size_t best = 1;
        for (std::size_t k = 2; k < learned.size(); ++k)
            if (LevelOf[std::abs(learned[k])] > LevelOf[std::abs(learned[best])])
                best = k;
        std::swap(learned[1], learned[best]);
        backLevel = LevelOf[std::abs(learned[1])];
    }
    // Stack is free for reuse here, since the calls of Redundant are over.
    std::vector<int>& levelsSeen = Stack;
    levelsSeen.clear();
    for (int lit : learned) {
        const int l = LevelOf[std::abs(lit)];
        if (std::find(levelsSeen.begin(), levelsSeen.end(), l) == levelsSeen.end())
            levelsSeen.push_back(l);
    }
    glue = static_cast<int>(levelsSeen.size());
}

// Whether lit follows from the other literals of the clause through reasons
// only (levels: the clause's levels as a bit set, to give up early).
bool TCdclSolver::Redundant(int lit, std::uint32_t levels)
{
    // lit must have a reason. The search follows reasons backwards and succeeds when each path
    // ends in a marked literal or at the root.
    Stack.assign(1, lit);
    const std::size_t top = Cleared.size();
    while (!Stack.empty()) {
        const int q = Stack.back();
        Stack.pop_back();
        const std::uint32_t ref = ReasonOf[std::abs(q)];
        const int* c = Lits(ref);
        const int size = Size(ref);
        for (int k = 1; k < size; ++k) {
            const int l = c[k];
            const int v = std::abs(l);
            if (Seen[v] != 0 || LevelOf[v] == 0)
                continue;
            // A literal that is a decision, or of a level the clause does not have, cannot be
            // traced back to the clause.
            if (ReasonOf[v] != NoReason && ((1U << (LevelOf[v] & 31)) & levels) != 0) {
                Seen[v] = 1;
                Stack.push_back(l);
                Cleared.push_back(l);
                continue;
            }
            // On failure only this call's marks are undone. Marks of successful calls stay, as
            // those literals are known to be implied, and Analyze clears them through Cleared.
            for (std::size_t m = top; m < Cleared.size(); ++m)
                Seen[std::abs(Cleared[m])] = 0;
            Cleared.resize(top);
            return false;
        }
    }
    return true;
}

void TCdclSolver::Backtrack(int level)
{
    if (static_cast<int>(LevelStart.size()) <= level)
        return;
    // LevelStart[level] is where level + 1 begins: Backtrack(2) keeps levels 0, 1 and 2.
    const std::size_t keep = static_cast<std::size_t>(LevelStart[static_cast<std::size_t>(level)]);
    for (std::size_t k = Trail.size(); k-- > keep;) {
        const int lit = Trail[k];
        const int v = std::abs(lit);
        Phase[v] = lit > 0 ? 1 : 0;
        Assigned[Index(lit)] = 0;
        Assigned[Index(-lit)] = 0;
        ReasonOf[v] = NoReason;
        // Decide pops variables, assigned ones included. Putting them back here keeps every
        // unassigned variable in the heap.
        if (HeapPos[v] < 0)
            HeapInsert(v);
    }
    Trail.resize(keep);
    LevelStart.resize(static_cast<std::size_t>(level));
    Head = keep;
    // Since keeps the lowest length the trail was cut to: last call at 40, back to 25, grown to
    // 33, and the propagator is told 25.
    for (THook& hook : Hooks) {
        hook.Head = std::min(hook.Head, keep);
        hook.Since = std::min(hook.Since, keep);
    }
}

void TCdclSolver::SetPhase(int lit)
{
    const int v = std::abs(lit);
    Grow(v);
    Phase[static_cast<std::size_t>(v)] = lit > 0 ? 1 : 0;
}

int TCdclSolver::Decide()
{
    while (!Heap.empty()) {
        const int v = HeapPop();
        if (Value(v) == 0)
            return Phase[v] != 0 ? v : -v;
    }
    // An empty heap means no variable is unassigned: the assignment is full.
    return 0;
}

// At the root: the worse half of the learned clauses of glue over two goes,
// then the arena is packed and the watches are made again.
void TCdclSolver::ReduceLearned()
{
    std::vector<std::uint32_t> loose;
    for (std::uint32_t ref : Learned)
        if ((Arena[ref + 1] >> 1) > 2)
            loose.push_back(ref);
    // Highest glue first, and older ones first among equals. Of five loose clauses, two are then
    // marked as removed.
    std::stable_sort(loose.begin(), loose.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return (Arena[a + 1] >> 1) > (Arena[b + 1] >> 1); });
    for (std::size_t k = 0; k < loose.size() / 2; ++k)
        Arena[loose[k] + 2] = 1;
    std::vector<int> packed;
    packed.reserve(Arena.size());
    Learned.clear();
    for (std::size_t ref = 0; ref < Arena.size(); ref += static_cast<std::size_t>(Arena[ref]) + 3) {
        if (Arena[ref + 2] != 0)
            continue;
        if ((Arena[ref + 1] & 1) != 0)
            Learned.push_back(static_cast<std::uint32_t>(packed.size()));
        packed.insert(packed.end(), Arena.begin() + static_cast<std::ptrdiff_t>(ref),
                      Arena.begin() + static_cast<std::ptrdiff_t>(ref) + Arena[ref] + 3);
    }
    Arena.swap(packed);
    // Packing moves the clauses, so old offsets must go. Root literals need no reason: Analyze and
    // Redundant skip level 0.
    for (std::uint32_t& reason : ReasonOf)
        reason = NoReason;
    for (std::vector<TWatch>& ws : Watches)
        ws.clear();
    // Slots 0 and 1 hold the watched literals, since Propagate swaps within the clause, so the
    // watches can be made from the arena alone.
    for (std::size_t ref = 0; ref < Arena.size(); ref += static_cast<std::size_t>(Arena[ref]) + 3)
        Watch(static_cast<std::uint32_t>(ref));
}

bool TCdclSolver::Stopped(TStop stop, void* context)
{
    return stop != nullptr && stop(context);
}

TCdclSolver::TAnswer TCdclSolver::Solve(std::uint64_t conflictBudget, TStop stop, void* context)
{
    if (Inconsistent)
        return TAnswer::Unsat;
    const std::uint64_t first = ConflictCount;
    std::vector<int> learned;
    // Every way out leaves the trail at the root, as AddClause expects.
    auto giveUp = [&] {
        Backtrack(0);
        return TAnswer::Unknown;
    };
    for (;;) {
        std::uint32_t conflict = Propagate();
        if (conflict == NoReason) {
            bool grew = false;
            conflict = AskHook(&grew);
            if (Inconsistent) {
                Backtrack(0);
                return TAnswer::Unsat;
            }
            // A forced literal needs unit propagation before anything is decided.
            if (conflict == NoReason && grew)
                continue;
        }
        if (conflict != NoReason) {
            ++ConflictCount;
            // A conflict without decisions holds for good, so later calls answer Unsat at once.
            if (LevelStart.empty()) {
                Inconsistent = true;
                return TAnswer::Unsat;
            }
            int backLevel = 0;
            int glue = 0;
            Analyze(conflict, learned, backLevel, glue);
            Backtrack(backLevel);
            if (learned.size() == 1)
                Assign(learned[0], NoReason);
            else
                Assign(learned[0], Store(learned.data(), learned.size(), true, glue));
            Increment /= VarDecay;
            // Asked after the learned clause is stored, so a later call goes on from it.
            if (Stopped(stop, context) || (conflictBudget != 0 && ConflictCount - first >= conflictBudget))
                return giveUp();
            continue;
        }
        if (ConflictCount >= RestartAt) {
            Backtrack(0);
            // The first restart comes at 100 conflicts; the next follow after 100 and then 200
            // more.
            RestartAt = ConflictCount + RestartUnit * Luby(++Restarts);
            if (ConflictCount >= NextReduce) {
                ReduceLearned();
                NextReduce = ConflictCount + 2000 + 300 * ++Reductions;
            }
            continue;
        }
        // Each decision asks the propagators, whose scans grow with the
        // board: a thousand decisions between asking whether to stop took a
        // quarter of a second past the limit on a 50 x 64 draft.
        if (Stopped(stop, context))
            return giveUp();
        const int lit = Decide();
        if (lit == 0) {
            // The model is copied before Backtrack wipes the values.
            Model.assign(static_cast<std::size_t>(VarCount) + 1, 0);
            for (int v = 1; v <= VarCount; ++v)
                Model[static_cast<std::size_t>(v)] = Value(v) == 1 ? 1 : 0;
            Backtrack(0);
            return TAnswer::Sat;
        }
        LevelStart.push_back(static_cast<int>(Trail.size()));
        Assign(lit, NoReason);
    }
}

// Carries v up past less active parents and writes it once at the end; HeapPos follows each move.
void TCdclSolver::HeapUp(int pos)
{
    const int v = Heap[static_cast<std::size_t>(pos)];
    while (pos > 0) {
        const int parent = (pos - 1) / 2;
        const int u = Heap[static_cast<std::size_t>(parent)];
        if (Activity[u] >= Activity[v])
            break;
        Heap[static_cast<std::size_t>(pos)] = u;
        HeapPos[u] = pos;
        pos = parent;
    }
    Heap[static_cast<std::size_t>(pos)] = v;
    HeapPos[v] = pos;
}

void TCdclSolver::HeapDown(int pos)
{
    const int n = static_cast<int>(Heap.size());
    const int v = Heap[static_cast<std::size_t>(pos)];
    for (;;) {
        int child = 2 * pos + 1;
        if (child >= n)
            break;
        if (child + 1 < n && Activity[Heap[static_cast<std::size_t>(child + 1)]] > Activity[Heap[static_cast<std::size_t>(child)]])
            ++child;
        const int u = Heap[static_cast<std::size_t>(child)];
        if (Activity[u] <= Activity[v])
            break;
        Heap[static_cast<std::size_t>(pos)] = u;
        HeapPos[u] = pos;
        pos = child;
    }
    Heap[static_cast<std::size_t>(pos)] = v;
    HeapPos[v] = pos;
}

void TCdclSolver::HeapInsert(int var)
{
    Heap.push_back(var);
    HeapPos[var] = static_cast<int>(Heap.size()) - 1;
    HeapUp(HeapPos[var]);
}

int TCdclSolver::HeapPop()
{
    const int v = Heap.front();
    // With one element, v is also last, and its position must stay -1.
    HeapPos[v] = -1;
    const int last = Heap.back();
    Heap.pop_back();
    if (!Heap.empty()) {
        Heap[0] = last;
        HeapPos[last] = 0;
        HeapDown(0);
    }
    return v;
}

}  // namespace morubira
