// The rival side of a solve and the rule that settles it: the first verdict,
// or any two different solutions that either side met.
#include "solver/search_race.h"

#include "solver/solver_neighbour.h"

#include <algorithm>
#include <system_error>

namespace morubira {

TSearchRace::TSearchRace(const SolverPuzzle& puzzle, const TSearchLimits& limits, TSatBackend rival)
    : Puzzle(puzzle), RivalLimits(limits), RivalBackend(rival)
{
    // The rival watches the caller's cancel flag and Over alike. It is handed the address of Over,
    // so this object must outlive the rival's thread.
    RivalLimits.Cancel = TStopSignal(limits.Cancel.Cancel, &Over);
}

TSearchRace::~TSearchRace()
{
    // Over goes up before the join, or the destructor could wait out the rival's whole search.
    Over = true;
    WaitForRival();
}

void TSearchRace::StartRival(const TSolverGrid& root)
{
    // Assigning to a std::thread that is still joinable ends the process, so a second start is
    // ignored.
    if (Rival.joinable())
        return;
    try {
        Rival = std::thread(&TSearchRace::RunRival, this, root);
    } catch (const std::system_error&) {
        // No thread to be had: the main side answers alone.
    }
}

bool TSearchRace::Post(const TSolverGrid& solution)
{
    const std::lock_guard<std::mutex> hold(Lock);
    if (Answered)
        return true;
    // Both sides may meet the same solution, and it must count once: A from one side and A from
    // the other leave Met at one entry, and only a differing B settles the race as Multiple.
    if (std::find(Met.begin(), Met.end(), solution) == Met.end())
        Met.push_back(solution);
    if (Met.size() < 2)
        return false;
    TSolveResult two;
    two.Verdict = TSolveVerdict::Multiple;
    two.Solutions = {Met[0], Met[1]};
    Answered = std::move(two);
    Over = true;
    return true;
}

void TSearchRace::Answer(const TSolveResult& result)
{
    // Running out of time on one side proves nothing, so Over stays down and the other side may
    // still answer.
    if (result.Verdict == TSolveVerdict::Timeout)
        return;
    const std::lock_guard<std::mutex> hold(Lock);
    // The first verdict stands; a later one is dropped.
    if (!Answered)
        Answered = result;
    Over = true;
}

void TSearchRace::WaitForRival()
{
    if (Rival.joinable())
        Rival.join();
}

std::optional<TSolveResult> TSearchRace::Finish()
{
    // This cancels a rival still at work rather than waiting for its verdict. The result is empty
    // when neither side settled the race.
    Over = true;
    WaitForRival();
    const std::lock_guard<std::mutex> hold(Lock);
    return Answered;
}

void TSearchRace::RunRival(TSolverGrid root)
{
    try {
        TSatSearch sat(Puzzle, root, RivalLimits, RivalBackend);
        TSolveResult mine;
        // Counts the solutions already handed to Post, so each round passes on only the new ones.
        std::size_t posted = 0;
        bool neighbourTried = false;
        auto postNew = [&] {
            for (; posted < mine.Solutions.size(); ++posted)
                if (Post(mine.Solutions[posted]))
                    return true;
            return false;
        };
        for (;;) {
            const TSatSearch::TEnd end = sat.Run(mine, 0);
            RivalStepCount = sat.Steps();
            if (end == TSatSearch::TEnd::Stopped || postNew())
                return;
            if (end == TSatSearch::TEnd::Complete) {
                mine.Verdict = mine.Solutions.empty()       ? TSolveVerdict::None
                               : mine.Solutions.size() == 1 ? TSolveVerdict::Unique
                                                            : TSolveVerdict::Multiple;
                Answer(mine);
                return;
            }
            // Tried once, when exactly one solution is known. A neighbour found joins
            // mine.Solutions, so postNew hands it over like the search's own.
            if (!neighbourTried && mine.Solutions.size() == 1) {
                neighbourTried = true;
                if (std::optional<TSolverGrid> next = FindNeighbourSolution(Puzzle, mine.Solutions[0], root)) {
                    mine.Solutions.push_back(std::move(*next));
                    if (postNew())
                        return;
                }
            }
        }
    } catch (const std::exception&) {
        // Out of memory or the like on this side: the main side answers alone.
    }
}

}  // namespace morubira
