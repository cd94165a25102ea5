// morubira-cli convert run as a program: the forms in and out, the round
// trip back to the program's own text, and the refusals with their exit codes.
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/wait.h>

using namespace morubira;

namespace {

// The text carries the exact padding and CRLF line ends, because the round trip is compared byte
// for byte. Other tests cut it by position: the size line is 8 characters plus 2 for its line end,
// so a change to that line must be followed there.
const std::string Sample = "  17  17\r\n8.9.4.........2..\r\n.............2...\r\n.................\r\n"
                           ".........2.......\r\n......3...A....6.\r\n.....1......1....\r\n.2...........1...\r\n"
                           "2...4...2.3......\r\n...3.....1.....2.\r\n........3.2...5..\r\n4....4...........\r\n"
                           "......3......3...\r\n...4....1...5....\r\n.2.......2.......\r\n.......2.........\r\n"
                           ".....1...........\r\n....5.........6.A\r\n";

// An island of 10 over a wall, 11 x 1, solved: the token grid writes "10" in that column.
std::string ColumnOfTen(bool withMoves)
{
    // The letter A is the clue 10; ten squares of island and one of wall fill the 11 rows.
    std::string text = "  11   1\r\nA\r\n";
    for (int r = 2; r <= 11; ++r)
        text += ".\r\n";
    if (!withMoves)
        return text;
    // Ten moves in 0 seconds: nine islands on rows 2 to 10, which with the clue make the 10, and
    // the wall on row 11.
    text += "  10 0\r\n";
    // The extra blank below ten keeps the row number right-aligned, "1   9   1" above "1  10   1";
    // the result is compared byte for byte, so the width matters.
    for (int r = 2; r <= 10; ++r)
        text += "1  " + std::string(r < 10 ? " " : "") + std::to_string(r) + "   1\r\n";
    return text + "2  11   1\r\n";
}

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class Convert : public ::testing::Test {
protected:
    TTempFolder Dir;

    // Returns the full path, so a call can stand directly inside a command line.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        TTempFolder::Write(Dir.File(name), bytes);
        return Dir.File(name);
    }
    // The arguments go to the shell as they are, so callers put paths in single quotes themselves.
    // Each run overwrites the two output files, which is why their contents are read into the
    // result before returning.
    TRun Run(const std::string& args)
    {
        const std::string out = Dir.File("stdout"), err = Dir.File("stderr");
        // A home of its own: nothing of the user's reaches the program.
        const std::string home = Dir.File("home");
        const std::string env = "env HOME='" + home + "' XDG_CONFIG_HOME='" + home + "/config' XDG_STATE_HOME='" + home +
                                "/state' XDG_DATA_HOME='" + home + "/data' XDG_CACHE_HOME='" + home +
                                "/cache' XDG_RUNTIME_DIR='" + home + "/runtime' ";
        // MORUBIRA_CLI is joined to the literals on both sides, so it must be defined as a string
        // literal. A program that hangs is ended after 60 seconds and timeout then exits with 124,
        // a code no test here expects.
        const std::string command = env + "timeout 60 '" MORUBIRA_CLI "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        // A command that did not end by an ordinary exit gives -1, which matches none of the
        // expected codes.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempFolder::Read(out), TTempFolder::Read(err)};
    }
};

} // namespace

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
        // The command names only the target form; the program has to recognise the form of the
        // input itself, and the message checked below says which one it read.
        const TRun again = Run("convert '" + plain + "' '" + back + "' --to text");
        ASSERT_EQ(again.ExitCode, 0) << again.Err;
        EXPECT_NE(again.Out.find(std::string("（読んだ形式: ") + form + "）"), std::string::npos) << again.Out;
        EXPECT_EQ(TTempFolder::Read(back), Sample) << form;
    }
    // 36 characters are two rows of 17 with one line feed each: the plain forms do not carry over
    // the CRLF of the text.
    EXPECT_EQ(TTempFolder::Read(Dir.File("sample.grid")).substr(0, 36), "8.9.4.........2..\n.............2...\n");
    // Right-aligned to the widest clue, the A of the last row: 10.
    const std::string tokens = TTempFolder::Read(Dir.File("sample.tokens"));
    // The search starts at 6, just past the line feed that ends "17 17" at index 5, so it finds
    // the end of the first board row.
    EXPECT_EQ(tokens.substr(0, tokens.find('\n', 6) + 1), "17 17\n 8  -  9  -  4  -  -  -  -  -  -  -  -  -  2  -  -\n");
}

