// morubira-cli generate: the files it writes read back as puzzles the solver
// proves unique, the same seed writes the same bytes, a puzzle asked of a
// grade has it, and bad arguments are usage errors that write nothing.
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/puzzle_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morubira;

namespace {

// The program's home and XDG folders, its own under folder: no run reads or
// writes the user's.
std::string OwnHome(const std::string& folder)
{
    std::string env;
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR"}) {
        const std::string own = folder + "/" + name;
        std::filesystem::create_directories(own);
        env += std::string(name) + "='" + own + "' ";
    }
    return env;
}

int RunGenerate(const std::string& arguments)
{
    TTempFolder home;
    const std::string command =
        OwnHome(home.Folder()) + "'" + MORUBIRA_CLI + "' generate " + arguments + " >/dev/null 2>&1";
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
    const std::string out = dir.File("stdout");
    const std::string err = dir.File("stderr");
    TTempFolder home;
    // A fault that kept the program working must fail the test, not hang it.
    const std::string command = OwnHome(home.Folder()) + "timeout 120 '" + MORUBIRA_CLI + "' " + arguments + " >'" +
                                out + "' 2>'" + err + "'";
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
        "--rows 7 --cols 5 --timeout 0",   // no time at all
        "--rows 7 --cols 5 --timeout -1",  // less than none
        "--rows 7 --cols 5 --timeout x",   // not a number
        "--rows 7 --cols 5 --timeout",     // no value
    };
    for (const std::string& c : cases)
        EXPECT_EQ(RunGenerate(c), 2) << c;
    EXPECT_EQ(dir.FileCount(), 0U);
}

TEST(CliGenerate, TheSeedsRangeIsToldWhenASeedIsOutsideIt)
{
    TTempFolder dir;
    const std::string set = " '" + dir.File("set") + "'";
    const struct {
        std::string Arguments;
        std::string Seed;
    } refused[] = {
        {"generate --rows 4 --cols 4 --seed 18446744073709551616", "18446744073709551616"},
        {"generate --rows 4 --cols 4 --seed 99999999999999999999999", "99999999999999999999999"},
        {"generate --rows 4 --cols 4 --seed -1", "-1"},
        {"generate 4 4 1 18446744073709551616" + set, "18446744073709551616"},
        {"generate 4 4 1 -1" + set, "-1"},
    };
    for (const auto& c : refused) {
        const TRun r = RunCli(dir, c.Arguments);
        EXPECT_EQ(r.ExitCode, 2) << c.Arguments;
        EXPECT_NE(r.Err.find("種は 0〜18446744073709551615 の整数です: " + c.Seed), std::string::npos)
            << c.Arguments << ": " << r.Err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("set")));

    // The ends of the range are seeds like any other.
    const TRun largest = RunCli(dir, "generate --rows 4 --cols 4 --seed 18446744073709551615");
    EXPECT_EQ(largest.ExitCode, 0) << largest.Err;
    EXPECT_NE(largest.Err.find("種 18446744073709551615，"), std::string::npos) << largest.Err;
    EXPECT_EQ(RunCli(dir, "generate 4 4 1 18446744073709551615" + set).ExitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.File("set/4x4_001.txt")));
}

// A target that cannot be written is refused at once, with the reason the
// write would give, before a generation that could not end in the test's time.
TEST(CliGenerate, ATargetThatCannotBeWrittenIsRefusedWithItsReasonBeforeTheWork)
{
    TTempFolder dir;
    const std::string plain = dir.File("plain.txt");
    TTempFolder::Write(plain, "not a folder");
    const std::string slow = "--rows 252 --cols 252 --seed 1 --timeout 60";
    const struct {
        const char* Name;
        std::string Arguments;
        std::string Reason;
    } cases[] = {
        {"a folder", "generate " + slow + " -o '" + dir.Folder() + "'", "通常のファイルではない（フォルダー）"},
        {"a missing folder", "generate " + slow + " -o '" + dir.File("missing/p.txt") + "'", std::strerror(ENOENT)},
        {"under a file", "generate " + slow + " -o '" + plain + "/p.txt'", std::strerror(ENOTDIR)},
        {"a set under a file", "generate 252 252 1 1 '" + plain + "/set'", std::strerror(ENOTDIR)},
        {"drafts under a file", "generate --composer --drafts '" + plain + "/drafts' 252 252 1 1 '" + dir.File("set") + "'",
         std::strerror(ENOTDIR)},
    };
    for (const auto& c : cases) {
        const TRun r = RunCli(dir, c.Arguments);
        EXPECT_EQ(r.ExitCode, 2) << c.Name;
        EXPECT_NE(r.Err.find("morubira-cli generate: "), std::string::npos) << c.Name << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << c.Name << ": " << r.Err;
        EXPECT_EQ(r.Err.find("時間切れ"), std::string::npos) << c.Name << ": " << r.Err;
    }
    EXPECT_EQ(TTempFolder::Read(plain), "not a folder");

    // The check leaves nothing of its own behind.
    ASSERT_EQ(RunCli(dir, "generate --rows 4 --cols 4 --seed 1 -o '" + dir.File("p.txt") + "'").ExitCode, 0);
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".morubira-")) << entry.path();
}

TEST(CliGenerate, AReadOnlyFolderIsRefusedWithItsReason)
{
    TTempFolder dir;
    const std::string folder = dir.File("read-only");
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    // Root writes into any folder: nothing here to refuse then.
    if (::access(folder.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into a read-only folder";
    const TRun r = RunCli(dir, "generate --rows 4 --cols 4 --seed 1 -o '" + folder + "/p.txt'");
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_NE(r.Err.find(std::strerror(EACCES)), std::string::npos) << r.Err;
}

TEST(CliGenerate, ATimeoutEndsAGenerationThatCannotFinishInTimeAndSaysSo)
{
    TTempFolder dir;
    const TRun r = RunCli(dir, "generate --rows 252 --cols 252 --seed 1 --timeout 1 -o '" + dir.File("p.txt") + "'");
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find("時間切れです。252×252 の問題を 1 秒で作れませんでした（種 1，"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.File("p.txt")));
    // Standard error was no terminal: no progress line.
    EXPECT_EQ(r.Err.find("経過"), std::string::npos) << r.Err;
}

// On a terminal the seconds and the stage are shown on one line, rewritten in
// place, and the line is cleared before the last message.
TEST(CliGenerate, ATerminalSeesTheProgressOnOneLine)
{
    TTempFolder home;
    const std::string env = OwnHome(home.Folder());
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Standard error alone on the terminal.
        const std::string command =
            env + "exec '" + MORUBIRA_CLI + "' generate --rows 252 --cols 252 --seed 1 --timeout 2 >/dev/null";
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(n));
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << seen;
    EXPECT_NE(seen.find("\r経過 0 秒（上限 2 秒）　試行 1 回目　"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r経過 1 秒（上限 2 秒）"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\033[Kmorubira-cli generate: 時間切れです。"), std::string::npos) << seen;
}

} // namespace
