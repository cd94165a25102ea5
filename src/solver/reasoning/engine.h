// The solver's working board: square states on a padded grid with an undo
// trail, the deduction rules, trial placements and the search that proves
// uniqueness. Every buffer is sized once per puzzle; nothing is allocated
// while searching.
#pragma once

#include "solver/common/stop_signal.h"
#include "solver/rule.h"
#include "solver/solver.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace morubira {

class TSolverEngine {
public:
    static constexpr std::uint8_t Unknown = 0;
    static constexpr std::uint8_t IslandSq = 1;
    static constexpr std::uint8_t WallSq = 2;
    static constexpr std::uint8_t BorderSq = 3;

    explicit TSolverEngine(const SolverPuzzle& puzzle);

    // Square (r, c), 1-based, on the padded grid.
    int Slot(int r, int c) const { return r * Width + c; }
    int SlotOf(int index) const { return Playing[static_cast<std::size_t>(index)]; }
    int SquareCount() const { return static_cast<int>(Playing.size()); }

    void Assign(int p, std::uint8_t s);
    // Gives the squares of a TSolverGrid (Undecided ones stay free); false when
    // a given square contradicts a clue square or the grid has the wrong size.
    bool FixSquares(const TSolverGrid& fixed);
    std::size_t TrailMark() const { return Trail.size(); }
    void UndoTo(std::size_t mark);

    // Runs the rules to a fixed point; false on a contradiction or when stopped.
    // Without the global rules (reach, wall network) it is cheaper and weaker.
    bool Propagate(bool global = true);
    // Propagate, then trial placements on undecided squares until none gives
    // a contradiction; false on a contradiction or when stopped.
    bool PropagateAndProbe();
    // The rules one at a time, simplest first, up to hardest, then trials;
    // counts what each decided. False on a contradiction or when stopped.
    bool ReasonStepwise(TSolverRule hardest, TReasonResult& counts);

    // What one step of ReasonStepwise decided, for a walkthrough: slots with
    // their states in the order decided; for a trial, also the squares the
    // failing trial decided before it broke (its first entry the square tried).
    struct TStepRecord {
        TSolverRule Rule = TSolverRule::Search;
        std::vector<std::pair<int, std::uint8_t>> Decided;
        std::vector<std::pair<int, std::uint8_t>> FailedTrial;
    };
    // When set, ReasonStepwise appends one record per step.
    std::vector<TStepRecord>* StepLog = nullptr;

    // Runs one rule once on the current squares without changing them and
    // returns the first undecided square it decides, or -1.
    struct TFinding {
        int Slot = -1;
        std::uint8_t State = Unknown;
    };
    TFinding FindByRule(TSolverRule rule);

    // One step of the fixed point (Propagate), in the table of rules.
    // Propagate runs the passes in order, each pass's steps in the table's
    // order, and starts again from the first pass once a pass decides
    // anything.
    enum class TRulePass : std::uint8_t {
        None,        // not run by Propagate: trials and search
        Local,       // one island and its neighbours
        Blocks,      // 2 x 2 blocks and square counts
        Packing,     // reach labels and what each island must hold (global)
        WallNetwork, // the walls' one network and the islands' bottlenecks (global)
    };
    struct TRuleEntry {
        // The rule hints and grades credit with what it decides; none for a
        // step they never name.
        std::optional<TSolverRule> Rule;
        // As hints and grades say it.
        const char* Name;
        TRulePass Pass;
        // Runs the rule once on the current islands; nullptr for trials and search.
        void (TSolverEngine::*Run)();
        // Reads the reach labels: computed first when the rule runs alone,
        // once per pass in Propagate.
        bool ReadsReach;
        // Who is expected to apply it, for the grade.
        TRuleLevel Level;
    };
    static const TRuleEntry RuleTable[];
    static const int RuleTableSize;
    // The entry of a credited rule.
    static const TRuleEntry& EntryOf(TSolverRule rule);
    // Trial placement on one square without keeping anything: the state it
    // must have, or Unknown when neither trial fails.
    std::uint8_t ProbeSquare(int p, bool global = true);

    // Search for up to two solutions: the rules settle what they can; then
    // depth-first walks and the conflict-driven search take turns with
    // growing budgets.
    TSolveResult Search();
    // Work (rule passes) of the first walk; each turn doubles it.
    std::uint64_t WalkFirstBudget = 256;
    // Conflicts of the conflict-driven search's first turn; each turn doubles it.
    std::uint64_t SatFirstConflicts = 500;

    // Stopping: checked from the rules' loop.
    void SetLimits(const TSolveOptions& options);
    bool Stopped = false;

    TSolverGrid ToGrid() const;

    const SolverPuzzle* Puzzle = nullptr;

    int Rows = 0;
    int Cols = 0;
    int Width = 0;
    std::vector<std::uint8_t> St;
    std::vector<int> Playing;
    bool Failed = false;
    // Where the last contradiction showed, or -1 when it has no one place.
    int FailSlot = -1;
    // After ReasonStepwise meets a contradiction: the rule whose pass met it,
    // or Search when the islands themselves broke a clue (two clues in one,
    // or more squares than its number).
    TSolverRule FailedRule = TSolverRule::Search;
    std::uint64_t Nodes = 0;
    // Rule passes run so far: the walks' measure of effort.
    std::uint64_t Work = 0;

private:
    // Island components of the current squares.
    void ComputeIslands();
    int ExitCount(int comp, int* onlyExit);

    void Fail(int p)
    {
        Failed = true;
        FailSlot = p;
    }
    void Force(int p, std::uint8_t s);
    void ApplyPending();
    void DiscardPending();

