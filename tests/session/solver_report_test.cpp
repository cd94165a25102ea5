// What a finished check or hint tells the user and which squares it frames,
// and that an answer for a board changed meanwhile is dropped.
#include "session/solver_report.h"
#include "board/board_core.h"
#include "session/solver_puzzle_source.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace morubira;

namespace {

// The 3 x 3 board with 1s in its corners, every square still open.
struct TCornerBoard {
    // Declared before Core because Core is built from it: members are initialised in the order
    // they are declared and destroyed in reverse, so the screen is there for as long as Core is.
    TNullBoardScreen Screen;
    TBoardCore Core{Screen};
    TCornerBoard()
    {
        Core.InitBoard(3, 3);
        for (const auto& [r, c] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{3, 1}, std::pair{3, 3}})
            Core.B.AddClue(r, c, 1);
        Core.ResetPlay(0);
    }
    // Read from the board at the moment of the call. A test that needs the clues as they stood
    // earlier must keep the returned value before it changes the board.
    SolverPuzzle Clues() const { return SolverPuzzleFromBoard(Core.B); }
    TSolverGrid Squares() const { return SolverGridFromBoard(Core.B); }
};

// Makes a hint by hand, so no solver runs. Row, Col, State and Rule keep their defaults, so a hint
// that names a square goes through SquareHint instead.
THintResult Hint(THintKind kind, TSolveVerdict verdict = TSolveVerdict::Unique, std::vector<int> wrong = {})
{
    THintResult h;
    h.Kind = kind;
    h.Verdict = verdict;
    h.WrongSquares = std::move(wrong);
    return h;
}

// The rule is fixed to Search, which lets the expected messages end with RuleName of that same
// rule.
THintResult SquareHint(int row, int col, TSquareState state)
{
    THintResult h = Hint(THintKind::Square);
    h.Row = row;
    h.Col = col;
    h.State = state;
    h.Rule = TSolverRule::Search;
    return h;
}

// One character a square, row after row: 'i' is an island and any other character a wall. The
// length is not checked, so the caller must pass rows times columns characters.
TSolverGrid Grid(const std::string& cells)
{
    TSolverGrid g;
    for (const char c : cells)
        g.push_back(c == 'i' ? TSquareState::Island : TSquareState::Wall);
    return g;
}

} // namespace

TEST(SolverReport, ACheckSaysWhatItsVerdictMeansAndFramesWhereTwoSolutionsPart)
{
    TCornerBoard board;
    TSolveResult multiple;
    multiple.Verdict = TSolveVerdict::Multiple;
    // The two grids differ at index 4 alone, wall against island. Indices count from 0 along the
    // rows, so on this board 4 is (2 - 1) * 3 + (2 - 1), the centre square (2, 2), and that is the
    // frame expected below.
    multiple.Solutions = {Grid("iwiwwwiwi"), Grid("iwiwiwiwi")};
    const struct {
        const char* Name;
        TSolveVerdict Verdict;
        // The grade brings its own leading line break and is joined straight to the verdict's
        // text, so an empty one leaves a single line.
        std::string Grade;
        std::string Message;
        std::vector<int> Frame;
    } cases[] = {
        {"one solution, with its grade", TSolveVerdict::Unique, "\n難易度：入門", "解は一つです\n難易度：入門", {}},
        {"one solution, grading stopped", TSolveVerdict::Unique, "", "解は一つです", {}},
        {"two solutions", TSolveVerdict::Multiple, "", "解が複数あります", {4}},
        {"none", TSolveVerdict::None, "", "解がありません", {}},
        {"out of time", TSolveVerdict::Timeout, "", "時間内に判定できませんでした", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two grids are needed only where the verdict is Multiple; the other cases run with no
        // solutions at all.
        TSolveResult result = c.Verdict == TSolveVerdict::Multiple ? multiple : TSolveResult{};
        result.Verdict = c.Verdict;
        const auto report = CheckReport(board.Core.B, board.Clues(), result, c.Grade, false);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Message, c.Message);
        EXPECT_EQ(report->Frame, c.Frame);
    }
}

