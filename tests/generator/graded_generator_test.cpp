// Puzzles to order: each grade asked for is the grade made, the puzzle is
// proved unique with the solution reported, the same seed makes the same
// puzzle, and a request that cannot be met ends within its attempts.
#include "generator/graded_generator.h"
#include "solver/common/solution_verify.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

using namespace morubira;

namespace {

// Each order is generated from a fixed seed, then solved and graded again independently, so the
// generator's own report is not taken on trust. Repeating the request must give an equal puzzle
// and changing the seed a different one. The remaining tests cover the other ways a request ends:
// attempts used up, cancelled, or refused with an exception for its size. The last one checks the
// seeds derived for the single attempts.
struct TOrder {
    int Rows;
    int Cols;
    TGrade Grade;
};

const TOrder Orders[] = {
    {6, 6, TGrade::Intro}, {6, 6, TGrade::Easy}, {6, 6, TGrade::Medium}, {7, 9, TGrade::Hard}, {10, 10, TGrade::Expert},
};

TEST(GradedGenerator, MakesTheGradeAskedForAndTheSameSeedMakesTheSamePuzzle)
{
    for (const TOrder& order : Orders) {
        SCOPED_TRACE(GradeName(order.Grade));
        TGradedRequest request;
        request.Rows = order.Rows;
        request.Cols = order.Cols;
        request.Grade = order.Grade;
        request.Seed = 3;
        std::atomic<std::uint64_t> attempts{0};
        request.Attempts = &attempts;
        const TGradedPuzzle made = GenerateGraded(request);
        ASSERT_EQ(made.End, TGradedEnd::Made);
        EXPECT_EQ(made.Report.Grade, order.Grade);
        // The counter handed in by pointer must agree with the count in the result.
        EXPECT_EQ(attempts.load(), static_cast<std::uint64_t>(made.Attempts));
        ASSERT_TRUE(IsValidSolution(made.Puzzle, made.Solution));
        const TSolveResult solved = SolvePuzzle(made.Puzzle);
        ASSERT_EQ(solved.Verdict, TSolveVerdict::Unique);
        EXPECT_EQ(solved.Solutions[0], made.Solution);
        EXPECT_EQ(GradePuzzle(made.Puzzle, solved.Nodes)->Grade, order.Grade);

        // The second run goes without the counter, which shows that the puzzle does not depend on
        // it.
        request.Attempts = nullptr;
        const TGradedPuzzle again = GenerateGraded(request);
        EXPECT_TRUE(again.Puzzle == made.Puzzle);
        request.Seed = 4;
        EXPECT_FALSE(GenerateGraded(request).Puzzle == made.Puzzle);
    }
}

TEST(GradedGenerator, AGradeTheBoardCannotHoldEndsAfterItsAttempts)
{
    // Two squares leave nothing to suppose.
    TGradedRequest request;
    request.Rows = 1;
    request.Cols = 2;
    request.Grade = TGrade::Expert;
    request.MaxAttempts = 25;
    const TGradedPuzzle made = GenerateGraded(request);
    EXPECT_EQ(made.End, TGradedEnd::OutOfAttempts);
    // All 25 attempts are spent before the run gives up.
    EXPECT_EQ(made.Attempts, 25);
}

TEST(GradedGenerator, ACancelEndsTheRunAndSizesOutsideTheBoardAreRefused)
{
    // The flag is up before the run begins, so not even one attempt is counted.
    const std::atomic<bool> cancel{true};
    TGradedRequest request;
    request.Cancel = &cancel;
    const TGradedPuzzle made = GenerateGraded(request);
    EXPECT_EQ(made.End, TGradedEnd::Cancelled);
    EXPECT_EQ(made.Attempts, 0);
    // The values just outside 1 to 252, for each side in turn. The cancel flag is still set here,
    // so a bad size must throw even when the run is already cancelled.
    for (const auto& [rows, cols] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{253, 5}, std::pair{5, 253}}) {
        request.Rows = rows;
        request.Cols = cols;
        EXPECT_THROW(GenerateGraded(request), std::invalid_argument) << rows << "x" << cols;
    }
}

// The board of the largest puzzle takes seconds to make: a cancel raised as
// the first attempt starts is seen while it is made, not only at the
// reasoning after it. The progress tells the attempt and the stage reached.
TEST(GradedGenerator, ACancelIsSeenWhileTheBoardIsMade)
{
    std::atomic<bool> cancel{false};
    std::atomic<std::uint64_t> attempts{0};
    TGenerateProgress progress;
    TGradedRequest request;
    request.Rows = 252;
    request.Cols = 252;
    request.Seed = 1;
    request.Cancel = &cancel;
    request.Attempts = &attempts;
    request.Progress = &progress;
    TGradedPuzzle made;
    std::thread worker([&] { made = GenerateGraded(request); });
    while (attempts.load() == 0)
        std::this_thread::yield();
    cancel.store(true);
    worker.join();
    EXPECT_EQ(made.End, TGradedEnd::Cancelled);
    EXPECT_EQ(made.Attempts, 1);
    EXPECT_EQ(progress.Stage.load(), TGenerateStage::Board);
}

TEST(GradedGenerator, TheProgressEndsAtTheGradeOfThePuzzleMade)
{
    TGenerateProgress progress;
    TGradedRequest request;
    request.Rows = 6;
    request.Cols = 6;
    request.Seed = 3;
    request.Progress = &progress;
    ASSERT_EQ(GenerateGraded(request).End, TGradedEnd::Made);
    EXPECT_EQ(progress.Stage.load(), TGenerateStage::Grading);
}

// The 20 seeds with 50 attempts each give 1000 values, which must all differ.
TEST(GradedGenerator, AttemptSeedsDoNotRepeatAcrossNeighbouringSeeds)
{
    std::vector<std::uint64_t> seen;
    for (std::uint64_t seed = 0; seed < 20; ++seed)
        for (int attempt = 0; attempt < 50; ++attempt)
            seen.push_back(AttemptSeed(seed, attempt));
    // adjacent_find only compares neighbours, so equal values have to be sorted together first.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

} // namespace
