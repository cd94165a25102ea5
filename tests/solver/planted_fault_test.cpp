// The cross-checks must catch a wrong clause in the conflict-driven search
// or a wrong bound in a rule: with each fault planted (through the test
// build's switches) the solver disagrees with the enumeration somewhere on
// random tiny boards, or its reasoning decides a square against a solution
// given in part; with none planted it agrees everywhere, with connectivity
// clauses by levels and by cuts alone, on CaDiCaL and on our own solver. A
// restart budget of one node hands every board the rules leave open to the
// conflict-driven search.
#include "puzzle_fixture.h"
#include "solver/common/faults.h"
#include "solver/local/solution_finder.h"
#include "solver/race/search_race.h"
#include "solver/solver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

using namespace morubira;

namespace {

struct TinyCase {
    SolverPuzzle Puzzle;
    BruteForceCount Truth;
};

const std::vector<TinyCase>& TinyCases()
{
    static const std::vector<TinyCase> cases = [] {
        std::mt19937 rng(4417);
        std::vector<TinyCase> all;
        while (all.size() < 500) {
            SolverPuzzle puzzle = RandomTinyPuzzle(rng, 4, 20, 4);
            BruteForceCount truth = BruteForceSolve(puzzle);
            all.push_back({std::move(puzzle), std::move(truth)});
        }
        return all;
    }();
    return cases;
}

int Disagreements(std::string& first, bool raced)
{
    // The walks would find the tiny boards' solutions before the
    // conflict-driven search, whose faults these are, got a turn.
    TSolveOptions options;
    options.RestartBudget = 1;
    options.RivalSearch = raced;
    // The faults are the searches': a finder of its own would answer many
    // drafts before a wrong clause showed.
    options.FinderThread = TSolveOptions::TFinderThread::Never;
    int count = 0;
    for (std::size_t i = 0; i < TinyCases().size(); ++i) {
        const TinyCase& tiny = TinyCases()[i];
        const TSolveResult got = SolvePuzzle(tiny.Puzzle, options);
        bool same = false;
        switch (tiny.Truth.Solutions) {
        case 0: same = got.Verdict == TSolveVerdict::None; break;
        case 1: same = got.Verdict == TSolveVerdict::Unique && got.Solutions[0] == tiny.Truth.Found[0]; break;
        default:
            same = got.Verdict == TSolveVerdict::Multiple && got.Solutions[0] != got.Solutions[1] &&
                   BruteForceValid(tiny.Puzzle, got.Solutions[0]) && BruteForceValid(tiny.Puzzle, got.Solutions[1]);
        }
        if (!same && count++ == 0)
            first = "case " + std::to_string(i) + ": enumeration " + std::to_string(tiny.Truth.Solutions) +
                    ", solver " + VerdictName(got.Verdict);
        if (tiny.Truth.Solutions == 0)
            continue;
        // Every second square of a solution given: pieces of island apart
        // from their clue, which the rules about big islands read.
        const TSolverGrid& solution = tiny.Truth.Found[0];
        TSolverGrid given(solution.size(), TSquareState::Undecided);
        for (std::size_t k = i % 2; k < given.size(); k += 2)
            given[k] = solution[k];
        for (const TSolverGrid& start : {TSolverGrid{}, given})
            if (SquaresReasonedAgainst(tiny.Puzzle, solution, start) > 0 && count++ == 0)
                first = "case " + std::to_string(i) + ": reasoning decided against a solution";
    }
    return count;
}

struct FaultCase {
    const char* Name;
    TSolverFault Fault;
    bool CutsOnly;
    bool Caught;
    bool OwnSat = false; // our conflict-driven solver in place of CaDiCaL
    // A raced solve answered by its rival alone (our solver beside CaDiCaL):
    // what the rival gets wrong must reach the verdict, and be caught.
    bool RivalOnly = false;
};

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.Name;
}

class PlantedFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(PlantedFault, CrossCheckAgreesOnlyWithoutFault)
{
    const FaultCase& c = GetParam();
    SolverTestSwitches.Fault = c.Fault;
    SolverTestSwitches.CutsOnly = c.CutsOnly;
    SolverTestSwitches.OwnSat = c.OwnSat;
    SolverTestSwitches.RivalOnly = c.RivalOnly;
    std::string first;
    const int wrong = Disagreements(first, c.RivalOnly);
    SolverTestSwitches = {};
    if (c.Caught)
        EXPECT_GT(wrong, 0) << "the planted fault went unnoticed";
    else
        EXPECT_EQ(wrong, 0) << first;
}

const FaultCase FaultCases[] = {
    {"NoneWithLevels", TSolverFault::None, false, false},
    {"NoneWithCutsOnly", TSolverFault::None, true, false},
    {"WallCutWithoutBorder", TSolverFault::WallCutWithoutBorder, true, true},
    {"IslandCutWithoutBorder", TSolverFault::IslandCutWithoutBorder, true, true},
    {"LevelMissesNeighbour", TSolverFault::LevelMissesNeighbour, false, true},
    {"CounterOneShort", TSolverFault::CounterOneShort, false, true},
    {"JoinedPieceCountsPieceTwice", TSolverFault::JoinedPieceCountsPieceTwice, false, true},
    {"BottleneckOneShort", TSolverFault::BottleneckOneShort, false, true},
    {"TerminalsCountEntryTwice", TSolverFault::TerminalsCountEntryTwice, false, true},
    {"PoolBudgetOneShort", TSolverFault::PoolBudgetOneShort, false, true},
    {"NoneWithOwnSolver", TSolverFault::None, false, false, true},
    {"NoneWithOwnSolverCutsOnly", TSolverFault::None, true, false, true},
    {"LearnedClauseDropsLiteral", TSolverFault::LearnedClauseDropsLiteral, false, true, true},
    {"WallReasonWithoutBorder", TSolverFault::WallReasonWithoutBorder, false, true, true},
    {"IslandReasonMissesFrontier", TSolverFault::IslandReasonMissesFrontier, false, true, true},
    {"NoneInRival", TSolverFault::None, false, false, false, true},
    {"LearnedClauseDropsLiteralInRival", TSolverFault::LearnedClauseDropsLiteral, false, true, false, true},
    {"IslandReasonMissesFrontierInRival", TSolverFault::IslandReasonMissesFrontier, false, true, false, true},
};

