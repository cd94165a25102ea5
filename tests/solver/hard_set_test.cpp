// The hard puzzle set: every file reads back, the solver proves it unique,
// and the root reasoning never decides a square against the solution. The
// set as a whole must still hold puzzles the root reasoning leaves open, so
// it keeps exercising the search as the reasoning grows stronger.
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "solver/common/solution_verify.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

using namespace morubira;

namespace {

// Paths inside the set, so test names do not depend on where the checkout lies.
std::vector<std::string> HardFiles()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(MORUBIRA_HARD_DIR))
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
            files.push_back(std::filesystem::relative(entry.path(), MORUBIRA_HARD_DIR).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

class HardSet : public ::testing::TestWithParam<std::string> {};

SolverPuzzle ReadHard(const std::string& name)
{
    const std::filesystem::path file = std::filesystem::path(MORUBIRA_HARD_DIR) / name;
    const TParseResult parsed = ParsePuzzleText(ReadWholeFile(file.string()), false);
    EXPECT_TRUE(parsed.Ok) << DescribeError(parsed.Error);
    return SolverPuzzleFromText(parsed.Puzzle);
}

TEST_P(HardSet, IsUniqueAndRootReasoningAgrees)
{
    const SolverPuzzle puzzle = ReadHard(GetParam());
    ASSERT_GT(puzzle.Rows, 0);

    const TSolveResult result = SolvePuzzle(puzzle);
    ASSERT_EQ(std::string(VerdictName(result.Verdict)), "unique");
    ASSERT_EQ(result.Solutions.size(), 1U);
    EXPECT_TRUE(IsValidSolution(puzzle, result.Solutions[0]));

    const TReasonResult root = ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials);
    ASSERT_FALSE(root.Contradiction);
    for (std::size_t i = 0; i < root.Grid.size(); ++i)
        if (root.Grid[i] != TSquareState::Undecided) {
            EXPECT_EQ(root.Grid[i], result.Solutions[0][i]) << "the root reasoning decided square " << i << " against the solution";
        }
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).stem().string();
    std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, HardSet, ::testing::ValuesIn(HardFiles()), CaseName);

TEST(HardSetFolder, StillNeedsTheSearchSomewhere)
{
    int open = 0;
    for (const std::string& name : HardFiles()) {
        const TReasonResult root = ReasonFromStart(ReadHard(name), TReasonDepth::RulesAndTrials);
        open += root.OpenSquares() > 0;
    }
    EXPECT_GT(open, 0) << "the reasoning finishes every puzzle: the set no longer tests the search";
}

TEST(HardSetFolder, HoldsEveryEditorSize)
{
    for (const char* size : {"10x10", "17x17", "31x45", "50x64"}) {
        const std::filesystem::path folder = std::filesystem::path(MORUBIRA_HARD_DIR) / size;
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
        EXPECT_FALSE(std::filesystem::is_empty(folder)) << folder;
    }
}

} // namespace
