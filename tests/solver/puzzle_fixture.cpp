/*
 * Builds boards from text or from a caller's random generator, and provides a reference answer to
 * hold the solver against. BruteForceSolve walks the possible layouts and hands each finished one
 * to BruteForceValid, which judges a grid from the puzzle alone. SquaresReasonedAgainst goes the
 * other way: it runs the solver's reasoning and compares it with a solution already known. Clues
 * carry rows and columns counted from 1, while grids are flat, row after row, from index 0, so
 * code that crosses between them shifts by one.
 */
#include "puzzle_fixture.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace morubira {

namespace {

// One character gives one clue value: '9' is 9, 'A' is 10, 'Z' is 35, 'a' is 36 and 'z' is 61.
// Anything else, "." included, gives -1, which callers read as no clue.
int DigitValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'Z')
        return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'z')
        return ch - 'a' + 36;
    return -1;
}

} // namespace

// The first row sets the width, so the other rows must be at least as long. A '0' is kept as a
// clue of value 0.
SolverPuzzle PuzzleFromRows(const std::vector<std::string>& rows)
{
    SolverPuzzle puzzle;
    puzzle.Rows = static_cast<int>(rows.size());
    puzzle.Cols = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (int r = 0; r < puzzle.Rows; ++r)
        for (int c = 0; c < puzzle.Cols; ++c) {
            const int v = DigitValue(rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
            if (v >= 0)
                puzzle.Clues.push_back({r + 1, c + 1, v});
        }
    return puzzle;
}

// gap must be at least 2, or the blocks have no squares to draw from. With 4 rows and gap 3,
// blocks start at rows 0 and 3 with heights 2 and min(2, 4 - 3) = 1, and row 2 is left for the
// wall line.
SolverPuzzle LatticeDraft(int rows, int cols, int gap, std::mt19937& rng)
{
    SolverPuzzle puzzle;
    puzzle.Rows = rows;
    puzzle.Cols = cols;
    // Blocks of gap - 1 squares a side, the last ones cut by the board's edge.
    for (int top = 0; top < rows; top += gap)
        for (int left = 0; left < cols; left += gap) {
            const int height = std::min(gap - 1, rows - top);
            const int width = std::min(gap - 1, cols - left);
            const int r = top + static_cast<int>(rng() % static_cast<unsigned>(height));
            const int c = left + static_cast<int>(rng() % static_cast<unsigned>(width));
            puzzle.Clues.push_back({r + 1, c + 1, height * width});
        }
    return puzzle;
}

SolverPuzzle ReadPuzzleFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so a CRLF ending leaves its '\r' here; kept, it would make
        // every grid line one too long for the width check.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    if (lines.empty() || lines[0].size() < 8)
        throw std::runtime_error("no puzzle header in " + path.string());
    const int rows = std::stoi(lines[0].substr(0, 4));
    const int cols = std::stoi(lines[0].substr(4, 4));
    // The header takes one of the lines, so rows equal to lines.size() is already one too many.
    // This has to be checked before the iterator range below is formed.
    if (rows < 0 || static_cast<std::size_t>(rows) >= lines.size())
        throw std::runtime_error("too few grid lines in " + path.string());
    const std::vector<std::string> grid(lines.begin() + 1, lines.begin() + 1 + rows);
    for (const std::string& row : grid)
        if (static_cast<int>(row.size()) != cols)
            throw std::runtime_error("a grid line of the wrong length in " + path.string());
    SolverPuzzle puzzle = PuzzleFromRows(grid);
    // With no rows PuzzleFromRows reports 0 columns; the header's width is kept instead.
    puzzle.Cols = cols;
    return puzzle;
}

TSolverGrid GridFromRows(const std::vector<std::string>& rows)
{
    TSolverGrid grid;
    for (const std::string& row : rows)
        for (char ch : row)
            grid.push_back(ch == 'o' ? TSquareState::Island : ch == '#' ? TSquareState::Wall : TSquareState::Undecided);
    return grid;
}

