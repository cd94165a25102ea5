// A raced solve: the rule that settles it (the first verdict, or two
// different solutions from either side), and raced solves of stored boards
// against the same boards solved by one side.
#include "answer_checks.h"
#include "puzzle_fixture.h"
#include "solver/common/solution_verify.h"
#include "solver/race/search_race.h"
#include "solver/race/sides.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <new>
#include <optional>
#include <thread>

using namespace morubira;

namespace {

TSolverGrid Grid(std::initializer_list<TSquareState> squares)
{
    return TSolverGrid(squares);
}

constexpr TSquareState I = TSquareState::Island;
constexpr TSquareState W = TSquareState::Wall;

SolverPuzzle OneByTwo()
{
    SolverPuzzle puzzle;
    puzzle.Rows = 1;
    puzzle.Cols = 2;
    puzzle.Clues.push_back({1, 1, 1});
    return puzzle;
}

TSolveResult Said(TSolveVerdict verdict)
{
    TSolveResult result;
    result.Verdict = verdict;
    return result;
}

struct RaceFixture {
    SolverPuzzle Puzzle = OneByTwo();
    TSearchLimits Limits;
    TSearchRace Race{Puzzle, TSolverGrid(2, TSquareState::Undecided), Limits};
};

TEST(SearchRace, TwoDifferentSolutionsFromEitherSideAnswerMultiple)
{
    RaceFixture f;
    EXPECT_FALSE(f.Race.Post(Grid({I, W})));
    EXPECT_FALSE(f.Race.Post(Grid({I, W}))) << "the same solution met by both sides is one";
    EXPECT_FALSE(f.Race.OverFlag()->load());
    EXPECT_TRUE(f.Race.Post(Grid({W, I})));
    EXPECT_TRUE(f.Race.OverFlag()->load()) << "both sides must stop";
    f.Race.Answer(Said(TSolveVerdict::Unique));
    const std::optional<TSolveResult> answer = f.Race.Finish();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Verdict, TSolveVerdict::Multiple);
    ASSERT_EQ(answer->Solutions.size(), 2U);
    EXPECT_EQ(answer->Solutions[0], Grid({I, W}));
    EXPECT_EQ(answer->Solutions[1], Grid({W, I}));
}

TEST(SearchRace, FirstVerdictStandsAndTimeoutIsNone)
{
    RaceFixture f;
    f.Race.Answer(Said(TSolveVerdict::Timeout));
    EXPECT_FALSE(f.Race.OverFlag()->load()) << "a side that stopped has not answered";
    f.Race.Answer(Said(TSolveVerdict::None));
    f.Race.Answer(Said(TSolveVerdict::Unique));
    const std::optional<TSolveResult> answer = f.Race.Finish();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Verdict, TSolveVerdict::None);

    RaceFixture quiet;
    EXPECT_FALSE(quiet.Race.Finish()) << "no side answered";
}

// A side that plays back a script: each turn, a millisecond long, meets the
// next solution, if any, and ends as the script says; a turn that throws
// stands for a side running out of memory.
class ScriptedSide final : public TRaceSide {
public:
    struct Step {
        std::optional<TSolverGrid> Meets;
        TTurnEnd End = TTurnEnd::Open;
        bool Throws = false;
    };
    explicit ScriptedSide(std::vector<Step> script) : Script(std::move(script)) {}

    TTurnEnd Turn(const TMetSoFar&) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const Step step = Script[std::min(Turns++, Script.size() - 1)];
        if (step.Throws)
            throw std::bad_alloc();
        if (step.Meets)
            Mine.Solutions.push_back(*step.Meets);
        return step.End;
    }
    TSolveResult& Held() override { return Mine; }
    bool TriesNeighbour() const override { return false; }

    std::size_t Turns = 0;

private:
    std::vector<Step> Script;
    TSolveResult Mine;
};

// Twenty turns, then a proof that a is the one solution.
std::vector<ScriptedSide::Step> SlowProof(const TSolverGrid& a)
{
    std::vector<ScriptedSide::Step> script(20);
    script.push_back({a, TTurnEnd::Complete});
    return script;
}

