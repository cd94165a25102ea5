// The committed composer set: every puzzle and draft is exactly what the
// program's writer makes of it, its clues are symmetric, its intended
// solution keeps the rules for both, and each draft's clues moved within
// their islands. Small boards are solved: the solution must be the only one;
// the large-island series is decided by reasoning alone.
#include "generator/composer.h"
#include "generator/puzzle_generator.h"
#include "session/solver_puzzle_source.h"
#include "solver/common/solution_verify.h"
#include "solver/solver.h"
#include "storage/puzzle_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using namespace morubira;

namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The puzzle of a file, which must read and be written back byte for byte.
SolverPuzzle ReadExact(const fs::path& path)
{
    const std::string bytes = ReadBytes(path);
    const TParseResult parsed = ParsePuzzleText(bytes, false);
    EXPECT_TRUE(parsed.Ok) << path;
    const SolverPuzzle puzzle = SolverPuzzleFromText(parsed.Puzzle);
    EXPECT_EQ(PuzzleText(puzzle), bytes) << path;
    return puzzle;
}

// '#' wall, '.' island, one line per row.
TSolverGrid ReadSolution(const fs::path& path, int rows, int cols)
{
    std::ifstream in(path);
    TSolverGrid grid;
    std::string line;
    while (std::getline(in, line)) {
        EXPECT_EQ(static_cast<int>(line.size()), cols) << path;
        for (char ch : line)
            grid.push_back(ch == '#' ? TSquareState::Wall : TSquareState::Island);
    }
    EXPECT_EQ(static_cast<int>(grid.size()), rows * cols) << path;
    return grid;
}

std::map<int, int> ClueMap(const SolverPuzzle& puzzle)
{
    std::map<int, int> clues;
    for (const TSolverClue& clue : puzzle.Clues)
        clues[(clue.Row - 1) * puzzle.Cols + clue.Col - 1] = clue.Value;
    return clues;
}

int LargestClue(const std::map<int, int>& clues)
{
    int largest = 0;
    for (const auto& [q, value] : clues)
        largest = std::max(largest, value);
    return largest;
}

// The verdict columns of the attempt that kept a puzzle, from its table of
// attempts (tab-separated, the puzzle's name in the second column).
std::string RecordedVerdicts(const fs::path& table, const std::string& name)
{
    std::ifstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos && line.compare(tab + 1, name.size() + 1, name + "\t") == 0)
            return line.substr(tab + 1 + name.size());
    }
    ADD_FAILURE() << name << " has no line in " << table;
    return {};
}

bool Symmetric(const std::map<int, int>& clues, int rows, int cols, TComposerSymmetry symmetry)
{
    for (const auto& [q, value] : clues) {
        const auto image = clues.find(MirrorSquare(q, rows, cols, symmetry));
        if (image == clues.end() || image->second != value)
            return false;
    }
    return true;
}

