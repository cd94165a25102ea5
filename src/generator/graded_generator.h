// Puzzles to order: a size, a grade if wanted, and a seed that gives the
// same puzzle again. The window's 自動作成 and `morubira-cli generate` share it.
#pragma once

#include "generator/difficulty_grade.h"
#include "generator/puzzle_generator.h"
#include "solver/solver.h"

#include <atomic>
#include <cstdint>
#include <optional>

namespace morubira {

struct TGradedRequest {
    int Rows = 10;
    int Cols = 10;
    // Empty: whatever grade the first unique puzzle has.
    std::optional<TGrade> Grade;
    std::uint64_t Seed = 0;
    // Boards tried, each from its own seed derived from Seed, before giving up.
    int MaxAttempts = 1000;
    const std::atomic<bool>* Cancel = nullptr;
    // If given, raised once per board tried.
    std::atomic<std::uint64_t>* Attempts = nullptr;
    // If given, what the board being tried is going through.
    TGenerateProgress* Progress = nullptr;
};

enum class TGradedEnd { Made, OutOfAttempts, Cancelled };

struct TGradedPuzzle {
    TGradedEnd End = TGradedEnd::OutOfAttempts;
    // Made: a puzzle the solver proved unique, its solution and its grade.
    SolverPuzzle Puzzle;
    TSolverGrid Solution;
    TGradeReport Report;
    // Boards tried, the one made included.
    int Attempts = 0;
};

// Throws std::invalid_argument for a size outside 1..252.
TGradedPuzzle GenerateGraded(const TGradedRequest& request);

// The seed of one attempt: attempts of one seed are far apart, and so are the
// first attempts of neighbouring seeds.
std::uint64_t AttemptSeed(std::uint64_t seed, int attempt);

}  // namespace morubira
