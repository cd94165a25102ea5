// The difficulty grade: one fixture per grade, the counts it rests on, and
// the grade's names as the command line reads them.
#include "puzzle_fixture.h"
#include "generator/difficulty_grade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <string>
#include <vector>

using namespace morubira;

namespace {

// Each fixture puzzle is solved first, and the solver's node count goes into the grading together
// with the puzzle. The report that comes back is then checked against itself: the hardest rule,
// the squares decided by trial, the squares left open and the search nodes must all fit the grade.
// The other tests cover a grading that is cancelled and the reading of grades from text.
struct TGradeCase {
    TGrade Grade;
    std::vector<std::string> Rows;
};

const TGradeCase GradeCases[] = {
    {TGrade::Intro, {"......", ".1.2.1", "......", "2.....", "...2..", "1....3"}},
    {TGrade::Easy, {"..2.1.", "1.....", "...1..", "3....2", "......", ".....4"}},
    {TGrade::Medium, {"......", "...5..", "....4.", "2.....", "....4.", "..1..."}},
    {TGrade::Hard, {"......", "......", "3..6..", "......", "3.2...", "......"}},
    {TGrade::Expert,
     {"........3.", "..........", "4....5..2.", "..........", "...6......", "..........", "...5.....6",
      ".....1....", "..........", ".......6.."}},
};

TEST(DifficultyGrade, EachFixtureGetsItsGradeFromTheCountsItReports)
{
    for (const TGradeCase& c : GradeCases) {
        SCOPED_TRACE(GradeName(c.Grade));
        const SolverPuzzle puzzle = PuzzleFromRows(c.Rows);
        const TSolveResult solved = SolvePuzzle(puzzle);
        ASSERT_EQ(solved.Verdict, TSolveVerdict::Unique);
        const std::optional<TGradeReport> report = GradePuzzle(puzzle, solved.Nodes);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(report->Grade, c.Grade);
        const int trials = report->Decided[static_cast<std::size_t>(TSolverRule::Trial)];
        const int squares = puzzle.Rows * puzzle.Cols;
        // The comparisons rest on the order of the rules, which runs from simple to hard with
        // Owners below Trial.
        switch (c.Grade) {
        case TGrade::Intro:
            EXPECT_LE(report->Hardest, TSolverRule::Owners);
            break;
        case TGrade::Easy:
            EXPECT_GT(report->Hardest, TSolverRule::Owners);
            EXPECT_LT(report->Hardest, TSolverRule::Trial);
            break;
        case TGrade::Medium:
        case TGrade::Hard:
            EXPECT_EQ(report->Hardest, TSolverRule::Trial);
            // Both grades need Trial, so the number of squares it decided separates them: at most
            // one per hundred squares is Medium, with one always allowed. On a 6 x 6 board max(36,
            // 100) is 100, so one trial square is Medium and two are Hard.
            EXPECT_EQ(c.Grade == TGrade::Medium, trials * 100 <= std::max(squares, 100)) << trials;
            break;
        case TGrade::Expert:
            EXPECT_EQ(report->Hardest, TSolverRule::Search);
            EXPECT_GT(report->Open, 0);
            EXPECT_EQ(report->SearchNodes, solved.Nodes);
            break;
        }
        // Below Expert the reasoning finishes the board, so no search nodes are reported whatever
        // count was passed in.
        if (c.Grade != TGrade::Expert) {
            EXPECT_EQ(report->Open, 0);
            EXPECT_EQ(report->SearchNodes, 0U);
        }
        EXPECT_GT(report->Steps, 0);
    }
}

TEST(DifficultyGrade, AStoppedReasoningGivesNoGrade)
{
    // Set before the call, so the reasoning is stopped from the start.
    const std::atomic<bool> cancel{true};
    TSolveOptions options;
    options.Cancel = &cancel;
    EXPECT_FALSE(GradePuzzle(PuzzleFromRows(GradeCases[0].Rows), 0, options).has_value());
}

TEST(DifficultyGrade, ReadsGradesByNameOrNumber)
{
    // A part of a name and the English enumerator are refused, as are numbers outside 1 to 5.
    const std::pair<const char*, std::optional<TGrade>> cases[] = {
        {"1", TGrade::Intro}, {"入門", TGrade::Intro}, {"3", TGrade::Medium}, {"上級", TGrade::Hard},
        {"5", TGrade::Expert}, {"超級", TGrade::Expert}, {"0", std::nullopt}, {"6", std::nullopt},
        {"", std::nullopt},   {"上", std::nullopt},     {"Expert", std::nullopt},
    };
    for (const auto& [text, grade] : cases)
        EXPECT_EQ(GradeFromText(text), grade) << text;
    // Grades count from 0 here, while the text numbers start at 1.
    for (int g = 0; g < GradeCount; ++g)
        EXPECT_EQ(GradeFromText(GradeName(static_cast<TGrade>(g))), static_cast<TGrade>(g));
}

} // namespace
