// morubira-cli generate: the files it writes read back as puzzles the solver
// proves unique, the same seed writes the same bytes, and bad arguments are
// usage errors that write nothing.
#include "session/solver_puzzle_source.h"
#include "solver/solver.h"
#include "storage/puzzle_text.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

using namespace morubira;

namespace {

int RunGenerate(const std::string& arguments)
{
    const std::string command = std::string("'") + MORUBIRA_CLI + "' generate " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CliGenerate, WritesUniquePuzzlesAndTheSameBytesForTheSameSeed)
{
    TTempFolder dir;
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

TEST(CliGenerate, ComposerWritesEachPuzzleAndItsDraftUnderOneName)
{
    TTempFolder dir;
    ASSERT_EQ(RunGenerate("--composer --drafts '" + dir.File("drafts") + "' 6 7 1 4 '" + dir.File("set") + "' 6 2"), 0);
    for (const char* name : {"6x7_001.txt"}) {
        SCOPED_TRACE(name);
        const TParseResult puzzle = ParsePuzzleText(TTempFolder::Read(dir.File(std::string("set/") + name)), false);
        const TParseResult draft = ParsePuzzleText(TTempFolder::Read(dir.File(std::string("drafts/") + name)), false);
        ASSERT_TRUE(puzzle.Ok);
        ASSERT_TRUE(draft.Ok);
        const SolverPuzzle p = SolverPuzzleFromText(puzzle.Puzzle);
        const SolverPuzzle d = SolverPuzzleFromText(draft.Puzzle);
        EXPECT_EQ(p.Clues.size(), d.Clues.size());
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
    };
    for (const std::string& c : cases)
        EXPECT_EQ(RunGenerate(c), 2) << c;
    EXPECT_EQ(dir.FileCount(), 0U);
}

} // namespace
