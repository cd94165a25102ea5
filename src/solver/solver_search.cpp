// Trial placements and the search: a depth-first walk over island / wall
// choices with an explicit stack, stopping at the second solution.
#include "solver/solution_verify.h"
#include "solver/solver_engine.h"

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

// Branch next to the numbered island with the fewest ways to grow: both
// choices then tell the most.
int TSolverEngine::ChooseBranch()
{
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
    int sp = 0;
    for (;;) {
        if (UnknownCount == 0) {
            SolverGrid grid = ToGrid();
            if (Puzzle == nullptr || IsValidSolution(*Puzzle, grid)) {
                result.Solutions.push_back(std::move(grid));
                if (result.Solutions.size() == 2)
                    return finish(SolveVerdict::Multiple);
            }
        } else {
            const int p = ChooseBranch();
            FrameMark[sp] = static_cast<int>(TrailMark());
            FrameCell[sp] = p;
            FramePhase[sp] = 0;
            ++sp;
            ++Nodes;
            Assign(p, IslandSq);
            if (PropagateAndProbe())
                continue;
            if (Stopped)
                return finish(SolveVerdict::Timeout);
        }
        bool resumed = false;
        while (sp > 0) {
            const int f = sp - 1;
            UndoTo(static_cast<std::size_t>(FrameMark[f]));
            if (FramePhase[f] != 0) {
                --sp;
                continue;
            }
            FramePhase[f] = 1;
            ++Nodes;
            Assign(FrameCell[f], WallSq);
            if (PropagateAndProbe()) {
                resumed = true;
                break;
            }
            if (Stopped)
                return finish(SolveVerdict::Timeout);
        }
        if (!resumed)
            break;
    }
    return finish(result.Solutions.empty() ? SolveVerdict::None : SolveVerdict::Unique);
}

SolveResult SolvePuzzle(const SolverPuzzle& puzzle, const SolveOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    SolveResult result = engine.Search();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    result.Seconds = spent.count();
    return result;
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
