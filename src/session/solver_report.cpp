/*
 * Turns the outcome of a uniqueness check, a hint or a walkthrough into a message and the squares
 * to frame. Each report function tests cancellation first, then compares what the solver was asked
 * with the board as it is now, and reads the result last. A stale answer gives an empty outcome.
 * Nothing is stored here: the caller shows the report or opens the steps.
 */
#include "session/solver_report.h"

#include "session/solver_puzzle_source.h"
#include "solver/rule.h"

namespace morubira {

namespace {

const std::string Cancelled = "中止しました";
const std::string TimedOut = "時間内に判定できませんでした";

// Where two solutions part: the squares a second solution paints otherwise.
std::vector<int> DifferingSquares(const TSolverGrid& a, const TSolverGrid& b)
{
    // The index runs in step through both grids and stops at the shorter one. Grids of wall,
    // island, wall and wall, wall, wall give {1}; equal grids give an empty list.
    std::vector<int> differ;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            differ.push_back(static_cast<int>(i));
    return differ;
}

} // namespace

std::optional<TSolverReport> CheckReport(const Board& now, const SolverPuzzle& asked, const TSolveResult& result,
                                         const std::string& gradeText, bool cancelled)
{
    // Cancellation is tested before staleness, so a stopped run still gets its message when the
    // board has changed meanwhile.
    if (cancelled)
        return TSolverReport{Cancelled, {}};
    // Neither the mode nor the player's squares are compared, unlike in HintReport: the number of
    // solutions depends on the puzzle, not on what has been painted so far.
    if (asked != SolverPuzzleFromBoard(now))
        return std::nullopt;
    switch (result.Verdict) {
    case TSolveVerdict::Unique:
        return TSolverReport{"解は一つです" + gradeText, {}};
    case TSolveVerdict::Multiple:
        // A Multiple verdict has to bring at least two solutions; at() throws std::out_of_range
        // otherwise.
        return TSolverReport{"解が複数あります", DifferingSquares(result.Solutions.at(0), result.Solutions.at(1))};
    case TSolveVerdict::None:
        return TSolverReport{"解がありません", {}};
    case TSolveVerdict::Timeout:
        break;
    }
    return TSolverReport{TimedOut, {}};
}

std::optional<TSolverReport> HintReport(const Board& now, TMode mode, const SolverPuzzle& asked,
                                        const TSolverGrid& squares, const THintResult& result, bool cancelled)
{
    if (cancelled)
        return TSolverReport{Cancelled, {}};
    if (mode != TMode::Playing || asked != SolverPuzzleFromBoard(now) || squares != SolverGridFromBoard(now))
        return std::nullopt;
    switch (result.Kind) {
    case THintKind::Wrong:
        return TSolverReport{"間違いがあります", result.WrongSquares};
    case THintKind::Square: {
        const std::string state = result.State == TSquareState::Island ? "島（黄）" : "壁（緑）";
        // Row and Col count from 1 while a frame index counts from 0: row 3, column 4 on 10
        // columns gives 2 * 10 + 3 = 23.
        return TSolverReport{"ヒント：上から" + std::to_string(result.Row) + "行目，左から" +
                                 std::to_string(result.Col) + "列目のマスは" + state + "です．\n理由：" +
                                 RuleName(result.Rule),
                             {(result.Row - 1) * asked.Cols + (result.Col - 1)}};
    }
    case THintKind::Solved:
        return TSolverReport{"決まっていないマスはありません", {}};
    case THintKind::NoUniqueSolution:
        break;
    }
    // Reached for NoUniqueSolution; the verdict picks the reason, and one that is neither Timeout
    // nor None reads as several solutions.
    return TSolverReport{result.Verdict == TSolveVerdict::Timeout ? TimedOut
                         : result.Verdict == TSolveVerdict::None  ? "解がないため，ヒントを出せません"
                                                                  : "解が複数あるため，ヒントを出せません",
                         {}};
}

TWalkthroughOutcome WalkthroughReport(const Board& now, TMode mode, const SolverPuzzle& asked,
                                      const TSolverGrid& squares, const TWalkthroughResult& result, bool cancelled)
{
    if (cancelled)
        return {TSolverReport{Cancelled, {}}};
    // Steps from a board the player has changed since would mislead.
    if (mode != TMode::Playing || asked != SolverPuzzleFromBoard(now) || squares != SolverGridFromBoard(now))
        return {};
    switch (result.Kind) {
    case TWalkthroughKind::Wrong:
        return {TSolverReport{"間違いがあります", result.WrongSquares}};
    case TWalkthroughKind::NoUniqueSolution:
        return {TSolverReport{result.Verdict == TSolveVerdict::Timeout ? TimedOut
                              : result.Verdict == TSolveVerdict::None  ? "解がないため，解説できません"
                                                                       : "解が複数あるため，解説できません",
                              {}}};
    case TWalkthroughKind::Steps:
        break;
    }
    if (result.Steps.empty())
        return {TSolverReport{"決まっていないマスはありません", {}}};
    // An empty report with the flag set tells the caller to open the steps; the stale case above
    // leaves both unset.
    return {std::nullopt, true};
}

}  // namespace morubira
