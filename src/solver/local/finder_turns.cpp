#include "solver/local/finder_turns.h"

#include <algorithm>

namespace morubira {

namespace {
// The turn's share of the search's last turn: as long as the search's turn
// during the finder's first start, so that a draft whose solution only the
// finder meets soon (a large board on few cores, where the finder has no
// thread of its own) waits at most about twice the finder's own time for it;
// then halved with every start that cooled down without a solution, down
// to an eighth, since the drafts it serves mostly give up their solution to
// the first start or the second, while boards with one intricate solution,
// which it rarely meets, need the time for the proof. A quarter once it has
// met a solution: after that only drafts where no second solution lies next
// to the first need it.
constexpr double FinderShareFirst = 1.0;
constexpr double FinderShareLeast = 0.125;
constexpr double FinderShareAfter = 0.25;
constexpr double FinderLeastSeconds = 0.02;

double FinderShare(bool found, std::uint64_t starts)
{
    if (found)
        return FinderShareAfter;
    double share = FinderShareFirst;
    for (std::uint64_t failed = 1; failed < starts && share > FinderShareLeast; ++failed)
        share = std::max(share / 2, FinderShareLeast);
    return share;
}

using TClock = std::chrono::steady_clock;

TClock::time_point After(TClock::time_point from, double seconds)
{
    return from + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(seconds));
}
} // namespace

TFinderTurns::TFinderTurns(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSearchLimits& limits)
    : Finder(puzzle, root, FinderSeed), Limits(limits)
{
    Turn.Cancel = limits.Cancel;
    Turn.Progress = limits.Progress;
}

void TFinderTurns::Open(double searchSeconds)
{
    const double share = FinderShare(Found, Finder.Starts());
    Turn.Deadline = After(TClock::now(), std::max(FinderLeastSeconds, share * searchSeconds));
    Last = Limits.Seconds > 0 && After(Limits.Start, Limits.Seconds) <= *Turn.Deadline;
    if (Last)
        Turn.Deadline = After(Limits.Start, Limits.Seconds);
    Over = false;
}

std::optional<TSolverGrid> TFinderTurns::Next(const std::vector<TSolverGrid>& known)
{
    std::optional<TSolverGrid> found = Finder.Run(Turn, 0, known);
    Over = Finder.Stopped() && (Last || Limits.Cancel.Raised());
    if (found)
        Found = true;
    return found;
}

}  // namespace morubira
