// The deduction rules by name, for hints and for counting what a solve used.
#pragma once

#include <cstdint>

namespace morubira {

// Simplest first; hints name the first that applies.
enum class TSolverRule : std::uint8_t {
    CompleteIsland,
    TwoClues,
    Pool,
    IslandExit,
    TooLarge,
    Unreachable,
    Owners,
    WallConnect,
    Counting,
    Bottleneck,
    WallRoom,
    JoinedPiece,
    IslandTerminals,
    PoolBudget,
    Trial,
    Search,
};
constexpr int SolverRuleCount = static_cast<int>(TSolverRule::Search) + 1;

// Who is expected to apply a rule, easiest first; the grade reads it. The
// levels never fall along the rules' order.
enum class TRuleLevel : std::uint8_t {
    OneIsland,  // the rules about one island and how far it reaches
    WholeBoard, // the rules about the whole board
    Trial,
    Search,
};

// A short Japanese name of the rule for the player. The rules, their names,
// levels and how the solver runs them are one table, in
// reasoning/rule_table.cpp.
const char* RuleName(TSolverRule rule);
TRuleLevel RuleLevel(TSolverRule rule);

}  // namespace morubira
