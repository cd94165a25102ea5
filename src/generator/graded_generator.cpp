/*
 * Turns a request into generator options once, then tries boards until one grades as asked. Each
 * attempt seeds its own random stream, generates a puzzle and measures it; a failure at either
 * stage moves on to the next attempt. The options only steer a board towards a grade, and the
 * measured report decides.
 */
#include "generator/graded_generator.h"

#include "generator/puzzle_generator.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace morubira {

namespace {

// How a board is made for each grade: the easy grades repair until only
// their rules are needed; 中級 and 上級 until rules and trials finish; 超級
// then merges islands, each step proved unique, until the search is needed.
TGeneratorOptions OptionsFor(const TGradedRequest& request)
{
    TGeneratorOptions options;
    options.Rows = request.Rows;
    options.Cols = request.Cols;
    options.Cancel = request.Cancel;
    options.Progress = request.Progress;
    if (!request.Grade)
        return options;
    switch (*request.Grade) {
    case TGrade::Intro:
        options.Reasoning = TSolverRule::Owners;
        break;
    case TGrade::Easy:
        // Takes the value just below Trial, so it depends on the order of TSolverRule.
        options.Reasoning = static_cast<TSolverRule>(static_cast<int>(TSolverRule::Trial) - 1);
        break;
    case TGrade::Medium:
        break;
    case TGrade::Hard:
        // Larger islands leave more to suppose.
        options.MaxIsland = 16;
        break;
    case TGrade::Expert:
        options.MaxIsland = 20;
        options.Hard = true;
        break;
    }
    return options;
}

bool Cancelled(const TGradedRequest& request)
{
    return request.Cancel != nullptr && request.Cancel->load();
}

} // namespace

std::uint64_t AttemptSeed(std::uint64_t seed, int attempt)
{
    // SplitMix64's finaliser over the pair.
    std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(attempt) + 1;
    // Each step can be undone modulo 2^64 (the multipliers are odd), so different attempts of one
    // seed never share a result.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

TGradedPuzzle GenerateGraded(const TGradedRequest& request)
{
    if (request.Rows < 1 || request.Cols < 1 || request.Rows > 252 || request.Cols > 252)
        throw std::invalid_argument("board size outside 1..252");
    const TGeneratorOptions options = OptionsFor(request);
    TSolveOptions limit;
    limit.TimeLimitSeconds = options.SolveSeconds;
    limit.Cancel = request.Cancel;
    TGradedPuzzle made;
    for (int attempt = 0; attempt < request.MaxAttempts; ++attempt) {
        if (Cancelled(request)) {
            made.End = TGradedEnd::Cancelled;
            return made;
        }
        // Counted before generating, so boards that fail or miss the grade are included.
        made.Attempts = attempt + 1;
        if (request.Attempts != nullptr)
            request.Attempts->fetch_add(1);
        // A fresh generator makes an attempt's draws independent of how many numbers earlier
        // attempts used.
        std::mt19937_64 rng(AttemptSeed(request.Seed, attempt));
        const std::optional<TGeneratedPuzzle> puzzle = GeneratePuzzle(options, rng);
        if (!puzzle)
            continue;
        if (request.Progress != nullptr)
            request.Progress->Stage.store(TGenerateStage::Grading);
        const std::optional<TGradeReport> report = GradePuzzle(puzzle->Puzzle, puzzle->Nodes, limit);
        // Without a requested grade, the first board that yields a report is taken.
        if (!report || (request.Grade && report->Grade != *request.Grade))
            continue;
        made.End = TGradedEnd::Made;
        made.Puzzle = puzzle->Puzzle;
        made.Solution = puzzle->Solution;
        made.Report = *report;
        return made;
    }
    // Asked again because a cancel during the last attempt ends the loop without reaching the
    // check at its top.
    made.End = Cancelled(request) ? TGradedEnd::Cancelled : TGradedEnd::OutOfAttempts;
    return made;
}

}  // namespace morubira
