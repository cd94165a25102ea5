// The search for a second solution next to a first, against every solution
// of tiny random boards found by enumeration: whenever some solution moves
// one island square of the first to a wall square beside the same island
// (and beside no other), the search returns one such solution.
#include "puzzle_fixture.h"
#include "solver/local/neighbour_solution.h"

#include <gtest/gtest.h>


using namespace morubira;

namespace {

std::vector<TSolverGrid> AllSolutions(const SolverPuzzle& puzzle)
{
    const int n = puzzle.Rows * puzzle.Cols;
    std::vector<TSolverGrid> all;
    for (unsigned bits = 0; bits < (1U << n); ++bits) {
        TSolverGrid grid(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            grid[static_cast<std::size_t>(i)] = (bits >> i & 1U) != 0 ? TSquareState::Wall : TSquareState::Island;
        if (BruteForceValid(puzzle, grid))
            all.push_back(std::move(grid));
    }
    return all;
}

// Squares of the island holding r in solution, as a mask.
std::vector<char> IslandOf(const TSolverGrid& solution, int cols, int r)
{
    std::vector<char> in(solution.size(), 0);
    std::vector<int> todo{r};
    in[static_cast<std::size_t>(r)] = 1;
    while (!todo.empty()) {
        const int q = todo.back();
        todo.pop_back();
        const int n = static_cast<int>(solution.size());
        for (int a : {q - cols, q + cols, q % cols > 0 ? q - 1 : -1, q % cols + 1 < cols ? q + 1 : -1})
            if (a >= 0 && a < n && in[static_cast<std::size_t>(a)] == 0 && solution[static_cast<std::size_t>(a)] == TSquareState::Island) {
                in[static_cast<std::size_t>(a)] = 1;
                todo.push_back(a);
            }
    }
    return in;
}

bool Beside(const std::vector<char>& mask, int cols, int a)
{
    const int n = static_cast<int>(mask.size());
    for (int q : {a - cols, a + cols, a % cols > 0 ? a - 1 : -1, a % cols + 1 < cols ? a + 1 : -1})
        if (q >= 0 && q < n && mask[static_cast<std::size_t>(q)] != 0)
            return true;
    return false;
}

// Is t the solution s with one island square r (not a clue) moved to a wall
// square beside r's island and beside no other island of s?
bool IsNeighbour(const SolverPuzzle& puzzle, const TSolverGrid& s, const TSolverGrid& t)
{
    int r = -1, a = -1, differ = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != t[i]) {
            ++differ;
            (s[i] == TSquareState::Island ? r : a) = static_cast<int>(i);
        }
    if (differ != 2 || r < 0 || a < 0)
        return false;
    for (const TSolverClue& c : puzzle.Clues)
        if (c.Value > 0 && (c.Row - 1) * puzzle.Cols + c.Col - 1 == r)
            return false;
    const std::vector<char> home = IslandOf(s, puzzle.Cols, r);
    std::vector<char> others(s.size(), 0);
    for (std::size_t i = 0; i < s.size(); ++i)
        others[i] = s[i] == TSquareState::Island && home[i] == 0;
    return Beside(home, puzzle.Cols, a) && !Beside(others, puzzle.Cols, a);
}

TEST(NeighbourSolution, FoundWheneverEnumerationHasOne)
{
    std::mt19937 rng(2718);
    int boards = 0, found = 0;
    while (boards < 300) {
        const SolverPuzzle puzzle = RandomTinyPuzzle(rng, 3, 12, 3);
        ++boards;
        const std::vector<TSolverGrid> all = AllSolutions(puzzle);
        const TSolverGrid open(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols), TSquareState::Undecided);
        for (const TSolverGrid& s : all) {
            bool exists = false;
            for (const TSolverGrid& t : all)
                exists = exists || IsNeighbour(puzzle, s, t);
            const std::optional<TSolverGrid> got = FindNeighbourSolution(puzzle, s, open);
            ASSERT_EQ(got.has_value(), exists) << "board " << boards;
            if (got) {
                ++found;
                EXPECT_TRUE(BruteForceValid(puzzle, *got));
                EXPECT_TRUE(IsNeighbour(puzzle, s, *got));
            }
        }
    }
    EXPECT_GT(found, 20) << "too few boards with a neighbour to tell anything";
}

} // namespace
