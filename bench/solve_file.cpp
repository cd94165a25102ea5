// A solver-only driver for whole-process timing beside the peer: solves one
// puzzle file and prints the verdict, the seconds and the search's steps.
//   bench_solve_file FILE [SECONDS]
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_solve_file FILE [SECONDS]\n");
        return 2;
    }
    const TParseResult parsed = ParsePuzzleText(ReadWholeFile(argv[1]), false);
    if (!parsed.Ok) {
        std::fprintf(stderr, "%s: not a puzzle\n", argv[1]);
        return 2;
    }
    SolveOptions options;
    options.TimeLimitSeconds = argc > 2 ? std::atof(argv[2]) : 60;
    const SolveResult result = SolvePuzzle(SolverPuzzleFromText(parsed.Puzzle), options);
    std::printf("%s %.3f %llu\n", VerdictName(result.Verdict), result.Seconds,
                static_cast<unsigned long long>(result.Nodes));
    return 0;
}