    void RuleCompleteIsland();
    void RuleTwoClues();
    void RulePool();
    void RuleIslandExit();
    void RuleTooLarge();
    void ComputeReach();
    void RuleUnreachable();
    void RuleOwners();
    void RuleWallConnect();
    struct TStepWalk {
        // Parent: the square each was first reached from, -1 for the seeds.
        std::vector<int> Steps, Queue, Parent;
        std::vector<std::uint32_t> Mark;
        std::uint32_t Stamp = 0;
    };
    // As joined: every unnumbered piece bound for the clue counts as one node.
    static constexpr int BoundPieces = -2;
    int StepsFrom(const int* seeds, int seedCount, int clue, int limit, TStepWalk& walk, int joined = -1,
                  int avoid = -1);
    int BlockOwner(int p, int* open, int& openCount) const;
    void RuleBoundBlocks();
    void WallOffFar(int owner, int reached, int homeToOther, int budget, int extra);
    void RuleJoinedPiece();
    void CollectTerminals();
    void RuleIslandTerminals();
    int NewBlocksFrom(int q) const;
    void RulePoolBudget();
    void RuleCounting();
    void ComputeAdjClue();
    void RuleBottleneck();
    void RuleWallRoom();
    void RunRule(TSolverRule rule);
    void RunPass(TRulePass pass);

    bool ProbeAll();
    enum class TWalkEnd { Complete, Stopped, OutOfBudget };
    TWalkEnd Walk(TSolveResult& result, std::uint64_t workBudget);
    bool SettleNode();
    std::uint8_t FirstChoice();
    bool KeepSolution(TSolveResult& result, TSolverGrid grid);
    int ChooseBranch();
    void BlameContradiction();
    bool NearDecided(int p) const;
    // The squares trying state s on p decides before it breaks; nothing kept.
    std::vector<std::pair<int, std::uint8_t>> TrialThatFails(int p, std::uint8_t s);
    void LogStep(TSolverRule rule, std::size_t trailFrom);
    // False once the time limit or the stop signal is met. work: about how
    // many squares the caller went through since the last call; the clock is
    // read every few thousand, so that large boards, whose one pass of the
    // rules takes tens of milliseconds, read it at every pass.
    bool CheckLimits(std::uint64_t work);
    bool CheckLimits() { return CheckLimits(static_cast<std::uint64_t>(SquareCount())); }
    std::uint32_t NextStamp();
    int FirstWall() const;

    // Puzzle.
    std::vector<int> ClueOf;      // per slot: clue index or -1
    std::vector<int> ClueSlot;
    std::vector<int> ClueValue;
    long long ClueSum = 0;
    int MaxClue = 0;
    bool BadClues = false;        // a clue list that can never be met

    // Square counts of the current state.
    int UnknownCount = 0;
    int IslandCount = 0;
    int WallCount = 0;
    std::vector<int> Trail;

    // Island components.
    std::vector<int> Comp;        // per slot: component or -1
    std::vector<int> CompClue;    // clue index, -1 none
    std::vector<int> CompSize;
    std::vector<int> CompBegin;   // into CompCells; CompBegin[k + 1] ends it
    std::vector<int> CompCells;
    int CompCount = 0;
    std::vector<int> OrphanOwner; // clue the orphan component must join, -1 unknown

    // Reach labels: up to two clues that can reach each square.
    std::vector<int> Src1, Src2;
    std::vector<int> AdjClue;
    std::vector<int> QueueCell, QueueSrc, QueueNext;
    std::vector<int> BucketHead;

    // Packing walks: from a clue's island and from a block.
    TStepWalk HomeWalk, BlockWalk, AvoidWalk;
    // What each clue's island must hold: bound pieces and blocks, listed per
    // clue from TermHead through TermNext; terminal t's squares are
    // TermCells[TermBegin[t] .. TermBegin[t + 1]).
    std::vector<int> TermHead, TermNext, TermBegin, TermCells;
    // Per clue: its bound pieces' squares beyond the step entering each.
    std::vector<int> TermExtra;
    // Per top-left square: 1 when that 2 x 2 block holds no island square yet.
    std::vector<std::uint8_t> OpenBlock;

    // Wall network walk.
    std::vector<int> Disc, Low, SubWalls, StackCell, StackDir;
    // Wall room walk: squares beneath each square, and walls and squares cut off without it.
    std::vector<int> SubRoom, SepWalls, SepRoom;
    // Bottleneck walk: squares reached through each square first.
    std::vector<int> Behind;

    std::vector<std::uint32_t> Seen;
    std::uint32_t Stamp = 0;
    std::vector<int> Pending;
    std::vector<std::uint32_t> PendingMark;
    std::uint32_t PendingStamp = 0;

    // Hint mode: rules record instead of changing squares.
    bool Recording = false;
    TFinding Found;

    // Walks.
    // Per frame: trail mark, square, and the state still to try (0: none).
    std::vector<int> FrameMark, FrameCell, FramePhase;
    // Walk order: 0 islands first, 1 walls first, 2 pseudo-random.
    int Order = 0;
    std::uint32_t OrderSeed = 1;
    // Per slot: how often contradictions showed near it, newer ones counting
    // more; the walk branches where they gather.
    std::vector<double> Blame;
    double BlameStep = 1;

    std::chrono::steady_clock::time_point Start;
    double LimitSeconds = 0;
    TStopSignal Cancel;
    bool RivalWanted = false;
    bool FinderThreadWanted = false;
    int HelpersWanted = 0;
    long long ClauseBudget = 0;
    bool ProcessEndsAfter = false;
    std::atomic<std::uint64_t>* Progress = nullptr;
    // The clock is read once this much work has gathered, and at the first check.
    static constexpr std::uint64_t ClockEveryWork = 4096;
    std::uint64_t LimitWork = ClockEveryWork;
};

}  // namespace morubira
