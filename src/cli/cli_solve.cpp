// morubira-cli solve FILE [--json] [--timeout SECONDS] [--no-grade] [--given GRID]:
// the solver's verdict on a puzzle, the time it took and the solution grids
// ("o" island, "#" wall); for a unique puzzle its difficulty grade and the
// counts it is made from, unless --no-grade leaves the grading's work out (for
// timing the solver alone). --given answers for a position instead: a file of
// one line per row, '#' wall, 'o' or '.' island, '?' free (a composer asks
// whether one part of the board has another solution, the rest held).
#include "cli/cli_commands.h"
#include "cli/cli_puzzle_file.h"
#include "cli/cli_verdict.h"
#include "generator/difficulty_grade.h"
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

namespace morubira {

namespace {

std::string GridRow(const TSolverGrid& grid, int cols, int row)
{
    std::string text;
    for (int c = 0; c < cols; ++c)
        text += grid[static_cast<std::size_t>(row * cols + c)] == TSquareState::Island ? 'o' : '#';
    return text;
}

// "grade" and the counts it is made from, as JSON members after a comma.
void PrintGradeJson(const TGradeReport& report)
{
    std::printf(", \"grade\": \"%s\", \"grade_counts\": {\"level\": %d, \"hardest\": \"%s\", \"steps\": %d, "
                "\"trials\": %d, \"open_after_trials\": %d, \"search_nodes\": %llu, \"squares_by_rule\": {",
                GradeName(report.Grade), static_cast<int>(report.Grade) + 1, RuleName(report.Hardest), report.Steps,
                report.Decided[static_cast<std::size_t>(TSolverRule::Trial)], report.Open,
                static_cast<unsigned long long>(report.SearchNodes));
    for (int k = 0; k < static_cast<int>(TSolverRule::Search); ++k)
        std::printf("%s\"%s\": %d", k > 0 ? ", " : "", RuleName(static_cast<TSolverRule>(k)),
                    report.Decided[static_cast<std::size_t>(k)]);
    std::printf("}}");
}

int SolveUsage()
{
    std::fputs("使い方: morubira-cli solve FILE [--json] [--timeout SECONDS] [--no-grade] [--given GRID]\n", stderr);
    return 2;
}

// The given squares, or nothing when the grid does not fit the puzzle.
std::optional<TSolverGrid> ReadGiven(const std::string& path, int rows, int cols)
{
    std::ifstream in(path, std::ios::binary);
    TSolverGrid grid;
    std::string line;
    for (int r = 0; r < rows; ++r) {
        if (!std::getline(in, line))
            return std::nullopt;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (static_cast<int>(line.size()) != cols)
            return std::nullopt;
        for (char ch : line) {
            if (ch == '#')
                grid.push_back(TSquareState::Wall);
            else if (ch == 'o' || ch == '.')
                grid.push_back(TSquareState::Island);
            else if (ch == '?')
                grid.push_back(TSquareState::Undecided);
            else
                return std::nullopt;
        }
    }
    return grid;
}

} // namespace

int CliSolve(const TCliArgs& args)
{
    std::string file;
    std::string given;
    bool json = false;
    bool graded = true;
    TSolveOptions options;
    options.RivalSearch = true;
    options.ProcessEndsAfter = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--no-grade") {
            graded = false;
        } else if (args[i] == "--timeout" && i + 1 < args.size()) {
            char* end = nullptr;
            options.TimeLimitSeconds = std::strtod(args[++i].c_str(), &end);
            if (end == args[i].c_str() || *end != '\0' || !(options.TimeLimitSeconds > 0))
                return SolveUsage();
        } else if (args[i] == "--given" && i + 1 < args.size() && given.empty()) {
            given = args[++i];
        } else if (!args[i].starts_with("--") && file.empty()) {
            file = args[i];
        } else {
            return SolveUsage();
        }
    }
    if (file.empty())
        return SolveUsage();

    int exitCode = 0;
    const std::optional<TPuzzleText> text = ReadPuzzleFile(file, false, exitCode);
    if (!text)
        return exitCode;
    const SolverPuzzle puzzle = SolverPuzzleFromText(*text);
    if (!given.empty()) {
        std::optional<TSolverGrid> fixed = ReadGiven(given, puzzle.Rows, puzzle.Cols);
        if (!fixed) {
            std::fprintf(stderr, "morubira-cli solve: 盤面の大きさに合いません: %s\n", given.c_str());
            return 1;
        }
        options.Fixed = std::move(*fixed);
    }
    const TSolveResult result = SolvePuzzle(puzzle, options);
    // The grade gets a time limit of its own: the solve may have used all of its.
    std::optional<TGradeReport> grade;
    if (graded && given.empty() && result.Verdict == TSolveVerdict::Unique)
        grade = GradePuzzle(puzzle, result.Nodes, options);

    if (json) {
        std::printf("{\"verdict\": \"%s\", \"seconds\": %.6f, \"solutions\": [", VerdictName(result.Verdict),
                    result.Seconds);
        for (std::size_t s = 0; s < result.Solutions.size(); ++s) {
            std::printf("%s[", s > 0 ? ", " : "");
            for (int r = 0; r < puzzle.Rows; ++r)
                std::printf("%s\"%s\"", r > 0 ? ", " : "", GridRow(result.Solutions[s], puzzle.Cols, r).c_str());
            std::printf("]");
        }
        std::printf("]");
        if (grade)
            PrintGradeJson(*grade);
        std::printf("}\n");
        return 0;
    }
    std::printf("%s（%.3f 秒）\n", VerdictText(result.Verdict), result.Seconds);
    if (grade)
        std::printf("難易度：%s（%s まで，%d 手）\n", GradeName(grade->Grade), RuleName(grade->Hardest), grade->Steps);
    for (std::size_t s = 0; s < result.Solutions.size(); ++s) {
        std::printf("\n");
        for (int r = 0; r < puzzle.Rows; ++r)
            std::printf("%s\n", GridRow(result.Solutions[s], puzzle.Cols, r).c_str());
    }
    return 0;
}

}  // namespace morubira
