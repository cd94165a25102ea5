/*
 * Builds the padded board and its buffers from a puzzle, then drives the deduction rules over it.
 * Each round of Propagate rebuilds the island components and runs the passes in order. The rules
 * answer through Force, which writes walls at once and queues islands until ApplyPending. Decided
 * squares go on Trail, so UndoTo can take back a trial. FindByRule runs the same rules with
 * Recording set, where Force notes a square instead of changing it.
 */
#include "solver/reasoning/engine.h"
#include "solver/common/usable_cores.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace morubira {

namespace {
constexpr int MaxSide = 252;
}

TSolverEngine::TSolverEngine(const SolverPuzzle& puzzle) : Puzzle(&puzzle)
{
    if (puzzle.Rows < 0 || puzzle.Cols < 0 || puzzle.Rows > MaxSide || puzzle.Cols > MaxSide)
        throw std::invalid_argument("board size outside 0..252");
    Rows = puzzle.Rows;
    Cols = puzzle.Cols;
    // A board with one side of zero becomes 0 x 0, so Playing stays empty.
    if (Rows == 0 || Cols == 0)
        Rows = Cols = 0;
    // One border square on every side lets the rules read p - 1, p + 1, p - Width and p + Width
    // without a bounds check. A 3 x 4 board has Width 6 and 30 slots, and its first square is slot
    // 7.
    Width = Cols + 2;
    const std::size_t slots = static_cast<std::size_t>((Rows + 2) * Width);
    St.assign(slots, BorderSq);
    ClueOf.assign(slots, -1);
    for (int r = 1; r <= Rows; ++r)
        for (int c = 1; c <= Cols; ++c) {
            St[static_cast<std::size_t>(Slot(r, c))] = Unknown;
            Playing.push_back(Slot(r, c));
        }
    const int n = SquareCount();
    UnknownCount = n;

    // ClueOf cannot show duplicates by itself, since a clue of 0 leaves no entry there.
    std::vector<char> taken(slots, 0);
    for (const TSolverClue& clue : puzzle.Clues) {
        if (clue.Row < 1 || clue.Row > Rows || clue.Col < 1 || clue.Col > Cols)
            throw std::invalid_argument("clue outside the board at row " + std::to_string(clue.Row) +
                                        ", column " + std::to_string(clue.Col));
        if (clue.Value < 0)
            throw std::invalid_argument("negative clue");
        const int p = Slot(clue.Row, clue.Col);
        if (taken[static_cast<std::size_t>(p)] != 0)
            throw std::invalid_argument("two clues on one square");
        taken[static_cast<std::size_t>(p)] = 1;
        if (clue.Value == 0)
            continue;
        ClueOf[static_cast<std::size_t>(p)] = static_cast<int>(ClueSlot.size());
        ClueSlot.push_back(p);
        ClueValue.push_back(clue.Value);
        ClueSum += clue.Value;
        if (clue.Value > MaxClue)
            MaxClue = clue.Value;
    }
    // Too large a sum does not throw here; Propagate turns the flag into a contradiction.
    if (ClueSum > n)
        BadClues = true;

    const std::size_t nn = static_cast<std::size_t>(n);
    Trail.reserve(nn);
    Comp.assign(slots, -1);
    CompClue.assign(nn + 1, -1);
    CompSize.assign(nn + 1, 0);
    CompBegin.assign(nn + 2, 0);
    CompCells.assign(nn + 1, 0);
    OrphanOwner.assign(nn + 1, -1);
    Src1.assign(slots, -1);
    Src2.assign(slots, -1);
    AdjClue.assign(slots, -1);
    // Seeds, then at most four pushes for each of two labels per square.
    QueueCell.assign(9 * nn + 1, 0);
    QueueSrc.assign(9 * nn + 1, 0);
    QueueNext.assign(9 * nn + 1, -1);
    BucketHead.assign(static_cast<std::size_t>(MaxClue) + 1, -1);
    for (TStepWalk* walk : {&HomeWalk, &BlockWalk, &AvoidWalk}) {
        walk->Steps.assign(slots, 0);
        walk->Queue.assign(slots, 0);
        walk->Parent.assign(slots, -1);
        walk->Mark.assign(slots, 0);
    }
    TermHead.assign(ClueSlot.size(), -1);
    TermExtra.assign(ClueSlot.size(), 0);
    TermNext.reserve(2 * nn + 1);
    TermBegin.reserve(2 * nn + 2);
    // Each square lies in at most one piece and there are fewer 2 x 2 blocks than squares, at four
    // squares each: n + 4n.
    TermCells.reserve(5 * nn);
    OpenBlock.assign(slots, 0);
    Disc.assign(slots, 0);
    Low.assign(slots, 0);
    SubWalls.assign(slots, 0);
    SubRoom.assign(slots, 0);
    SepWalls.assign(slots, 0);
    SepRoom.assign(slots, 0);
    Behind.assign(slots, 0);
    StackCell.assign(nn + 1, 0);
    StackDir.assign(nn + 1, 0);
    Seen.assign(slots, 0);
    Pending.reserve(nn);
    PendingMark.assign(slots, 0);
    FrameMark.assign(nn + 1, 0);
    FrameCell.assign(nn + 1, 0);
    FramePhase.assign(nn + 1, 0);

    for (int p : ClueSlot)
        Assign(p, IslandSq);
    // With the trail emptied, UndoTo(0) keeps the clue squares.
    Trail.clear();
}

