// The walkthrough: its steps are the stepwise reasoning's, one by one, and
// lead from the player's board to the solution; a wrong board, a puzzle
// without one solution and one that needs the search say so.
#include "puzzle_fixture.h"
#include "sample_puzzle.h"
#include "solver/walkthrough.h"

#include <gtest/gtest.h>

#include <set>

using namespace morubira;

namespace {

// The board as it stands before any move: the square of each clue above 0 is Island, the rest
// Undecided. Clue rows and columns count from 1 and the grid is stored row by row, so a clue at
// row 2, column 2 of a board three wide lands on (2 - 1) * 3 + 2 - 1 = 4. A clue of 0 or less
// leaves its square open.
TSolverGrid OpenBoard(const SolverPuzzle& p)
{
    TSolverGrid g(static_cast<std::size_t>(p.Rows * p.Cols), TSquareState::Undecided);
    for (const TSolverClue& c : p.Clues)
        if (c.Value > 0)
            g[static_cast<std::size_t>((c.Row - 1) * p.Cols + c.Col - 1)] = TSquareState::Island;
    return g;
}

// Plays every step on board, checking that each decides only open squares.
TSolverGrid PlaySteps(const TWalkthroughResult& w, TSolverGrid board)
{
    for (const TWalkStep& s : w.Steps) {
        // Decided and States run in parallel: States[k] is the state given to square Decided[k].
        EXPECT_EQ(s.Decided.size(), s.States.size());
        for (std::size_t k = 0; k < s.Decided.size(); ++k) {
            // at() throws on a square off the board, which fails the test instead of writing
            // outside the grid.
            auto& sq = board.at(static_cast<std::size_t>(s.Decided[k]));
            // Clue squares are Island from the start in OpenBoard, so a step that decides a clue's
            // own square is caught here as well.
            EXPECT_EQ(sq, TSquareState::Undecided) << "square " << s.Decided[k] << " decided twice";
            sq = s.States[k];
        }
    }
    return board;
}

} // namespace

TEST(Walkthrough, LeadsFromTheSampleToItsSolutionAsTheStepwiseReasoningGoes)
{
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const TSolverGrid start = OpenBoard(puzzle);
    const TWalkthroughResult w = FindWalkthrough(puzzle, start);
    // Steps alone does not promise an answer: a walkthrough that ends at the search has this kind
    // too, so ReachesSolution is asserted besides it.
    ASSERT_EQ(w.Kind, TWalkthroughKind::Steps);
    ASSERT_TRUE(w.ReachesSolution);
    const TSolveResult solved = SolvePuzzle(puzzle);
    ASSERT_EQ(solved.Verdict, TSolveVerdict::Unique);
    EXPECT_EQ(PlaySteps(w, start), solved.Solutions[0]);

    // Step for step what the grade's reasoning counts.
    const TReasonResult stepwise = ReasonStepwise(puzzle, TSolverRule::Trial);
    ASSERT_EQ(static_cast<int>(w.Steps.size()), stepwise.Steps);
    // Squares decided per rule, indexed by the rule's enum value. Two runs with equally many steps
    // but different rules behind them would pass the count above and differ here.
    std::array<int, SolverRuleCount> decided{};
    for (const TWalkStep& s : w.Steps) {
        decided[static_cast<std::size_t>(s.Rule)] += static_cast<int>(s.Decided.size());
        EXPECT_FALSE(s.Decided.empty());
        EXPECT_FALSE(s.Sentence.empty());
    }
    EXPECT_EQ(decided, stepwise.Decided);
}

TEST(Walkthrough, GoesOnFromAHalfPlayedBoard)
{
    const SolverPuzzle puzzle = PuzzleFromRows(SampleRows());
    const TSolverGrid solution = SolvePuzzle(puzzle).Solutions.at(0);
    TSolverGrid board = OpenBoard(puzzle);
    // Every third square (0, 3, 6, ...) is taken from the solution. The clue squares among them
    // keep their state, and PlaySteps then reports a step that decides one of the given squares
    // again.
    for (std::size_t i = 0; i < board.size(); i += 3)
        board[i] = solution[i];
    const TWalkthroughResult w = FindWalkthrough(puzzle, board);
    ASSERT_EQ(w.Kind, TWalkthroughKind::Steps);
    EXPECT_EQ(PlaySteps(w, board), solution);
}

