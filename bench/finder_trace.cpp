// The solution finder alone on one puzzle file, from the squares the rules
// settle: its best cost over time and what breaks in it, to tell a finder
// that closes in from one that stalls.
//   bench_finder_trace FILE [SECONDS] [SEED] [SLICE]
#include "session/solver_puzzle_source.h"
#include "solver/local/solution_finder.h"
#include "solver/solver.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace morubira;

// Settles what the rules can, then runs one finder in time slices and prints a row of its best and
// current cost after each. The same finder object and list of solutions serve every slice. The run
// ends at the time limit or once two solutions are listed.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_finder_trace FILE [SECONDS] [SEED] [SLICE]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
    const double slice = argc > 4 ? std::atof(argv[4]) : 0.5;
    const TParseResult parsed = ParsePuzzleText(ReadWholeFile(argv[1]), false);
    if (!parsed.Ok)
        return 2;
    const SolverPuzzle puzzle = SolverPuzzleFromText(parsed.Puzzle);
    const TReasonResult root = ReasonFromStart(puzzle, TReasonDepth::Rules);
    using TClock = std::chrono::steady_clock;
    // The clock starts after the rules' reasoning, so the printed times leave that out.
    const TClock::time_point start = TClock::now();
    TSolutionFinder finder(puzzle, root.Grid, seed);
    std::vector<TSolverGrid> known;
    // The small tolerance keeps the last slice when the sum rounds up: three slices of 0.1 add to
    // slightly more than 0.3 and would otherwise miss a limit of 0.3.
    for (double until = slice; until <= seconds + 1e-9 && known.size() < 2; until += slice) {
        TFinderLimits limits;
        // Deadlines count from the common start, so a slice that overruns does not push back later
        // ones.
        limits.Deadline = start + std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(until));
        // After a find, the same deadline still holds for seeking the second solution; an empty
        // result ends the slice.
        while (known.size() < 2) {
            std::optional<TSolverGrid> got = finder.Run(limits, 0, known);
            if (!got)
                break;
            known.push_back(*got);
            std::printf("solution %zu at %.3f s %.6f Mmoves\n", known.size(),
                        std::chrono::duration<double>(TClock::now() - start).count(),
                        static_cast<double>(finder.Moves()) / 1e6);
        }
        const TFinderCost best = finder.BestCost();
        const TFinderCost now = finder.Cost();
        std::printf("%6.2f s moves %10llu best %3d (blocks %d parts %d touch %d orphans %d) now %3d (%d %d %d %d)\n", until,
                    static_cast<unsigned long long>(finder.Moves()), best.Total(), best.Blocks, best.ExtraParts,
                    best.Touch, best.Orphans, now.Total(), now.Blocks, now.ExtraParts, now.Touch, now.Orphans);
    }
    return 0;
}
