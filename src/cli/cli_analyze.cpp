// morubira-cli analyze FILE [--json] [--timeout SECONDS]: the composer's
// analysis of a puzzle or draft. The squares every solution paints alike
// ("o" island, "#" wall, "." two solutions differ, "?" not known at the time
// limit), the two solutions of a draft with several, and for one with none
// the clues that clash and where the reasoning meets the contradiction.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_puzzle_file.h"
#include "cli/cli_verdict.h"
#include "session/solver_puzzle_source.h"
#include "solver/analysis.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace morubira {

namespace {

// Hands back 2, the exit code for a usage error, so a caller can print the usage and leave in one
// return statement.
int AnalyzeUsage()
{
    std::fputs("使い方: morubira-cli analyze FILE [--json] [--timeout SECONDS]\n", stderr);
    return 2;
}

char DecidedChar(TDecidedSquare square)
{
    switch (square) {
    case TDecidedSquare::Island: return 'o';
    case TDecidedSquare::Wall: return '#';
    case TDecidedSquare::Differs: return '.';
    case TDecidedSquare::Unknown: return '?';
    }
    // Reached only by a value outside the four enumerators; it is shown as not known, so each
    // square still yields one character and the rows keep their width.
    return '?';
}

std::vector<std::string> DecidedRows(const TDecidedGrid& grid, int cols)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; cols > 0 && i < grid.size(); ++i) {
        if (i % static_cast<std::size_t>(cols) == 0)
            rows.emplace_back();
        rows.back() += DecidedChar(grid[i]);
    }
    return rows;
}

// Same cutting as DecidedRows, but for a painted solution: whatever is not Island comes out as
// '#', so the grid must have no undecided squares left.
std::vector<std::string> SolutionRows(const TSolverGrid& grid, int cols)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; cols > 0 && i < grid.size(); ++i) {
        if (i % static_cast<std::size_t>(cols) == 0)
            rows.emplace_back();
        rows.back() += grid[i] == TSquareState::Island ? 'o' : '#';
    }
    return rows;
}

// Quotes the rows without escaping, which holds because the row builders put in only 'o', '#', '.'
// and '?'. An empty list becomes [].
std::string JsonRows(const std::vector<std::string>& rows)
{
    std::string text = "[";
    for (std::size_t r = 0; r < rows.size(); ++r)
        text += (r > 0 ? ", \"" : "\"") + rows[r] + "\"";
    return text + "]";
}

// The keys depend on the verdict: "decided" is left out for None, "solutions" appears only for
// Multiple, and the conflict keys only for None. A reader of the output has to look at "verdict"
// first.
std::string Json(const TAnalysis& analysis, int cols)
{
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.6f", analysis.Seconds);
    std::string text = std::string("{\"verdict\": \"") + VerdictName(analysis.Verdict) + "\", \"seconds\": " + seconds;
    if (analysis.Verdict != TSolveVerdict::None)
        text += ", \"decided\": " + JsonRows(DecidedRows(analysis.Decided, cols));
    if (analysis.Verdict == TSolveVerdict::Multiple) {
        text += ", \"solutions\": [";
        for (std::size_t s = 0; s < analysis.Solutions.size(); ++s)
            text += (s > 0 ? ", " : "") + JsonRows(SolutionRows(analysis.Solutions[s], cols));
        text += "]";
    }
    if (analysis.Verdict == TSolveVerdict::None) {
        const TClueConflict& conflict = analysis.Conflict;
        text += ", \"conflict\": [";
        for (std::size_t k = 0; k < conflict.Clues.size(); ++k) {
            const TSolverClue& clue = conflict.Clues[k];
            text += (k > 0 ? ", [" : "[") + std::to_string(clue.Row) + ", " + std::to_string(clue.Col) + ", " +
                    std::to_string(clue.Value) + "]";
        }
        text += std::string("], \"conflict_minimal\": ") + (conflict.Minimal ? "true" : "false");
        if (conflict.RuleFound) {
            text += std::string(", \"conflict_rule\": \"") + RuleName(conflict.Rule) + "\", \"conflict_squares\": [";
            // Squares are flat indexes from 0, turned into row and column from 1: with cols 5,
            // square 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so [2, 3]. The clues above already
            // carry Row and Col and go out unchanged.
            for (std::size_t k = 0; k < conflict.Squares.size(); ++k)
                text += (k > 0 ? ", [" : "[") + std::to_string(conflict.Squares[k] / cols + 1) + ", " +
                        std::to_string(conflict.Squares[k] % cols + 1) + "]";
            text += "]";
        }
    }
    return text + "}\n";
}