TEST(Walkthrough, NamesTheIslandItReadsAndFramesIt)
{
    // The 1 is on square 4 and already fills its island, so its four neighbours must be walls: 1
    // above, 3 left, 5 right and 7 below. The corners touch it only diagonally and are not part of
    // this step.
    const SolverPuzzle puzzle = PuzzleFromRows({"...", ".1.", "..."});
    const TWalkthroughResult w = FindWalkthrough(puzzle, OpenBoard(puzzle));
    ASSERT_FALSE(w.Steps.empty());
    const TWalkStep& first = w.Steps.front();
    EXPECT_EQ(first.Rule, TSolverRule::CompleteIsland);
    // Compared as sets, since the order of squares within a step is not fixed by this test.
    EXPECT_EQ(std::set<int>(first.Decided.begin(), first.Decided.end()), (std::set<int>{1, 3, 5, 7}));
    EXPECT_EQ(first.Read, std::vector<int>{4});
    EXPECT_NE(first.Sentence.find("1 の島は 1 マス"), std::string::npos) << first.Sentence;
}

TEST(Walkthrough, ATrialStepShowsTheTrialThatFails)
{
    // Every puzzle of the hard set but two is finished by rules and trials.
    const SolverPuzzle puzzle = ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "hard/10x10/10x10_001.txt");
    const TWalkthroughResult w = FindWalkthrough(puzzle, OpenBoard(puzzle));
    ASSERT_EQ(w.Kind, TWalkthroughKind::Steps);
    int trials = 0;
    for (const TWalkStep& s : w.Steps) {
        if (s.Rule != TSolverRule::Trial)
            continue;
        // A trial step settles one square. It first assumes the opposite state there, so the tried
        // list opens with the decided square in the state it does not get, and the failure of that
        // assumption is what decides it.
        ++trials;
        ASSERT_EQ(s.Decided.size(), 1u);
        ASSERT_FALSE(s.Tried.empty());
        EXPECT_EQ(s.Tried.front(), s.Decided.front());
        EXPECT_NE(s.TriedStates.front(), s.States.front());
        EXPECT_NE(s.Sentence.find("仮に"), std::string::npos);
    }
    // Without a single trial step the checks in the loop would pass without having run.
    EXPECT_GT(trials, 0);
}

TEST(Walkthrough, StopsWhereOnlyTheSearchDecides)
{
    const SolverPuzzle puzzle = ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "hard/10x10/10x10_002.txt");
    const TSolverGrid start = OpenBoard(puzzle);
    const TWalkthroughResult w = FindWalkthrough(puzzle, start);
    ASSERT_EQ(w.Kind, TWalkthroughKind::Steps);
    EXPECT_FALSE(w.ReachesSolution);
    // Must hold before the next lines, as back() on an empty vector is undefined.
    ASSERT_FALSE(w.Steps.empty());
    EXPECT_EQ(w.Steps.back().Rule, TSolverRule::Search);
    // The closing Search step is only a marker that rules and trials have run out; it decides no
    // square, so PlaySteps passes over it.
    EXPECT_TRUE(w.Steps.back().Decided.empty());
    // What the steps decide agrees with the solution.
    const TSolverGrid played = PlaySteps(w, start);
    const TSolverGrid solution = SolvePuzzle(puzzle).Solutions.at(0);
    int open = 0;
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (played[i] == TSquareState::Undecided)
            ++open;
        else
            EXPECT_EQ(played[i], solution[i]);
    }
    // At least one square stays open, in keeping with ReachesSolution being false.
    EXPECT_GT(open, 0);
}

