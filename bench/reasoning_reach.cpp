// How far reasoning without search gets: for every puzzle file given (or
// every .txt file in a folder given), the squares the rules alone and the
// rules with trials leave undecided, and the time each took; then the sums
// per folder. --grids also prints what the rules with trials left, row by
// row (o island, # wall, . open), to see where reasoning stops.
//   bench_reasoning_reach [--timeout SECONDS] [--grids] PATH...
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace morubira;

namespace {

// One puzzle's figures: its size, then the undecided squares and the time for each reasoning
// depth.
struct TReach {
    int Squares = 0;
    int OpenRules = 0;
    int OpenTrials = 0;
    double RulesSeconds = 0;
    double TrialsSeconds = 0;
};

// Counts are summed as they come, but the times are kept one by one because a median needs every
// value.
struct TFolderSum {
    int Puzzles = 0;
    long Squares = 0;
    long OpenRules = 0;
    long OpenTrials = 0;
    std::vector<double> RulesSeconds, TrialsSeconds;
};

// Takes its own copy, so sorting leaves the caller's order alone. With an even count it returns
// the upper of the two middle values: 1, 2, 3, 4 gives index 2, which is 3. An empty list gives 0.
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The grid is one row-major list with indices from 0: with 5 columns, row 1 and column 2 are at
// index 7.
void PrintGrid(const SolverPuzzle& puzzle, const TSolverGrid& grid)
{
    for (int r = 0; r < puzzle.Rows; ++r) {
        for (int c = 0; c < puzzle.Cols; ++c) {
            const TSquareState s = grid[static_cast<std::size_t>(r * puzzle.Cols + c)];
            std::putchar(s == TSquareState::Island ? 'o' : s == TSquareState::Wall ? '#' : '.');
        }
        std::putchar('\n');
    }
}

// Reasons from the start once per depth. Both runs get the same options, so each may use the full
// time limit and a puzzle can take about twice that long.
TReach Measure(const SolverPuzzle& puzzle, double seconds, bool grids)
{
    TSolveOptions options;
    options.TimeLimitSeconds = seconds;
    TReach reach;
    reach.Squares = puzzle.Rows * puzzle.Cols;
    for (const TReasonDepth depth : {TReasonDepth::Rules, TReasonDepth::RulesAndTrials}) {
        const auto start = std::chrono::steady_clock::now();
        const TReasonResult result = ReasonFromStart(puzzle, depth, options);
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        // A contradiction is only reported; the run's figures still enter the table and the sums.
        if (result.Contradiction)
            std::fprintf(stderr, "contradiction\n");
        // A stopped run counts every square as open, whatever it had settled by then: a 10 x 10
        // puzzle cut off by the limit reports 100.
        const int open = result.Stopped ? reach.Squares : result.OpenSquares();
        if (depth == TReasonDepth::Rules) {
            reach.OpenRules = open;
            reach.RulesSeconds = spent.count();
        } else {
            reach.OpenTrials = open;
            reach.TrialsSeconds = spent.count();
            // Printed while measuring, so a puzzle's grid appears above its own table line, which
            // main writes afterwards.
            if (grids)
                PrintGrid(puzzle, result.Grid);
        }
    }
    return reach;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 30;
    bool grids = false;
    // All arguments are read before the first measurement, so options may stand between paths and
    // the last timeout given applies to every file.
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--timeout" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
            continue;
        }
        if (arg == "--grids") {
            grids = true;
            continue;
        }
        const std::filesystem::path path(arg);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> inside;
            // Only the folder's own entries are looked at, not those of its subfolders. The
            // iterator's order is unspecified, hence the sort, which keeps the table's order the
            // same from run to run. A file named directly is taken whatever its extension.
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.path().extension() == ".txt")
                    inside.push_back(entry.path());
            std::sort(inside.begin(), inside.end());
            files.insert(files.end(), inside.begin(), inside.end());
        } else {
            files.push_back(path);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_reasoning_reach [--timeout SECONDS] [--grids] PATH...\n");
        return 2;
    }
    std::map<std::string, TFolderSum> sums;
    std::printf("puzzle\tsquares\topen_rules\trules_s\topen_trials\ttrials_s\n");
    for (const auto& file : files) {
        const TParseResult parsed = ParsePuzzleText(ReadWholeFile(file.string()), false);
        // A file that does not parse is left out of the folder sums too, and the run goes on with
        // the next one.
        if (!parsed.Ok) {
            std::fprintf(stderr, "%s: not a puzzle\n", file.c_str());
            continue;
        }
        const TReach reach = Measure(SolverPuzzleFromText(parsed.Puzzle), seconds, grids);
        std::printf("%s\t%d\t%d\t%.4f\t%d\t%.4f\n", file.c_str(), reach.Squares, reach.OpenRules, reach.RulesSeconds,
                    reach.OpenTrials, reach.TrialsSeconds);
        // The first puzzle of a folder creates its zeroed entry here. Files named directly join
        // the sum of the folder they lie in.
        TFolderSum& sum = sums[file.parent_path().string()];
        ++sum.Puzzles;
        sum.Squares += reach.Squares;
        sum.OpenRules += reach.OpenRules;
        sum.OpenTrials += reach.OpenTrials;
        sum.RulesSeconds.push_back(reach.RulesSeconds);
        sum.TrialsSeconds.push_back(reach.TrialsSeconds);
    }
    std::printf("\nfolder\tpuzzles\tsquares\topen_rules\tmedian_rules_s\topen_trials\tmedian_trials_s\n");
    // The map is ordered by key, so folders come out sorted by path, not in argument order.
    for (const auto& [folder, sum] : sums)
        std::printf("%s\t%d\t%ld\t%ld\t%.4f\t%ld\t%.4f\n", folder.c_str(), sum.Puzzles, sum.Squares, sum.OpenRules,
                    Median(sum.RulesSeconds), sum.OpenTrials, Median(sum.TrialsSeconds));
    return 0;
}
