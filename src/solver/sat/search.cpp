// The search loop and its cuts: solve, read the candidate, add a clause for
// every connection it breaks, solve again. A candidate that breaks none is a
// solution; a clause that differs from it asks for the next one.
#include "solver/sat/search.h"

#include "solver/common/faults.h"
#include "solver/common/solution_verify.h"
#include "solver/sat/cdcl.h"
#include "solver/sat/connectivity_cuts.h"
#include "solver/sat/island_propagator.h"
#include "solver/sat/wall_propagator.h"

#include <cadical.hpp>

#include <algorithm>

namespace morubira {

namespace {
constexpr auto Open = static_cast<std::uint8_t>(TSquareState::Undecided);
// Clauses of an encoding from which CaDiCaL's long passes are spared.
constexpr long long LargeEncodingClauses = 200'000;
} // namespace

// Stops the SAT solver at the time limit or the cancel flag, and counts
// learned clauses for the progress display.
struct TSatSearch::TCounters : CaDiCaL::Terminator, CaDiCaL::Learner {
    explicit TCounters(const TSearchLimits& limits) : Limits(limits) {}

    bool terminate() override
    {
        if (Stopped)
            return true;
        if (Limits.Cancel.Raised())
            Stopped = true;
        else if ((Tick++ & 15U) == 0)
            Expired();
        return Stopped;
    }
    // Reads the clock at once; the solver's own calls, one a decision, read
    // it every 16th time: on a 50 x 64 draft's ten million clauses a
    // decision and its propagation can take a millisecond.
    bool Expired()
    {
        if (Limits.Cancel.Raised())
            Stopped = true;
        else if (Limits.Seconds > 0) {
            const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - Limits.Start;
            const double left = Limits.Seconds - spent.count();
            ShortOfTime = left >= 0 && left < PassSeconds;
            Stopped = left < 0 || ShortOfTime;
        }
        return Stopped;
    }
    bool learning(int size) override
    {
        ++Conflicts;
        Step();
        return size <= ShareUpTo;
    }
    // A learned clause to hand on, literal by literal, closed by a 0.
    void learn(int lit) override { Learned.push_back(lit); }
    void Step()
    {
        ++Steps;
        if (Limits.Progress != nullptr)
            Limits.Progress->fetch_add(1, std::memory_order_relaxed);
    }

    // Our solver asks at every conflict; its conflicts are counted here.
    static bool OwnStop(void* context)
    {
        auto* self = static_cast<TCounters*>(context);
        for (; self->OwnSeen < self->Own->Conflicts(); ++self->OwnSeen)
            self->learning(0);
        return self->terminate();
    }

