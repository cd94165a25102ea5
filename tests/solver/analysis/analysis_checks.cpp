/*
 * Builds a repeatable table of small boards and judges the analysis on them against full
 * enumeration. AnalysisCases fills the table once; for a case, CheckAnalysis lists the solutions,
 * runs AnalysePuzzle, then gives the final result to Fault and the reports made on the way to
 * ProgressFault. Both return the first disagreement as text, with an empty string for agreement.
 * When a puzzle has no solution, HeldOf turns the named clues into flags and SolvableByEnumeration
 * paints the board itself to see whether they clash. Those two functions must number the clues
 * alike: by position among the clues with a value above 0.
 */
#include "analysis/analysis_checks.h"

#include "puzzle_fixture.h"
#include "solver/common/solution_verify.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <random>
#include <stdexcept>

namespace morubira {

namespace {

// The squares of each island of a finished grid, by a flood fill of its own.
std::vector<std::vector<int>> GridIslands(const TSolverGrid& grid, int rows, int cols)
{
    // Squares are marked when queued, not when visited, so a square with two island neighbours
    // enters its island once and the island's size can serve as its clue's number.
    std::vector<int> seen(grid.size(), 0);
    std::vector<std::vector<int>> islands;
    for (int s = 0; s < rows * cols; ++s) {
        if (grid[static_cast<std::size_t>(s)] != TSquareState::Island || seen[static_cast<std::size_t>(s)] != 0)
            continue;
        std::vector<int> island{s};
        seen[static_cast<std::size_t>(s)] = 1;
        // The island doubles as the queue of the fill. It grows inside the loop, so it is walked
        // by index and the square is copied out: push_back may move the storage.
        for (std::size_t h = 0; h < island.size(); ++h) {
            const int q = island[h];
            const int r = q / cols;
            const int c = q % cols;
            const int next[4][2] = {{r - 1, c}, {r + 1, c}, {r, c - 1}, {r, c + 1}};
            for (const auto& rc : next) {
                if (rc[0] < 0 || rc[0] >= rows || rc[1] < 0 || rc[1] >= cols)
                    continue;
                const int x = rc[0] * cols + rc[1];
                if (grid[static_cast<std::size_t>(x)] == TSquareState::Island && seen[static_cast<std::size_t>(x)] == 0) {
                    seen[static_cast<std::size_t>(x)] = 1;
                    island.push_back(x);
                }
            }
        }
        islands.push_back(std::move(island));
    }
    return islands;
}

// Squares count from 0 row by row, clues from 1. With 4 columns, square 7 gives row 7 / 4 + 1 = 2
// and column 7 % 4 + 1 = 4.
TSolverClue ClueAt(int square, int cols, int value)
{
    return {square / cols + 1, square % cols + 1, value};
}

// A finished board's puzzle (a clue on a random square of each island), its
// draft (every clue moved to another square of its island), the puzzle with
// one number one too large, and with one clue and with about a third of
// them taken away.
void AddBoardCases(const TSolverGrid& board, int rows, int cols, std::mt19937& rng, const std::string& name,
                   std::vector<TAnalysisCase>& cases)
{
    // The board needs at least one island, because a clue is drawn below by a remainder of the
    // clue count. The order of the draws matters too: one more or one fewer changes all later
    // cases of the table.
    const std::vector<std::vector<int>> islands = GridIslands(board, rows, cols);
    SolverPuzzle published{rows, cols, {}};
    SolverPuzzle draft{rows, cols, {}};
    for (const std::vector<int>& island : islands) {
        const std::size_t at = rng() % island.size();
        const int value = static_cast<int>(island.size());
        published.Clues.push_back(ClueAt(island[at], cols, value));
        // The step is 1 to size - 1, so the clue cannot land where it was: size 4, at 3 and a draw
        // of 2 give (3 + 1 + 2) % 4 = 2. An island of one square has nowhere to go and would make
        // the remainder divide by zero.
        const std::size_t moved = island.size() == 1 ? at : (at + 1 + rng() % (island.size() - 1)) % island.size();
        draft.Clues.push_back(ClueAt(island[moved], cols, value));
    }
    cases.push_back({name + " published", published});
    // The two are equal when every island is a single square; the case would then only be
    // repeated.
    if (draft != published)
        cases.push_back({name + " draft", draft});
    // A number one too large: it clashes with the islands around it.
    SolverPuzzle grown = published;
    ++grown.Clues[rng() % grown.Clues.size()].Value;
    cases.push_back({name + " a number grown", grown});
    // Taking away the only clue would leave a puzzle without clues.
    if (published.Clues.size() < 2)
        return;
    SolverPuzzle oneAway = published;
    oneAway.Clues.erase(oneAway.Clues.begin() + static_cast<std::ptrdiff_t>(rng() % oneAway.Clues.size()));
    cases.push_back({name + " one clue taken away", oneAway});
    SolverPuzzle thirdAway{rows, cols, {}};
    for (const TSolverClue& clue : published.Clues)
        if (rng() % 3 != 0)
            thirdAway.Clues.push_back(clue);
    // The draw may drop no clue, or just the one dropped above; either would repeat a case already
    // in the table.
    if (thirdAway.Clues.size() < published.Clues.size() && thirdAway != oneAway)
        cases.push_back({name + " clues taken away", thirdAway});
}

// Clues of the set that the puzzle lacks leave no trace in the flags, so a caller that cares must
// compare the number of flags set with the size of the set.
std::vector<char> HeldOf(const SolverPuzzle& puzzle, const std::vector<TSolverClue>& set)
{
    std::vector<char> held;
    for (const TSolverClue& clue : puzzle.Clues)
        if (clue.Value > 0)
            held.push_back(std::find(set.begin(), set.end(), clue) != set.end() ? 1 : 0);
    return held;
}

// Needs at least one solution, and the full list of them: with some missing, a square could seem
// alike that another solution paints differently. The result never holds Unknown.
TDecidedGrid AlikeInAll(const std::vector<TSolverGrid>& solutions)
{
    TDecidedGrid alike(solutions[0].size(), TDecidedSquare::Differs);
    for (std::size_t i = 0; i < alike.size(); ++i) {
        const bool same = std::all_of(solutions.begin(), solutions.end(),
                                      [&](const TSolverGrid& s) { return s[i] == solutions[0][i]; });
        if (same)
            alike[i] = solutions[0][i] == TSquareState::Island ? TDecidedSquare::Island : TDecidedSquare::Wall;
    }
    return alike;
}

// What is wrong with the analysis of one case, or "".
std::string Fault(const TAnalysisCase& c, const TAnalysis& got, const BruteForceCount& truth, TAnalysisTally& tally)
{
    const SolverPuzzle& puzzle = c.Puzzle;
    if (truth.Solutions == 0) {
        // The verdict counters follow the enumeration, not the analysis, so they describe the
        // table even where the analysis is wrong.
        ++tally.None;
        if (got.Verdict != TSolveVerdict::None)
            return std::string("verdict ") + VerdictName(got.Verdict) + " for none";
        const TClueConflict& conflict = got.Conflict;
        if (!conflict.Minimal)
            return "a conflict not minimal without a time limit";
        std::vector<char> held = HeldOf(puzzle, conflict.Clues);
        // A clue foreign to the puzzle sets no flag and a clue named twice sets only one, so both
        // make the count fall short of the set's size.
        if (static_cast<std::size_t>(std::count(held.begin(), held.end(), 1)) != conflict.Clues.size())
            return "a conflict clue that is not the puzzle's";
        // An empty set passes only if the board has no solution even with all its numbers free.
        if (SolvableByEnumeration(puzzle, held))
            return "the conflict's clues hold together";
        // Freeing one clue at a time is enough to prove the set minimal: a free number only lifts
        // a condition, so if every set short of one clue is solvable, so is every smaller one.
        for (std::size_t k = 0; k < held.size(); ++k) {
            if (held[k] == 0)
                continue;
            held[k] = 0;
            if (!SolvableByEnumeration(puzzle, held))
                return "a conflict clue that can be left out";
            // Held again before the next clue is tried, so that just one clue is free at a time.
            held[k] = 1;
        }
        for (int q : conflict.Squares)
            if (q < 0 || q >= puzzle.Rows * puzzle.Cols)
                return "a contradiction square off the board";
        tally.ConflictsOfTwoOrMore += conflict.Clues.size() >= 2;
        return "";
    }
    const TDecidedGrid alike = AlikeInAll(truth.Found);
    if (truth.Solutions == 1) {
        ++tally.Unique;
        if (got.Verdict != TSolveVerdict::Unique)
            return std::string("verdict ") + VerdictName(got.Verdict) + " for unique";
        // With a single solution no square is marked Differs, so the analysis must have decided
        // the whole board, as that solution paints it.
        return got.Decided == alike ? "" : "decided squares other than the solution";
    }
    ++tally.Multiple;
    if (got.Verdict != TSolveVerdict::Multiple)
        return std::string("verdict ") + VerdictName(got.Verdict) + " for multiple";
    if (got.Decided != alike)
        return "decided squares other than those all solutions paint alike";
    tally.DiffersSquares += static_cast<int>(std::count(alike.begin(), alike.end(), TDecidedSquare::Differs));
    // Counts the case once, however many squares the rules leave open, to show that the table
    // reaches squares that need more than the rules.
    const TSolverGrid rules = ReasonFromStart(puzzle, TReasonDepth::Rules).Grid;
    for (std::size_t i = 0; i < alike.size(); ++i)
        if (alike[i] != TDecidedSquare::Differs && rules[i] == TSquareState::Undecided) {
            ++tally.DecidedBeyondRules;
            break;
        }
    if (got.Solutions.size() != 2 || got.Solutions[0] == got.Solutions[1])
        return "not two different solutions";
    // The two are checked by validity, not compared with particular enumerated solutions: the
    // analysis may show any pair.
    for (const TSolverGrid& s : got.Solutions)
        if (!BruteForceValid(puzzle, s))
            return "a solution the enumeration's check refuses";
    return "";
}

// What is wrong with one of the analysis's reports of what it has proved so
// far, or "": each must hold as a result would, with squares left Unknown.
std::string ProgressFault(const SolverPuzzle& puzzle, const TAnalysis& sofar, const BruteForceCount& truth)
{
    if (truth.Solutions == 0) {
        // Timeout is accepted here and for solvable puzzles alike, as a verdict not yet reached; a
        // verdict that is given must already be the true one.
        if (sofar.Verdict != TSolveVerdict::None && sofar.Verdict != TSolveVerdict::Timeout)
            return std::string("reported verdict ") + VerdictName(sofar.Verdict) + " for none";
        // A set reported on the way has to clash but need not be minimal yet, so no clue is tried
        // for leaving out.
        if (sofar.Verdict == TSolveVerdict::None && SolvableByEnumeration(puzzle, HeldOf(puzzle, sofar.Conflict.Clues)))
            return "reported clashing clues that hold together";
        return "";
    }
    const bool unique = truth.Solutions == 1;
    if (sofar.Verdict == TSolveVerdict::None || (sofar.Verdict == TSolveVerdict::Unique && !unique) ||
        (sofar.Verdict == TSolveVerdict::Multiple && unique))
        return std::string("reported verdict ") + VerdictName(sofar.Verdict) + " for " + (unique ? "unique" : "multiple");
    const TDecidedGrid alike = AlikeInAll(truth.Found);
    if (sofar.Decided.size() != alike.size())
        return "reported squares of another board";
    // Differs is a claim as well: it is refused on a square that all solutions paint alike.
    for (std::size_t i = 0; i < alike.size(); ++i)
        if (sofar.Decided[i] != TDecidedSquare::Unknown && sofar.Decided[i] != alike[i])
            return "reported a square not proved";
    return "";
}

} // namespace

const std::vector<TAnalysisCase>& AnalysisCases()
{
    // Built on the first call and kept, so later calls get the same table without enumerating
    // again.
    static const std::vector<TAnalysisCase> cases = [] {
        std::vector<TAnalysisCase> all;
        // The fixed seed and plain remainders of the generator's output keep the draws the same
        // from run to run; the counts the tests expect rest on this table.
        std::mt19937 rng(30001);
        for (int round = 0; round < 600; ++round) {
            const SolverPuzzle puzzle = RandomTinyPuzzle(rng, 4, 20, 5);
            all.push_back({"random " + std::to_string(round), puzzle});
            // One solution is enough, since only the first becomes a board.
            const BruteForceCount solved = BruteForceSolve(puzzle, 1);
            if (!solved.Found.empty())
                AddBoardCases(solved.Found[0], puzzle.Rows, puzzle.Cols, rng, "board " + std::to_string(round), all);
        }
        // Finished boards drawn at random: more islands, and so more clues
        // that can clash, than the random puzzles' solutions have.
        for (int made = 0; made < 300;) {
            // Sides are 3 to 5, so the limit of 20 squares turns away only 5 by 5. A rejected draw
            // does not advance made, and the loop goes on until 300 boards are accepted.
            const int rows = 3 + static_cast<int>(rng() % 3);
            const int cols = 3 + static_cast<int>(rng() % 3);
            if (rows * cols > 20)
                continue;
            TSolverGrid board(static_cast<std::size_t>(rows * cols));
            for (TSquareState& s : board)
                s = rng() % 100 < 45 ? TSquareState::Island : TSquareState::Wall;
            SolverPuzzle puzzle{rows, cols, {}};
            // The numbers match the islands by construction, so the validity check below is there
            // to turn away boards whose walls break the rules.
            for (const std::vector<int>& island : GridIslands(board, rows, cols))
                puzzle.Clues.push_back(ClueAt(island[0], cols, static_cast<int>(island.size())));
            if (puzzle.Clues.size() < 3 || !BruteForceValid(puzzle, board))
                continue;
            AddBoardCases(board, rows, cols, rng, "drawn board " + std::to_string(made++), all);
        }
        return all;
    }();
    return cases;
}

TAnalysisTally CheckAnalysis(const std::vector<TAnalysisCase>& cases, const TSolveOptions& options)
{
    TAnalysisTally tally;
    for (const TAnalysisCase& c : cases) {
        ++tally.Cases;
        // No limit on the solutions, because the squares painted alike can be told only from the
        // complete list.
        const BruteForceCount truth = BruteForceSolve(c.Puzzle, INT_MAX);
        std::string fault;
        try {
            std::vector<TAnalysis> reports;
            // Reports are copied and judged after the run, so a fault in the final result is the
            // one named even if a report is wrong too.
            const TAnalysis got =
                AnalysePuzzle(c.Puzzle, options, [&](const TAnalysis& sofar) { reports.push_back(sofar); });
            fault = Fault(c, got, truth, tally);
            // Without this, an analysis that never called back would pass with its reports
            // unchecked.
            if (reports.empty() && fault.empty())
                fault = "nothing reported on the way";
            for (const TAnalysis& sofar : reports)
                if (fault.empty())
                    fault = ProgressFault(c.Puzzle, sofar, truth);
        } catch (const std::logic_error& e) {
            // The analysis's own checks met the fault.
            fault = std::string("threw: ") + e.what();
        }
        // Wrong rises once per faulty case, and the old value 0 lets only the first one leave its
        // name and fault.
        if (!fault.empty() && tally.Wrong++ == 0)
            tally.FirstWrong = c.Name + ": " + fault;
    }
    return tally;
}

bool SolvableByEnumeration(const SolverPuzzle& puzzle, const std::vector<char>& held)
{
    const int rows = puzzle.Rows;
    const int cols = puzzle.Cols;
    const int n = rows * cols;
    // For each square the index of its clue in value and held, or -1. Clues without a value above
    // 0 are left out and bind nothing here.
    std::vector<int> clueAt(static_cast<std::size_t>(n), -1);
    std::vector<int> value;
    for (const TSolverClue& clue : puzzle.Clues)
        if (clue.Value > 0) {
            // The reverse of ClueAt: row 2, column 4 on 4 columns is (2 - 1) * 4 + 4 - 1 = 7.
            clueAt[static_cast<std::size_t>((clue.Row - 1) * cols + clue.Col - 1)] = static_cast<int>(value.size());
            value.push_back(clue.Value);
        }
    std::vector<char> island(static_cast<std::size_t>(n), 0);
    // Both buffers are shared by all calls of valid, which may run for a great many paintings. A
    // square is queued once per check, so n places are enough.
    std::vector<int> part(static_cast<std::size_t>(n));
    std::vector<int> queue(static_cast<std::size_t>(n));
    // Every island one clue (a held one of its number), the walls one part.
    auto valid = [&] {
        // Marks left by the previous painting would make its squares count as visited.
        std::fill(part.begin(), part.end(), -1);
        int wallParts = 0;
        for (int s = 0; s < n; ++s) {
            if (part[static_cast<std::size_t>(s)] >= 0)
                continue;
            const char kind = island[static_cast<std::size_t>(s)];
            int tail = 0;
            queue[static_cast<std::size_t>(tail++)] = s;
            part[static_cast<std::size_t>(s)] = s;
            int clues = 0;
            int clue = -1;
            for (int head = 0; head < tail; ++head) {
                const int q = queue[static_cast<std::size_t>(head)];
                if (clueAt[static_cast<std::size_t>(q)] >= 0) {
                    ++clues;
                    clue = clueAt[static_cast<std::size_t>(q)];
                }
                const int r = q / cols;
                const int c = q % cols;
                // The column tests keep a fill from running over a row's end into the next row,
                // whose first square has the next index.
                const int next[4] = {r > 0 ? q - cols : -1, r + 1 < rows ? q + cols : -1, c > 0 ? q - 1 : -1,
                                     c + 1 < cols ? q + 1 : -1};
                for (int x : next)
                    if (x >= 0 && part[static_cast<std::size_t>(x)] < 0 && island[static_cast<std::size_t>(x)] == kind) {
                        part[static_cast<std::size_t>(x)] = s;
                        queue[static_cast<std::size_t>(tail++)] = x;
                    }
            }
            // When the fill ends, tail is the size of the part. The clue count is tested before
            // held is read, because clue is still -1 for an island without one. An island of 3
            // squares fails a held 4 but passes if that number is free.
            if (kind == 0) {
                if (++wallParts > 1)
                    return false;
            } else if (clues != 1 || (held[static_cast<std::size_t>(clue)] != 0 && tail != value[static_cast<std::size_t>(clue)])) {
                return false;
            }
        }
        return true;
    };
    // Paints squares in index order, island before wall, and stops at the first valid painting.
    // The work can double with each square: 20 squares allow up to about a million paintings.
    std::function<bool(int)> walk = [&](int i) {
        if (i == n)
            return valid();
        island[static_cast<std::size_t>(i)] = 1;
        if (walk(i + 1))
            return true;
        // A clue's square is always island, so there is no wall to try.
        if (clueAt[static_cast<std::size_t>(i)] >= 0)
            return false;
        island[static_cast<std::size_t>(i)] = 0;
        // Square i is the lower right corner of the 2 by 2 block tested, and the other three are
        // already painted: with 4 columns, square 5 looks at 4, 1 and 0. Values left in later
        // squares by earlier tries are not read here and are overwritten before valid runs.
        const bool pool = i >= cols && i % cols > 0 && island[static_cast<std::size_t>(i - 1)] == 0 &&
                          island[static_cast<std::size_t>(i - cols)] == 0 && island[static_cast<std::size_t>(i - cols - 1)] == 0;
        return !pool && walk(i + 1);
    };
    return walk(0);
}

}  // namespace morubira
