// morubira-cli generate: the files it writes read back as puzzles the solver
// proves unique, the same seed writes the same bytes, a puzzle asked of a
// grade has it, and bad arguments are usage errors that write nothing.
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/puzzle_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

using namespace morubira;

namespace {

// Sends both streams to /dev/null, so unlike RunCli it leaves no capture files in the test's
// folder; the bad-argument test depends on that when it expects a file count of zero.
int RunGenerate(const std::string& arguments)
{
    const std::string command = std::string("'") + MORUBIRA_CLI + "' generate " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliGenerate, WritesUniquePuzzlesAndTheSameBytesForTheSameSeed)
{
    TTempFolder dir;
    // The arguments are rows, columns, number of puzzles, seed and target folder. Two folders let
    // the same seed run twice without one run overwriting the other.
    ASSERT_EQ(RunGenerate("7 9 3 11 '" + dir.File("a") + "'"), 0);
    ASSERT_EQ(RunGenerate("7 9 3 11 '" + dir.File("b") + "'"), 0);
    for (const char* name : {"7x9_001.txt", "7x9_002.txt", "7x9_003.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes = TTempFolder::Read(dir.File(std::string("a/") + name));
        EXPECT_EQ(bytes, TTempFolder::Read(dir.File(std::string("b/") + name)));
        const TParseResult parsed = ParsePuzzleText(bytes, false);
        ASSERT_TRUE(parsed.Ok);
        const SolverPuzzle puzzle = SolverPuzzleFromText(parsed.Puzzle);
        EXPECT_EQ(puzzle.Rows, 7);
        EXPECT_EQ(puzzle.Cols, 9);
        EXPECT_EQ(SolvePuzzle(puzzle).Verdict, TSolveVerdict::Unique);
    }
}

// RunCli fills these fields by position in a braced list, so their order must match it.
struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// One run of morubira-cli with its standard output and error kept.
TRun RunCli(const TTempFolder& dir, const std::string& arguments)
{
    // Both captures lie in dir under fixed names, so a later run replaces them, and a test must
    // not give these names to its own output.
    const std::string out = dir.File("stdout");
    const std::string err = dir.File("stderr");
    const std::string command =
        std::string("'") + MORUBIRA_CLI + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TTempFolder::Read(out), TTempFolder::Read(err)};
}

TEST(CliGenerate, OnePuzzleOfAGradeIsTheSameBytesForTheSameSeedAndSolveAgreesOnTheGrade)
{
    TTempFolder dir;
    // The puzzle goes to standard output and the note on seed and grade to standard error, so Out
    // can be parsed as it is.
    const TRun first = RunCli(dir, "generate --rows 6 --cols 7 --grade 中級 --seed 12");
    ASSERT_EQ(first.ExitCode, 0) << first.Err;
    EXPECT_NE(first.Err.find("種 12，難易度 中級"), std::string::npos) << first.Err;
    const TParseResult parsed = ParsePuzzleText(first.Out, false);
    ASSERT_TRUE(parsed.Ok);
    EXPECT_EQ(parsed.Puzzle.Rows, 6);
    EXPECT_EQ(parsed.Puzzle.Cols, 7);

    // The grade given as 3 must act as 中級 does, and the order of the options must not matter.
    EXPECT_EQ(RunCli(dir, "generate --seed 12 --grade 3 --cols 7 --rows 6").Out, first.Out);
    ASSERT_EQ(RunCli(dir, "generate --rows 6 --cols 7 --grade 3 --seed 12 -o '" + dir.File("p.txt") + "'").ExitCode, 0);
    EXPECT_EQ(TTempFolder::Read(dir.File("p.txt")), first.Out);
    EXPECT_NE(RunCli(dir, "generate --rows 6 --cols 7 --grade 3 --seed 13").Out, first.Out);

    const TRun solved = RunCli(dir, "solve --json '" + dir.File("p.txt") + "'");
    EXPECT_NE(solved.Out.find("\"verdict\": \"unique\""), std::string::npos) << solved.Out;
    EXPECT_NE(solved.Out.find("\"grade\": \"中級\""), std::string::npos) << solved.Out;
}

TEST(CliGenerate, WithoutASeedItTellsTheSeedThatMakesThePuzzleAgain)
{
    TTempFolder dir;
    const TRun drawn = RunCli(dir, "generate --rows 5 --cols 5");
    ASSERT_EQ(drawn.ExitCode, 0) << drawn.Err;
    const std::size_t at = drawn.Err.find("種 ");
    ASSERT_NE(at, std::string::npos) << drawn.Err;
    // In UTF-8 the sign 種 takes three bytes and the space one, hence the 4. For a message starting
    // "種 12，" at is 0 and the comma stands at byte 6, so 6 - 0 - 4 = 2 bytes are taken: 12.
    const std::string seed = drawn.Err.substr(at + 4, drawn.Err.find("，", at) - at - 4);
    EXPECT_EQ(RunCli(dir, "generate --rows 5 --cols 5 --seed " + seed).Out, drawn.Out) << seed;
}

TEST(CliGenerate, AGradeTheBoardCannotHoldIsAClearFailure)
{
    TTempFolder dir;
    // The arguments are well formed, so the failure is exit code 1 and not the usage code 2, and
    // no file may appear under the -o name.
    const TRun r = RunCli(dir, "generate --rows 1 --cols 2 --grade 超級 --seed 1 -o '" + dir.File("p.txt") + "'");
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("難易度「超級」の 1×2 の問題を 1000 回の試行で作れませんでした"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("p.txt")));
}

