// The table of rules: the names hints and grades give each rule, the level
// the grade reads, and that the fixed point runs every rule hints name.
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/reasoning/engine.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

using namespace morubira;

namespace {

struct TRuleCase {
    TSolverRule Rule;
    const char* Name;
    TRuleLevel Level;
};

constexpr TRuleCase RuleCases[] = {
    {TSolverRule::CompleteIsland, "完成した島の周りは壁", TRuleLevel::OneIsland},
    {TSolverRule::TwoClues, "二つの数字に接するマスは壁", TRuleLevel::OneIsland},
    {TSolverRule::Pool, "2×2の壁は作れない", TRuleLevel::OneIsland},
    {TSolverRule::IslandExit, "出口が一つの島はそこへ広がる", TRuleLevel::OneIsland},
    {TSolverRule::TooLarge, "島が大きくなりすぎるマスは壁", TRuleLevel::OneIsland},
    {TSolverRule::Unreachable, "どの島も届かないマスは壁", TRuleLevel::OneIsland},
    {TSolverRule::Owners, "別々の島をつなぐマスは壁", TRuleLevel::OneIsland},
    {TSolverRule::WallConnect, "壁は一つにつながる", TRuleLevel::WholeBoard},
    {TSolverRule::Counting, "島と壁のマス数の勘定", TRuleLevel::WholeBoard},
    {TSolverRule::Bottleneck, "島が広がるには必ず通るマス", TRuleLevel::WholeBoard},
    {TSolverRule::WallRoom, "壁が広がるには必ず通るマス", TRuleLevel::WholeBoard},
    {TSolverRule::JoinedPiece, "数字の島に加わるかけらから遠いマスは壁", TRuleLevel::WholeBoard},
    {TSolverRule::IslandTerminals, "数字の島が必ず含むものをすべて結ぶと届かないマスは壁", TRuleLevel::WholeBoard},
    {TSolverRule::PoolBudget, "残りの島マスで2×2をすべて崩す勘定", TRuleLevel::WholeBoard},
    {TSolverRule::Trial, "仮に置くと矛盾する", TRuleLevel::Trial},
    {TSolverRule::Search, "全通りを調べると決まる", TRuleLevel::Search},
};
static_assert(std::size(RuleCases) == SolverRuleCount);

TEST(RuleTable, EveryRuleHasItsNameAndLevel)
{
    std::set<std::string> names;
    for (const TRuleCase& c : RuleCases) {
        EXPECT_STREQ(RuleName(c.Rule), c.Name);
        EXPECT_EQ(RuleLevel(c.Rule), c.Level) << c.Name;
        names.insert(RuleName(c.Rule));
    }
    EXPECT_EQ(names.size(), std::size(RuleCases));
}

// At the fixed point no rule that runs alone decides anything more: a rule
// hints name but the fixed point left out of its passes would.
TEST(RuleTable, TheFixedPointRunsEveryRuleHintsName)
{
    std::vector<SolverPuzzle> puzzles = {PuzzleFromRows(LooseRows()), PuzzleFromRows(SampleRows())};
    std::mt19937 rng(29);
    for (int i = 0; i < 40; ++i)
        puzzles.push_back(RandomTinyPuzzle(rng, 6, 30, 5));
    for (int i = 0; i < 6; ++i)
        puzzles.push_back(LatticeDraft(9, 11, 3, rng));
    int open = 0;
    for (const SolverPuzzle& puzzle : puzzles) {
        TSolverEngine engine(puzzle);
        if (!engine.Propagate())
            continue;
        for (int k = 0; k < SolverRuleCount; ++k) {
            const auto rule = static_cast<TSolverRule>(k);
            if (TSolverEngine::EntryOf(rule).Run == nullptr)
                continue;
            EXPECT_LT(engine.FindByRule(rule).Slot, 0) << RuleName(rule);
        }
        for (std::uint8_t s : engine.St)
            open += s == TSolverEngine::Unknown ? 1 : 0;
    }
    // Boards the rules leave open, or the check above proves nothing.
    EXPECT_GT(open, 0);
}

}  // namespace
