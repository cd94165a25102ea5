#include "generator/difficulty_grade.h"

#include <algorithm>
#include <string>

namespace morubira {

namespace {

// Five grades, each a kind of reasoning a person meets in turn:
//   入門  the rules about one island: finished islands, two clues side by
//         side, 2 x 2 walls, only exits, how far an island reaches;
//   初級  a rule about the whole board: walls in one network, counting
//         squares, the squares an island must pass through;
//   中級  trials: supposing a square and finding a contradiction, at most
//         one trial per hundred squares (a long board has room for more);
//   上級  more trials than that;
//   超級  rules and trials leave squares open: cases must be searched.
// Trials decide between the middle grades rather than the rule before them:
// a person notices a hard rule once learned, but every supposition is a new
// line of thought to follow to its end. The steps and the search's size
// order puzzles within a grade; they do not change it, so a faster search
// does not regrade the puzzles.
constexpr const char* GradeNames[GradeCount] = {"入門", "初級", "中級", "上級", "超級"};

TGrade GradeOf(const TGradeReport& report, int squares)
{
    if (report.Open > 0)
        return TGrade::Expert;
    const int trials = report.Decided[static_cast<std::size_t>(TSolverRule::Trial)];
    if (trials > 0)
        return trials * 100 <= std::max(squares, 100) ? TGrade::Medium : TGrade::Hard;
    return RuleLevel(report.Hardest) == TRuleLevel::OneIsland ? TGrade::Intro : TGrade::Easy;
}

} // namespace

const char* GradeName(TGrade grade)
{
    return GradeNames[static_cast<std::size_t>(grade)];
}

std::optional<TGrade> GradeFromText(std::string_view text)
{
    for (int g = 0; g < GradeCount; ++g)
        if (text == GradeNames[g] || text == std::to_string(g + 1))
            return static_cast<TGrade>(g);
    return std::nullopt;
}

std::optional<TGradeReport> GradePuzzle(const SolverPuzzle& puzzle, std::uint64_t searchNodes,
                                        const TSolveOptions& options)
{
    const TReasonResult reasoned = ReasonStepwise(puzzle, TSolverRule::Trial, options);
    if (reasoned.Stopped || reasoned.Contradiction)
        return std::nullopt;
    TGradeReport report;
    report.Decided = reasoned.Decided;
    report.Steps = reasoned.Steps;
    report.Open = reasoned.OpenSquares();
    for (int k = 0; k < SolverRuleCount; ++k)
        if (reasoned.Decided[static_cast<std::size_t>(k)] > 0)
            report.Hardest = static_cast<TSolverRule>(k);
    if (report.Open > 0) {
        report.Hardest = TSolverRule::Search;
        report.SearchNodes = searchNodes;
    }
    report.Grade = GradeOf(report, puzzle.Rows * puzzle.Cols);
    return report;
}

}  // namespace morubira
