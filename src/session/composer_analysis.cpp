/*
 * Pairs each analysis request with a rising id, so that reports from a superseded run are refused.
 * Follow hands out a request and keeps its clues; Progress, Finish and Fail bring the run's
 * reports back under that id. The remaining methods only read the state these leave, turning it
 * into counts, squares and text.
 */
#include "session/composer_analysis.h"

#include <algorithm>

namespace morubira {

std::optional<TAnalysisRequest> TComposerAnalysis::Follow(bool on, bool editing, const SolverPuzzle& clues)
{
    if (!on || !editing) {
        if (Live || Running)
            ++Newest; // a late result answers nothing now
        Live = false;
        Running = false;
        Result.reset();
        return std::nullopt;
    }
    // A failed run leaves Live and Clues as they were, so the same clues are not tried again until
    // they change or the overlay is switched off and on.
    if (Live && clues == Clues)
        return std::nullopt;
    Live = true;
    Running = true;
    Failed = false;
    Clues = clues;
    Result.reset();
    // Raising Newest first makes the previous run's id stale at once.
    return TAnalysisRequest{++Newest, clues};
}

bool TComposerAnalysis::Finish(std::uint64_t id, TAnalysis result)
{
    // Running is cleared by the first Finish or Fail, so a second report under the same id is
    // refused too.
    if (!Live || !Running || id != Newest)
        return false;
    Running = false;
    Result = std::move(result);
    return true;
}

bool TComposerAnalysis::Progress(std::uint64_t id, TAnalysis sofar)
{
    if (!Live || !Running || id != Newest)
        return false;
    Result = std::move(sofar);
    return true;
}

bool TComposerAnalysis::Fail(std::uint64_t id)
{
    if (!Live || !Running || id != Newest)
        return false;
    Running = false;
    Failed = true;
    // What Progress had shown goes as well, so no partial proof stands beside the failure text.
    Result.reset();
    return true;
}

int TComposerAnalysis::UndecidedCount() const
{
    const TAnalysis* shown = Shown();
    if (shown == nullptr)
        return 0;
    return static_cast<int>(std::count_if(shown->Decided.begin(), shown->Decided.end(), [](TDecidedSquare s) {
        return s == TDecidedSquare::Differs || s == TDecidedSquare::Unknown;
    }));
}

std::vector<int> TComposerAnalysis::ClashSquares() const
{
    std::vector<int> squares;
    const TAnalysis* shown = Shown();
    if (shown == nullptr || Running || shown->Verdict != TSolveVerdict::None)
        return squares;
    // Clue rows and columns count from 1, the squares from 0: with 10 columns, row 2, column 3
    // gives 1 * 10 + 2 = 12.
    for (const TSolverClue& clue : shown->Conflict.Clues)
        squares.push_back((clue.Row - 1) * Clues.Cols + (clue.Col - 1));
    return squares;
}

std::string TComposerAnalysis::VerdictText() const
{
    if (!Live)
        return {};
    const std::string undecided = std::to_string(UndecidedCount());
    // Before the first Progress there is no Result; Timeout stands in and falls through to the
    // neutral text.
    if (Running) {
        // What is proved so far, and that the run goes on.
        const TSolveVerdict sofar = Result ? Result->Verdict : TSolveVerdict::Timeout;
        if (sofar == TSolveVerdict::None)
            return "解がありません（絞り込み中…）";
        if (sofar == TSolveVerdict::Multiple)
            return "解が複数あります（未確定 " + undecided + " マス…）";
        return "確定マスを調べています…";
    }
    if (Failed || !Result)
        return "調べられませんでした";
    switch (Result->Verdict) {
    case TSolveVerdict::Unique: return "解は一つです";
    case TSolveVerdict::Multiple: return "解が複数あります（未確定 " + undecided + " マス）";
    case TSolveVerdict::None:
        // Without a clashing number the places of the clues alone clash (two side by side, say).
        if (Result->Conflict.Clues.empty())
            return "解がありません（数字の置き場所で矛盾）";
        // The time ran out while the set was being narrowed: some framed clues may not be needed.
        return Result->Conflict.Minimal ? "解がありません" : "解がありません（枠は絞りきれず）";
    case TSolveVerdict::Timeout: return "時間切れ（未確定 " + undecided + " マス）";
    }
    return {};
}

}  // namespace morubira
