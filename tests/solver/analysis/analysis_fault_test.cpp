// The analysis's cross-check must catch a wrong decided square or a wrong
// clash: with each fault planted (through the test build's switches) it
// finds a case that disagrees with the enumeration; with none planted, none,
// with connectivity by levels and by cuts alone.
#include "analysis/analysis_checks.h"
#include "solver/common/faults.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace morubira;

namespace {

struct TAnalysisFaultCase {
    const char* Name;
    TSolverFault Fault;
    // Connectivity by cuts alone in the search the decided squares ask.
    bool CutsOnly = false;
    // The decided squares asked of our own solver beside CaDiCaL.
    bool Raced = false;
    // The decided squares asked by bands of rows alone, one after another.
    bool Bands = false;
};

void PrintTo(const TAnalysisFaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PlantedAnalysisFault : public ::testing::TestWithParam<TAnalysisFaultCase> {};

TEST_P(PlantedAnalysisFault, CrossCheckAgreesOnlyWithoutFault)
{
    SolverTestSwitches.Fault = GetParam().Fault;
    SolverTestSwitches.CutsOnly = GetParam().CutsOnly;
    SolverTestSwitches.BandsAloneOnTinyBoards = GetParam().Bands;
    TSolveOptions options;
    options.RivalSearch = GetParam().Raced;
    const TAnalysisTally tally = CheckAnalysis(AnalysisCases(), options);
    SolverTestSwitches = {};
    std::printf("%s: %d of %d cases wrong\n", GetParam().Name, tally.Wrong, tally.Cases);
    if (GetParam().Fault == TSolverFault::None)
        EXPECT_EQ(tally.Wrong, 0) << tally.FirstWrong;
    else
        EXPECT_GT(tally.Wrong, 0) << "the planted fault went unnoticed";
}

const TAnalysisFaultCase AnalysisFaultCases[] = {
    {"None", TSolverFault::None},
    {"NoneWithCutsOnly", TSolverFault::None, true},
    {"AnalysisKeepsLastDifference", TSolverFault::AnalysisKeepsLastDifference},
    {"AnalysisReportsUnproved", TSolverFault::AnalysisReportsUnproved},
    {"ConflictDropsClueUnasked", TSolverFault::ConflictDropsClueUnasked},
    {"SwitchCounterOneShort", TSolverFault::SwitchCounterOneShort},
    {"FreeNumberWalksItsOwnReach", TSolverFault::FreeNumberWalksItsOwnReach},
    // A fault of the search the decided squares ask.
    {"CounterOneShort", TSolverFault::CounterOneShort},
    // Faults of our own solver, which answers every question about clues
    // held after the first, and races CaDiCaL for the decided squares.
    {"LearnedClauseDropsLiteral", TSolverFault::LearnedClauseDropsLiteral},
    {"NoneRaced", TSolverFault::None, false, true},
    {"NoneInBands", TSolverFault::None, false, false, true},
    {"AnalysisPartSettlesAllInBands", TSolverFault::AnalysisPartSettlesAll, false, false, true},
    // Raced, the clues that clash are asked about several at a time.
    {"ConflictDropsEveryUnsolvableRaced", TSolverFault::ConflictDropsEveryUnsolvable, false, true},
    {"IslandReasonMissesFrontierRaced", TSolverFault::IslandReasonMissesFrontier, false, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, PlantedAnalysisFault, ::testing::ValuesIn(AnalysisFaultCases),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