// The square must be Unknown: nothing checks it here, and a second call would put it on the trail
// twice and spoil the counts. Comp is not updated, so a new island square needs ComputeIslands
// before component rules run.
void TSolverEngine::Assign(int p, std::uint8_t s)
{
    St[static_cast<std::size_t>(p)] = s;
    Trail.push_back(p);
    --UnknownCount;
    if (s == IslandSq)
        ++IslandCount;
    else
        ++WallCount;
}

// On a conflict the squares given so far stay assigned and on the trail; a caller who wants them
// gone needs a TrailMark taken before the call.
bool TSolverEngine::FixSquares(const TSolverGrid& fixed)
{
    if (fixed.empty())
        return true;
    if (fixed.size() != Playing.size())
        throw std::invalid_argument("fixed squares: wrong grid size");
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        if (fixed[i] == TSquareState::Undecided)
            continue;
        const int p = Playing[i];
        const auto want = fixed[i] == TSquareState::Island ? IslandSq : WallSq;
        const std::uint8_t now = St[static_cast<std::size_t>(p)];
        if (now == Unknown)
            Assign(p, want);
        else if (now != want)
            return false;
    }
    return true;
}

void TSolverEngine::UndoTo(std::size_t mark)
{
    while (Trail.size() > mark) {
        const auto p = static_cast<std::size_t>(Trail.back());
        Trail.pop_back();
        if (St[p] == IslandSq)
            --IslandCount;
        else
            --WallCount;
        St[p] = Unknown;
        ++UnknownCount;
    }
    Failed = false;
    // Islands forced on the abandoned state must not reach the next one.
    if (!Pending.empty())
        DiscardPending();
}

// A new stamp makes all marks in Seen stale without clearing them. When the counter wraps, old
// marks could match again, so they are wiped and 0 stays reserved for unmarked.
std::uint32_t TSolverEngine::NextStamp()
{
    if (++Stamp == 0) {
        std::fill(Seen.begin(), Seen.end(), 0);
        Stamp = 1;
    }
    return Stamp;
}

void TSolverEngine::SetLimits(const TSolveOptions& options)
{
    Start = std::chrono::steady_clock::now();
    LimitSeconds = options.TimeLimitSeconds;
    Cancel = options.Cancel;
    Progress = options.Progress;
    WalkFirstBudget = options.RestartBudget;
    RivalWanted = options.RivalSearch;
    ClauseBudget = options.EncodingClauseBudget;
    ProcessEndsAfter = options.ProcessEndsAfter;
    // Only a raced solve starts threads; the count costs a few file reads.
    const int cores = RivalWanted ? UsableCores() : 1;
    FinderThreadWanted = options.FinderThread == TSolveOptions::TFinderThread::Always ||
                         (options.FinderThread == TSolveOptions::TFinderThread::WhereCoresAllow && cores >= 3);
    // A negative ProofHelpers leaves the number to the cores: 3 give none, 5 give two, 6 or more
    // give three.
    HelpersWanted = options.ProofHelpers >= 0 ? options.ProofHelpers : std::clamp(cores - 3, 0, 3);
}

// The stop signal is looked at on each call until a stop is noted, the clock only once enough work
// has gathered. At 400 squares a call, that is every 11th call, as 4400 is the first sum to reach
// 4096.
bool TSolverEngine::CheckLimits(std::uint64_t work)
{
    if (Stopped)
        return false;
    if (Cancel.Raised())
        Stopped = true;
    else if (LimitSeconds > 0 && (LimitWork += work) >= ClockEveryWork) {
        LimitWork = 0;
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - Start;
        if (spent.count() > LimitSeconds)
            Stopped = true;
    }
    return !Stopped;
}

