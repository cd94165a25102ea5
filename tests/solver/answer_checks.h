// A solve's answer against one known to be right, for the tests that solve
// the same board two ways.
#pragma once

#include "solver/common/solution_verify.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

namespace morubira {

// Given verdicts already checked equal: a unique board has the reference's
// one solution, a draft two different valid ones (not necessarily the
// reference's two).
inline void ExpectSameAnswer(const SolverPuzzle& puzzle, const TSolveResult& reference, const TSolveResult& got)
{
    if (reference.Verdict == TSolveVerdict::Unique) {
        EXPECT_EQ(got.Solutions, reference.Solutions);
        return;
    }
    ASSERT_EQ(got.Solutions.size(), 2U);
    EXPECT_NE(got.Solutions[0], got.Solutions[1]);
    for (const TSolverGrid& s : got.Solutions)
        EXPECT_TRUE(IsValidSolution(puzzle, s));
}

}  // namespace morubira