TEST(Walkthrough, AWrongBoardOrAPuzzleWithoutOneSolutionHasNoSteps)
{
    const SolverPuzzle corner = PuzzleFromRows({"...", ".1.", "..."});
    TSolverGrid wrong = OpenBoard(corner);
    // Square 1 is directly above the finished island of 1, so painting it Island contradicts the
    // solution.
    wrong[1] = TSquareState::Island;
    const TWalkthroughResult w = FindWalkthrough(corner, wrong);
    EXPECT_EQ(w.Kind, TWalkthroughKind::Wrong);
    EXPECT_EQ(w.WrongSquares, std::vector<int>{1});
    EXPECT_TRUE(w.Steps.empty());

    // Two solutions: the steps go as far as the rules do, then say the search
    // is needed; a square painted where they decide nothing asks the search.
    const SolverPuzzle two = PuzzleFromRows({"2.", ".."});
    const TWalkthroughResult fromStart = FindWalkthrough(two, OpenBoard(two));
    EXPECT_EQ(fromStart.Kind, TWalkthroughKind::Steps);
    EXPECT_FALSE(fromStart.ReachesSolution);
    TSolverGrid painted = OpenBoard(two);
    // The 2 can reach right to square 1 or down to square 2. Painting square 1 fits the first of
    // these solutions, so the board cannot be called wrong; the result carries the solver's
    // verdict instead.
    painted[1] = TSquareState::Island;
    const TWalkthroughResult many = FindWalkthrough(two, painted);
    EXPECT_EQ(many.Kind, TWalkthroughKind::NoUniqueSolution);
    EXPECT_EQ(many.Verdict, TSolveVerdict::Multiple);
}

TEST(Walkthrough, AMistakeWhereTheRulesDecideNothingIsFoundByTheSearch)
{
    const SolverPuzzle puzzle = ReadPuzzleFile(std::filesystem::path(MORUBIRA_PUZZLE_ROOT) / "hard/10x10/10x10_002.txt");
    const TSolverGrid reasoned = ReasonStepwise(puzzle, TSolverRule::Trial).Grid;
    const TSolverGrid solution = SolvePuzzle(puzzle).Solutions.at(0);
    // Finds the first square that rules and trials leave undecided. at() ends the test with an
    // exception if there is none.
    std::size_t open = 0;
    while (reasoned.at(open) != TSquareState::Undecided)
        ++open;
    TSolverGrid board = OpenBoard(puzzle);
    // The opposite of the solution's state, on a square the reasoning from the start could not
    // settle.
    board[open] = solution[open] == TSquareState::Island ? TSquareState::Wall : TSquareState::Island;
    const TWalkthroughResult wrong = FindWalkthrough(puzzle, board);
    EXPECT_EQ(wrong.Kind, TWalkthroughKind::Wrong);
    EXPECT_EQ(wrong.WrongSquares, std::vector<int>{static_cast<int>(open)});
    // The same square with its right state gives steps again, so it was the state that was refused
    // and not the painting of an open square.
    board[open] = solution[open];
    EXPECT_EQ(FindWalkthrough(puzzle, board).Kind, TWalkthroughKind::Steps);
}

TEST(Walkthrough, TheSmallestBoards)
{
    // A lone square without a clue is a wall; with a 1 there is nothing to decide.
    const SolverPuzzle empty = PuzzleFromRows({"."});
    const TWalkthroughResult lone = FindWalkthrough(empty, OpenBoard(empty));
    ASSERT_EQ(lone.Kind, TWalkthroughKind::Steps);
    ASSERT_TRUE(lone.ReachesSolution);
    EXPECT_EQ(PlaySteps(lone, OpenBoard(empty)), TSolverGrid{TSquareState::Wall});

    const SolverPuzzle one = PuzzleFromRows({"1"});
    const TWalkthroughResult done = FindWalkthrough(one, OpenBoard(one));
    EXPECT_EQ(done.Kind, TWalkthroughKind::Steps);
    EXPECT_TRUE(done.ReachesSolution);
    // A wrong board has no steps either, so an empty list says nothing by itself; Kind and
    // ReachesSolution tell the two apart.
    EXPECT_TRUE(done.Steps.empty());
}
