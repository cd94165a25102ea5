// morubira-cli convert run as a program: the forms in and out, the round
// trip back to the program's own text, and the refusals with their exit codes.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

using namespace morubira;

namespace {

// A 17 x 17 puzzle with CR LF line ends and padded sizes. Clues above 9 are letters, so A is 10;
// that makes the tokens form need two columns per square.
const std::string Sample = "  17  17\r\n8.9.4.........2..\r\n.............2...\r\n.................\r\n"
                           ".........2.......\r\n......3...A....6.\r\n.....1......1....\r\n.2...........1...\r\n"
                           "2...4...2.3......\r\n...3.....1.....2.\r\n........3.2...5..\r\n4....4...........\r\n"
                           "......3......3...\r\n...4....1...5....\r\n.2.......2.......\r\n.......2.........\r\n"
                           ".....1...........\r\n....5.........6.A\r\n";

// ExitCode stays -1 unless the command ended with an exit status, so a run that broke off cannot
// pass for one with code 0.
struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class Convert : public ::testing::Test {
protected:
    TTempFolder Dir;

    // Returns the full path, ready to be put between quotes in the arguments for Run.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        TTempFolder::Write(Dir.File(name), bytes);
        return Dir.File(name);
    }
    // The arguments reach the shell as they are, so callers must put quotes round their paths.
    // Both output files are truncated by each run; what an earlier run printed survives only in
    // its TRun.
    TRun Run(const std::string& args)
    {
        const std::string out = Dir.File("stdout"), err = Dir.File("stderr");
        // A run that hangs is ended after 60 seconds, and timeout then exits with 124, which no
        // test here expects.
        const std::string command = "timeout 60 '" MORUBIRA_CLI "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempFolder::Read(out), TTempFolder::Read(err)};
    }
};

} // namespace

// The middle file has to carry everything the text form needs, because the way back reads nothing
// else.
TEST_F(Convert, TextToGridAndTokensAndBackIsByteIdentical)
{
    const std::string text = Write("Morubira1.txt", Sample);
    for (const char* form : {"grid", "tokens"}) {
        const std::string plain = Dir.File(std::string("sample.") + form);
        const TRun there = Run("convert '" + text + "' '" + plain + "' --to " + form);
        ASSERT_EQ(there.ExitCode, 0) << there.Err;
        EXPECT_NE(there.Out.find(std::string(form) + "、17 x 17、ヒント 37 個（読んだ形式: text）"), std::string::npos)
            << there.Out;
        const std::string back = Dir.File(std::string("back-") + form + ".txt");
        const TRun again = Run("convert '" + plain + "' '" + back + "' --to text");
        ASSERT_EQ(again.ExitCode, 0) << again.Err;
        EXPECT_NE(again.Out.find(std::string("（読んだ形式: ") + form + "）"), std::string::npos) << again.Out;
        // Compares every byte, so the CR LF line ends and the padding of the size line must be
        // rebuilt; the grid form has neither.
        EXPECT_EQ(TTempFolder::Read(back), Sample) << form;
    }
    // Two rows of 17 squares and one line feed each make 36 characters. The grid begins with the
    // first row and has no size line.
    EXPECT_EQ(TTempFolder::Read(Dir.File("sample.grid")).substr(0, 36), "8.9.4.........2..\n.............2...\n");
    // Right-aligned to the widest clue, the A of the last row: 10.
    const std::string tokens = TTempFolder::Read(Dir.File("sample.tokens"));
    // The size line "17 17" ends with the line feed at index 5, so searching from 6 finds the end
    // of the first row of squares.
    EXPECT_EQ(tokens.substr(0, tokens.find('\n', 6) + 1), "17 17\n 8  -  9  -  4  -  -  -  -  -  -  -  -  -  2  -  -\n");
}

TEST_F(Convert, ADashWritesToStandardOutputAndOtherCommandsReadTheForms)
{
    const std::string tokens = Write("corner.tokens", "3 3\n1 - 1\n- - -\n1 - 1\n");
    const TRun r = Run("convert '" + tokens + "' - --to grid");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // An exact match: with a dash as output, the summary line that other conversions print must
    // stay out of the converted text.
    EXPECT_EQ(r.Out, "1.1\n...\n1.1\n");
    // check and solve take the plain forms as well.
    const TRun check = Run("check '" + tokens + "'");
    EXPECT_EQ(check.ExitCode, 0) << check.Err;
    const TRun solve = Run("solve '" + tokens + "' --json");
    EXPECT_NE(solve.Out.find("\"unique\""), std::string::npos) << solve.Out;
}

TEST_F(Convert, WhatTheTargetCannotHoldIsLeftOutWithANote)
{
    // A solved 2 x 2 game: as tokens it is the solution block, as a grid only the clues.
    const std::string game = Write("game.txt", "   2   2\r\n2.\r\n..\r\n   3 61\r\n1   1   2\r\n2   2   1\r\n2   2   2\r\n");
    const TRun tokens = Run("convert '" + game + "' - --to tokens");
    ASSERT_EQ(tokens.ExitCode, 0) << tokens.Err;
    // The first block holds the clues, the second the squares after the moves: the island runs
    // along row 1 and row 2 is wall.
    EXPECT_EQ(tokens.Out, "2 2\n2 -\n- -\n\no o\n# #\n");
    EXPECT_EQ(tokens.Err, "");
    const TRun grid = Run("convert '" + game + "' - --to grid");
    ASSERT_EQ(grid.ExitCode, 0) << grid.Err;
    EXPECT_EQ(grid.Out, "2.\n..\n");
    // Leaving out the moves is not a failure. The exit code stays 0 and the note goes to standard
    // error, apart from the grid.
    EXPECT_NE(grid.Err.find("手順を書けない"), std::string::npos) << grid.Err;
}

TEST_F(Convert, RefusalsNameTheFileLineAndColumnOrTheUsage)
{
    const std::string big = Write("big.tokens", "2 2\n1 -\n- 62\n");
    const std::string good = Write("good.txt", Sample);
    // Exit 1 is for a text with wrong content, 2 for files and usage. Says is looked for anywhere
    // in standard error; the empty one for the folder matches any text, so that case rests on its
    // exit code.
    const struct {
        const char* Name;
        std::string Args;
        int Exit;
        std::string Says;
    } cases[] = {
        {"a clue above 61", "convert '" + big + "' '" + Dir.File("o.txt") + "' --to text", 1,
         big + ":3:3: ヒント 62 は大きすぎます"},
        {"no such file", "convert '" + Dir.File("missing") + "' - --to grid", 2, "missing"},
        {"no form", "convert '" + good + "' -", 2, "使い方: morubira-cli convert IN OUT --to text|grid|tokens"},
        {"an unknown form", "convert '" + good + "' - --to csv", 2, "使い方"},
        {"no output", "convert '" + good + "' --to grid", 2, "使い方"},
        {"a folder as output", "convert '" + good + "' '" + Dir.Folder() + "' --to grid", 2, ""},
    };
    for (const auto& c : cases) {
        const TRun r = Run(c.Args);
        EXPECT_EQ(r.ExitCode, c.Exit) << c.Name << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << c.Name << ": " << r.Err;
    }
    // The first case named o.txt as its output. A refused conversion must not leave a file there.
    EXPECT_FALSE(std::filesystem::exists(Dir.File("o.txt")));
}
