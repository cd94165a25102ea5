// Switches for the test build only: planted wrong reasons in the
// conflict-driven search and wrong bounds in the rules before it, so a test
// can show the cross-checks catch an unsound clause or rule, and a way to leave connectivity to the cuts alone, so the
// cuts meet the cross-checks on boards small enough to enumerate, a way
// to run our own conflict-driven solver in place of CaDiCaL, and a way to
// have a raced solve answered by its rival alone. In the program itself
// every switch is a constant off.
#pragma once

namespace morubira {

enum class TSolverFault {
    None,
    // A wall cut names the two walls but none of the squares around the
    // cut-off part, as if two parts of walls could never both stand.
    WallCutWithoutBorder,
    // An island cut names the piece's square but none around the piece.
    IslandCutWithoutBorder,
    // A connectivity level forgets one neighbour that could carry it.
    LevelMissesNeighbour,
    // An island's counter asks for one square less than its clue.
    CounterOneShort,
    // The bound on an island joined by a piece counts the piece twice.
    JoinedPieceCountsPieceTwice,
    // A bottleneck walk counts one square fewer than it reached.
    BottleneckOneShort,
    // The tree through everything an island must hold counts the step into
    // each bound piece a second time, with the piece's squares.
    TerminalsCountEntryTwice,
    // The squares still to come are taken to break one block fewer than they can.
    PoolBudgetOneShort,
    // A search takes the clauses the others shared without the solutions
    // met so far, which their clauses may rule out.
    SharedWithoutSolutionsMet,
    // Conflict analysis in our own solver loses one literal of each learned
    // clause of three or more.
    LearnedClauseDropsLiteral,
    // The wall propagator's reasons name the walls but none of the island
    // squares that cut them apart.
    WallReasonWithoutBorder,
    // The island propagator's reasons leave out one of the false owners
    // where its walk from the clue stopped.
    IslandReasonMissesFrontier,
    // The solution finder takes a layout with its walls in several parts
    // and hands it on unchecked.
    FinderIgnoresWallParts,
    // The solution finder takes a move that may split the walls for one
    // that cannot, and keeps its count of wall parts as it was.
    FinderMissesSplit,
    // The analysis takes a solution that differs from the first on several
    // open squares to open all of them but the last.
    AnalysisKeepsLastDifference,
    // A search of the analysis asking about a band of rows takes every
    // square still open as decided once none of its band's differs.
    AnalysisPartSettlesAll,
    // The analysis's report of what is proved so far gives the squares not
    // settled yet as the first solution paints them.
    AnalysisReportsUnproved,
    // The search for the clues that clash leaves out the first clue it
    // tries without asking whether the rest still clash.
    ConflictDropsClueUnasked,
    // The search for the clues that clash, asking about several clues at
    // once, lets a clue go whenever its question found no solution, even
    // one that held a clue found needed since (two clues each needless may
    // be needed together).
    ConflictDropsEveryUnsolvable,
    // The clues' switches count an island of two or more to one square
    // less than its number.
    SwitchCounterOneShort,
    // The walk from a clue whose number is free goes no farther than the
    // number it had allows.
    FreeNumberWalksItsOwnReach,
};

#ifdef MORUBIRA_SOLVER_TEST_SWITCHES
struct TSolverTestSwitches {
    TSolverFault Fault = TSolverFault::None;
    bool CutsOnly = false; // no connectivity levels
    bool OwnSat = false;   // our conflict-driven solver in place of CaDiCaL
    bool RivalOnly = false; // a raced solve leaves every board to the rival at once
    bool BandsAloneOnTinyBoards = false; // the analysis's decided squares by bands of rows alone, one after another
};
extern TSolverTestSwitches SolverTestSwitches;
inline bool Planted(TSolverFault fault)
{
    return SolverTestSwitches.Fault == fault;
}
inline bool ConnectivityCutsOnly()
{
    return SolverTestSwitches.CutsOnly;
}
inline bool OwnSatSearch()
{
    return SolverTestSwitches.OwnSat;
}
inline bool RivalOnlySearch()
{
    return SolverTestSwitches.RivalOnly;
}
inline bool BandsAloneOnTinyBoards()
{
    return SolverTestSwitches.BandsAloneOnTinyBoards;
}
#else
constexpr bool Planted(TSolverFault)
{
    return false;
}
constexpr bool ConnectivityCutsOnly()
{
    return false;
}
constexpr bool OwnSatSearch()
{
    return false;
}
constexpr bool RivalOnlySearch()
{
    return false;
}
constexpr bool BandsAloneOnTinyBoards()
{
    return false;
}
#endif

}  // namespace morubira