TEST(SolverReport, AnAnswerForCluesOrSquaresChangedMeanwhileIsDroppedButAStopIsSaid)
{
    TCornerBoard board;
    // The clues and squares as they were when the question was put. They are kept as values, so
    // the changes made below leave them as they are and the reports can compare them with the live
    // board.
    const SolverPuzzle asked = board.Clues();
    const TSolverGrid squares = board.Squares();
    TSolveResult unique;
    unique.Verdict = TSolveVerdict::Unique;
    // Only whether a report comes back matters here, so the hint is left at its defaults.
    THintResult solved;
    EXPECT_TRUE(HintReport(board.Core.B, TMode::Playing, asked, squares, solved, false));
    // The board still equals what was asked about, so the mode alone drops this answer.
    EXPECT_FALSE(HintReport(board.Core.B, TMode::Stopped, asked, squares, solved, false)) << "play has ended";

    // Painting the centre changes the squares but not the clues, which separates the two reports:
    // a check depends on the clues alone, a hint on both.
    ASSERT_TRUE(board.Core.ApplyMove(2, 2, 2));
    EXPECT_TRUE(CheckReport(board.Core.B, asked, unique, "", false)) << "a painted square leaves the clues alone";
    EXPECT_FALSE(HintReport(board.Core.B, TMode::Playing, asked, squares, solved, false)) << "a square changed";

    board.Core.B.AddClue(2, 2, 1);
    EXPECT_FALSE(CheckReport(board.Core.B, asked, unique, "", false)) << "a clue changed";
    // By now a clue and a square have changed and the hint is also given a stopped mode. Each of
    // these drops an ordinary answer, yet the stop flag wins over them all.
    for (const auto& report : {CheckReport(board.Core.B, asked, unique, "", true),
                               HintReport(board.Core.B, TMode::Stopped, asked, squares, solved, true)}) {
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Message, "中止しました");
        EXPECT_TRUE(report->Frame.empty());
    }
}

