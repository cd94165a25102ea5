// The analysis against enumeration on the table of tiny boards
// (analysis_checks.h): its decided squares are those every solution paints
// alike, and a board without a solution names clues that clash, none of
// which can be left out. The decided squares come from the conflict-driven
// search, or square by square from the solve where the encoding is refused,
// and from a raced solve.
#include "analysis/analysis_checks.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace morubira;

namespace {

struct TOptionsCase {
    const char* Name;
    TSolveOptions Options;
};

TSolveOptions Refused()
{
    TSolveOptions options;
    options.EncodingClauseBudget = 0;
    return options;
}

TSolveOptions Raced()
{
    TSolveOptions options;
    options.RivalSearch = true;
    options.FinderThread = TSolveOptions::TFinderThread::Always;
    return options;
}

const TOptionsCase OptionsCases[] = {
    {"ConflictDrivenSearch", TSolveOptions{}},
    {"SquareBySquare", Refused()},
    {"Raced", Raced()},
};

void PrintTo(const TOptionsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AnalysisCrossCheck : public ::testing::TestWithParam<TOptionsCase> {};

TEST_P(AnalysisCrossCheck, AgreesWithEnumeration)
{
    const TAnalysisTally tally = CheckAnalysis(AnalysisCases(), GetParam().Options);
    EXPECT_EQ(tally.Wrong, 0) << tally.FirstWrong;
    // The table must reach every verdict, and squares the search (not the
    // rules) decides, for the comparison to mean anything.
    EXPECT_GT(tally.None, 600);
    EXPECT_GT(tally.Unique, 300);
    EXPECT_GT(tally.Multiple, 500);
    EXPECT_GT(tally.DiffersSquares, 2500);
    EXPECT_GT(tally.DecidedBeyondRules, 250);
    EXPECT_GT(tally.ConflictsOfTwoOrMore, 200);
    std::printf("%d cases: %d none, %d unique, %d multiple; %d squares differ, %d decided beyond the rules, "
                "%d conflicts of two clues or more\n",
                tally.Cases, tally.None, tally.Unique, tally.Multiple, tally.DiffersSquares, tally.DecidedBeyondRules,
                tally.ConflictsOfTwoOrMore);
}

INSTANTIATE_TEST_SUITE_P(Options, AnalysisCrossCheck, ::testing::ValuesIn(OptionsCases),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