// Every verdict but None ends after the decided rows; the differing solutions themselves are
// written only in the JSON form.
std::string Text(const TAnalysis& analysis, int cols)
{
    char line[256];
    std::snprintf(line, sizeof line, "%s（%.3f 秒）\n", VerdictText(analysis.Verdict), analysis.Seconds);
    std::string text = line;
    if (analysis.Verdict != TSolveVerdict::None) {
        for (const std::string& row : DecidedRows(analysis.Decided, cols))
            text += row + "\n";
        return text;
    }
    const TClueConflict& conflict = analysis.Conflict;
    // Minimal is tested before the empty list, because an empty list means that the placement of
    // the numbers alone rules out a solution only once the narrowing down has finished.
    if (!conflict.Minimal)
        text += "両立しない数字（時間内に絞りきれませんでした）：";
    else if (conflict.Clues.empty())
        text += "両立しない数字：なし（数字の置き場所だけで解がありません）";
    else
        text += "両立しない数字（どれか一つの数を外せば解があります）：";
    for (std::size_t k = 0; k < conflict.Clues.size(); ++k) {
        const TSolverClue& clue = conflict.Clues[k];
        text += (k > 0 ? "，" : "") + std::to_string(clue.Row) + "行" + std::to_string(clue.Col) + "列の" +
                std::to_string(clue.Value);
    }
    text += "\n";
    if (conflict.RuleFound) {
        text += std::string("矛盾の見つかる規則：") + RuleName(conflict.Rule);
        // The first square brings the opening bracket with it, so the closing one below is added
        // only when there was a square.
        for (std::size_t k = 0; k < conflict.Squares.size(); ++k)
            text += (k > 0 ? "，" : "（") + std::to_string(conflict.Squares[k] / cols + 1) + "行" +
                    std::to_string(conflict.Squares[k] % cols + 1) + "列";
        text += conflict.Squares.empty() ? "\n" : "）\n";
    }
    return text;
}

} // namespace

int CliAnalyze(const TCliArgs& args)
{
    std::string file;
    bool json = false;
    TSolveOptions options;
    options.RivalSearch = true;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--timeout" && i + 1 < args.size()) {
            char* end = nullptr;
            // ++i steps onto the value here, so args[i] in the next test is the number's text.
            // That test refuses text with no number (end has not moved) and trailing characters
            // such as "5s"; !(x > 0) refuses zero, negatives and also NaN, which x <= 0 would let
            // through.
            options.TimeLimitSeconds = std::strtod(args[++i].c_str(), &end);
            if (end == args[i].c_str() || *end != '\0' || !(options.TimeLimitSeconds > 0))
                return AnalyzeUsage();
        } else if (!args[i].starts_with("--") && file.empty()) {
            file = args[i];
        } else {
            // Also catches a second file name, an unknown option, and --timeout as the last
            // argument with no value after it.
            return AnalyzeUsage();
        }
    }
    if (file.empty())
        return AnalyzeUsage();

    int exitCode = 0;
    const std::optional<TPuzzleText> text = ReadPuzzleFile(file, false, exitCode);
    if (!text)
        return exitCode;
    const SolverPuzzle puzzle = SolverPuzzleFromText(*text);
    const TAnalysis analysis = AnalysePuzzle(puzzle, options);
    PutStandardOutput(json ? Json(analysis, puzzle.Cols) : Text(analysis, puzzle.Cols));
    // Any verdict counts as done, even None: a script must read the verdict from the output, not
    // from the exit code.
    return 0;
}

}  // namespace morubira
