// morubira-cli solve: verdicts, JSON output with the grade of a unique puzzle, time limit and usage errors.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>
#include <sys/wait.h>

using namespace morubira;

namespace {

struct TSolveRun {
    int ExitCode = -1;
    std::string Out;
};

class CliSolve : public ::testing::Test {
protected:
    TTempFolder Dir;

    // Given squares are passed through a file of their own, and the option is added only when
    // there are some. Standard error is thrown away, so these tests judge by standard output and
    // the exit code alone.
    TSolveRun Run(const std::string& bytes, const std::string& options, const std::string& given = "")
    {
        std::string withGiven = options;
        if (!given.empty()) {
            TTempFolder::Write(Dir.File("given"), given);
            withGiven += " --given '" + Dir.File("given") + "'";
        }
        const std::string file = Dir.File("puzzle.txt");
        TTempFolder::Write(file, bytes);
        const std::string out = Dir.File("stdout");
        const std::string command =
            std::string("'") + MORUBIRA_CLI + "' solve '" + file + "' " + withGiven + " >'" + out + "' 2>/dev/null";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempFolder::Read(out)};
    }
};

struct TJsonCase {
    const char* Name;
    const char* Text;
    const char* Expected; // the output with the seconds left out
};

// In Unique the square (1, 2) touches both clues and is a wall; each 2 can then grow only
// downwards, which gives 2 islands; (2, 2) is left beside finished islands and is a wall. These 1
// + 2 + 1 squares are the rule counts expected below. Each Expected is only the beginning of the
// output and may stop in the middle of an object.
const TJsonCase JsonCases[] = {
    // Two clues, then the only exits, then the finished islands: the first grade.
    {"Unique", "   2   3\r\n2.2\r\n...\r\n",
     R"({"verdict": "unique", "solutions": [["o#o", "o#o"]], "grade": "入門", "grade_counts": {"level": 1, )"
     R"("hardest": "出口が一つの島はそこへ広がる", "steps": 3, "trials": 0, "open_after_trials": 0, "search_nodes": 0, )"
     R"("squares_by_rule": {"完成した島の周りは壁": 1, "二つの数字に接するマスは壁": 1, "2×2の壁は作れない": 0, )"
     R"("出口が一つの島はそこへ広がる": 2, "島が大きくなりすぎるマスは壁": 0, )"},
    {"None", "   1   3\r\n.1.\r\n", R"({"verdict": "none", "solutions": []})"},
    {"Multiple", "   2   2\r\n2.\r\n..\r\n", R"({"verdict": "multiple", "solutions": [)"},
};

// The time differs from run to run, so everything from the seconds up to the solutions is cut out:
// {"verdict": "none", "seconds": 0.01, "solutions": []} becomes {"verdict": "none", "solutions":
// []}. This relies on the seconds standing before the solutions; output lacking either field is
// returned whole.
std::string WithoutSeconds(const std::string& json)
{
    const std::size_t from = json.find(", \"seconds\": ");
    const std::size_t to = json.find(", \"solutions\"");
    if (from == std::string::npos || to == std::string::npos)
        return json;
    return json.substr(0, from) + json.substr(to);
}

TEST_F(CliSolve, JsonGivesVerdictAndSolutions)
{
    for (const TJsonCase& c : JsonCases) {
        const TSolveRun r = Run(c.Text, "--json");
        EXPECT_EQ(r.ExitCode, 0) << c.Name;
        // rfind with position 0 can match only at the very start, so this asks whether the output
        // begins with the expected text.
        EXPECT_EQ(WithoutSeconds(r.Out).rfind(c.Expected, 0), 0U) << c.Name << ": " << r.Out;
    }
}