TEST(SolverReport, AHintNamesItsSquareOrFramesTheMistakes)
{
    TCornerBoard board;
    const struct {
        const char* Name;
        // This member shares its name with the helper above. The initialisers below stand outside
        // the struct's scope, so Hint(...) there still calls the helper.
        THintResult Hint;
        std::string Message;
        // Squares counted from 0 along the rows: (2, 3) gives 1 * 3 + 2 = 5 and (3, 1) gives 2 * 3
        // + 0 = 6. For mistakes the hint's own list is expected unchanged.
        std::vector<int> Frame;
    } cases[] = {
        {"a wall", SquareHint(2, 3, TSquareState::Wall),
         std::string("ヒント：上から2行目，左から3列目のマスは壁（緑）です．\n理由：") + RuleName(TSolverRule::Search),
         {5}},
        {"an island", SquareHint(3, 1, TSquareState::Island),
         std::string("ヒント：上から3行目，左から1列目のマスは島（黄）です．\n理由：") + RuleName(TSolverRule::Search),
         {6}},
        {"mistakes", Hint(THintKind::Wrong, TSolveVerdict::Unique, {1, 7}), "間違いがあります", {1, 7}},
        {"nothing open", Hint(THintKind::Solved), "決まっていないマスはありません", {}},
        {"no solution", Hint(THintKind::NoUniqueSolution, TSolveVerdict::None),
         "解がないため，ヒントを出せません", {}},
        {"two solutions", Hint(THintKind::NoUniqueSolution, TSolveVerdict::Multiple),
         "解が複数あるため，ヒントを出せません", {}},
        {"out of time", Hint(THintKind::NoUniqueSolution, TSolveVerdict::Timeout),
         "時間内に判定できませんでした", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clues and squares are read afresh from the unchanged board in playing mode, so nothing
        // is dropped and the text depends on the hint alone.
        const auto report = HintReport(board.Core.B, TMode::Playing, board.Clues(), board.Squares(), c.Hint, false);
        ASSERT_TRUE(report);
        EXPECT_EQ(report->Message, c.Message);
        EXPECT_EQ(report->Frame, c.Frame);
    }
}

TEST(SolverReport, AWalkthroughOpensItsStepsOrSaysWhyNotAndIsDroppedForAChangedBoard)
{
    TCornerBoard board;
    // The steps are default-made and empty; only their number counts here.
    auto walk = [](TWalkthroughKind kind, TSolveVerdict verdict, std::vector<int> wrong, int steps) {
        TWalkthroughResult w;
        w.Kind = kind;
        w.Verdict = verdict;
        w.WrongSquares = std::move(wrong);
        w.Steps.resize(static_cast<std::size_t>(steps));
        return w;
    };
    const struct {
        const char* Name;
        TWalkthroughResult Result;
        // True when the steps should open. No report is expected then, so that row's Message and
        // Frame are not looked at.
        bool Steps;
        std::string Message;
        std::vector<int> Frame;
    } cases[] = {
        {"steps", walk(TWalkthroughKind::Steps, TSolveVerdict::Unique, {}, 3), true, "", {}},
        {"nothing open", walk(TWalkthroughKind::Steps, TSolveVerdict::Unique, {}, 0), false,
         "決まっていないマスはありません", {}},
        {"mistakes", walk(TWalkthroughKind::Wrong, TSolveVerdict::Unique, {2, 6}, 0), false, "間違いがあります", {2, 6}},
        {"no solution", walk(TWalkthroughKind::NoUniqueSolution, TSolveVerdict::None, {}, 0), false,
         "解がないため，解説できません", {}},
        {"two solutions", walk(TWalkthroughKind::NoUniqueSolution, TSolveVerdict::Multiple, {}, 0), false,
         "解が複数あるため，解説できません", {}},
        {"out of time", walk(TWalkthroughKind::NoUniqueSolution, TSolveVerdict::Timeout, {}, 0), false,
         "時間内に判定できませんでした", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TWalkthroughOutcome out =
            WalkthroughReport(board.Core.B, TMode::Playing, board.Clues(), board.Squares(), c.Result, false);
        EXPECT_EQ(out.ShowSteps, c.Steps);
        // In these cases the outcome is either steps or a report, not both. A walkthrough of zero
        // steps counts as a report, since there is nothing to open.
        ASSERT_EQ(out.Report.has_value(), !c.Steps);
        if (out.Report) {
            EXPECT_EQ(out.Report->Message, c.Message);
            EXPECT_EQ(out.Report->Frame, c.Frame);
        }
    }

    const SolverPuzzle asked = board.Clues();
    const TSolverGrid squares = board.Squares();
    // Two steps, so this result would open if it were not dropped, and the expectations below
    // cannot hold merely because it is empty.
    const TWalkthroughResult steps = walk(TWalkthroughKind::Steps, TSolveVerdict::Unique, {}, 2);
    const TWalkthroughOutcome paused = WalkthroughReport(board.Core.B, TMode::Stopped, asked, squares, steps, false);
    // A dropped answer is the third outcome: no steps and no report, so the user is told nothing.
    EXPECT_FALSE(paused.ShowSteps || paused.Report) << "play has ended";
    ASSERT_TRUE(board.Core.ApplyMove(2, 2, 2));
    const TWalkthroughOutcome moved = WalkthroughReport(board.Core.B, TMode::Playing, asked, squares, steps, false);
    EXPECT_FALSE(moved.ShowSteps || moved.Report) << "a square changed";
    // The same call as the one before except for the stop flag, which is reported even though a
    // square has changed.
    const TWalkthroughOutcome stopped = WalkthroughReport(board.Core.B, TMode::Playing, asked, squares, steps, true);
    EXPECT_FALSE(stopped.ShowSteps);
    ASSERT_TRUE(stopped.Report);
    EXPECT_EQ(stopped.Report->Message, "中止しました");
}