TEST(ComposerSet, PuzzlesAndDraftsKeepTheirSolutionAndSymmetry)
{
    const fs::path set = MORUBIRA_COMPOSER_DIR;
    const fs::path drafts = MORUBIRA_COMPOSER_DRAFTS_DIR;
    int puzzles = 0;
    for (const fs::directory_entry& size : fs::directory_iterator(set)) {
        for (const fs::directory_entry& entry : fs::directory_iterator(size.path())) {
            const fs::path path = entry.path();
            if (path.extension() != ".txt")
                continue;
            SCOPED_TRACE(path.filename().string());
            ++puzzles;
            const SolverPuzzle puzzle = ReadExact(path);
            const int rows = puzzle.Rows;
            const int cols = puzzle.Cols;
            const TSolverGrid solution = ReadSolution(fs::path(path).replace_extension(".solution"), rows, cols);
            ASSERT_TRUE(IsValidSolution(puzzle, solution));
            const std::map<int, int> clues = ClueMap(puzzle);
            TComposerSymmetry symmetry = TComposerSymmetry::HalfTurn;
            if (!Symmetric(clues, rows, cols, symmetry))
                symmetry = TComposerSymmetry::Mirror;
            EXPECT_TRUE(Symmetric(clues, rows, cols, symmetry)) << "clues in a half-turn or mirror pattern";
            for (int q = 0; q < rows * cols; ++q)
                ASSERT_EQ(solution[q], solution[MirrorSquare(q, rows, cols, symmetry)]) << q;

            const SolverPuzzle draft = ReadExact(drafts / size.path().filename() / path.filename());
            EXPECT_TRUE(IsValidSolution(draft, solution)) << "the draft's clues lie in the same islands";
            const std::map<int, int> draftClues = ClueMap(draft);
            EXPECT_TRUE(Symmetric(draftClues, rows, cols, symmetry));
            // An island that may hold its clue elsewhere (any other square,
            // or another square on the axis when it is its own image) has it
            // elsewhere in the draft.
            for (const std::vector<int>& island : IslandsOf(solution, rows, cols)) {
                int places = 0;
                const bool selfImage =
                    std::find(island.begin(), island.end(), MirrorSquare(island[0], rows, cols, symmetry)) != island.end();
                for (int q : island)
                    places += !selfImage || MirrorSquare(q, rows, cols, symmetry) == q;
                if (places < 2)
                    continue;
                for (int q : island)
                    EXPECT_FALSE(clues.count(q) && draftClues.count(q)) << "clue of the island at " << q << " not moved";
            }
            // The large-island series: a clue of 10 or more, and reasoning
            // alone decides every square as the intended solution, which
            // proves it the only one on any size.
            if (path.filename().string().find("_large_") != std::string::npos) {
                EXPECT_GE(LargestClue(clues), 10);
                EXPECT_EQ(ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials).Grid, solution);
            }
            // The large-island series made with an exact method as judge: a
            // clue of 16 or more, and its attempt recorded as proved unique by
            // one method with no second solution found by the other.
            if (path.filename().string().find("_big_") != std::string::npos) {
                EXPECT_GE(LargestClue(clues), 16);
                const std::string verdicts = RecordedVerdicts(size.path() / "big.tsv", path.filename().string());
                EXPECT_NE(verdicts.find("unique"), std::string::npos) << verdicts;
                EXPECT_EQ(verdicts.find("multiple"), std::string::npos) << verdicts;
            }
            if (rows * cols <= 100) {
                const TSolveResult result = SolvePuzzle(puzzle);
                ASSERT_EQ(result.Verdict, TSolveVerdict::Unique);
                EXPECT_EQ(result.Solutions[0], solution);
            }
        }
    }
    EXPECT_GT(puzzles, 0);
}

// A continued run appends to its size's tables: every attempt number and
// every kept puzzle's name stands on one line only, and each puzzle in the
// folder has its line.
TEST(ComposerSet, TablesRecordEachAttemptAndPuzzleOnce)
{
    for (const fs::directory_entry& size : fs::directory_iterator(MORUBIRA_COMPOSER_DIR)) {
        std::set<std::string> named;
        for (const fs::directory_entry& entry : fs::directory_iterator(size.path())) {
            if (entry.path().extension() != ".tsv")
                continue;
            SCOPED_TRACE(entry.path().filename().string());
            std::ifstream in(entry.path());
            std::string line;
            std::getline(in, line);
            std::set<std::string> attempts;
            while (std::getline(in, line)) {
                std::istringstream fields(line);
                std::string attempt;
                std::string puzzle;
                std::getline(fields, attempt, '\t');
                std::getline(fields, puzzle, '\t');
                EXPECT_TRUE(attempts.insert(attempt).second) << "attempt " << attempt << " twice";
                if (puzzle != "-") {
                    EXPECT_TRUE(named.insert(puzzle).second) << puzzle << " twice";
                }
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(size.path())) {
            if (entry.path().extension() == ".txt") {
                EXPECT_TRUE(named.count(entry.path().filename().string())) << entry.path().filename() << " has no line";
            }
        }
    }
}

} // namespace
