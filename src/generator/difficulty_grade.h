// The difficulty grade of a puzzle with one solution: how much a person must
// reason to solve it without guessing, measured on the solver's stepwise
// reasoning (the hardest rule it needed, then trials and search, then steps).
#pragma once

#include "solver/rule.h"
#include "solver/solver.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace morubira {

// Easiest first.
enum class TGrade : std::uint8_t { Intro, Easy, Medium, Hard, Expert };
constexpr int GradeCount = 5;

struct TGradeReport {
    TGrade Grade = TGrade::Intro;
    // The hardest reasoning needed: a rule, Trial, or Search when trials
    // leave squares open.
    TSolverRule Hardest = TSolverRule::CompleteIsland;
    // Squares each rule decided, by TSolverRule; Trial counts trials.
    std::array<int, SolverRuleCount> Decided{};
    int Steps = 0;
    // Squares the rules and trials leave open, and the search's steps for them.
    int Open = 0;
    std::uint64_t SearchNodes = 0;
};

// The Japanese name ("入門" .. "超級").
const char* GradeName(TGrade grade);
// A grade by its name or its number 1 to 5.
std::optional<TGrade> GradeFromText(std::string_view text);

// searchNodes: the Nodes of the solve that proved the puzzle unique. Empty
// when the reasoning was stopped or found a contradiction.
std::optional<TGradeReport> GradePuzzle(const SolverPuzzle& puzzle, std::uint64_t searchNodes,
                                        const TSolveOptions& options = {});

}  // namespace morubira
