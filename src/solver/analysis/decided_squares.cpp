// A conflict-driven search is asked, again and again, for a solution that
// differs from the first on at least one square still open. Each solution it
// finds opens every square where it differs, and once it finds none, every
// square left is decided: one proof for all of them, as a proof of
// uniqueness is one. Each question's decisions try the open squares against
// the first solution first. In a raced analysis CaDiCaL and our own solver
// ask side by side, each on a thread, sharing the squares still open: on the
// composer's drafts each was several times faster than the other on some
// (14 x 24 and 20 x 36 drafts: 24 and 6 s on CaDiCaL, 6 and 1.3 s on ours; a
// 20 x 20 draft 0.24 s against 8 s). On large boards, searches of our own
// solver each ask about one band of rows beside them: the last solutions of
// a large draft open a square or two each, and the bands find them side by
// side. A board whose encoding is too large to make asks the solve square by
// square instead, that square given the other way.
#include "solver/analysis/decided_squares.h"

#include "solver/common/faults.h"
#include "solver/common/solution_verify.h"
#include "solver/common/usable_cores.h"
#include "solver/sat/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace morubira {

namespace {

// Searches of bands of rows start on boards of so many squares: on smaller
// ones the whole board's two searches finish before the bands' encodings
// are made.
constexpr int BandsFrom = 300;
constexpr int MostBands = 6;

TDecidedSquare DecidedAs(TSquareState state)
{
    return state == TSquareState::Island ? TDecidedSquare::Island : TDecidedSquare::Wall;
}

// Opens the squares still unknown where found differs from first; how many.
int OpenDifferences(const TSolverGrid& first, const TSolverGrid& found, TDecidedGrid& decided)
{
    int opened = 0;
    std::size_t last = 0;
    for (std::size_t i = 0; i < decided.size(); ++i)
        if (decided[i] == TDecidedSquare::Unknown && found[i] != first[i]) {
            decided[i] = TDecidedSquare::Differs;
            ++opened;
            last = i;
        }
    if (Planted(TSolverFault::AnalysisKeepsLastDifference) && opened > 1) {
        decided[last] = TDecidedSquare::Unknown;
        --opened;
    }
    return opened;
}

// Tells the caller the squares proved: at once when some were settled (the
// board shows those), else (only opened: the count of open squares changes)
// at most every OpenedEvery seconds. Its caller holds it to one call at a time.
class TProvedReport {
public:
    TProvedReport(const std::function<void(const TDecidedGrid&)>& proved, const TSolverGrid& first)
        : Proved(proved), First(first)
    {
    }
    void operator()(const TDecidedGrid& decided, bool settled)
    {
        if (!Proved)
            return;
        const auto now = std::chrono::steady_clock::now();
        if (!settled && now - Last < OpenedEvery)
            return;
        Last = now;
        if (!Planted(TSolverFault::AnalysisReportsUnproved)) {
            Proved(decided);
            return;
        }
        TDecidedGrid guessed = decided;
        for (std::size_t i = 0; i < guessed.size(); ++i)
            if (guessed[i] == TDecidedSquare::Unknown)
                guessed[i] = DecidedAs(First[i]);
        Proved(guessed);
    }

private:
    static constexpr std::chrono::milliseconds OpenedEvery{100};
    const std::function<void(const TDecidedGrid&)>& Proved;
    const TSolverGrid& First;
    std::chrono::steady_clock::time_point Last{};
};

void AskSquareBySquare(const SolverPuzzle& puzzle, const TSolverGrid& first, TDecidedGrid& decided,
                       const TAnalysisBudget& budget, TProvedReport& report)
{
    for (std::size_t i = 0; i < decided.size(); ++i) {
        if (decided[i] != TDecidedSquare::Unknown)
            continue;
        if (budget.Spent())
            return;
        TSolveOptions step = budget.StepOptions();
        step.Fixed.assign(first.size(), TSquareState::Undecided);
        step.Fixed[i] = first[i] == TSquareState::Island ? TSquareState::Wall : TSquareState::Island;
        const TSolveResult answer = SolvePuzzle(puzzle, step);
        if (answer.Verdict == TSolveVerdict::Timeout)
            return;
        if (answer.Verdict == TSolveVerdict::None) {
            decided[i] = DecidedAs(first[i]);
            report(decided, true);
            continue;
        }
        for (const TSolverGrid& found : answer.Solutions) {
            if (!IsValidSolution(puzzle, found))
                throw std::logic_error("analysis: a solve gave a wrong solution");
            OpenDifferences(first, found, decided);
        }
        report(decided, false);
    }
}

// The squares' verdicts so far, shared by the searches that ask about them.
struct TOpenSquares {
    explicit TOpenSquares(TProvedReport& report) : Report(report) {}
    std::mutex Lock;
    // Told under Lock.
    TProvedReport& Report;
    TDecidedGrid Decided;
    // Every square settled, or the time out: the other side stops.
    std::atomic<bool> Settled{false};
};

// part: the squares this search asks about (null: every square). A search
// of a part ends when no solution differs from the first on its squares
// still open; one of every square, when none does on any.
void AskTheSearch(TSatSearch& sat, const TSolverGrid& first, TOpenSquares& shared,
                  const std::vector<char>* part = nullptr)
{
    for (;;) {
        TSolverGrid open(first.size(), TSquareState::Undecided);
        TSolverGrid unlike(first.size(), TSquareState::Undecided);
        bool any = false;
        {
            const std::lock_guard<std::mutex> hold(shared.Lock);
            for (std::size_t i = 0; i < open.size(); ++i)
                if (shared.Decided[i] == TDecidedSquare::Unknown && (part == nullptr || (*part)[i] != 0)) {
                    open[i] = first[i];
                    unlike[i] = first[i] == TSquareState::Wall ? TSquareState::Island : TSquareState::Wall;
                    any = true;
                }
        }
        if (!any)
            break;
        sat.PreferStates(unlike);
        // Stronger than each such clause before it, which it leaves true.
        sat.Exclude(open);
        TSolveResult found;
        const TSatSearch::TEnd end = sat.Run(found, 0);
        if (!found.Solutions.empty()) {
            const TSolverGrid& met = found.Solutions[0];
            bool differs = false;
            for (std::size_t i = 0; i < open.size(); ++i)
                differs = differs || (open[i] != TSquareState::Undecided && met[i] != first[i]);
            if (!differs)
                throw std::logic_error("analysis: a solution that differs on no open square");
            const std::lock_guard<std::mutex> hold(shared.Lock);
            OpenDifferences(first, met, shared.Decided);
            shared.Report(shared.Decided, false);
            continue;
        }
        const std::lock_guard<std::mutex> hold(shared.Lock);
        if (end != TSatSearch::TEnd::Complete)
            return;
        // No solution differs on a square open when the clause was made;
        // the other side may have opened some of them since.
        for (std::size_t i = 0; i < open.size(); ++i)
            if (open[i] != TSquareState::Undecided && shared.Decided[i] == TDecidedSquare::Unknown)
                shared.Decided[i] = DecidedAs(first[i]);
        if (Planted(TSolverFault::AnalysisPartSettlesAll))
            for (std::size_t i = 0; i < open.size(); ++i)
                if (shared.Decided[i] == TDecidedSquare::Unknown)
                    shared.Decided[i] = DecidedAs(first[i]);
        shared.Report(shared.Decided, true);
        break;
    }
    const std::lock_guard<std::mutex> hold(shared.Lock);
    if (part == nullptr ||
        std::find(shared.Decided.begin(), shared.Decided.end(), TDecidedSquare::Unknown) == shared.Decided.end())
        shared.Settled = true;
}

// Bands of rows, one for each search of a part: a solution found for one
// band's squares differs from the first mostly near them.
std::vector<std::vector<char>> RowBands(int rows, int cols, int count)
{
    std::vector<std::vector<char>> bands(static_cast<std::size_t>(count),
                                         std::vector<char>(static_cast<std::size_t>(rows * cols), 0));
    for (int i = 0; i < rows * cols; ++i)
        bands[static_cast<std::size_t>(i / cols * count / rows)][static_cast<std::size_t>(i)] = 1;
    return bands;
}

// Both solvers side by side, and on large boards searches of bands of rows,
// where the options race and the cores allow; else the main side's alone.
void AskTheSearches(const SolverPuzzle& puzzle, const TSolverGrid& root, const TSolverGrid& first,
                    TDecidedGrid& decided, const TAnalysisBudget& budget, TProvedReport& report)
{
    TOpenSquares shared(report);
    shared.Decided = decided;
    TSearchLimits limits = budget.SearchLimits();
    limits.Cancel.Settled = &shared.Settled;
    const TSatBackend main = MainSatBackend();
    TSatSearch sat(puzzle, root, limits, main);
    if (sat.TooLarge()) {
        AskSquareBySquare(puzzle, first, decided, budget, report);
        return;
    }
    if (BandsAloneOnTinyBoards()) {
        // The test build's way to hold the bands' searches to the
        // cross-check by themselves: one band after another, nothing beside.
        for (const std::vector<char>& band : RowBands(puzzle.Rows, puzzle.Cols, std::min(3, puzzle.Rows))) {
            TSatSearch part(puzzle, root, limits, TSatBackend::Own);
            AskTheSearch(part, first, shared, &band);
        }
        decided = shared.Decided;
        return;
    }
    // Beside the main side: the other solver on every square, and where
    // cores are left, our own solver on each band of rows (the last
    // solutions of a large draft open a square or two each, and a search of
    // a band finds them in its band side by side with the others).
    std::vector<std::thread> sides;
    std::vector<std::exception_ptr> sideFailed;
    const bool race = budget.Options.RivalSearch;
    const int cores = race ? UsableCores() : 1;
    const int bandCount =
        race && puzzle.Rows * puzzle.Cols >= BandsFrom ? std::min({cores - 2, MostBands, puzzle.Rows}) : 0;
    const std::vector<std::vector<char>> bands =
        bandCount >= 2 ? RowBands(puzzle.Rows, puzzle.Cols, bandCount) : std::vector<std::vector<char>>{};
    const int sideCount = cores >= 2 ? 1 + static_cast<int>(bands.size()) : 0;
    sideFailed.resize(static_cast<std::size_t>(sideCount));
    for (int s = 0; s < sideCount; ++s)
        sides.emplace_back([&, s] {
            try {
                const TSatBackend backend =
                    s == 0 && main == TSatBackend::Own ? TSatBackend::CaDiCaL : TSatBackend::Own;
                TSatSearch other(puzzle, root, limits, backend);
                AskTheSearch(other, first, shared, s == 0 ? nullptr : &bands[static_cast<std::size_t>(s - 1)]);
            } catch (...) {
                sideFailed[static_cast<std::size_t>(s)] = std::current_exception();
                shared.Settled = true;
            }
        });
    std::exception_ptr failed;
    try {
        AskTheSearch(sat, first, shared);
    } catch (...) {
        failed = std::current_exception();
    }
    shared.Settled = true;
    for (std::thread& side : sides)
        side.join();
    if (failed)
        std::rethrow_exception(failed);
    for (const std::exception_ptr& sideFailure : sideFailed)
        if (sideFailure)
            std::rethrow_exception(sideFailure);
    decided = shared.Decided;
}

} // namespace

TDecidedGrid DecideSquares(const SolverPuzzle& puzzle, const TSolverGrid& root,
                           const std::vector<TSolverGrid>& solutions, const TAnalysisBudget& budget,
                           const std::function<void(const TDecidedGrid&)>& proved)
{
    const TSolverGrid& first = solutions.at(0);
    TDecidedGrid decided(first.size(), TDecidedSquare::Unknown);
    for (std::size_t i = 0; i < root.size(); ++i)
        if (root[i] != TSquareState::Undecided) {
            if (root[i] != first[i])
                throw std::logic_error("analysis: the rules decided a square against a solution");
            decided[i] = DecidedAs(root[i]);
        }
    for (std::size_t s = 1; s < solutions.size(); ++s)
        OpenDifferences(first, solutions[s], decided);
    if (std::find(decided.begin(), decided.end(), TDecidedSquare::Unknown) == decided.end())
        return decided;
    TProvedReport report(proved, first);
    report(decided, true);
    AskTheSearches(puzzle, root, first, decided, budget, report);
    return decided;
}

}  // namespace morubira
