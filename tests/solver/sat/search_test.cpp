// The conflict-driven search must end on time even while it is still
// encoding: a large board with many large clues takes seconds (and a lot of
// memory) to encode in full, so a time limit or a cancel flag that only the
// search loop read would be overrun by all of that.
#include "solver/sat/search.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace morubira;

namespace {

// 40 x 40 with sixteen clues of 61, a regular pattern: every clue reaches the
// whole board, so the islands' counters alone run to millions of clauses.
SolverPuzzle CrowdedLargeBoard()
{
    SolverPuzzle puzzle;
    puzzle.Rows = 40;
    puzzle.Cols = 40;
    for (int r = 5; r <= 40; r += 10)
        for (int c = 5; c <= 40; c += 10)
            puzzle.Clues.push_back(TSolverClue{r, c, 61});
    return puzzle;
}

TSolverGrid StartOf(const SolverPuzzle& puzzle)
{
    TSolverGrid start(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols), TSquareState::Undecided);
    for (const TSolverClue& clue : puzzle.Clues)
        start[static_cast<std::size_t>((clue.Row - 1) * puzzle.Cols + clue.Col - 1)] = TSquareState::Island;
    return start;
}

struct StopCase {
    const char* Name;
    double Seconds;       // time limit, 0: none
    double CancelAfter;   // seconds until another thread cancels, 0: never
};

class SatSearchStops : public ::testing::TestWithParam<StopCase> {};

TEST_P(SatSearchStops, WhileEncodingALargeBoard)
{
    const StopCase& c = GetParam();
    const SolverPuzzle puzzle = CrowdedLargeBoard();
    std::atomic<bool> cancel{false};
    std::thread canceller;
    TSearchLimits limits;
    limits.Start = std::chrono::steady_clock::now();
    limits.Seconds = c.Seconds;
    if (c.CancelAfter > 0) {
        limits.Cancel = &cancel;
        canceller = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::duration<double>(c.CancelAfter));
            cancel = true;
        });
    }
    TSolveResult result;
    TSatSearch::TEnd end;
    {
        TSatSearch search(puzzle, StartOf(puzzle), limits);
        end = search.Run(result, 0);
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - limits.Start;
    if (canceller.joinable())
        canceller.join();
    EXPECT_EQ(end, TSatSearch::TEnd::Stopped);
    EXPECT_TRUE(result.Solutions.empty());
    // Generous: a loaded machine stretches everything, but not by seconds.
    EXPECT_LT(spent.count(), 5.0);
}

INSTANTIATE_TEST_SUITE_P(Limits, SatSearchStops,
                         ::testing::Values(StopCase{"TimeLimit", 0.2, 0}, StopCase{"CancelFlag", 0, 0.2}),
                         [](const auto& row) { return std::string(row.param.Name); });

// 20 x 20 with four clues of 61: clauses enough that making them takes a
// measurable time, and a search that does not end within a few of those.
SolverPuzzle FourLargeClues()
{
    SolverPuzzle puzzle;
    puzzle.Rows = 20;
    puzzle.Cols = 20;
    for (int r = 5; r <= 20; r += 10)
        for (int c = 5; c <= 20; c += 10)
            puzzle.Clues.push_back(TSolverClue{r, c, 61});
    return puzzle;
}

// CaDiCaL's passes over every clause cannot be broken off: with less time
// left than making the clauses took, the search gives up before its limit,
// and says so, instead of being stopped by it (possibly long after).
TEST(SatSearchShortOfTime, GivesUpBeforeItsLimit)
{
    const SolverPuzzle puzzle = FourLargeClues();
    TSearchLimits unlimited;
    unlimited.Start = std::chrono::steady_clock::now();
    TSolveResult first;
    {
        TSatSearch search(puzzle, StartOf(puzzle), unlimited, TSatBackend::CaDiCaL);
        ASSERT_EQ(search.Run(first, 1), TSatSearch::TEnd::OutOfBudget);
    }
    const std::chrono::duration<double> encoding = std::chrono::steady_clock::now() - unlimited.Start;

    TSearchLimits limits;
    limits.Start = std::chrono::steady_clock::now();
    limits.Seconds = 10 * encoding.count();
    TSolveResult result;
    TSatSearch search(puzzle, StartOf(puzzle), limits, TSatBackend::CaDiCaL);
    EXPECT_EQ(search.Run(result, 0), TSatSearch::TEnd::ShortOfTime);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - limits.Start;
    EXPECT_LT(spent.count(), limits.Seconds);
    EXPECT_TRUE(result.Solutions.empty());
}

} // namespace