INSTANTIATE_TEST_SUITE_P(Faults, PlantedFault, ::testing::ValuesIn(FaultCases),
                         [](const auto& row) { return std::string(row.param.Name); });

// The solution finder hands on only what the checker accepts: on the tiny
// boards everything it returns is a solution by the enumeration's own check,
// unless it is made to take layouts with their walls apart unchecked.
int FinderInvalid(TSolverFault fault)
{
    SolverTestSwitches.Fault = fault;
    int invalid = 0;
    for (std::size_t i = 0; i < TinyCases().size(); ++i) {
        const TinyCase& tiny = TinyCases()[i];
        const TSolverGrid open(static_cast<std::size_t>(tiny.Puzzle.Rows * tiny.Puzzle.Cols), TSquareState::Undecided);
        TSolutionFinder finder(tiny.Puzzle, open, i);
        std::vector<TSolverGrid> known;
        while (std::optional<TSolverGrid> got = finder.Run({}, 20000, known)) {
            invalid += !BruteForceValid(tiny.Puzzle, *got);
            known.push_back(std::move(*got));
        }
    }
    SolverTestSwitches = {};
    return invalid;
}

// Two sharing sides on a board with one solution: the first meets it and
// proves there is no other, then shares; the second starts from the first's
// clauses, which rest on that solution being ruled out. It must take the
// solution with them, or it proves the board has none. The solutions the
// second side ends with.
std::vector<TSolverGrid> SecondSideEndsWith(TSolverFault fault)
{
    SolverTestSwitches.Fault = fault;
    const SolverPuzzle puzzle =
        ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "composer/20x20/20x20_big_04.txt");
    TSearchLimits limits;
    limits.Start = std::chrono::steady_clock::now();
    limits.Seconds = 60;
    const TSolverGrid root = ReasonFromStart(puzzle, TReasonDepth::Rules).Grid;
    TSearchRace race(puzzle, root, limits);
    TSatSearch first(puzzle, root, limits, TSatBackend::CaDiCaL);
    first.ShareLearned(TSearchRace::SharedClauseLength);
    TSolveResult met;
    TSatSearch::TEnd end = TSatSearch::TEnd::Found;
    while (end == TSatSearch::TEnd::Found) {
        end = first.Run(met, 0);
        for (const TSolverGrid& s : met.Solutions)
            race.Post(s);
    }
    EXPECT_EQ(end, TSatSearch::TEnd::Complete);
    EXPECT_EQ(met.Solutions.size(), 1U);
    race.Share(1, first, met);
    TSatSearch second(puzzle, root, limits, TSatBackend::CaDiCaL, 2);
    TSolveResult taken;
    race.Share(2, second, taken);
    EXPECT_EQ(second.Run(taken, 0), TSatSearch::TEnd::Complete);
    SolverTestSwitches = {};
    EXPECT_EQ(met.Solutions.size(), 1U);
    return taken.Solutions == met.Solutions ? taken.Solutions : std::vector<TSolverGrid>{};
}

TEST(PlantedShareFault, SharedClausesComeWithTheSolutionsMet)
{
    EXPECT_EQ(SecondSideEndsWith(TSolverFault::None).size(), 1U);
    EXPECT_TRUE(SecondSideEndsWith(TSolverFault::SharedWithoutSolutionsMet).empty())
        << "the planted fault went unnoticed";
}

TEST(PlantedFinderFault, CheckerKeepsBrokenWallsOut)
{
    EXPECT_EQ(FinderInvalid(TSolverFault::None), 0);
    EXPECT_GT(FinderInvalid(TSolverFault::FinderIgnoresWallParts), 0) << "the planted fault went unnoticed";
}

// The cost the finder keeps move by move against a count over the whole
// board, every few hundred moves on the tiny boards: a move whose split of
// the walls goes uncounted shows.
int FinderCostMismatches(TSolverFault fault)
{
    SolverTestSwitches.Fault = fault;
    int mismatches = 0;
    for (std::size_t i = 0; i < TinyCases().size(); i += 5) {
        const TinyCase& tiny = TinyCases()[i];
        const TSolverGrid open(static_cast<std::size_t>(tiny.Puzzle.Rows * tiny.Puzzle.Cols), TSquareState::Undecided);
        TSolutionFinder finder(tiny.Puzzle, open, i);
        for (int slice = 0; slice < 20; ++slice) {
            finder.Run({}, 331, {});
            mismatches += finder.Cost().Total() != finder.CountCostAfresh().Total();
        }
    }
    SolverTestSwitches = {};
    return mismatches;
}

TEST(PlantedFinderFault, KeptCostMatchesFreshCount)
{
    EXPECT_EQ(FinderCostMismatches(TSolverFault::None), 0);
    EXPECT_GT(FinderCostMismatches(TSolverFault::FinderMissesSplit), 0) << "the planted fault went unnoticed";
}

} // namespace