TEST_F(Convert, ADashWritesToStandardOutputAndOtherCommandsReadTheForms)
{
    const std::string tokens = Write("corner.tokens", "3 3\n1 - 1\n- - -\n1 - 1\n");
    const TRun r = Run("convert '" + tokens + "' - --to grid");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The whole output is compared, so with "-" no summary line may mix with the puzzle on
    // standard output.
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
    // No move names (1, 1), yet the solution block shows o there, since a clue square is part of
    // its island. The 61 seconds have no place in this form and are dropped without a note.
    EXPECT_EQ(tokens.Out, "2 2\n2 -\n- -\n\no o\n# #\n");
    EXPECT_EQ(tokens.Err, "");
    const TRun grid = Run("convert '" + game + "' - --to grid");
    ASSERT_EQ(grid.ExitCode, 0) << grid.Err;
    EXPECT_EQ(grid.Out, "2.\n..\n");
    // Leaving the moves out is not a failure: the exit code stays 0 and the note goes to standard
    // error, away from the puzzle.
    EXPECT_NE(grid.Err.find("手順を書けない"), std::string::npos) << grid.Err;
}

// A game on one row, one column or one square keeps its moves through the
// token grid; the character grid keeps the puzzle and says it left the moves out.
TEST_F(Convert, GamesOfOneRowOneColumnAndOneSquareComeBackFromEveryForm)
{
    // The first case plays rows 3, 1, 2 in 61 seconds and comes back from the tokens as rows 1, 2,
    // 3 in 0 seconds, because a grid of states keeps neither order nor time. The other cases are
    // already in reading order with 0 seconds, or have no moves.
    const struct {
        const char* Name;
        std::string Text;
        std::string FromTokens; // the text back from the token grid: the moves in reading order, 0 seconds
        std::string Puzzle;     // the text back from the character grid
    } cases[] = {
        {"one column, three walls in 61 s", "   3   1\r\n.\r\n.\r\n.\r\n   3 61\r\n2   3   1\r\n2   1   1\r\n2   2   1\r\n",
         "   3   1\r\n.\r\n.\r\n.\r\n   3 0\r\n2   1   1\r\n2   2   1\r\n2   3   1\r\n", "   3   1\r\n.\r\n.\r\n.\r\n"},
        {"one column of a two-digit clue", ColumnOfTen(true), "", ColumnOfTen(false)},
        {"one row", "   1   3\r\n.2.\r\n   2 0\r\n1   1   1\r\n2   1   3\r\n", "", "   1   3\r\n.2.\r\n"},
        {"one square", "   1   1\r\n.\r\n   1 0\r\n2   1   1\r\n", "", "   1   1\r\n.\r\n"},
        {"one square without moves", "   1   1\r\n1\r\n", "", ""},
        {"one column without moves", "   2   1\r\n1\r\n.\r\n", "", ""},
    };
    for (const auto& c : cases) {
        const std::string text = Write("in.txt", c.Text);
        for (const char* form : {"tokens", "grid"}) {
            const std::string at = std::string(c.Name) + " via " + form;
            const std::string plain = Dir.File(std::string("there.") + form);
            const TRun there = Run("convert '" + text + "' '" + plain + "' --to " + form);
            ASSERT_EQ(there.ExitCode, 0) << at << ": " << there.Err;
            const TRun back = Run("convert '" + plain + "' - --to text");
            ASSERT_EQ(back.ExitCode, 0) << at << ": " << back.Err;
            const bool grid = std::string(form) == "grid";
            // A result left empty in the table means that the text must come back unchanged.
            const std::string& fromTokens = c.FromTokens.empty() ? c.Text : c.FromTokens;
            const std::string& puzzle = c.Puzzle.empty() ? c.Text : c.Puzzle;
            EXPECT_EQ(back.Out, grid ? puzzle : fromTokens) << at;
            // And from the form through the text to the same bytes.
            const std::string again = Write("again.txt", back.Out);
            const TRun returned = Run("convert '" + again + "' - --to " + form);
            ASSERT_EQ(returned.ExitCode, 0) << at << ": " << returned.Err;
            // This must hold even where the first trip changed the text: what a form cannot carry
            // is lost once, and a second trip alters nothing more.
            EXPECT_EQ(returned.Out, TTempFolder::Read(plain)) << at;
        }
    }
}

