// The exact solver's public face: a puzzle given by its size and clues, and the
// verdict none / unique / multiple / timeout with the solutions that prove it.
#pragma once

#include "solver/rule.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace morubira {

// One clue square. Rows and columns count from 1, as on the board.
struct TSolverClue {
    int Row = 0;
    int Col = 0;
    int Value = 0;
    friend bool operator==(const TSolverClue&, const TSolverClue&) = default;
};

// A clue of value 0 is an ordinary square, as it is in play.
struct SolverPuzzle {
    int Rows = 0;
    int Cols = 0;
    std::vector<TSolverClue> Clues;
    friend bool operator==(const SolverPuzzle&, const SolverPuzzle&) = default;
};

enum class TSquareState : std::uint8_t { Undecided = 0, Island = 1, Wall = 2 };

// Rows * Cols squares, row by row: square (r, c) is at (r - 1) * Cols + (c - 1).
using TSolverGrid = std::vector<TSquareState>;

enum class TSolveVerdict { None, Unique, Multiple, Timeout };

struct TSolveOptions {
    // 0 or less: no limit.
    double TimeLimitSeconds = 0;
    // Set from another thread to stop the solve; the verdict is then Timeout.
    const std::atomic<bool>* Cancel = nullptr;
    // Squares given before reasoning starts, in TSolverGrid order; empty or
    // Undecided squares are free. A solve then answers for this position.
    TSolverGrid Fixed;
    // Work (rule passes) of the first search walk; each turn of the search
    // doubles it, and the conflict-driven search takes a turn between
    // walks. Small values hand the boards to the conflict-driven search
    // early, which tests use to exercise it.
    std::uint64_t RestartBudget = 256;
    // If given, raised as the search goes (one per walk node, learned clause,
    // cut or candidate), so a window can show that the check is moving.
    std::atomic<std::uint64_t>* Progress = nullptr;
    // A second conflict-driven search on a thread of its own once the first
    // turn leaves the board open, the first answer of either side counting.
    // Off where a solve must give the same solutions every time (a seeded
    // generator); the verdict is the same either way.
    bool RivalSearch = false;
    // With RivalSearch: the solution finder searches on a third thread of
    // its own where the machine has a core for it, instead of taking turns
    // on the rival's. Huge drafts give up their solutions to the finder
    // while a conflict there is costly, and the rival's search is not held
    // up by the finder's turns. Tests choose one way or the other.
    enum class TFinderThread { WhereCoresAllow, Never, Always };
    TFinderThread FinderThread = TFinderThread::WhereCoresAllow;
    // With RivalSearch: helpers, more conflict-driven searches beside the
    // main side's, each on a thread of its own, that share their short
    // learned clauses with it; a long proof of a large-island board takes
    // about half as long with three of them. -1: as many as the cores left
    // beside the main side, the rival and the finder allow, up to three.
    int ProofHelpers = -1;
    // Clauses the conflict-driven searches may make before their levels and
    // cuts (about 100 bytes each, for each side). Past it they are not made:
    // the walks take the turns of the main side's search and the finder
    // those of the rival's. A 100 x 100 board of 157 clues of 30 to 61
    // would take 59 million and some 11 GB; the largest board of the
    // puzzle sets takes about 100,000. Within it, each side makes the
    // encoding only where the solve's memory has room for it.
    long long EncodingClauseBudget = 10'000'000;
    // The caller ends its process right after the solve (a command line):
    // the searches' states are left to the process's end instead of being
    // freed block by block, which on a large board took up to a third of a
    // second after the answer was known.
    bool ProcessEndsAfter = false;
};

struct TSolveResult {
    TSolveVerdict Verdict = TSolveVerdict::None;
    // Unique: the solution. Multiple: two solutions that differ in at least one square.
    std::vector<TSolverGrid> Solutions;
    double Seconds = 0;
    // Steps of the search (walk nodes, learned clauses, cuts, candidates); 0
    // when the rules alone decided every square.
    std::uint64_t Nodes = 0;
};

// Throws std::invalid_argument for a negative size, a clue outside the board,
// two clues on one square or a negative clue.
TSolveResult SolvePuzzle(const SolverPuzzle& puzzle, const TSolveOptions& options = {});

const char* VerdictName(TSolveVerdict verdict);

// How far reasoning without search goes: the rules alone, or the rules with
// trial placements of single squares.
enum class TReasonDepth { Rules, RulesAndTrials };

struct TReasonResult {
    // The position (with options.Fixed) contradicts the rules.
    bool Contradiction = false;
    // Stopped by the time limit or the cancel flag before reaching a fixed point.
    bool Stopped = false;
    // Every square the reasoning decided; clue squares are Island.
    TSolverGrid Grid;
    // Stepwise reasoning only: the squares each rule decided (by TSolverRule;
    // Trial counts trial placements), and the steps that decided anything,
    // each one pass of one rule or one trial.
    std::array<int, SolverRuleCount> Decided{};
    int Steps = 0;
    int OpenSquares() const;
};

// Reasoning from the start position (or options.Fixed) without any search.
TReasonResult ReasonFromStart(const SolverPuzzle& puzzle, TReasonDepth depth, const TSolveOptions& options = {});

// Reasoning as a person goes, for grading a puzzle: the simplest rule that
// decides anything is applied, then the rules are tried again from the
// simplest. Rules harder than hardest are left out; with Trial or Search,
// a trial placement is made where no rule decides anything.
TReasonResult ReasonStepwise(const SolverPuzzle& puzzle, TSolverRule hardest, const TSolveOptions& options = {});

}  // namespace morubira