TEST_F(CliSolve, MultipleListsTwoDifferentSolutions)
{
    const TSolveRun r = Run("   2   2\r\n2.\r\n..\r\n", "--json");
    // Either order passes, but both patterns hold two different grids, so one solution listed
    // twice would fail.
    const bool either = r.Out.find(R"([["oo", "##"], ["o#", "o#"]])") != std::string::npos ||
                        r.Out.find(R"([["o#", "o#"], ["oo", "##"]])") != std::string::npos;
    EXPECT_TRUE(either) << r.Out;
}

TEST_F(CliSolve, TextShowsVerdictAndGrid)
{
    const TSolveRun r = Run("   2   3\r\n2.2\r\n...\r\n", "");
    EXPECT_EQ(r.ExitCode, 0);
    // The text is matched up to the opening bracket and, on the next line, from the closing one;
    // what stands between them is not checked.
    EXPECT_EQ(r.Out.rfind("解は一つです（", 0), 0U) << r.Out;
    EXPECT_NE(r.Out.find("）\n難易度：入門（出口が一つの島はそこへ広がる まで，3 手）\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\n\no#o\no#o\n"), std::string::npos) << r.Out;
}

TEST_F(CliSolve, NoGradeLeavesTheGradeOut)
{
    const TSolveRun r = Run("   2   3\r\n2.2\r\n...\r\n", "--json --no-grade");
    // Compared whole and not just by its beginning, so anything after the solutions, such as a
    // grade, would fail.
    EXPECT_EQ(WithoutSeconds(r.Out), "{\"verdict\": \"unique\", \"solutions\": [[\"o#o\", \"o#o\"]]}\n");
    EXPECT_EQ(Run("   2   3\r\n2.2\r\n...\r\n", "--no-grade").Out.find("難易度"), std::string::npos);
}

// The puzzle below has two solutions, oo/## and o#/o#; given squares pick
// one, or none when they contradict the clue.
struct TGivenCase {
    const char* Name;
    // One character for each square, row by row, with either kind of line end: o fixes an island,
    // # a wall, and ? leaves the square open. A # at (1, 2) alone already rules out oo/##.
    const char* Given;
    const char* Expected;
};

// ClueWalled puts a wall on the clue's own square. That is a readable request without a solution,
// so it ends with code 0 and the verdict none, unlike the misfits in the test below.
const TGivenCase GivenCases[] = {
    {"TopRowIsland", "oo\r\n??\r\n", R"({"verdict": "unique", "solutions": [["oo", "##"]]})"},
    {"LeftColumnIsland", "o#\n.?\n", R"({"verdict": "unique", "solutions": [["o#", "o#"]]})"},
    {"ClueWalled", "#?\n??\n", R"({"verdict": "none", "solutions": []})"},
    {"NothingGiven", "??\n??\n", R"({"verdict": "multiple", "solutions": [)"},
};

TEST_F(CliSolve, GivenSquaresHoldTheSolve)
{
    for (const TGivenCase& c : GivenCases) {
        const TSolveRun r = Run("   2   2\r\n2.\r\n..\r\n", "--json", c.Given);
        EXPECT_EQ(r.ExitCode, 0) << c.Name;
        EXPECT_EQ(WithoutSeconds(r.Out).rfind(c.Expected, 0), 0U) << c.Name << ": " << r.Out;
    }
    // These do not fit the 2 x 2 board or cannot be read: one row too few, a first row of three
    // squares, and the unknown character x. Each is refused with code 1.
    for (const char* misfit : {"o?\n", "o??\n??\n", "ox\n??\n"})
        EXPECT_EQ(Run("   2   2\r\n2.\r\n..\r\n", "--json", misfit).ExitCode, 1) << misfit;
}

TEST_F(CliSolve, ExhaustedTimeLimitIsTimeout)
{
    const TSolveRun r = Run("   3   4\r\n....\r\n.2..\r\n....\r\n", "--json --timeout 1e-12");
    EXPECT_EQ(r.ExitCode, 0);
    // Running out of time is a verdict and not an error, so the code is 0; the full comparison
    // also shows that neither solutions nor a grade are given.
    EXPECT_EQ(WithoutSeconds(r.Out), "{\"verdict\": \"timeout\", \"solutions\": []}\n");
}

// A loose 252 x 252 draft as a puzzle text: wall lines every seven squares,
// each 6 x 6 block's clue 36 ("a") on a square drawn from rng. No solve
// settles it in seconds.
std::string LatticeDraftText(std::mt19937& rng)
{
    // A multiple of 7: 252 / 7 = 36 blocks each way, 36 x 36 = 1296 clues in all.
    constexpr int Side = 252;
    std::vector<std::string> rows(Side, std::string(Side, '.'));
    // Offsets of 0 to 5 keep the clues off the seventh row and column of each block, which are the
    // wall lines. The last block starts at 245, so the highest index is 250 and stays inside the
    // board.
    for (int top = 0; top < Side; top += 7)
        for (int left = 0; left < Side; left += 7)
            rows[static_cast<std::size_t>(top + static_cast<int>(rng() % 6))]
                [static_cast<std::size_t>(left + static_cast<int>(rng() % 6))] = 'a';
    std::string text = " 252 252\r\n";
    for (const std::string& row : rows)
        text += row + "\r\n";
    return text;
}

// The command leaves the searches' states to its end: still a time-out,
// whether the limit meets the rules before the search or the walks.
TEST_F(CliSolve, LargeDraftCutByTheLimitIsTimeout)
{
    // The fixed seed gives the same draft on every run, as the numbers of mt19937 are laid down by
    // the standard.
    std::mt19937 rng(3);
    const std::string draft = LatticeDraftText(rng);
    for (const char* limit : {"0.05", "0.5"}) {
        const TSolveRun r = Run(draft, std::string("--json --timeout ") + limit);
        EXPECT_EQ(r.ExitCode, 0) << limit;
        EXPECT_EQ(WithoutSeconds(r.Out), "{\"verdict\": \"timeout\", \"solutions\": []}\n") << limit;
    }
}

TEST_F(CliSolve, RefusesBadArgumentsAndBadText)
{
    EXPECT_EQ(Run("   1   1\r\n1\r\n", "--timeout").ExitCode, 2);
    EXPECT_EQ(Run("   1   1\r\n1\r\n", "--timeout -3").ExitCode, 2);
    EXPECT_EQ(Run("   1   1\r\n1\r\n", "--fast").ExitCode, 2);
    // The size line promises two rows and only one follows: bad text ends with 1, while the bad
    // arguments above end with 2.
    EXPECT_EQ(Run("   2   2\r\n1.\r\n", "--json").ExitCode, 1);
}

} // namespace