TEST_F(Convert, TheProgramsOwnTextInHexadecimalIsReadAsItself)
{
    std::string hex = Sample;
    // Both spellings mean hexadecimal 11, 1 x 16 + 1 = 17, and take up exactly the 8 characters of
    // "  17  17". The output is decimal again and so equals the sample.
    hex.replace(0, 8, "$11 0x11");
    const TRun r = Run("convert '" + Write("hex.txt", hex) + "' - --to text");
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, Sample);
}

TEST_F(Convert, RefusalsNameTheFileLineAndColumnOrTheUsage)
{
    const std::string big = Write("big.tokens", "2 2\n1 -\n- 62\n");
    const std::string uneven = Write("uneven.tokens", "2 2\n1 -\n- 1 -\n");
    // Twenty nines exceed even an unsigned 64-bit integer, so the message has to quote the digits
    // from the text and not from a converted number.
    const std::string digits = Write("digits.tokens", "99999999999999999999 2\n1 -\n- 1\n");
    // The explicit length 5 keeps the NUL and what follows it; built from the bare literal, the
    // string would end after "17". substr(10) then skips the sample's own size line.
    const std::string nul = Write("nul.txt", std::string("17\0\r\n", 5) + Sample.substr(10));
    const std::string word = Write("word.tokens", "1 1\n" + std::string(1024 * 1024 - 8, 'y') + "\n");
    const std::string good = Write("good.txt", Sample);
    const struct {
        const char* Name;
        std::string Args;
        // 1 is for a file whose contents are refused, 2 for wrong usage and for a path that cannot
        // be read or written.
        int Exit;
        std::string Says;
    } cases[] = {
        {"a clue above 61", "convert '" + big + "' '" + Dir.File("o.txt") + "' --to text", 1,
         big + ":3:3: ヒント 62 は大きすぎます"},
        {"uneven token rows", "convert '" + uneven + "' - --to text", 1,
         uneven + ":3:5: 盤の 2 行目のマスが 3 個です（2 個必要です）"},
        {"a header of 20 digits", "convert '" + digits + "' - --to text", 1,
         digits + ":1:1: 盤の行数（99999999999999999999）が 1～252 の範囲にありません"},
        {"a NUL in the header", "convert '" + nul + "' - --to grid", 1, nul + ":1:4: 見出し行に盤の列数がありません"},
        // A file of one token of a mebibyte is quoted by its first characters.
        {"a token of a mebibyte", "convert '" + word + "' - --to text", 1,
         word + ":2:1: 「yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…」はマスの書き方ではありません"},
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
        // Holds for the huge token too, so a message must shorten what it quotes.
        EXPECT_LT(r.Err.size(), 400u) << c.Name;
    }
    // o.txt is the target of the first case: a refused conversion must leave no output file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(Dir.File("o.txt")));
}
