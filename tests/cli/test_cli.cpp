/*
 * Runs the command-line program through the shell and checks the exit code, standard output and
 * standard error of its check and replay commands. A test writes its puzzle into the fixture's
 * temporary folder, passes the quoted path to Run, and compares the captured text. Exit code 0
 * goes with a readable puzzle, 1 with text that does not fit its board, 2 with bad usage or an
 * unreadable file.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class Cli : public ::testing::Test {
protected:
    TTempFolder Dir;

    std::string Puzzle(const std::string& name, const std::string& bytes)
    {
        const std::string file = Dir.File(name);
        TTempFolder::Write(file, bytes);
        return file;
    }

    // The streams go to two files in Dir that the next run overwrites, so both are read into
    // strings before returning. std::system gives a wait status, not an exit code; -1 marks a run
    // that did not exit normally and equals no real code.
    TRun Run(const std::string& args)
    {
        const std::string out = Dir.File("stdout"), err = Dir.File("stderr");
        const std::string command = std::string("'") + MORUBIRA_CLI + "' " + args + " >'" + out + "' 2>'" + err + "'";
        const int status = std::system(command.c_str());
        TRun r;
        r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = TTempFolder::Read(out);
        r.Err = TTempFolder::Read(err);
        return r;
    }
};

const std::string SolvedGame = "2 2\r\n2.\r\n..\r\n   3 61\r\n1 1 2\r\n2 2 1\r\n2 2 2\r\n";

TEST_F(Cli, CheckSummarisesAValidPuzzle)
{
    const std::string file = Puzzle("game.txt", SolvedGame);
    const TRun r = Run("check '" + file + "'");
    EXPECT_EQ(r.ExitCode, 0);
    EXPECT_EQ(r.Out, file + ": 2 x 2、ヒント 1 個（合計 2）、手数 3（打てる行 3）、61 秒\n");
    EXPECT_EQ(r.Err, "");
}

TEST_F(Cli, CheckAndReplayReportWhereATextDoesNotFit)
{
    const std::string file = Puzzle("short.txt", "  2  2\r\n..\r\n.\r\n");
    for (const char* command : {"check", "replay", "replay --json"}) {
        const std::string args = std::string(command) + " '" + file + "'";
        const TRun r = Run(args);
        EXPECT_EQ(r.ExitCode, 1) << command;
        // rfind from position 0 can match at the very start alone, so this tests for a prefix.
        EXPECT_EQ(r.Err.rfind(file + ":3:2: ", 0), 0u) << r.Err;
        EXPECT_EQ(r.Out, "") << command;
    }
}

TEST_F(Cli, ReplayPrintsTheBoardAfterTheMovesAsJson)
{
    const std::string file = Puzzle("game.txt", SolvedGame);
    const TRun r = Run("replay '" + file + "' --json");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // The fourth number of a clue follows its island's present size: 2 here, 1 for the board
    // without moves below.
    EXPECT_EQ(r.Out, "{\"rows\":2,\"cols\":2,\"states\":[\"oo\",\"##\"],\"islandNo\":[[1,1],[0,0]],"
                     "\"clues\":[[1,1,2,2]],\"emptyCount\":0,\"islandCount\":2,\"wallCount\":2,\"clueCount\":1,"
                     "\"clueSum\":2,\"moves\":[[1,1,2],[2,2,1],[2,2,2]],\"seconds\":61,\"solved\":true}\n");

    const std::string unsolved = Puzzle("open.txt", "1 3\r\n.2.\r\n");
    const TRun u = Run("replay --json '" + unsolved + "'");
    EXPECT_EQ(u.ExitCode, 0);
    EXPECT_EQ(u.Out, "{\"rows\":1,\"cols\":3,\"states\":[\".o.\"],\"islandNo\":[[0,1,0]],\"clues\":[[1,2,2,1]],"
                     "\"emptyCount\":2,\"islandCount\":1,\"wallCount\":0,\"clueCount\":1,\"clueSum\":2,"
                     "\"moves\":[],\"seconds\":0,\"solved\":false}\n");

    const TRun text = Run("replay '" + file + "'");
    EXPECT_EQ(text.ExitCode, 0);
    // The text board shows the clue's digit where the JSON has an o.
    EXPECT_EQ(text.Out.substr(0, 6), "2o\n##\n");
}

TEST_F(Cli, UsageErrorsAndUnreadableFilesExitWith2)
{
    const std::string file = Puzzle("game.txt", SolvedGame);
    const std::vector<std::string> cases = {
        "", "nonsense", "check", "check '" + file + "' extra", "replay", "replay '" + file + "' --fast",
        "check '" + Dir.File("missing.txt") + "'", "replay '" + Dir.Folder() + "'",
    };
    for (const std::string& args : cases) {
        const TRun r = Run(args);
        EXPECT_EQ(r.ExitCode, 2) << args;
        EXPECT_NE(r.Err, "") << args;
        EXPECT_EQ(r.Out, "") << args;
    }
}

} // namespace