std::vector<std::string> RowsFromGrid(const TSolverGrid& grid, int cols)
{
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (i % static_cast<std::size_t>(cols) == 0)
            rows.emplace_back();
        rows.back() += grid[i] == TSquareState::Island ? 'o' : grid[i] == TSquareState::Wall ? '#' : '?';
    }
    return rows;
}

// Flood fill by recursion: tiny boards only.
bool BruteForceValid(const SolverPuzzle& puzzle, const TSolverGrid& grid)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    // 0 stands for no clue, so a clue of value 0 has no effect on the check.
    std::vector<int> clue(grid.size(), 0);
    for (const TSolverClue& c : puzzle.Clues)
        clue[static_cast<std::size_t>((c.Row - 1) * cols + c.Col - 1)] = c.Value;
    auto at = [&](int r, int c) { return grid[static_cast<std::size_t>(r * cols + c)]; };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c)
            if (at(r, c) == TSquareState::Wall && at(r + 1, c) == TSquareState::Wall && at(r, c + 1) == TSquareState::Wall &&
                at(r + 1, c + 1) == TSquareState::Wall)
                return false;
    std::vector<int> region(grid.size(), -1);
    int regions = 0;
    // Spreads over squares in the same state as the start square id. size packs two numbers:
    // squares in the units and 1000 times the clue on top, so an island of 3 squares with clue 3
    // ends at 3003. This holds only while a region has fewer than 1000 squares.
    std::function<void(int, int, int, int&, int&)> fill = [&](int r, int c, int id, int& size, int& clues) {
        if (r < 0 || r >= rows || c < 0 || c >= cols)
            return;
        const std::size_t i = static_cast<std::size_t>(r * cols + c);
        if (region[i] >= 0 || grid[i] != grid[static_cast<std::size_t>(id)])
            return;
        region[i] = id;
        ++size;
        if (clue[i] > 0) {
            ++clues;
            size += 1000 * clue[i];
        }
        fill(r - 1, c, id, size, clues);
        fill(r + 1, c, id, size, clues);
        fill(r, c - 1, id, size, clues);
        fill(r, c + 1, id, size, clues);
    };
    int wallRegions = 0;
    for (int i = 0; i < rows * cols; ++i) {
        if (region[static_cast<std::size_t>(i)] >= 0)
            continue;
        int size = 0;
        int clues = 0;
        fill(i / cols, i % cols, i, size, clues);
        ++regions;
        if (grid[static_cast<std::size_t>(i)] == TSquareState::Wall) {
            ++wallRegions;
            continue;
        }
        // An undecided square fails here too, so only complete grids pass. The clue count is
        // tested apart from the size, since two clues of 1 and 2 on 3 squares would also give
        // 3003.
        if (grid[static_cast<std::size_t>(i)] != TSquareState::Island || clues != 1 || size % 1000 != size / 1000)
            return false;
    }
    for (std::size_t i = 0; i < grid.size(); ++i)
        if (clue[i] > 0 && grid[i] != TSquareState::Island)
            return false;
    // A board without walls passes; two separate wall parts do not.
    return wallRegions <= 1;
}

