// A solver-only driver for whole-process timing beside the peer, with the
// arguments and the verdict line of `morubira-cli solve`, so a comparison
// script can run either:
//   bench_solve_file solve FILE [--json] [--timeout SECONDS]
// It prints the verdict, the seconds and the search's steps (as JSON with --json).
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace morubira;

int main(int argc, char** argv)
{
    const char* file = nullptr;
    bool json = false;
    double seconds = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--json")
            json = true;
        else if (arg == "--timeout" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (arg != "solve")
            file = argv[i];
    }
    if (file == nullptr) {
        std::fprintf(stderr, "usage: bench_solve_file solve FILE [--json] [--timeout SECONDS]\n");
        return 2;
    }
    const TParseResult parsed = ParsePuzzleText(ReadWholeFile(file), false);
    if (!parsed.Ok) {
        std::fprintf(stderr, "%s: not a puzzle\n", file);
        return 2;
    }
    TSolveOptions options;
    options.TimeLimitSeconds = seconds;
    const TSolveResult result = SolvePuzzle(SolverPuzzleFromText(parsed.Puzzle), options);
    const auto steps = static_cast<unsigned long long>(result.Nodes);
    if (json)
        std::printf("{\"verdict\": \"%s\", \"seconds\": %.6f, \"steps\": %llu}\n", VerdictName(result.Verdict),
                    result.Seconds, steps);
    else
        std::printf("%s %.3f %llu\n", VerdictName(result.Verdict), result.Seconds, steps);
    return 0;
}
