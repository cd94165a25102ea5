// Trial placements and the search: depth-first walks over island / wall
// choices with an explicit stack, stopping at the second solution.
#include "solver/solution_verify.h"
#include "solver/solver_engine.h"

#include <algorithm>
#include <chrono>

std::uint8_t TSolverEngine::ProbeSquare(int p, bool global)
{
    const std::size_t mark = TrailMark();
    Assign(p, IslandSq);
    bool ok = Propagate(global);
    UndoTo(mark);
    if (Stopped)
        return Unknown;
    if (!ok)
        return WallSq;
    Assign(p, WallSq);
    ok = Propagate(global);
    UndoTo(mark);
    if (Stopped || ok)
        return Unknown;
    return IslandSq;
}

bool TSolverEngine::NearDecided(int p) const
{
    const int around[8] = {p - Width - 1, p - Width, p - Width + 1, p - 1, p + 1, p + Width - 1, p + Width, p + Width + 1};
    for (int q : around)
        if (St[q] == IslandSq || St[q] == WallSq)
            return true;
    return false;
}

// Cheap trials first (local rules only); the full rules only when those find
// nothing, and back to the cheap ones after every square they settle.
bool TSolverEngine::ProbeAll()
{
    for (;;) {
        bool changed = false;
        for (const bool global : {false, true}) {
            for (int p : Playing) {
                if (St[p] != Unknown || !NearDecided(p))
                    continue;
                const std::uint8_t s = ProbeSquare(p, global);
                if (Stopped)
                    return false;
                if (s == Unknown)
                    continue;
                Assign(p, s);
                if (!Propagate())
                    return false;
                changed = true;
            }
            if (changed)
                break;
        }
        if (!changed)
            return true;
    }
}

bool TSolverEngine::PropagateAndProbe()
{
    if (!Propagate())
        return false;
    return ProbeAll();
}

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

// A node's own deduction: the rules alone in cheap walks, the rules and trial
// placements in probing walks.
bool TSolverEngine::SettleNode()
{
    const bool ok = ProbeNodes ? PropagateAndProbe() : Propagate();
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
bool TSolverEngine::KeepSolution(SolveResult& result)
{
    SolverGrid grid = ToGrid();
    if (Puzzle != nullptr && !IsValidSolution(*Puzzle, grid))
        return false;
    for (const SolverGrid& known : result.Solutions)
        if (known == grid)
            return false;
    result.Solutions.push_back(std::move(grid));
    return true;
}

// One depth-first walk from the settled root, trying each node's states in
// the current order. It ends complete, stopped, or out of budget (workBudget
// 0: none); every solution met goes into result.
TSolverEngine::WalkEnd TSolverEngine::Walk(SolveResult& result, std::uint64_t workBudget)
{
    const std::uint64_t first = Work;
    int sp = 0;
    for (;;) {
        if (UnknownCount == 0) {
            KeepSolution(result);
            if (result.Solutions.size() == 2)
                return WalkEnd::Complete;
        } else {
            if (workBudget != 0 && Work - first >= workBudget)
                return WalkEnd::OutOfBudget;
            const int p = ChooseBranch();
            const std::uint8_t s = FirstChoice();
            FrameMark[sp] = static_cast<int>(TrailMark());
            FrameCell[sp] = p;
            FramePhase[sp] = s;
            ++sp;
            ++Nodes;
            Assign(p, s);
            if (SettleNode())
                continue;
            if (Stopped)
                return WalkEnd::Stopped;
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
            Assign(FrameCell[f], other);
            if (SettleNode()) {
                resumed = true;
                break;
            }
            if (Stopped)
                return WalkEnd::Stopped;
        }
        if (!resumed)
            return WalkEnd::Complete;
    }
}

// A board with many solutions can still hide them behind a deep dead end for
// one branching order and not for another, so the walk restarts from the root
// with another order, the blame learnt so far and a growing budget of work.
// Walks alternate between cheap nodes (rules alone: many nodes, which finds
// solutions of loose drafts fast) and probing nodes (trial placements: few
// nodes, which proves tight puzzles fast); each gets the same work, so the
// search is never far slower than the better of the two. Solutions found by
// earlier walks count: two different ones prove "multiple". Only a walk that
// ends complete decides "unique" or "none", so restarts never weaken
// exactness.
SolveResult TSolverEngine::Search()
{
    SolveResult result;
    auto finish = [&](SolveVerdict verdict) {
        result.Verdict = verdict;
        if (verdict == SolveVerdict::Timeout || verdict == SolveVerdict::None)
            result.Solutions.clear();
        result.Nodes = Nodes;
        return result;
    };
    if (!PropagateAndProbe())
        return finish(Stopped ? SolveVerdict::Timeout : SolveVerdict::None);
    const std::size_t root = TrailMark();
    Blame.assign(St.size(), 0);
    BlameStep = 1;
    std::uint64_t budget = std::max<std::uint64_t>(RestartBudget, 1);
    for (int walk = 0;; ++walk) {
        ProbeNodes = walk % 2 == 1;
        Order = std::min(walk / 2, 2);
        OrderSeed = 0x9E3779B9U * static_cast<std::uint32_t>(walk + 1);
        const WalkEnd end = Walk(result, budget);
        UndoTo(root);
        if (result.Solutions.size() == 2)
            return finish(SolveVerdict::Multiple);
        if (end == WalkEnd::Stopped)
            return finish(SolveVerdict::Timeout);
        if (end == WalkEnd::Complete)
            return finish(result.Solutions.empty() ? SolveVerdict::None : SolveVerdict::Unique);
        if (ProbeNodes)
            budget = budget >= (std::uint64_t{1} << 40) ? 0 : 2 * budget;
    }
}

SolveResult SolvePuzzle(const SolverPuzzle& puzzle, const SolveOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    engine.RestartBudget = options.RestartBudget;
    SolveResult result;
    if (!engine.FixSquares(options.Fixed))
        result.Verdict = SolveVerdict::None;
    else
        result = engine.Search();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    result.Seconds = spent.count();
    return result;
}

ReasonResult ReasonFromStart(const SolverPuzzle& puzzle, ReasonDepth depth, const SolveOptions& options)
{
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    ReasonResult result;
    const bool consistent = engine.FixSquares(options.Fixed) &&
                            (depth == ReasonDepth::Rules ? engine.Propagate() : engine.PropagateAndProbe());
    result.Stopped = engine.Stopped;
    result.Contradiction = !consistent && !engine.Stopped;
    result.Grid = engine.ToGrid();
    return result;
}

int ReasonResult::OpenSquares() const
{
    int open = 0;
    for (const SquareState s : Grid)
        open += s == SquareState::Undecided;
    return open;
}

const char* VerdictName(SolveVerdict verdict)
{
    switch (verdict) {
    case SolveVerdict::None: return "none";
    case SolveVerdict::Unique: return "unique";
    case SolveVerdict::Multiple: return "multiple";
    case SolveVerdict::Timeout: return "timeout";
    }
    return "";
}
