// The editor's live analysis: which clues a run is asked for, which result
// may be shown (never one for clues that have changed since, nor one of a run
// made void), and what the column says.
#include "session/composer_analysis.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

SolverPuzzle Clues(std::vector<TSolverClue> clues)
{
    return SolverPuzzle{3, 3, std::move(clues)};
}

const SolverPuzzle CornerOnes = Clues({{1, 1, 1}, {1, 3, 1}, {3, 1, 1}, {3, 3, 1}});
const SolverPuzzle CornerTwo = Clues({{1, 1, 2}, {1, 3, 1}, {3, 1, 1}, {3, 3, 1}});

TAnalysis Result(TSolveVerdict verdict, std::vector<TDecidedSquare> decided = {})
{
    TAnalysis a;
    a.Verdict = verdict;
    a.Decided = std::move(decided);
    return a;
}

constexpr auto I = TDecidedSquare::Island;
constexpr auto W = TDecidedSquare::Wall;
constexpr auto D = TDecidedSquare::Differs;
constexpr auto U = TDecidedSquare::Unknown;

} // namespace

TEST(ComposerAnalysis, AsksOnceForEachStateOfTheCluesAndOnlyWhileOnAndEditing)
{
    TComposerAnalysis a;
    EXPECT_FALSE(a.Follow(false, true, CornerOnes));
    EXPECT_FALSE(a.Follow(true, false, CornerOnes));
    EXPECT_FALSE(a.Active());
    const auto first = a.Follow(true, true, CornerOnes);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Puzzle, CornerOnes);
    EXPECT_TRUE(a.Waiting());
    // The same clues again (a redraw, a mode change back): the run under way still fits.
    EXPECT_FALSE(a.Follow(true, true, CornerOnes));
    const auto second = a.Follow(true, true, CornerTwo);
    ASSERT_TRUE(second);
    EXPECT_NE(second->Id, first->Id);
    EXPECT_EQ(second->Puzzle, CornerTwo);
    // Shown, the same clues ask nothing either.
    ASSERT_TRUE(a.Finish(second->Id, Result(TSolveVerdict::Unique, std::vector<TDecidedSquare>(9, I))));
    EXPECT_FALSE(a.Follow(true, true, CornerTwo));
    ASSERT_NE(a.Shown(), nullptr);
}

TEST(ComposerAnalysis, NeverShowsAResultForCluesThatHaveChangedSince)
{
    TComposerAnalysis a;
    const auto first = a.Follow(true, true, CornerOnes);
    const auto second = a.Follow(true, true, CornerTwo);
    ASSERT_TRUE(first && second);
    // The first run, cancelled, comes back late: it answers clues no longer on the board.
    EXPECT_FALSE(a.Finish(first->Id, Result(TSolveVerdict::Timeout)));
    EXPECT_EQ(a.Shown(), nullptr);
    // The clues go back to the first state: a new run, and the old run's
    // late answer (cancelled, so partial) is still not the one shown.
    const auto third = a.Follow(true, true, CornerOnes);
    ASSERT_TRUE(third);
    EXPECT_FALSE(a.Finish(first->Id, Result(TSolveVerdict::Timeout)));
    EXPECT_FALSE(a.Finish(second->Id, Result(TSolveVerdict::Unique)));
    EXPECT_TRUE(a.Waiting());
    EXPECT_TRUE(a.Finish(third->Id, Result(TSolveVerdict::Unique, std::vector<TDecidedSquare>(9, W))));
    ASSERT_NE(a.Shown(), nullptr);
    // An answer once shown is dropped the moment the clues change.
    ASSERT_TRUE(a.Follow(true, true, CornerTwo));
    EXPECT_EQ(a.Shown(), nullptr);
}

TEST(ComposerAnalysis, TurningItOffOrLeavingTheEditorDropsTheResultAndVoidsTheRun)
{
    for (const bool off : {true, false}) {
        TComposerAnalysis a;
        const auto run = a.Follow(true, true, CornerOnes);
        ASSERT_TRUE(run);
        EXPECT_FALSE(a.Follow(!off, off, CornerOnes)); // off, or on but playing
        EXPECT_FALSE(a.Active());
        EXPECT_EQ(a.VerdictText(), "");
        EXPECT_FALSE(a.Finish(run->Id, Result(TSolveVerdict::Unique)));
        EXPECT_EQ(a.Shown(), nullptr);
        // Back on: the same clues are asked about anew.
        const auto again = a.Follow(true, true, CornerOnes);
        ASSERT_TRUE(again);
        EXPECT_FALSE(a.Finish(run->Id, Result(TSolveVerdict::Unique)));
        EXPECT_TRUE(a.Finish(again->Id, Result(TSolveVerdict::Unique)));
    }
}

