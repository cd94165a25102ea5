// The one table of rules: what hints and grades call each, who is expected
// to apply it, and where and how the fixed point runs it. Two orders meet
// here: the table lists the steps in the order Propagate runs them, cheapest
// first; a rule's TSolverRule value is its place among the simplest-first
// order that hints and the stepwise reasoning follow.
#include "solver/reasoning/engine.h"

#include <iterator>

namespace morubira {

using TPass = TSolverEngine::TRulePass;

constexpr TSolverEngine::TRuleEntry TSolverEngine::RuleTable[] = {
    {TSolverRule::CompleteIsland, "完成した島の周りは壁", TPass::Local, &TSolverEngine::RuleCompleteIsland, false,
     TRuleLevel::OneIsland},
    {TSolverRule::TwoClues, "二つの数字に接するマスは壁", TPass::Local, &TSolverEngine::RuleTwoClues, false,
     TRuleLevel::OneIsland},
    {TSolverRule::TooLarge, "島が大きくなりすぎるマスは壁", TPass::Local, &TSolverEngine::RuleTooLarge, false,
     TRuleLevel::OneIsland},
    {TSolverRule::IslandExit, "出口が一つの島はそこへ広がる", TPass::Local, &TSolverEngine::RuleIslandExit, false,
     TRuleLevel::OneIsland},
    {TSolverRule::Pool, "2×2の壁は作れない", TPass::Blocks, &TSolverEngine::RulePool, false, TRuleLevel::OneIsland},
    {TSolverRule::Counting, "島と壁のマス数の勘定", TPass::Blocks, &TSolverEngine::RuleCounting, false,
     TRuleLevel::WholeBoard},
    {TSolverRule::Unreachable, "どの島も届かないマスは壁", TPass::Packing, &TSolverEngine::RuleUnreachable, true,
     TRuleLevel::OneIsland},
    {TSolverRule::Owners, "別々の島をつなぐマスは壁", TPass::Packing, &TSolverEngine::RuleOwners, true,
     TRuleLevel::OneIsland},
    // No entry of its own for hints and grades: it is the case of one block
    // of IslandTerminals (whose terminals include every block only one clue
    // can break up), cheap enough to run first at every fixed point. A person
    // thinks the two as one rule, and the stepwise reasoning runs the general
    // one, so crediting this one too would split that rule in two.
    {std::nullopt, "", TPass::Packing, &TSolverEngine::RuleBoundBlocks, true, TRuleLevel::WholeBoard},
    {TSolverRule::JoinedPiece, "数字の島に加わるかけらから遠いマスは壁", TPass::Packing,
     &TSolverEngine::RuleJoinedPiece, true, TRuleLevel::WholeBoard},
    {TSolverRule::IslandTerminals, "数字の島が必ず含むものをすべて結ぶと届かないマスは壁", TPass::Packing,
     &TSolverEngine::RuleIslandTerminals, true, TRuleLevel::WholeBoard},
    {TSolverRule::PoolBudget, "残りの島マスで2×2をすべて崩す勘定", TPass::Packing, &TSolverEngine::RulePoolBudget,
     true, TRuleLevel::WholeBoard},
    {TSolverRule::WallConnect, "壁は一つにつながる", TPass::WallNetwork, &TSolverEngine::RuleWallConnect, false,
     TRuleLevel::WholeBoard},
    {TSolverRule::WallRoom, "壁が広がるには必ず通るマス", TPass::WallNetwork, &TSolverEngine::RuleWallRoom, false,
     TRuleLevel::WholeBoard},
    // Cheap enough for trial placements too: it walks again only for squares
    // that many squares are first reached through.
    {TSolverRule::Bottleneck, "島が広がるには必ず通るマス", TPass::WallNetwork, &TSolverEngine::RuleBottleneck,
     false, TRuleLevel::WholeBoard},
    // Trial placements (trials.cpp) once the rules stop, and the search (walk.cpp, sat/, race/).
    {TSolverRule::Trial, "仮に置くと矛盾する", TPass::None, nullptr, false, TRuleLevel::Trial},
    {TSolverRule::Search, "全通りを調べると決まる", TPass::None, nullptr, false, TRuleLevel::Search},
};
constexpr int TSolverEngine::RuleTableSize = static_cast<int>(std::size(RuleTable));

namespace {

constexpr int EntryIndex(TSolverRule rule)
{
    for (int i = 0; i < TSolverEngine::RuleTableSize; ++i)
        if (TSolverEngine::RuleTable[i].Rule == rule)
            return i;
    return -1;
}

constexpr bool EveryRuleOnce()
{
    for (int k = 0; k < SolverRuleCount; ++k) {
        int seen = 0;
        for (const TSolverEngine::TRuleEntry& e : TSolverEngine::RuleTable)
            seen += e.Rule == static_cast<TSolverRule>(k) ? 1 : 0;
        if (seen != 1)
            return false;
    }
    return true;
}

constexpr bool LevelsNeverFall()
{
    for (int k = 1; k < SolverRuleCount; ++k)
        if (TSolverEngine::RuleTable[EntryIndex(static_cast<TSolverRule>(k))].Level <
            TSolverEngine::RuleTable[EntryIndex(static_cast<TSolverRule>(k - 1))].Level)
            return false;
    return true;
}

// Trials and search come after every rule that runs alone: the stepwise
// reasoning and the hints go through the rules up to Trial. Read by the
// pass, not by Run: a sanitizing build cannot compare a member pointer at
// compile time.
constexpr bool RunnersBeforeTrial()
{
    for (int k = 0; k < SolverRuleCount; ++k)
        if ((TSolverEngine::RuleTable[EntryIndex(static_cast<TSolverRule>(k))].Pass != TPass::None) !=
            (k < static_cast<int>(TSolverRule::Trial)))
            return false;
    return true;
}

static_assert(EveryRuleOnce(), "every rule has exactly one entry");
static_assert(LevelsNeverFall(), "the grade reads the hardest rule's level");
static_assert(RunnersBeforeTrial(), "trials and search are the last rules and run no rule");

}  // namespace

const TSolverEngine::TRuleEntry& TSolverEngine::EntryOf(TSolverRule rule)
{
    return RuleTable[EntryIndex(rule)];
}

const char* RuleName(TSolverRule rule)
{
    const int i = EntryIndex(rule);
    return i < 0 ? "" : TSolverEngine::RuleTable[i].Name;
}

TRuleLevel RuleLevel(TSolverRule rule)
{
    const int i = EntryIndex(rule);
    return i < 0 ? TRuleLevel::Search : TSolverEngine::RuleTable[i].Level;
}

}  // namespace morubira
