// Trial placements (for reasoning from the start), the search (the rules
// settle what they can before the conflict-driven search takes the rest)
// and the public face.
#include "solver/sat_search.h"
#include "solver/solution_verify.h"
#include "solver/solver_neighbour.h"
#include "solver/solver_engine.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace morubira {

std::uint8_t TSolverEngine::ProbeSquare(int p, bool global)
{
    const std::size_t mark = TrailMark();
    InTrial = true;
    Assign(p, IslandSq);
    bool ok = Propagate(global);
    UndoTo(mark);
    if (Stopped || !ok) {
        InTrial = false;
        return Stopped ? Unknown : WallSq;
    }
    Assign(p, WallSq);
    ok = Propagate(global);
    UndoTo(mark);
    InTrial = false;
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

// Keeps a solution unless it is one already found.
static void KeepSolution(const SolverPuzzle& puzzle, TSolveResult& result, TSolverGrid grid)
{
    if (!IsValidSolution(puzzle, grid))
        return;
    if (std::find(result.Solutions.begin(), result.Solutions.end(), grid) == result.Solutions.end())
        result.Solutions.push_back(std::move(grid));
}

// The rules settle what they can without trial placements: on the boards
// that need a search at all, trials at the root cost more than the
// conflict-driven search saves by them. That search then takes the rest in
// one go; it learns a clause from every conflict and keeps what it learned
// when it goes on for a second solution. After the first solution, a second
// one next to it settles most drafts at once. "Unique" and "none" come only
// from the search running out of candidates.
TSolveResult TSolverEngine::Search()
{
    TSolveResult result;
    std::unique_ptr<TSatSearch> sat;
    auto finish = [&](TSolveVerdict verdict) {
        result.Verdict = verdict;
        if (verdict == TSolveVerdict::Timeout || verdict == TSolveVerdict::None)
            result.Solutions.clear();
        result.Nodes = sat ? sat->Steps() : 0;
        return result;
    };
    if (!Propagate())
        return finish(Stopped ? TSolveVerdict::Timeout : TSolveVerdict::None);
    const TSolverGrid rootGrid = ToGrid();
    if (UnknownCount == 0) {
        KeepSolution(*Puzzle, result, rootGrid);
        return finish(result.Solutions.empty() ? TSolveVerdict::None : TSolveVerdict::Unique);
    }
    TSearchLimits limits;
    limits.Start = Start;
    limits.Seconds = LimitSeconds;
    limits.Cancel = Cancel;
    limits.Progress = Progress;
    sat = std::make_unique<TSatSearch>(*Puzzle, rootGrid, limits);
    bool neighbourTried = false;
    for (;;) {
        const TSatSearch::TEnd end = sat->Run(result);
        if (result.Solutions.size() == 2)
            return finish(TSolveVerdict::Multiple);
        if (end == TSatSearch::TEnd::Stopped)
            return finish(TSolveVerdict::Timeout);
        if (end == TSatSearch::TEnd::Complete)
            return finish(result.Solutions.empty() ? TSolveVerdict::None : TSolveVerdict::Unique);
        if (result.Solutions.size() == 1 && !neighbourTried) {
            neighbourTried = true;
            if (std::optional<TSolverGrid> next = FindNeighbourSolution(*Puzzle, result.Solutions[0], rootGrid)) {
                result.Solutions.push_back(std::move(*next));
                return finish(TSolveVerdict::Multiple);
            }
        }
    }
}

TSolveResult SolvePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    TSolveResult result;
    if (!engine.FixSquares(options.Fixed))
        result.Verdict = TSolveVerdict::None;
    else
        result = engine.Search();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    result.Seconds = spent.count();
    return result;
}

TReasonResult ReasonFromStart(const SolverPuzzle& puzzle, TReasonDepth depth, const TSolveOptions& options)
{
    TSolverEngine engine(puzzle);
    engine.Puzzle = &puzzle;
    engine.SetLimits(options);
    TReasonResult result;
    const bool consistent = engine.FixSquares(options.Fixed) &&
                            (depth == TReasonDepth::Rules ? engine.Propagate() : engine.PropagateAndProbe());
    result.Stopped = engine.Stopped;
    result.Contradiction = !consistent && !engine.Stopped;
    result.Grid = engine.ToGrid();
    return result;
}

int TReasonResult::OpenSquares() const
{
    int open = 0;
    for (const TSquareState s : Grid)
        open += s == TSquareState::Undecided;
    return open;
}

const char* VerdictName(TSolveVerdict verdict)
{
    switch (verdict) {
    case TSolveVerdict::None: return "none";
    case TSolveVerdict::Unique: return "unique";
    case TSolveVerdict::Multiple: return "multiple";
    case TSolveVerdict::Timeout: return "timeout";
    }
    return "";
}

}  // namespace morubira