void TSolverEngine::Force(int p, std::uint8_t s)
{
    const auto i = static_cast<std::size_t>(p);
    if (Recording) {
        // Only the first undecided square is kept, so the order of a rule's loops decides which
        // one a hint shows.
        if (St[i] == Unknown && Found.Slot < 0)
            Found = TFinding{p, s};
        return;
    }
    if (St[i] == s)
        return;
    if (St[i] != Unknown) {
        Fail(p);
        return;
    }
    if (s == WallSq) {
        // The square is already queued as island in this pass, so a wall there contradicts it
        // although St still says Unknown.
        if (PendingMark[i] == PendingStamp)
            Fail(p);
        else
            Assign(p, WallSq);
        return;
    }
    // Islands wait until the rule ends: the components it reads would go stale.
    if (PendingMark[i] != PendingStamp) {
        PendingMark[i] = PendingStamp;
        Pending.push_back(p);
    }
}

// Runs even after a pass has failed; the squares it assigns are on the trail, so UndoTo removes
// them too.
void TSolverEngine::ApplyPending()
{
    for (int p : Pending) {
        const std::uint8_t s = St[static_cast<std::size_t>(p)];
        if (s == WallSq)
            Fail(p);
        else if (s == Unknown)
            Assign(p, IslandSq);
    }
    DiscardPending();
}

void TSolverEngine::DiscardPending()
{
    Pending.clear();
    if (++PendingStamp == 0) {
        std::fill(PendingMark.begin(), PendingMark.end(), 0);
        PendingStamp = 1;
    }
}

// One rule alone, for hints and the stepwise reasoning.
void TSolverEngine::RunRule(TSolverRule rule)
{
    const TRuleEntry& entry = EntryOf(rule);
    if (entry.Run == nullptr)
        return;
    if (entry.ReadsReach) {
        ComputeReach();
        if (Failed)
            return;
    }
    (this->*entry.Run)();
}

// The pass's steps in the table's order. The global passes cost the most:
// once a contradiction shows, the rest of the pass is left.
void TSolverEngine::RunPass(TRulePass pass)
{
    const bool global = pass >= TRulePass::Packing;
    bool reached = false;
    for (const TRuleEntry& entry : std::span(RuleTable, static_cast<std::size_t>(RuleTableSize))) {
        if (entry.Pass != pass)
            continue;
        if (global && Failed)
            return;
        // The labels are shared by the rest of the pass, even when an earlier step has placed
        // walls since.
        if (entry.ReadsReach && !reached) {
            ComputeReach();
            reached = true;
        }
        (this->*entry.Run)();
    }
}

bool TSolverEngine::Propagate(bool global)
{
    if (BadClues)
        Fail(-1);
    // Fresh marks are 0, so with a stamp of 0 every square would look queued and the first forced
    // wall would fail.
    if (PendingStamp == 0)
        PendingStamp = 1;
    while (!Failed) {
        ++Work;
        if (!CheckLimits()) {
            // Being stopped also sets Failed; callers tell it from a contradiction by Stopped.
            Fail(-1);
            break;
        }
        const std::size_t before = Trail.size();
        ComputeIslands();
        if (Failed)
            break;
        bool decided = false;
        for (TRulePass pass : {TRulePass::Local, TRulePass::Blocks, TRulePass::Packing, TRulePass::WallNetwork}) {
            if (pass >= TRulePass::Packing && !global)
                break;
            RunPass(pass);
            ApplyPending();
            // Any new square ends the round, as the components may be stale. A wall found in
            // Blocks thus sends the loop back to Local before Packing is tried.
            if (Failed || Trail.size() != before) {
                decided = true;
                break;
            }
        }
        if (!decided)
            break;
    }
    // A rule cut short by the limits leaves the fixed point unreached.
    return !Failed && !Stopped;
}

// Expects Failed to be clear on entry. A contradiction in the islands skips the rule and gives
// Slot -1, the same answer as a rule that finds nothing, and Failed is cleared again afterwards.
TSolverEngine::TFinding TSolverEngine::FindByRule(TSolverRule rule)
{
    Found = TFinding{};
    Recording = true;
    ComputeIslands();
    if (!Failed)
        RunRule(rule);
    Recording = false;
    DiscardPending();
    Failed = false;
    return Found;
}

TSolverGrid TSolverEngine::ToGrid() const
{
    TSolverGrid grid(Playing.size(), TSquareState::Undecided);
    // The cast relies on TSquareState numbering its states as St does.
    for (std::size_t i = 0; i < Playing.size(); ++i)
        grid[i] = static_cast<TSquareState>(St[static_cast<std::size_t>(Playing[i])]);
    return grid;
}

}  // namespace morubira
