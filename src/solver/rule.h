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

// A short Japanese name of the rule for the player.
const char* RuleName(TSolverRule rule);

}  // namespace morubira