// The loop between turns: a search that ran out of candidates answers with
// what it holds; a side that throws leaves the others to answer; a spent
// side 0 waits for them; a side 0 that stops ends the race unanswered.
TEST(SearchRace, TheLoopGivesTheVerdictsOfItsSides)
{
    struct Case {
        const char* Name;
        std::vector<ScriptedSide::Step> First;
        std::vector<std::vector<ScriptedSide::Step>> Others;
        std::optional<TSolveVerdict> Verdict;
    };
    const TSolverGrid a = Grid({I, W});
    const TSolverGrid b = Grid({W, I});
    const std::vector<Case> cases = {
        {"complete with one", {{a}, {{}, TTurnEnd::Complete}}, {}, TSolveVerdict::Unique},
        {"complete with none", {{{}, TTurnEnd::Complete}}, {}, TSolveVerdict::None},
        {"two from two sides", {{a}, {}, {{}, TTurnEnd::Spent}}, {{{b}, {{}, TTurnEnd::Spent}}}, TSolveVerdict::Multiple},
        {"a thrower and a slow prover", {{{}, TTurnEnd::Spent}}, {{{{}, TTurnEnd::Open, true}}, SlowProof(a)},
         TSolveVerdict::Unique},
        {"stopped", {{a}, {{}, TTurnEnd::Stopped}}, {}, std::nullopt},
        {"all spent", {{{}, TTurnEnd::Spent}}, {{{a, TTurnEnd::Spent}}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RaceFixture f;
        for (const auto& other : c.Others)
            f.Race.Add(std::make_unique<ScriptedSide>(other));
        ScriptedSide first(c.First);
        const std::optional<TSolveResult> answer = f.Race.Run(first);
        ASSERT_EQ(answer.has_value(), c.Verdict.has_value());
        if (answer) {
            EXPECT_EQ(answer->Verdict, *c.Verdict);
        }
    }
}

// The finder on a thread of its own posts what it meets, and two different
// solutions answer the solve: the clue 3 in the middle of a 3 x 3 board has
// eight solutions, its island going one way and turning either side.
TEST(SearchRace, FinderOnItsOwnThreadAnswersADraft)
{
    SolverPuzzle puzzle;
    puzzle.Rows = 3;
    puzzle.Cols = 3;
    puzzle.Clues.push_back({2, 2, 3});
    TSearchLimits limits;
    limits.Start = std::chrono::steady_clock::now();
    limits.Seconds = 30;
    TSolverGrid root(9, TSquareState::Undecided);
    root[4] = I;
    TSearchRace race(puzzle, root, limits);
    race.Add(MakeFinderSide(puzzle, root, race.SideLimits()));
    ASSERT_TRUE(race.Start());
    for (int waited = 0; waited < 10000 && !race.OverFlag()->load(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::optional<TSolveResult> answer = race.Finish();
    ASSERT_TRUE(answer) << "the finder's solutions went unheard";
    EXPECT_EQ(answer->Verdict, TSolveVerdict::Multiple);
    ASSERT_EQ(answer->Solutions.size(), 2U);
    EXPECT_NE(answer->Solutions[0], answer->Solutions[1]);
    for (const TSolverGrid& s : answer->Solutions)
        EXPECT_TRUE(IsValidSolution(puzzle, s));
}

// Boards where the first turn leaves the board open, so both sides run:
// a unique one gives its one solution, a draft two different valid ones,
// with the finder taking turns on the rival's thread and on its own, and
// with helpers sharing learned clauses with the main side.
struct RacedBoard {
    const char* Name;
    const char* File;
    TSolveVerdict Verdict;
    TSolveOptions::TFinderThread Finder;
    int Helpers = 0;
};

void PrintTo(const RacedBoard& c, std::ostream* os)
{
    *os << c.Name;
}

class RacedSolve : public ::testing::TestWithParam<RacedBoard> {};

TEST_P(RacedSolve, AgreesWithOneSide)
{
    const RacedBoard& c = GetParam();
    const SolverPuzzle puzzle = ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / c.File);
    TSolveOptions alone;
    alone.TimeLimitSeconds = 60;
    TSolveOptions raced = alone;
    raced.RivalSearch = true;
    raced.FinderThread = c.Finder;
    raced.ProofHelpers = c.Helpers;
    const TSolveResult one = SolvePuzzle(puzzle, alone);
    const TSolveResult both = SolvePuzzle(puzzle, raced);
    ASSERT_EQ(one.Verdict, c.Verdict);
    ASSERT_EQ(both.Verdict, c.Verdict);
    ExpectSameAnswer(puzzle, one, both);
}

constexpr auto Turns = TSolveOptions::TFinderThread::Never;
constexpr auto OwnThread = TSolveOptions::TFinderThread::Always;

const RacedBoard RacedBoards[] = {
    {"Unique20x20", "composer/20x20/20x20_big_04.txt", TSolveVerdict::Unique, Turns},
    {"Draft20x20", "composer-drafts/20x20/20x20_big_04.txt", TSolveVerdict::Multiple, Turns},
    // Its solutions come from the finder, on the rival's side when raced.
    {"FinderDraft14x24", "composer-drafts/14x24/14x24_big_04.txt", TSolveVerdict::Multiple, Turns},
    {"Unique20x20FinderThread", "composer/20x20/20x20_big_04.txt", TSolveVerdict::Unique, OwnThread},
    {"Draft20x20FinderThread", "composer-drafts/20x20/20x20_big_04.txt", TSolveVerdict::Multiple, OwnThread},
    {"FinderDraft14x24FinderThread", "composer-drafts/14x24/14x24_big_04.txt", TSolveVerdict::Multiple, OwnThread},
    {"Unique20x20Helpers", "composer/20x20/20x20_big_04.txt", TSolveVerdict::Unique, OwnThread, 3},
    // A long proof: some fifty turns of sharing.
    {"LongProof20x20Helpers", "composer/20x20/20x20_big_01.txt", TSolveVerdict::Unique, OwnThread, 3},
    {"Draft20x20Helpers", "composer-drafts/20x20/20x20_big_04.txt", TSolveVerdict::Multiple, OwnThread, 3},
};

INSTANTIATE_TEST_SUITE_P(Boards, RacedSolve, ::testing::ValuesIn(RacedBoards),
                         [](const auto& row) { return std::string(row.param.Name); });

// The caller's cancel flag stops every side: neither the rival's thread nor
// the finder's is left running once the solve returns.
TEST(RacedSolveStops, OnTheCallersCancel)
{
    const SolverPuzzle puzzle =
        ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "composer/20x36/20x36_big_06.txt");
    std::atomic<bool> cancel{false};
    TSolveOptions options;
    options.RivalSearch = true;
    options.FinderThread = TSolveOptions::TFinderThread::Always;
    options.Cancel = &cancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    const TSolveResult result = SolvePuzzle(puzzle, options);
    canceller.join();
    EXPECT_EQ(result.Verdict, TSolveVerdict::Timeout);
    EXPECT_TRUE(result.Solutions.empty());
}

} // namespace