    const TSearchLimits& Limits;
    const TCdclSolver* Own = nullptr;
    std::uint64_t OwnSeen = 0;
    bool Stopped = false;
    // CaDiCaL's reduction of its learned clauses goes over every clause and
    // cannot be stopped midway: on a 50 x 64 draft of 3.8 million clauses it
    // took 0.9 s on two loaded CPUs, and began up to a second before the
    // limit. Making the clauses went over each of them too, under the same
    // load, and took longer: with less time left than that, the search
    // stops short of the limit (ShortOfTime) rather than run past it.
    double PassSeconds = 0;
    bool ShortOfTime = false;
    // Learned clauses of at most so many literals are kept to hand on (-1: none).
    int ShareUpTo = -1;
    std::vector<int> Learned;
    unsigned Tick = 0;
    std::uint64_t Steps = 0;
    std::uint64_t Conflicts = 0;
};

TSatBackend MainSatBackend()
{
    // Ours, with its island and wall propagators, finds a second solution on
    // the large drafts sooner (19 drafts: 18 s against 54 s in all), but
    // proves uniqueness slower (19 finished boards: 92 s and 7 time-outs
    // against 71 s and 3), and a proof is what a finished board needs: the
    // main search runs CaDiCaL, ours runs beside it as the rival.
    return OwnSatSearch() ? TSatBackend::Own : TSatBackend::CaDiCaL;
}

TSatSearch::TSatSearch(const SolverPuzzle& puzzle, const TSolverGrid& start, const TSearchLimits& limits,
                       TSatBackend backend, int seed)
    : Puzzle(puzzle), Limits(limits), Rows(puzzle.Rows), Cols(puzzle.Cols), N(puzzle.Rows * puzzle.Cols),
      Count(std::make_unique<TCounters>(Limits))
{
    Start.resize(start.size());
    for (std::size_t i = 0; i < start.size(); ++i)
        Start[i] = static_cast<std::uint8_t>(start[i]);
    ClueAt.assign(static_cast<std::size_t>(N), -1);
    for (const TSolverClue& clue : puzzle.Clues) {
        if (clue.Value <= 0)
            continue;
        const int i = (clue.Row - 1) * Cols + (clue.Col - 1);
        ClueAt[i] = static_cast<int>(ClueCell.size());
        ClueCell.push_back(i);
        ClueValue.push_back(clue.Value);
    }
    const std::size_t n = static_cast<std::size_t>(N);
    IsWall.assign(n, 0);
    Owner.assign(n, -1);
    Queue.assign(n + 1, 0);
    if (backend == TSatBackend::Own)
        Own = std::make_unique<TCdclSolver>();
    else {
        Sat = std::make_unique<CaDiCaL::Solver>();
        Sat->set("quiet", 1);
        // Simplifying between restarts (probing, subsumption, vivifying)
        // shortens the long proofs by a tenth to a quarter (a quarter fewer
        // propagations on composer 20x20_big_01). Eliminating variables is
        // left out: with it the same proofs took more conflicts and
        // propagations, the cuts naming squares and owners it folds away.
        Sat->set("elim", 0);
        // Jumping back all the way after a conflict, as the learned clause
        // allows, instead of keeping the trail above it: on the large-island
        // boards the proofs took a seventh fewer conflicts so.
        Sat->set("chrono", 0);
        // Clauses one by one on the heap instead of in an arena: the arena is
        // copied whole at every collection, and with the tens of thousands of
        // clauses of the counters and levels that took about an eighth of
        // this search's time on a board answered in a fifth of a second.
        Sat->set("arena", 0);
        // Searches beside each other on one board (helpers, seeded): each
        // its own order of the variables, so that they learn different
        // clauses to share. A helper also skips the trial of the trivial
        // assignments (all false, all true, ...) at each of its calls, one
        // every 300 conflicts: the long proofs took up to a tenth less
        // (composer 20x20_big_01 0.43 -> 0.40 s). The main side keeps it:
        // small drafts meet their first solution there (15x15_010 8 against
        // 13 ms).
        if (seed != 0) {
            Sat->set("lucky", 0);
            Sat->set("seed", seed);
            Sat->set("shuffle", 1);
            Sat->set("shufflequeue", 1);
            Sat->set("shufflerandom", 1);
        }
        Sat->connect_terminator(Count.get());
        Sat->connect_learner(Count.get());
    }
    VarCount = N; // square i is variable i + 1
    FindCandidates();
    Cuts = std::make_unique<TConnectivityCuts>(Rows, Cols, Start, ClueCell, ClueValue, Reach,
                                               [this](int q, int clue) { return OwnerVar(q, clue); });
    const long long clauses = EstimatedClauses();
    Heavy = clauses > Limits.ClauseBudget;
    // On a large encoding CaDiCaL's passes over every clause cannot be
    // stopped midway and take long: a probing round (failed literals,
    // equivalent literals, ternary resolution) took a solve 0.8 s past its
    // limit on a million clauses, and a reduction of the learned clauses,
    // which reconnects every clause's watches, 0.5 to 1.2 s on eight million.
    // There it does not probe, and reduces as much less often as the
    // encoding is larger. The largest board of the puzzle sets makes about
    // 100,000 clauses, where both help the long proofs.
    if (Sat && clauses > LargeEncodingClauses) {
        Sat->set("probe", 0);
        const long long interval = Sat->get("reduceint") * clauses / LargeEncodingClauses;
        Sat->set("reduceint", static_cast<int>(std::min<long long>(interval, 1'000'000)));
    }
    if (Own) {
        // The islands read the owners, which FindCandidates numbered right
        // after the squares; the walls read the squares. Islands first: a
        // call walks only the clues that changed and costs a tenth of the
        // walls' whole scan (6 against 58 us on a 31 x 45 board).
        if (!ConnectivityCutsOnly()) {
            std::vector<TIslandPropagator::TClueReach> clues(ClueCell.size());
            for (std::size_t k = 0; k < clues.size(); ++k) {
                clues[k].Value = ClueValue[k];
                clues[k].Cells = Reach[k];
                for (int q : Reach[k])
                    clues[k].OwnerVars.push_back(OwnerVar(q, static_cast<int>(k)));
            }
            Islands = std::make_unique<TIslandPropagator>(Rows, Cols, clues);
            Own->AddPropagator(Islands.get(), N + 1, N + static_cast<int>(OwnClue.size()));
        }
        Walls = std::make_unique<TWallPropagator>(Rows, Cols);
        Own->AddPropagator(Walls.get(), 1, N);
        Count->Own = Own.get();
    }
}

long long TSatSearch::EstimatedBytes(TSatBackend backend, long long clauses)
{
    return clauses * (backend == TSatBackend::CaDiCaL ? 170 : 60);
}

TSatSearch::~TSatSearch()
{
    if (Sat) {
        Sat->disconnect_terminator();
        Sat->disconnect_learner();
    }
}

void TSatSearch::AddClause(const int* lits, std::size_t count)
{
    if ((++ClauseTick & 4095U) == 0)
        ReadLimits();
    if (Own) {
        Own->AddClause(lits, count);
        return;
    }
    for (std::size_t k = 0; k < count; ++k)
        Sat->add(lits[k]);
    Sat->add(0);
}

void TSatSearch::ShareLearned(int longest)
{
    Count->ShareUpTo = Sat ? longest : -1;
}

std::vector<int> TSatSearch::TakeLearned()
{
    std::vector<int> learned;
    learned.swap(Count->Learned);
    return learned;
}

void TSatSearch::AddLearned(const std::vector<int>& clauses)
{
    if (Heavy)
        return;
    if (!Encoded) {
        Encoded = true;
        Encode();
    }
    std::size_t begin = 0;
    for (std::size_t k = 0; k < clauses.size(); ++k)
        if (clauses[k] == 0) {
            AddClause(clauses.data() + begin, k - begin);
            begin = k + 1;
        }
}

TSatSearch::TAnswer TSatSearch::Solve(std::uint64_t conflictBudget)
{
    if (Own) {
        const TCdclSolver::TAnswer answer = Own->Solve(conflictBudget, &TCounters::OwnStop, Count.get());
        TCounters::OwnStop(Count.get());
        return answer == TCdclSolver::TAnswer::Sat     ? TAnswer::Sat
               : answer == TCdclSolver::TAnswer::Unsat ? TAnswer::Unsat
                                                       : TAnswer::Unknown;
    }
    if (conflictBudget != 0)
        Sat->limit("conflicts", static_cast<int>(std::min<std::uint64_t>(conflictBudget, 1U << 30)));
    const int answer = Sat->solve();
    return answer == 10 ? TAnswer::Sat : answer == 20 ? TAnswer::Unsat : TAnswer::Unknown;
}

bool TSatSearch::ModelTrue(int var) const
{
    return Own ? Own->ModelTrue(var) : Sat->val(var) > 0;
}

TSatSearch::TEnd TSatSearch::StoppedEnd() const
{
    return Count->ShortOfTime ? TEnd::ShortOfTime : TEnd::Stopped;
}

bool TSatSearch::Interrupted() const
{
    return Count->Stopped;
}

void TSatSearch::ReadLimits()
{
    if (!Count->Stopped)
        Count->Expired();
}

std::uint64_t TSatSearch::Steps() const
{
    return Count->Steps;
}

TSolverGrid TSatSearch::ModelGrid() const
{
    TSolverGrid grid(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i)
        grid[i] = IsWall[i] != 0 ? TSquareState::Wall : TSquareState::Island;
    return grid;
}

int TSatSearch::AddCuts()
{
    for (int i = 0; i < N; ++i) {
        IsWall[i] = ModelTrue(i + 1) ? 1 : 0;
        Owner[i] = -1;
        for (int e = OwnBegin[i]; e < OwnBegin[i + 1]; ++e)
            if (ModelTrue(OwnVarOf[e]))
                Owner[i] = OwnClue[e];
    }
    const int cuts = Cuts->Add(IsWall, Owner, [this](const std::vector<int>& lits) { Clause(lits); });
    for (int c = 0; c < cuts; ++c)
        Count->Step();
    return cuts;
}

void TSatSearch::Exclude(const TSolverGrid& solution)
{
    Lits.clear();
    for (int i = 0; i < N; ++i)
        if (Start[i] == Open && solution[i] != TSquareState::Undecided)
            Lits.push_back(solution[i] == TSquareState::Wall ? -(i + 1) : i + 1);
    Clause(Lits);
}

void TSatSearch::PreferStates(const TSolverGrid& grid)
{
    if (Heavy)
        return;
    if (!Encoded) {
        Encoded = true;
        Encode();
    }
    for (int i = 0; i < N; ++i) {
        const TSquareState state = grid[static_cast<std::size_t>(i)];
        const int lit = state == TSquareState::Wall ? i + 1 : -(i + 1);
        if (Own) {
            if (state != TSquareState::Undecided)
                Own->SetPhase(lit);
        } else if (state != TSquareState::Undecided) {
            Sat->phase(lit);
        } else {
            Sat->unphase(i + 1);
        }
    }
}

TSatSearch::TEnd TSatSearch::Run(TSolveResult& result, std::uint64_t conflictBudget)
{
    if (Heavy)
        return TEnd::TooLarge;
    if (!Encoded) {
        Encoded = true;
        const std::chrono::steady_clock::time_point began = std::chrono::steady_clock::now();
        Encode();
        if (Sat)
            Count->PassSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }
    // An encoding cut short proves nothing.
    if (Count->Stopped || Count->Expired())
        return StoppedEnd();
    if (Contradiction)
        return TEnd::Complete;
    const std::uint64_t first = Count->Conflicts;
    for (;;) {
        const std::uint64_t spent = Count->Conflicts - first;
        if (conflictBudget != 0 && spent >= conflictBudget)
            return TEnd::OutOfBudget;
        const TAnswer answer = Solve(conflictBudget == 0 ? 0 : conflictBudget - spent);
        if (answer == TAnswer::Unsat)
            return TEnd::Complete;
        if (answer != TAnswer::Sat)
            return Count->Stopped ? StoppedEnd() : TEnd::OutOfBudget;
        Count->Step();
        if (AddCuts() > 0)
            continue;
        TSolverGrid grid = ModelGrid();
        Exclude(grid);
        if (!IsValidSolution(Puzzle, grid) ||
            std::find(result.Solutions.begin(), result.Solutions.end(), grid) != result.Solutions.end())
            continue;
        result.Solutions.push_back(std::move(grid));
        // The caller may find a second solution near the first faster.
        return result.Solutions.size() == 2 ? TEnd::Complete : TEnd::Found;
    }
}

}  // namespace morubira
