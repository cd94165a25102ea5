// The walkthrough's model: stepping forward and back shows the board plus
// exactly the steps shown, marks only the last step's squares, and plays the
// shown steps as moves that leave the session's board as the steps have it.
#include "session/solver_puzzle_source.h"
#include "session/walkthrough_model.h"
#include "session_fixture.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

TWalkthroughModel SampleWalkthrough(const TGameSession& s)
{
    const SolverPuzzle puzzle = SolverPuzzleFromBoard(s.Core().B);
    const TSolverGrid board = SolverGridFromBoard(s.Core().B);
    TWalkthroughResult w = FindWalkthrough(puzzle, board);
    EXPECT_EQ(w.Kind, TWalkthroughKind::Steps);
    return TWalkthroughModel(puzzle.Rows, puzzle.Cols, board, std::move(w.Steps));
}

// The shown squares as the board plus steps 1..k would have them, worked out apart.
TSolverGrid Expected(const TSolverGrid& board, const std::vector<TWalkStep>& steps, int k)
{
    TSolverGrid g = board;
    for (int i = 0; i < k; ++i)
        for (std::size_t t = 0; t < steps[static_cast<std::size_t>(i)].Decided.size(); ++t)
            g[static_cast<std::size_t>(steps[static_cast<std::size_t>(i)].Decided[t])] =
                steps[static_cast<std::size_t>(i)].States[t];
    return g;
}

TSolverGrid ShownGrid(const TWalkthroughModel& m, std::size_t n)
{
    TSolverGrid g(n);
    for (std::size_t i = 0; i < n; ++i)
        g[i] = m.ShownState(static_cast<int>(i));
    return g;
}

} // namespace

TEST(WalkthroughModel, StepsForwardAndBackShowingTheBoardPlusTheStepsShown)
{
    TSessionFixture f;
    f.S.Start();
    const TSolverGrid board = SolverGridFromBoard(f.S.Core().B);
    const TWalkStep none;
    TWalkthroughModel m = SampleWalkthrough(f.S);
    const std::vector<TWalkStep> steps = FindWalkthrough(SolverPuzzleFromBoard(f.S.Core().B), board).Steps;
    ASSERT_GT(m.StepCount(), 3);
    EXPECT_FALSE(m.CanPrevious());
    auto check = [&](int k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(m.Shown(), k);
        EXPECT_EQ(ShownGrid(m, board.size()), Expected(board, steps, k));
        // Only the last shown step's squares carry its marks.
        for (std::size_t i = 0; i < board.size(); ++i) {
            const TWalkStep& cur = k > 0 ? steps[static_cast<std::size_t>(k - 1)] : none;
            const bool decided = std::find(cur.Decided.begin(), cur.Decided.end(), int(i)) != cur.Decided.end();
            const bool read = std::find(cur.Read.begin(), cur.Read.end(), int(i)) != cur.Read.end();
            EXPECT_EQ(m.DecidedNow(int(i)), decided) << i;
            EXPECT_EQ(m.ReadNow(int(i)), read) << i;
        }
    };
    for (int k = 1; k <= m.StepCount(); ++k) {
        m.Next();
        check(k);
    }
    EXPECT_FALSE(m.CanNext());
    for (int k = m.StepCount() - 1; k >= 0; --k) {
        m.Previous();
        check(k);
    }
    // Nothing of the board changed meanwhile.
    EXPECT_EQ(SolverGridFromBoard(f.S.Core().B), board);
}

TEST(WalkthroughModel, PlayingTheShownStepsMakesOneMoveASquare)
{
    TSessionFixture f;
    f.S.Start();
    TWalkthroughModel m = SampleWalkthrough(f.S);
    for (int k = 0; k < 5; ++k)
        m.Next();
    const std::vector<Move> moves = m.ShownMoves();
    f.S.PlayMoves(moves);
    EXPECT_EQ(f.S.Core().Log.MoveTop, moves.size());
    EXPECT_EQ(SolverGridFromBoard(f.S.Core().B), ShownGrid(m, SolverGridFromBoard(f.S.Core().B).size()));
    f.S.Undo();
    EXPECT_EQ(f.S.Core().Log.MoveTop, moves.size() - 1);

    // All of them solve the sample.
    TSessionFixture g;
    g.S.Start();
    TWalkthroughModel all = SampleWalkthrough(g.S);
    while (all.CanNext())
        all.Next();
    g.S.PlayMoves(all.ShownMoves());
    EXPECT_EQ(g.Host.Messages.back(), "　　お　め　で　と　う　　");
    EXPECT_EQ(g.S.Mode(), TMode::Stopped);
}
