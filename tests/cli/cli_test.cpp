/*
 * Runs the built command-line program as a child process and checks its exit code, standard output
 * and standard error. A fixture gives each test its own folder; a test writes game files there,
 * passes their paths as arguments and gets the captured result back. One route goes through the
 * shell with a time limit, the other forks directly so that an address-space limit can be set on
 * the child. Both capture into the same two files, so runs within a test must follow one another.
 * Exit code 1 stands for a text that does not fit, 2 for usage, read and write errors.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morubira;

namespace fs = std::filesystem;

namespace {

// What one run left behind. ExitCode stays -1 when the process waited for did not exit normally,
// so it can never match an expected code.
struct TRun {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

class Cli : public ::testing::Test {
protected:
    TTempFolder Dir;

    // Writes bytes unchanged, line ends included, and returns the path without quotes: callers
    // quote it for Run, which goes through a shell, and pass it bare to RunWithMemoryLimit.
    std::string Puzzle(const std::string& name, const std::string& bytes)
    {
        const std::string file = Dir.File(name);
        TTempFolder::Write(file, bytes);
        return file;
    }

    // A fault that made the program wait on a pipe must fail the test, not hang it.
    TRun Run(const std::string& args, const std::string& program = MORUBIRA_CLI, const std::string& env = "")
    {
        // RunInto recognises this very path and reads the file back into Out; with another target
        // Out stays empty.
        return RunInto(Dir.File("stdout"), args, program, env);
    }

    // Standard output into outTarget (a device, say); the program's home and
    // XDG folders its own, inside the test's folder.
    TRun RunInto(const std::string& outTarget, const std::string& args, const std::string& program = MORUBIRA_CLI,
                 const std::string& env = "")
    {
        // Overwritten by the next run in the same test, which is why the text is copied into TRun
        // before returning.
        const std::string err = Dir.File("stderr");
        std::string home;
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                                 "XDG_RUNTIME_DIR"}) {
            // A second run in the same test finds these folders already there, which
            // create_directories accepts.
            const std::string folder = Dir.File(std::string("home/") + name);
            fs::create_directories(folder);
            home += std::string(name) + "='" + folder + "' ";
        }
        // The assignments stand before the command, so timeout and the program it starts inherit
        // them; env comes after home, so a caller's value wins. args is pasted in as shell text
        // and needs its own quotes. On expiry timeout exits with 124, which no test expects.
        const std::string command =
            home + env + " timeout 60 '" + program + "' " + args + " >'" + outTarget + "' 2>'" + err + "'";
        // std::system returns a wait status, not the exit code, hence the macros below.
        const int status = std::system(command.c_str());
        TRun r;
        r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        // A device is not read back: /dev/full, for one, yields zeros without end.
        r.Out = outTarget == Dir.File("stdout") ? TTempFolder::Read(outTarget) : "";
        r.Err = TTempFolder::Read(err);
        return r;
    }

    // Runs the program directly (no shell) with its address space limited to
    // limitBytes, as `ulimit -v` does.
    TRun RunWithMemoryLimit(const std::vector<std::string>& args, rlim_t limitBytes)
    {
        const std::string out = Dir.File("stdout"), err = Dir.File("stderr");
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Soft and hard limit alike, so the program cannot raise its own limit again.
            const rlimit limit{limitBytes, limitBytes};
            const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // Descriptors 1 and 2 survive execv, so the program writes into the two files. A
            // failed setup ends with 126 and a failed execv with 127, apart from the program's own
            // 0, 1 and 2; _exit keeps the child from flushing buffers or running exit handlers
            // copied from the test process.
            if (o < 0 || e < 0 || ::dup2(o, 1) < 0 || ::dup2(e, 2) < 0 || ::setrlimit(RLIMIT_AS, &limit) != 0)
                ::_exit(126);
            // The pointers lead into args, which outlives the execv call; the casts are there
            // because execv takes pointers to non-const char.
            std::vector<char*> argv{const_cast<char*>(MORUBIRA_CLI)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(MORUBIRA_CLI, argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        TRun r;
        // A program killed by a signal gives -1, so a crash for want of memory is not mistaken for
        // an orderly exit 2.
        r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.Out = TTempFolder::Read(out);
        r.Err = TTempFolder::Read(err);
        return r;
    }
};

// The largest game text the program writes: 252 x 252, 65535 moves.
std::string LargestGame()
{
    // The size adds up to 10 bytes of header, 252 rows of 254, 11 for the count line and 65535
    // moves of 11: 784914 bytes, the 785 kB the memory test counts on.
    std::string text = " 252 252\r\n";
    for (int r = 0; r < 252; ++r)
        text += std::string(252, '.') + "\r\n";
    text += "65535 100\r\n";
    for (int i = 0; i < 65535; ++i)
        text += "1 252 252\r\n";
    return text;
}

// A 2 x 2 board with the clue 2 at (1, 1), then 3 moves and 61 seconds. A move is value, row,
// column, with 1 for island and 2 for wall: "1 1 2" makes (1, 2) island, the other two make the
// lower row wall, and the board is solved.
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
        // rfind with position 0 tests for a prefix: the message must open with file, line and
        // column.
        EXPECT_EQ(r.Err.rfind(file + ":3:2: ", 0), 0u) << r.Err;
        EXPECT_EQ(r.Out, "") << command;
    }
}

TEST_F(Cli, ReplayPrintsTheBoardAfterTheMovesAsJson)
{
    const std::string file = Puzzle("game.txt", SolvedGame);
    const TRun r = Run("replay '" + file + "' --json");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // Both squares of the island carry number 1, walls carry 0. A clue is row, column, value and
    // the present size of its island, so [1,1,2,2] is a finished one.
    EXPECT_EQ(r.Out, "{\"rows\":2,\"cols\":2,\"states\":[\"oo\",\"##\"],\"islandNo\":[[1,1],[0,0]],"
                     "\"clues\":[[1,1,2,2]],\"emptyCount\":0,\"islandCount\":2,\"wallCount\":2,\"clueCount\":1,"
                     "\"clueSum\":2,\"moves\":[[1,1,2],[2,2,1],[2,2,2]],\"seconds\":61,\"solved\":true}\n");

    // Without a move section the moves are empty and the seconds 0. The clue's island still has
    // size 1, hence [1,2,2,1] and solved false.
    const std::string unsolved = Puzzle("open.txt", "1 3\r\n.2.\r\n");
    const TRun u = Run("replay --json '" + unsolved + "'");
    EXPECT_EQ(u.ExitCode, 0);
    EXPECT_EQ(u.Out, "{\"rows\":1,\"cols\":3,\"states\":[\".o.\"],\"islandNo\":[[0,1,0]],\"clues\":[[1,2,2,1]],"
                     "\"emptyCount\":2,\"islandCount\":1,\"wallCount\":0,\"clueCount\":1,\"clueSum\":2,"
                     "\"moves\":[],\"seconds\":0,\"solved\":false}\n");

    const TRun text = Run("replay '" + file + "'");
    EXPECT_EQ(text.ExitCode, 0);
    // The text form shows the clue's number where JSON has "o". Just the board is compared; what
    // follows it is left open.
    EXPECT_EQ(text.Out.substr(0, 6), "2o\n##\n");
}

TEST_F(Cli, FilesNoPuzzleCouldBeAreRefusedBeforeReadingWithExit2)
{
    const std::string sparse = Puzzle("sparse.txt", "");
    // Sets the length without writing data, so the file has 2 GB to read but takes hardly any disk
    // space.
    fs::resize_file(sparse, 2'000'000'000);
    // Opening a pipe without a writer normally blocks, so a program that opened it plainly would
    // run into the time limit instead of exiting with 2.
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", Dir.File("zero-link"));
    const struct {
        const char* Name;
        std::string File;
        const char* MessagePart;
    } cases[] = {
        {"endless device", "/dev/zero", "通常のファイルではない"},
        {"empty device", "/dev/null", "通常のファイルではない"},
        {"link to a device", Dir.File("zero-link"), "通常のファイルではない"},
        {"named pipe without a writer", Dir.File("fifo"), "名前付きパイプ"},
        {"2 GB sparse file", sparse, "大きすぎる"},
        {"folder", Dir.Folder(), "フォルダー"},
    };
    for (const auto& c : cases)
        for (const char* command : {"check", "replay", "solve"}) {
            const TRun r = Run(std::string(command) + " '" + c.File + "'");
            EXPECT_EQ(r.ExitCode, 2) << c.Name << ", " << command;
            // Exit 2 also covers usage errors, so the message has to show that the kind of file
            // was the reason.
            EXPECT_NE(r.Err.find(c.MessagePart), std::string::npos) << c.Name << ", " << command << ": " << r.Err;
            EXPECT_EQ(r.Out, "") << c.Name << ", " << command;
        }
}

TEST_F(Cli, ALinkToAPuzzleReadsAsThePuzzleAndTheLargestGameFits)
{
    const std::string file = Puzzle("game.txt", SolvedGame);
    // The counterpart to the refused link to a device: what counts is the file a link leads to.
    fs::create_symlink(file, Dir.File("link.txt"));
    const TRun link = Run("check '" + Dir.File("link.txt") + "'");
    EXPECT_EQ(link.ExitCode, 0) << link.Err;
    EXPECT_NE(link.Out.find("手数 3"), std::string::npos) << link.Out;

    // The size limit that turns away the 2 GB file must still let this one through.
    const std::string largest = Puzzle("largest.txt", LargestGame());
    const TRun r = Run("check '" + largest + "'");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("252 x 252"), std::string::npos) << r.Out;
}

// Running out of memory while reading is a read error (exit 2), never a
// verdict that the text does not fit (exit 1).
TEST_F(Cli, ReadingWithoutEnoughMemoryIsAReadError)
{
#if defined(__SANITIZE_ADDRESS__)
    // GCC announces AddressSanitizer by this macro, Clang through __has_feature, which other
    // compilers may lack; hence the nested test below. GTEST_SKIP returns from the test at once.
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here allows";
#endif
#endif
    const std::string small = Puzzle("small.txt", SolvedGame);
    const std::string large = Puzzle("large.txt", LargestGame());
    // The smallest address space in which the program checks a tiny game;
    // the largest game then needs at least its 785 kB more.
    constexpr rlim_t step = 16 * 1024;
    // Bounds of a bisection: 1 MB is taken to be too little, 4 GB is tried first. Each round
    // halves the gap and keeps a limit that worked in works; from 4 GB down to 16 kB takes 18
    // rounds.
    rlim_t fails = 1024 * 1024, works = rlim_t{4} << 30;
    if (RunWithMemoryLimit({"check", small}, works).ExitCode != 0)
        GTEST_SKIP() << "the program does not start even with 4 GB of address space";
    while (works - fails > step) {
        const rlim_t mid = fails + (works - fails) / 2;
        (RunWithMemoryLimit({"check", small}, mid).ExitCode == 0 ? works : fails) = mid;
    }
    // Confirms the limit once more, so that a failure below comes from the larger text and not
    // from a limit that worked by chance.
    ASSERT_EQ(RunWithMemoryLimit({"check", small}, works).ExitCode, 0);

    const TRun r = RunWithMemoryLimit({"check", large}, works);
    EXPECT_EQ(r.ExitCode, 2) << r.Err;
    EXPECT_NE(r.Err.find("読めませんでした"), std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("メモリが足りません"), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out, "");
}

#ifdef MORUBIRA_HAS_RENDER
TEST_F(Cli, RenderWritesThroughLinksAndRefusesDevicesAndPipes)
{
    const std::string puzzle = Puzzle("game.txt", SolvedGame);
    fs::create_directory(Dir.File("pictures"));
    const std::string target = Dir.File("pictures/board.png");
    TTempFolder::Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // A relative target is resolved from the link's own folder, not from the working directory.
    fs::create_symlink("pictures/board.png", Dir.File("link.png"));
    const TRun r = Run("render '" + puzzle + "' --unit 5 --png '" + Dir.File("link.png") + "'");
    EXPECT_EQ(r.ExitCode, 0) << r.Err;
    // Replacing the link by a new file would fail here; the picture must land in the target, which
    // also keeps its 0600.
    EXPECT_TRUE(fs::is_symlink(Dir.File("link.png")));
    EXPECT_EQ(TTempFolder::Read(target).substr(0, 4), "\x89PNG");
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_EQ(::mkfifo(Dir.File("fifo.png").c_str(), 0600), 0);
    // Any user can make these two; the device below joins them when mknod is permitted.
    std::vector<std::string> special = {Dir.File("fifo.png"), Dir.Folder()};
    // A full device of our own, so that a fault can never replace the system's.
    if (::mknod(Dir.File("full.png").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0)
        special.push_back(Dir.File("full.png"));
    for (const std::string& out : special) {
        struct stat before {}, after {};
        // lstat looks at the name itself. st_mode holds the file type too, so a pipe or device
        // swapped for a regular file would show in the comparison after the run.
        ASSERT_EQ(::lstat(out.c_str(), &before), 0);
        const TRun refused = Run("render '" + puzzle + "' --png '" + out + "'");
        EXPECT_EQ(refused.ExitCode, 2) << out;
        EXPECT_NE(refused.Err.find("保存しませんでした"), std::string::npos) << refused.Err;
        ASSERT_EQ(::lstat(out.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << out;
        EXPECT_EQ(after.st_rdev, before.st_rdev) << out;
    }
}
#endif

// render is the one subcommand that needs Qt: morubira-cli hands it to
// morubira-render from its own folder, never one found on PATH, with the
// arguments as given (no shell to expand them) and its exit code.
TEST_F(Cli, RenderRunsTheRendererBesideTheProgramWithTheArgumentsAsGiven)
{
    const std::string bin = Dir.File("bin"), decoys = Dir.File("decoys");
    fs::create_directory(bin);
    fs::create_directory(decoys);
    const std::string cli = bin + "/morubira-cli";
    // A copy in a folder of its own lets the test decide whether a renderer lies beside the
    // program.
    fs::copy_file(MORUBIRA_CLI, cli);
    // The single quotes are for the test's own shell; a second shell on the way would split "a b",
    // turn $(echo x) into x and expand the star.
    const std::string args = "render 'a b' '$(echo x)' '*' --png";

    const TRun missing = Run(args, cli);
    EXPECT_EQ(missing.ExitCode, 2);
    EXPECT_NE(missing.Err.find("使えません"), std::string::npos) << missing.Err;
    EXPECT_EQ(missing.Out, "");

    // Prints each argument in brackets on its own line, so borders between arguments show; 3 is a
    // code the program is not otherwise expected to give.
    const std::string script = "#!/bin/sh\nprintf '[%s]\\n' \"$@\"\nexit 3\n";
    TTempFolder::Write(bin + "/morubira-render", script);
    TTempFolder::Write(decoys + "/morubira-render", "#!/bin/sh\necho decoy\nexit 0\n");
    for (const std::string& f : {bin + "/morubira-render", decoys + "/morubira-render"})
        fs::permissions(f, fs::perms::owner_all);
    // The decoy folder comes first on PATH, so a lookup there would print "decoy" and exit 0. The
    // old PATH stays behind it, since the shell still has to find timeout.
    const TRun r = Run(args, cli, "PATH='" + decoys + "':\"$PATH\"");
    EXPECT_EQ(r.ExitCode, 3) << r.Err;
    // The word render itself is not handed on.
    EXPECT_EQ(r.Out, "[a b]\n[$(echo x)]\n[*]\n[--png]\n");
}

// Everything but render runs without Qt, so the program starts at once.
TEST_F(Cli, LoadsNoQtLibrary)
{
    if (std::system("command -v ldd >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ldd is not installed";
    // Here ldd is the program run, and the quoted path its argument.
    const TRun r = Run(std::string("'") + MORUBIRA_CLI + "'", "ldd");
    // Shows that ldd really listed libraries; otherwise empty output would pass the next check.
    ASSERT_NE(r.Out.find("libc.so"), std::string::npos) << r.Out << r.Err;
    EXPECT_EQ(r.Out.find("libQt"), std::string::npos) << r.Out;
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
        // The wording is left open, but silence is a failure.
        EXPECT_NE(r.Err, "") << args;
        EXPECT_EQ(r.Out, "") << args;
    }
}

// Standard output on a full device: every subcommand ends with exit 2 and
// says why, and none tells of success (generate's seed line) on the way.
TEST_F(Cli, EveryCommandWhoseOutputCannotBeWrittenExitsWith2AndSaysWhy)
{
    // A full device of our own where we may make one (root), else the system's.
    std::string full = Dir.File("full");
    if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) {
        full = "/dev/full";
        if (::access(full.c_str(), W_OK) != 0)
            GTEST_SKIP() << "no full device to write to";
    }
    // Quoted once here, since each case below is pasted into a shell command.
    const std::string game = "'" + Puzzle("game.txt", SolvedGame) + "'";
    // Output far past any buffer: the write fails before the last flush.
    const std::string largest = "'" + Puzzle("largest.txt", LargestGame()) + "'";
    // Convert to a .grid file and generate into a folder put their results elsewhere, yet must
    // fail as well, because their report goes to standard output.
    std::vector<std::string> cases = {
        "--help",
        "--version",
        "check " + game,
        "replay " + game,
        "replay --json " + game,
        "replay " + largest,
        "replay --json " + largest,
        "solve " + game,
        "solve --json " + game,
        "analyze " + game,
        "analyze --json " + game,
        "convert " + game + " - --to tokens",
        "convert " + largest + " - --to text",
        "convert " + game + " '" + Dir.File("game.grid") + "' --to grid",
        "generate --rows 4 --cols 4 --seed 1",
        "generate 4 4 1 1 '" + Dir.File("set") + "'",
    };
#ifdef MORUBIRA_HAS_RENDER
    cases.push_back("render " + game + " --unit 5 --png '" + Dir.File("game.png") + "'");
#endif
    // ENOSPC is the error a full device gives on each write.
    const std::string reason = std::string("標準出力に書き込めませんでした: ") + std::strerror(ENOSPC);
    for (const std::string& args : cases) {
        const TRun r = RunInto(full, args);
        EXPECT_EQ(r.ExitCode, 2) << args;
        EXPECT_NE(r.Err.find(reason), std::string::npos) << args << ": " << r.Err;
        EXPECT_EQ(r.Err.find("種 "), std::string::npos) << args << ": " << r.Err;
    }
}

} // namespace
