// morubira-cli analyze: the decided squares and the verdict, as text and as
// JSON, the clashing clues of clues without a solution, the time limit and
// usage errors.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

using namespace morubira;

namespace {

struct TAnalyzeRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class CliAnalyze : public ::testing::Test {
protected:
    TTempFolder Dir;

    TAnalyzeRun Run(const std::string& bytes, const std::string& options)
    {
        const std::string file = Dir.File("puzzle.txt");
        TTempFolder::Write(file, bytes);
        const std::string out = Dir.File("stdout");
        const std::string err = Dir.File("stderr");
        const std::string command = std::string("'") + MORUBIRA_CLI + "' analyze '" + file + "' " + options + " >'" +
                                    out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempFolder::Read(out), TTempFolder::Read(err)};
    }
};

// The JSON with its seconds left out.
std::string WithoutSeconds(const std::string& json)
{
    const std::size_t from = json.find(", \"seconds\": ");
    const std::size_t to = json.find_first_of(",}", from + 2);
    if (from == std::string::npos || to == std::string::npos)
        return json;
    return json.substr(0, from) + json.substr(to);
}

struct TJsonCase {
    const char* Name;
    const char* Text;
    const char* Expected;
};

const TJsonCase JsonCases[] = {
    // One solution: the decided squares are that solution.
    {"Unique", "   2   3\r\n2.2\r\n...\r\n", R"({"verdict": "unique", "decided": ["o#o", "o#o"]})"},
    // oo/## and o#/o#: the clue and the bottom right square alike, the rest differs.
    {"Multiple", "   2   2\r\n2.\r\n..\r\n",
     R"({"verdict": "multiple", "decided": ["o.", ".#"], "solutions": [)"},
    // #1# splits the walls; with its number free the clue takes the row.
    {"NoneOneClue", "   1   3\r\n.1.\r\n",
     R"({"verdict": "none", "conflict": [[1, 2, 1]], "conflict_minimal": true, "conflict_rule": "壁は一つにつながる", )"
     R"("conflict_squares": [[1, 3]]})"},
    // Two clues side by side clash whatever their numbers.
    {"NoneWhateverTheNumbers", "   1   2\r\n11\r\n",
     R"({"verdict": "none", "conflict": [], "conflict_minimal": true, "conflict_rule": "二つの数字に接するマスは壁", )"
     R"("conflict_squares": [[1, 1], [1, 2]]})"},
    // The two 2s cannot both fit in one row of four; either one left free fits.
    {"NoneTwoClues", "   1   4\r\n2..2\r\n",
     R"({"verdict": "none", "conflict": [[1, 1, 2], [1, 4, 2]], "conflict_minimal": true)"},
    // Here the 3 alone: with the 2 free it still cannot take three squares,
    // with the 3 free the 2 and a 3 of two fit.
    {"NoneOneOfTwo", "   2   3\r\n2.3\r\n...\r\n",
     R"({"verdict": "none", "conflict": [[1, 3, 3]], "conflict_minimal": true)"},
    // A limit spent before anything: only the clue squares are known.
    {"Timeout", "   3   4\r\n....\r\n.2..\r\n....\r\n --timeout 1e-12", R"({"verdict": "timeout", "decided": ["????", "?o??", "????"]})"},
};

TEST_F(CliAnalyze, JsonGivesTheIssuesFields)
{
    for (const TJsonCase& c : JsonCases) {
        const std::string text = c.Text;
        const std::size_t options = text.find(" --");
        const TAnalyzeRun r = Run(text.substr(0, options), "--json" + (options == std::string::npos ? "" : text.substr(options)));
        EXPECT_EQ(r.ExitCode, 0) << c.Name;
        EXPECT_EQ(WithoutSeconds(r.Out).rfind(c.Expected, 0), 0U) << c.Name << ": " << r.Out;
        EXPECT_NE(r.Out.find("\"seconds\": "), std::string::npos) << c.Name;
    }
}

TEST_F(CliAnalyze, MultipleGivesTwoSolutionsThatDiffer)
{
    const TAnalyzeRun r = Run("   2   2\r\n2.\r\n..\r\n", "--json");
    const bool either = r.Out.find(R"("solutions": [["oo", "##"], ["o#", "o#"]])") != std::string::npos ||
                        r.Out.find(R"("solutions": [["o#", "o#"], ["oo", "##"]])") != std::string::npos;
    EXPECT_TRUE(either) << r.Out;
}

TEST_F(CliAnalyze, TextShowsVerdictAndGridOrTheClashingClues)
{
    const TAnalyzeRun multiple = Run("   2   2\r\n2.\r\n..\r\n", "");
    EXPECT_EQ(multiple.ExitCode, 0);
    EXPECT_EQ(multiple.Out.rfind("解が複数あります（", 0), 0U) << multiple.Out;
    EXPECT_NE(multiple.Out.find("）\no.\n.#\n"), std::string::npos) << multiple.Out;

    const TAnalyzeRun none = Run("   1   4\r\n2..2\r\n", "");
    EXPECT_EQ(none.Out.rfind("解がありません（", 0), 0U) << none.Out;
    EXPECT_NE(none.Out.find("\n両立しない数字（どれか一つの数を外せば解があります）：1行1列の2，1行4列の2\n"), std::string::npos)
        << none.Out;

    const TAnalyzeRun placed = Run("   1   2\r\n11\r\n", "");
    EXPECT_NE(placed.Out.find("\n両立しない数字：なし（数字の置き場所だけで解がありません）\n矛盾の見つかる規則：二つの数字に接するマスは壁（1行1列，1行2列）\n"),
              std::string::npos)
        << placed.Out;
}

// The decided squares, which do not depend on which two solutions a raced
// solve met first.
std::string Decided(const std::string& json)
{
    const std::string without = WithoutSeconds(json);
    return without.substr(0, without.find(", \"solutions\""));
}

TEST_F(CliAnalyze, ReadsEveryFormOfPuzzle)
{
    const std::string text = Decided(Run("   2   4\r\n2..2\r\n....\r\n", "--json").Out);
    EXPECT_EQ(text.rfind(R"({"verdict": "multiple", "decided": [)", 0), 0U) << text;
    EXPECT_EQ(Decided(Run("2..2\n....\n", "--json").Out), text);
    EXPECT_EQ(Decided(Run("2 - - 2\n- - - -\n", "--json").Out), text);
}

TEST_F(CliAnalyze, RefusesBadArgumentsAndBadText)
{
    for (const char* options : {"--timeout", "--timeout -3", "--timeout x", "--fast", "--json extra"}) {
        const TAnalyzeRun r = Run("   1   1\r\n1\r\n", options);
        EXPECT_EQ(r.ExitCode, 2) << options;
        EXPECT_NE(r.Err.find("使い方: morubira-cli analyze FILE [--json] [--timeout SECONDS]"), std::string::npos) << options;
        EXPECT_EQ(r.Out, "") << options;
    }
    const TAnalyzeRun bad = Run("   2   2\r\n1.\r\n", "--json");
    EXPECT_EQ(bad.ExitCode, 1);
    EXPECT_EQ(bad.Out, "");
}

} // namespace