TEST(CliGenerate, ComposerWritesEachPuzzleAndItsDraftUnderOneName)
{
    for (const std::string mode : {"--composer", "--composer --reasoned"}) {
        SCOPED_TRACE(mode);
        // A fresh folder for each mode keeps files of the first from satisfying the checks of the
        // second.
        TTempFolder dir;
        // Seven positional values are accepted: rows, columns, count, seed, folder and two more
        // numbers. The first of those two limits the island size, as the rejected 62 in the
        // bad-argument test shows.
        ASSERT_EQ(RunGenerate(mode + " --drafts '" + dir.File("drafts") + "' 6 7 1 4 '" + dir.File("set") + "' 6 2"), 0);
        const TParseResult puzzle = ParsePuzzleText(TTempFolder::Read(dir.File("set/6x7_001.txt")), false);
        const TParseResult draft = ParsePuzzleText(TTempFolder::Read(dir.File("drafts/6x7_001.txt")), false);
        ASSERT_TRUE(puzzle.Ok);
        ASSERT_TRUE(draft.Ok);
        const SolverPuzzle p = SolverPuzzleFromText(puzzle.Puzzle);
        const SolverPuzzle d = SolverPuzzleFromText(draft.Puzzle);
        EXPECT_EQ(p.Clues.size(), d.Clues.size());
        // The draft need not be unique here, so any verdict but None will do.
        EXPECT_NE(SolvePuzzle(d).Verdict, TSolveVerdict::None);
    }
}

TEST(CliGenerate, BadArgumentsAreUsageErrors)
{
    TTempFolder dir;
    const std::string out = " '" + dir.File("out") + "'";
    // The text in out starts with a space so that it can be joined straight to the numbers. The
    // largest unsigned 64-bit seed is 18446744073709551615, one less than the value tried below.
    const std::string cases[] = {
        "7 9 3" + out,              // too few
        "7 9 3 11" + out + " 12 5 9", // too many
        "7 x 3 11" + out,           // not a number
        "--easy 7 9 3 11" + out,    // unknown mode
        "1 9 3 11" + out,           // too small a board
        "7 9 0 11" + out,           // no puzzles
        "7 9 3 11" + out + " 62",   // island larger than a clue can say
        "7 9 3 -1" + out,           // negative seed
        "--composer --hard 7 9 3 11" + out,   // two modes
        "--drafts" + out + " 7 9 3 11" + out, // drafts without the composer
        "--rows 7",                 // no columns
        "--rows 0 --cols 5",        // no rows
        "--rows 7 --cols 253",      // wider than a board
        "--rows 7 --cols 5 --grade 6", // no such grade
        "--rows 7 --cols 5 --seed -1", // negative seed
        "--rows 7 --cols 5 --seed 18446744073709551616", // past 64 bits
        "--rows 7 --cols 5 --hard", // a folder mode's switch
    };
    for (const std::string& c : cases)
        EXPECT_EQ(RunGenerate(c), 2) << c;
    EXPECT_EQ(dir.FileCount(), 0U);
}

} // namespace