TEST(ComposerAnalysis, TheColumnSaysTheVerdictAndTheUndecidedSquares)
{
    TAnalysis none = Result(TSolveVerdict::None);
    none.Conflict.Clues = {{1, 3, 1}, {3, 1, 1}};
    none.Conflict.Minimal = true;
    TAnalysis notNarrowed = none;
    notNarrowed.Conflict.Minimal = false;
    const struct {
        const char* Name;
        TAnalysis Analysis;
        const char* Text;
        int Undecided;
        std::vector<int> Clash;
    } cases[] = {
        {"unique", Result(TSolveVerdict::Unique, {I, W, I, W, W, W, I, W, I}), "解は一つです", 0, {}},
        {"multiple", Result(TSolveVerdict::Multiple, {I, D, D, W, W, D, I, W, I}), "解が複数あります（未確定 3 マス）", 3, {}},
        {"none", none, "解がありません", 0, {2, 6}},
        {"none from the places alone", Result(TSolveVerdict::None), "解がありません（数字の置き場所で矛盾）", 0, {}},
        {"none, not narrowed in time", notNarrowed, "解がありません（枠は絞りきれず）", 0, {2, 6}},
        {"timeout", Result(TSolveVerdict::Timeout, {I, U, U, W, D, U, I, W, I}),
         "時間切れ（未確定 4 マス）", 4, {}},
    };
    for (const auto& c : cases) {
        TComposerAnalysis a;
        const auto run = a.Follow(true, true, CornerOnes);
        ASSERT_TRUE(run);
        EXPECT_EQ(a.VerdictText(), "確定マスを調べています…") << c.Name;
        EXPECT_TRUE(a.ClashSquares().empty()) << c.Name;
        ASSERT_TRUE(a.Finish(run->Id, c.Analysis));
        EXPECT_EQ(a.VerdictText(), c.Text) << c.Name;
        EXPECT_EQ(a.UndecidedCount(), c.Undecided) << c.Name;
        EXPECT_EQ(a.ClashSquares(), c.Clash) << c.Name;
    }
}

TEST(ComposerAnalysis, ARunThatFailedSaysSoOnlyWhenItWasTheNewest)
{
    TComposerAnalysis a;
    const auto first = a.Follow(true, true, CornerOnes);
    const auto second = a.Follow(true, true, CornerTwo);
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(a.Fail(first->Id));
    EXPECT_TRUE(a.Waiting());
    EXPECT_TRUE(a.Fail(second->Id));
    EXPECT_EQ(a.VerdictText(), "調べられませんでした");
    EXPECT_EQ(a.Shown(), nullptr);
}

TEST(ComposerAnalysis, WhatARunHasProvedSoFarShowsOnlyForTheCluesOnTheBoard)
{
    TComposerAnalysis a;
    const auto first = a.Follow(true, true, CornerOnes);
    ASSERT_TRUE(first);
    const TAnalysis rules = Result(TSolveVerdict::Timeout, {I, U, I, U, W, U, I, U, I});
    ASSERT_TRUE(a.Progress(first->Id, rules));
    ASSERT_NE(a.Shown(), nullptr);
    EXPECT_EQ(a.Shown()->Decided, rules.Decided);
    EXPECT_TRUE(a.Waiting());
    EXPECT_EQ(a.VerdictText(), "確定マスを調べています…");
    // The clues change: what the run proved for the old ones goes at once,
    // and its later reports and its end are not shown.
    const auto second = a.Follow(true, true, CornerTwo);
    ASSERT_TRUE(second);
    EXPECT_EQ(a.Shown(), nullptr);
    EXPECT_FALSE(a.Progress(first->Id, rules));
    EXPECT_EQ(a.Shown(), nullptr);
    EXPECT_FALSE(a.Finish(first->Id, Result(TSolveVerdict::Unique, std::vector<TDecidedSquare>(9, I))));
    // Several solutions known, squares still being settled: the count says so.
    ASSERT_TRUE(a.Progress(second->Id, Result(TSolveVerdict::Multiple, {I, D, U, W, U, D, I, W, I})));
    EXPECT_EQ(a.UndecidedCount(), 4);
    EXPECT_EQ(a.VerdictText(), "解が複数あります（未確定 4 マス…）");
    // The end replaces it, and nothing after the end is shown.
    const TAnalysis done = Result(TSolveVerdict::Multiple, {I, D, W, W, W, D, I, W, I});
    ASSERT_TRUE(a.Finish(second->Id, done));
    EXPECT_FALSE(a.Progress(second->Id, Result(TSolveVerdict::Multiple, std::vector<TDecidedSquare>(9, U))));
    EXPECT_EQ(a.Shown()->Decided, done.Decided);
    EXPECT_EQ(a.VerdictText(), "解が複数あります（未確定 2 マス）");
    // Off: a late report of a run is not shown once it is back on either.
    EXPECT_FALSE(a.Follow(false, true, CornerTwo));
    const auto third = a.Follow(true, true, CornerTwo);
    ASSERT_TRUE(third);
    EXPECT_FALSE(a.Progress(second->Id, done));
    EXPECT_EQ(a.Shown(), nullptr);
}

TEST(ComposerAnalysis, NoSolutionIsSaidAtOnceAndTheClashFramedOnceNarrowed)
{
    TComposerAnalysis a;
    const auto run = a.Follow(true, true, CornerOnes);
    ASSERT_TRUE(run);
    TAnalysis sofar = Result(TSolveVerdict::None);
    sofar.Conflict.Clues = {{1, 1, 1}, {1, 3, 1}, {3, 1, 1}};
    ASSERT_TRUE(a.Progress(run->Id, sofar));
    EXPECT_EQ(a.VerdictText(), "解がありません（絞り込み中…）");
    // A set not narrowed yet may hold clues that are not needed: no frames.
    EXPECT_TRUE(a.ClashSquares().empty());
    TAnalysis narrowed = sofar;
    narrowed.Conflict.Clues = {{1, 3, 1}, {3, 1, 1}};
    narrowed.Conflict.Minimal = true;
    ASSERT_TRUE(a.Finish(run->Id, narrowed));
    EXPECT_EQ(a.VerdictText(), "解がありません");
    EXPECT_EQ(a.ClashSquares(), (std::vector<int>{2, 6}));
}
