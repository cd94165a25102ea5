// The race's loop: every side's turns and what lies between them, and the
// rule that settles the solve: the first verdict, or any two different
// solutions that the sides met.
#include "solver/race/search_race.h"

#include "solver/common/faults.h"
#include "solver/local/neighbour_solution.h"

#include <algorithm>
#include <system_error>

namespace morubira {

namespace {
// A search that ran out of candidates: the solutions it holds are all there are.
TSolveVerdict CompleteVerdict(const TSolveResult& held)
{
    return held.Solutions.empty()       ? TSolveVerdict::None
           : held.Solutions.size() == 1 ? TSolveVerdict::Unique
                                        : TSolveVerdict::Multiple;
}
} // namespace

TSearchRace::TSearchRace(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits)
    : Puzzle(puzzle), Root(root), Limits(limits)
{
    Limits.Cancel = TStopSignal(limits.Cancel.Cancel, &Over);
}

TSearchRace::~TSearchRace()
{
    Finish();
}

void TSearchRace::Add(std::unique_ptr<TRaceSide> side)
{
    if (Sides.size() < static_cast<std::size_t>(MostSides))
        Sides.push_back(std::move(side));
}

bool TSearchRace::Start()
{
    if (Started)
        return Running > 0;
    Started = true;
    // Read before any thread starts: a side that ends goes with its thread.
    for (const std::unique_ptr<TRaceSide>& side : Sides)
        OthersShare = OthersShare || (side && side->CanShare());
    for (std::size_t index = 1; index < Sides.size(); ++index) {
        try {
            const std::lock_guard<std::mutex> hold(Lock);
            Threads.emplace_back(&TSearchRace::RunOnThread, this, static_cast<int>(index));
            ++Running;
        } catch (const std::system_error&) {
            // No thread to be had: the sides that run go on without it.
            Sides[index].reset();
        }
    }
    return !Threads.empty();
}

std::optional<TSolveResult> TSearchRace::Run(TRaceSide& first)
{
    if (RunSide(first, 0) == TTurnEnd::Spent) {
        std::unique_lock<std::mutex> hold(Lock);
        SideEnded.wait(hold, [&] { return Answered.has_value() || Running == 0; });
    }
    return Finish();
}

std::optional<TSolveResult> TSearchRace::Finish()
{
    Over = true;
    for (std::thread& thread : Threads)
        if (thread.joinable())
            thread.join();
    const std::lock_guard<std::mutex> hold(Lock);
    return Answered;
}

void TSearchRace::RunOnThread(int index)
{
    const std::size_t at = static_cast<std::size_t>(index);
    try {
        RunSide(*Sides[at], index);
    } catch (const std::exception&) {
        // Out of memory or the like on this side: the others answer without it.
    }
    const std::uint64_t steps = Sides[at]->Steps();
    // Its search states go now, on its own thread, not when the solve ends.
    Sides[at].reset();
    const std::lock_guard<std::mutex> hold(Lock);
    SideSteps += steps;
    --Running;
    SideEnded.notify_all();
}

TTurnEnd TSearchRace::RunSide(TRaceSide& side, int index)
{
    const TMetSoFar metSoFar = [this] { return MetSoFar(); };
    std::size_t posted = 0;
    bool neighbourTried = !side.TriesNeighbour();
    // True once the solve is answered.
    auto postNew = [&] {
        const std::vector<TSolverGrid>& held = side.Held().Solutions;
        for (; posted < held.size(); ++posted)
            if (Post(held[posted]))
                return true;
        return false;
    };
    for (;;) {
        if (Over.load())
            return TTurnEnd::Stopped;
        const TTurnEnd end = side.Turn(metSoFar);
        if (postNew())
            return TTurnEnd::Stopped;
        if (end == TTurnEnd::Complete) {
            TSolveResult held = side.Held();
            held.Verdict = CompleteVerdict(held);
            Answer(held);
            return end;
        }
        if (index == 0 && !Started && side.ReadyForOthers() && Start())
            side.OthersStarted(OthersShare);
        if (end != TTurnEnd::Open)
            return end;
        // Drafts with many solutions often have a second one a single
        // square away from the first.
        if (!neighbourTried && side.Held().Solutions.size() == 1) {
            neighbourTried = true;
            if (std::optional<TSolverGrid> next = FindNeighbourSolution(Puzzle, side.Held().Solutions[0], Root, Limits)) {
                side.Held().Solutions.push_back(std::move(*next));
                if (postNew())
                    return TTurnEnd::Stopped;
            }
        }
        if (TSatSearch* sat = side.SharedSearch()) {
            Share(index, *sat, side.Held());
            // Those it took from the others are posted already.
            posted = side.Held().Solutions.size();
        }
    }
}

std::vector<TSolverGrid> TSearchRace::MetSoFar()
{
    const std::lock_guard<std::mutex> hold(Lock);
    return Met;
}

bool TSearchRace::Post(const TSolverGrid& solution)
{
    const std::lock_guard<std::mutex> hold(Lock);
    if (Answered)
        return true;
    if (std::find(Met.begin(), Met.end(), solution) == Met.end())
        Met.push_back(solution);
    if (Met.size() < 2)
        return false;
    TSolveResult two;
    two.Verdict = TSolveVerdict::Multiple;
    two.Solutions = {Met[0], Met[1]};
    Answered = std::move(two);
    Over = true;
    SideEnded.notify_all();
    return true;
}

void TSearchRace::Answer(const TSolveResult& result)
{
    if (result.Verdict == TSolveVerdict::Timeout)
        return;
    const std::lock_guard<std::mutex> hold(Lock);
    if (!Answered)
        Answered = result;
    Over = true;
    SideEnded.notify_all();
}

void TSearchRace::Share(int side, TSatSearch& sat, TSolveResult& result)
{
    Exchange.Publish(side, sat.TakeLearned());
    std::vector<int> learned = Exchange.Collect(side, SharedSeen[static_cast<std::size_t>(side)]);
    // A clause may rest on the exclusion of any solution posted before it
    // was published: read after the clauses, those are all among the ones
    // met so far, and each becomes this side's before the clauses do.
    if (!Planted(TSolverFault::SharedWithoutSolutionsMet))
        for (TSolverGrid& met : MetSoFar())
            if (std::find(result.Solutions.begin(), result.Solutions.end(), met) == result.Solutions.end()) {
                sat.Exclude(met);
                result.Solutions.push_back(std::move(met));
            }
    sat.AddLearned(learned);
}

}  // namespace morubira