BruteForceCount BruteForceSolve(const SolverPuzzle& puzzle, int limit)
{
    BruteForceCount count;
    const std::size_t n = static_cast<std::size_t>(puzzle.Rows * puzzle.Cols);
    TSolverGrid grid(n, TSquareState::Wall);
    for (const TSolverClue& c : puzzle.Clues)
        if (c.Value > 0)
            grid[static_cast<std::size_t>((c.Row - 1) * puzzle.Cols + c.Col - 1)] = TSquareState::Island;
    const TSolverGrid fixed = grid;
    int clueSum = 0;
    for (const TSolverClue& c : puzzle.Clues)
        clueSum += c.Value;
    // Island squares still possible from square i on: fixed ones and free ones.
    std::vector<int> fixedFrom(n + 1, 0);
    std::vector<int> freeFrom(n + 1, 0);
    // Filled from the end, so each entry covers squares i to n - 1 and entry n stays 0 for the
    // finished grid.
    for (std::size_t i = n; i-- > 0;) {
        fixedFrom[i] = fixedFrom[i + 1] + (fixed[i] == TSquareState::Island ? 1 : 0);
        freeFrom[i] = freeFrom[i + 1] + (fixed[i] == TSquareState::Island ? 0 : 1);
    }
    std::function<void(std::size_t, int)> walk = [&](std::size_t i, int islands) {
        // In a solution the islands cover exactly the sum of the clues, so a branch that must
        // exceed it or can no longer reach it is cut. At i == n both suffix counts are 0, so only
        // layouts with the exact sum get to the full check.
        if (count.Solutions >= limit || islands + fixedFrom[i] > clueSum || islands + fixedFrom[i] + freeFrom[i] < clueSum)
            return;
        if (i == n) {
            if (BruteForceValid(puzzle, grid)) {
                ++count.Solutions;
                count.Found.push_back(grid);
            }
            return;
        }
        if (fixed[i] == TSquareState::Island) {
            walk(i + 1, islands + 1);
            return;
        }
        grid[i] = TSquareState::Island;
        walk(i + 1, islands + 1);
        grid[i] = TSquareState::Wall;
        const std::size_t w = static_cast<std::size_t>(puzzle.Cols);
        // Squares are set in reading order, so a 2 x 2 block of walls is complete only at its
        // lower right square, and looking left, up and diagonally finds each one as it closes.
        const bool pool = i >= w && i % w > 0 && grid[i - 1] == TSquareState::Wall && grid[i - w] == TSquareState::Wall &&
                          grid[i - w - 1] == TSquareState::Wall;
        if (!pool)
            walk(i + 1, islands);
    };
    walk(0, 0);
    return count;
}

int SquaresReasonedAgainst(const SolverPuzzle& puzzle, const TSolverGrid& solution, const TSolverGrid& given)
{
    TSolveOptions options;
    options.Fixed = given;
    int against = 0;
    const TReasonResult results[] = {ReasonFromStart(puzzle, TReasonDepth::Rules, options),
                                     ReasonFromStart(puzzle, TReasonDepth::RulesAndTrials, options),
                                     ReasonStepwise(puzzle, TSolverRule::Trial, options)};
    for (const TReasonResult& result : results) {
        // A contradiction counts the whole board and skips the grid. The three runs are added up,
        // so one square can count up to three times.
        if (result.Contradiction) {
            against += static_cast<int>(solution.size());
            continue;
        }
        for (std::size_t i = 0; i < solution.size(); ++i)
            against += result.Grid[i] != TSquareState::Undecided && result.Grid[i] != solution[i];
    }
    return against;
}

SolverPuzzle RandomTinyPuzzle(std::mt19937& rng, int sides, int maxSquares, int maxClues)
{
    SolverPuzzle puzzle;
    // With sides 4 and maxSquares 20, a 5 x 5 draw is repeated and a 4 x 5 one kept. maxSquares
    // below 4 would never end the loop, as the smallest board is 2 x 2.
    do {
        puzzle.Rows = 2 + static_cast<int>(rng() % static_cast<unsigned>(sides));
        puzzle.Cols = 2 + static_cast<int>(rng() % static_cast<unsigned>(sides));
    } while (puzzle.Rows * puzzle.Cols > maxSquares);
    std::vector<char> used(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols), 0);
    const int clues = 1 + static_cast<int>(rng() % static_cast<unsigned>(maxClues));
    for (int k = 0; k < clues; ++k) {
        // A square already taken uses up its turn without drawing a value, so the number of draws
        // varies. Changing the draws or their order changes every later board from the same seed.
        // The first clue always lands, so no board is without one.
        const int i = static_cast<int>(rng() % used.size());
        if (used[static_cast<std::size_t>(i)] != 0)
            continue;
        used[static_cast<std::size_t>(i)] = 1;
        puzzle.Clues.push_back({i / puzzle.Cols + 1, i % puzzle.Cols + 1, 1 + static_cast<int>(rng() % 6)});
    }
    return puzzle;
}

}  // namespace morubira
