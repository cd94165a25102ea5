// Depth-first walks over island / wall choices with an explicit stack,
// settling each node by the rules alone and branching where contradictions
// gathered; a walk stops at the second solution or when its budget of work
// runs out.
#include "solver/common/solution_verify.h"
#include "solver/reasoning/engine.h"

namespace morubira {

// Branch where earlier contradictions gathered: the walk then settles the
// part of the board that keeps failing before spending choices elsewhere.
// Before any contradiction, next to the numbered island with the fewest ways
// to grow: both choices then tell the most.
int TSolverEngine::ChooseBranch()
{
    int blamed = -1;
    double most = 0;
    for (int p : Playing)
        if (St[p] == Unknown && Blame[p] > most) {
            most = Blame[p];
            blamed = p;
        }
    if (blamed >= 0)
        return blamed;
    ComputeIslands();
    int best = -1;
    int bestExits = 0;
    bool bestNumbered = false;
    for (int k = 0; k < CompCount; ++k) {
        const bool numbered = CompClue[k] >= 0;
        if (numbered && CompSize[k] == ClueValue[CompClue[k]])
            continue;
        int exit = -1;
        const int exits = ExitCount(k, &exit);
        if (exit < 0)
            continue;
        if (best < 0 || (numbered && !bestNumbered) || (numbered == bestNumbered && exits < bestExits)) {
            best = exit;
            bestExits = exits;
            bestNumbered = numbered;
        }
    }
    if (best >= 0)
        return best;
    for (int p : Playing)
        if (St[p] == Unknown)
            return p;
    return -1;
}

// Blames the squares around the last contradiction. Each blame weighs a
// little more than the one before, so recent trouble leads.
void TSolverEngine::BlameContradiction()
{
    if (FailSlot < 0)
        return;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            Blame[FailSlot + dr * Width + dc] += BlameStep;
    BlameStep *= 1.05;
    if (BlameStep > 1e100) {
        for (double& b : Blame)
            b *= 1e-100;
        BlameStep *= 1e-100;
    }
}

// A node's own deduction: the rules alone, so a walk meets many candidates
// fast; proving is the conflict-driven search's part.
bool TSolverEngine::SettleNode()
{
    const bool ok = Propagate();
    if (!ok && !Stopped)
        BlameContradiction();
    return ok;
}

// Which state a node tries first: islands, walls, or a pseudo-random pick.
std::uint8_t TSolverEngine::FirstChoice()
{
    if (Order == 0)
        return IslandSq;
    if (Order == 1)
        return WallSq;
    OrderSeed ^= OrderSeed << 13;
    OrderSeed ^= OrderSeed >> 7;
    OrderSeed ^= OrderSeed << 17;
    return (OrderSeed & 1U) != 0 ? IslandSq : WallSq;
}

// Keeps a solution unless it is one already found; true when it was new.
bool TSolverEngine::KeepSolution(TSolveResult& result, TSolverGrid grid)
{
    if (!IsValidSolution(*Puzzle, grid))
        return false;
    for (const TSolverGrid& known : result.Solutions)
        if (known == grid)
            return false;
    result.Solutions.push_back(std::move(grid));
    return true;
}

// One depth-first walk from the settled root, trying each node's states in
// the current order. It ends complete, stopped, or out of budget (workBudget
// 0: none); every solution met goes into result.
TSolverEngine::TWalkEnd TSolverEngine::Walk(TSolveResult& result, std::uint64_t workBudget)
{
    const std::uint64_t first = Work;
    int sp = 0;
    for (;;) {
        if (UnknownCount == 0) {
            KeepSolution(result, ToGrid());
            if (result.Solutions.size() == 2)
                return TWalkEnd::Complete;
        } else {
            if (workBudget != 0 && Work - first >= workBudget)
                return TWalkEnd::OutOfBudget;
            const int p = ChooseBranch();
            const std::uint8_t s = FirstChoice();
            FrameMark[sp] = static_cast<int>(TrailMark());
            FrameCell[sp] = p;
            FramePhase[sp] = s;
            ++sp;
            ++Nodes;
            if (Progress != nullptr)
                Progress->fetch_add(1, std::memory_order_relaxed);
            Assign(p, s);
            if (SettleNode())
                continue;
            if (Stopped)
                return TWalkEnd::Stopped;
        }
        bool resumed = false;
        while (sp > 0) {
            const int f = sp - 1;
            UndoTo(static_cast<std::size_t>(FrameMark[f]));
            if (FramePhase[f] == 0) {
                --sp;
                continue;
            }
            const std::uint8_t other = FramePhase[f] == IslandSq ? WallSq : IslandSq;
            FramePhase[f] = 0;
            ++Nodes;
            if (Progress != nullptr)
                Progress->fetch_add(1, std::memory_order_relaxed);
            Assign(FrameCell[f], other);
            if (SettleNode()) {
                resumed = true;
                break;
            }
            if (Stopped)
                return TWalkEnd::Stopped;
        }
        if (!resumed)
            return TWalkEnd::Complete;
    }
}

}  // namespace morubira
