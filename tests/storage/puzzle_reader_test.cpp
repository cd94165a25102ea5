/*
 * Loads puzzle texts through LoadPuzzleText and checks what a load leaves behind: the board, the
 * move log, the order of the hook calls and the returned summary. The cores are built afresh in
 * each test, so no state passes between them. TRecordingHooks turns callbacks into strings to
 * compare in order, and Snapshot turns a board and its log into one string, used where a refused
 * load must change nothing and where two games must come out equal. The last test closes the
 * circle with FormatPuzzleText: play, write, read, compare, write again.
 */
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace morubira;

namespace {

// Screen must stay declared above Core: members are built in declaration order and the core is
// constructed with Screen. Destruction runs in reverse, so the core goes first.
struct TCore {
    TNullBoardScreen Screen;
    std::unique_ptr<TBoardCore> Core = std::make_unique<TBoardCore>(Screen);
};

// The expected lists in the tests spell these strings exactly, so a word changed here must change
// there too. Of a replayed move only its outcome is kept, not the move.
class TRecordingHooks : public TPuzzleReadHooks {
public:
    std::vector<std::string> Calls;
    void BoardLaidOut(bool withMoves) override { Calls.push_back(withMoves ? "laid+moves" : "laid"); }
    void PlayReset() override { Calls.push_back("reset"); }
    void MoveSectionFound(std::int32_t seconds) override { Calls.push_back("section " + std::to_string(seconds)); }
    void MoveReplayed(const TMoveLine&, bool taken) override { Calls.push_back(taken ? "move" : "skip"); }
    void ReplaySolved() override { Calls.push_back("solved"); }
    void ReadFinished(std::int32_t seconds) override { Calls.push_back("done " + std::to_string(seconds)); }
};

TLineList Text(const std::string& bytes)
{
    TLineList lines;
    lines.SetText(bytes);
    return lines;
}

// Everything a read may change, to compare two boards or a board before and after.
std::string Snapshot(const TBoardCore& core)
{
    const Board& b = core.B;
    std::string s = std::to_string(b.Rows) + "x" + std::to_string(b.Cols) + " e" + std::to_string(b.EmptyCount) +
                    " i" + std::to_string(b.IslandCount) + " w" + std::to_string(b.WallCount) + " c" +
                    std::to_string(b.ClueCount) + " s" + std::to_string(b.ClueSum) + "\n";
    // Runs from 0 to Rows + 1 and Cols + 1, so the ring of border squares is compared too and a
    // stray write there shows.
    for (int r = 0; r <= b.Rows + 1; ++r) {
        for (int c = 0; c <= b.Cols + 1; ++c) {
            const Cell& x = b.Raw(r, c);
            s += std::to_string(static_cast<int>(x.State)) + ":" + std::to_string(x.IslandNo) + ":" +
                 std::to_string(x.Clue) + ":" + std::to_string(x.IslandSize) + ":" + std::to_string(x.Marked) + " ";
        }
        s += "\n";
    }
    for (int i = 1; i <= b.ClueCount; ++i)
        s += std::to_string(b.ClueCells[static_cast<std::size_t>(i)].Row) + "," +
             std::to_string(b.ClueCells[static_cast<std::size_t>(i)].Col) + " ";
    s += "\nlog";
    // The log counts from 1, and entries above MoveTop are left out, so leftovers there cannot
    // make two equal games differ.
    for (int i = 1; i <= core.Log.MoveTop; ++i) {
        const Move& m = core.Log.MoveLog[static_cast<std::size_t>(i)];
        s += " " + std::to_string(m.Kind) + "/" + std::to_string(m.Row) + "/" + std::to_string(m.Col);
    }
    return s;
}

// The move put into the log by hand must survive: a load without moves lays the board out but does
// not reset play. For the same reason the 37 clue squares still count among the 289 empty ones and
// no square counts as island.
TEST(PuzzleReader, LaysTheSampleOutForEditingWithoutTouchingTheLog)
{
    TCore t;
    t.Core->Log.MoveLog[1] = {1, 2, 2};
    t.Core->Log.MoveTop = 1;
    TRecordingHooks hooks;
    LoadPuzzleText(*t.Core, SamplePuzzle(), false, hooks);
    const Board& b = t.Core->B;
    EXPECT_EQ(b.Rows, 17);
    EXPECT_EQ(b.ClueCount, 37);
    EXPECT_EQ(b.ClueSum, 130);
    EXPECT_EQ(b.EmptyCount, 17 * 17);
    EXPECT_EQ(b.IslandCount, 0);
    EXPECT_EQ(b.Raw(17, 17).Clue, 10);
    EXPECT_EQ(b.Raw(17, 17).IslandNo, 37);
    EXPECT_EQ(b.Raw(18, 5).State, CellState::Border);
    EXPECT_EQ(t.Core->Log.MoveTop, 1);
    EXPECT_EQ(hooks.Calls, (std::vector<std::string>{"laid"}));
}

TEST(PuzzleReader, CallsTheWindowsStepsInTheirOrder)
{
    // A text that ends after the grid resets play but reports no section; an empty line there is a
    // section of 0 moves. In the unsolved game (1, 3) stays undecided, so "solved" is not
    // reported. In the solving game the wall at (1, 2) completes the board, and "solved" comes
    // between the last move and "done".
    const struct {
        const char* Name;
        std::string Text;
        std::vector<std::string> Calls;
    } cases[] = {
        {"no move section", "1 2\r\n1.\r\n", {"laid+moves", "reset"}},
        {"empty count line", "1 2\r\n1.\r\n\r\n", {"laid+moves", "reset", "section 0", "done 0"}},
        {"unsolved game", "1 3\r\n1..\r\n2 7\r\n2 1 2\r\n9 1 3\r\n",
         {"laid+moves", "reset", "section 7", "move", "skip", "done 7"}},
        {"solving game", "1 2\r\n1.\r\n   1 5\r\n2   1   2\r\n",
         {"laid+moves", "reset", "section 5", "move", "solved", "done 5"}},
    };
    for (const auto& c : cases) {
        TCore t;
        TRecordingHooks hooks;
        LoadPuzzleText(*t.Core, Text(c.Text), true, hooks);
        EXPECT_EQ(hooks.Calls, c.Calls) << c.Name;
    }
}

// The clue 2 at (1, 1) gets its second island square at (1, 2), and the two walls below join up,
// so the third move solves the board.
TEST(PuzzleReader, ASolvingReplayEndsSolvedWithTheMarksCleared)
{
    TCore t;
    TRecordingHooks hooks;
    const TReplaySummary s = LoadPuzzleText(*t.Core, Text("2 2\r\n2.\r\n..\r\n   3 61\r\n1 1 2\r\n2 2 1\r\n2 2 2\r\n"),
                                            true, hooks);
    EXPECT_TRUE(s.Solved);
    EXPECT_EQ(s.MovesTaken, 3u);
    EXPECT_EQ(s.Seconds, 61);
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(t.Core->B.Raw(r, c).Marked, 0);
}

TEST(PuzzleReader, SkipsMoveLinesThatCannotBePlayedWithoutTouchingAnything)
{
    TCore t;
    TRecordingHooks hooks;
    const std::string text = "  2  3\r\n1..\r\n...\r\n  12 9\r\n"
                             "0   0   0\r\n" // kind 0 on the ring
                             "3   2   2\r\n"
                             "1   2 254\r\n" // beyond the index range
                             "2  -3   1\r\n"
                             "2   1   1\r\n" // the clue square
                             "1 65538   2\r\n" // wraps to row 2 in 16 bits
                             "257   2   2\r\n" // wraps to kind 1 in 8 bits
                             "1   2   2\r\n"
                             "1   2   2\r\n"; // refused by the rules: already an island
    const TReplaySummary s = LoadPuzzleText(*t.Core, Text(text), true, hooks);
    // The summary accounts for the 12 moves announced, not for the 9 lines present: one is taken,
    // and the other 11 are seven unplayable lines, the repeated move the rules refuse and three
    // lines that are not there.
    EXPECT_EQ(s.MovesTaken, 1u);
    EXPECT_EQ(s.MovesSkipped, 11u); // 8 lines skipped, 1 refused, 3 missing lines
    ASSERT_EQ(t.Core->Log.MoveTop, 1);
    EXPECT_EQ(t.Core->Log.MoveLog[1].Row, 2);
    EXPECT_EQ(t.Core->B.Raw(1, 1).State, CellState::Island);
    EXPECT_EQ(t.Core->B.Raw(0, 0).State, CellState::Border);
    EXPECT_EQ(t.Core->B.EmptyCount + t.Core->B.IslandCount + t.Core->B.WallCount, 6);
}

TEST(PuzzleReader, ARefusedTextChangesNothing)
{
    TCore t;
    TRecordingHooks hooks;
    LoadPuzzleText(*t.Core, Text("2 2\r\n2.\r\n..\r\n   1 61\r\n1 1 2\r\n"), true, hooks);
    // Taken with a move in the log and a board in play, so a reset, a changed log or a half-laid
    // new board would alter the string.
    const std::string before = Snapshot(*t.Core);
    for (const char* bad : {"", "  3  3\r\n...\r\n..\r\n...\r\n", " 300   2\r\n", "0 0\r\n"}) {
        hooks.Calls.clear();
        EXPECT_THROW(LoadPuzzleText(*t.Core, Text(bad), true, hooks), EPuzzleTextError) << bad;
        EXPECT_TRUE(hooks.Calls.empty());
        EXPECT_EQ(Snapshot(*t.Core), before) << bad;
    }
    try {
        LoadPuzzleText(*t.Core, Text("  2  2\r\n..\r\n.\r\n"), true, hooks);
        ADD_FAILURE() << "a short grid line must be refused";
    } catch (const EPuzzleTextError& e) {
        EXPECT_EQ(e.Error.Line, 3u);
        EXPECT_EQ(e.Error.Column, 2u);
        EXPECT_EQ(std::string(e.what()).rfind("行 3、桁 2: ", 0), 0u);
    }
}

// The window leads its report with the kind: a file that does not fit is no
// value out of range.
TEST(PuzzleReader, ARefusalTellsWhetherTheTextDoesNotFitOrAValueIsOutOfRange)
{
    // A size of 300 is a well-formed number, so it is refused for its range. The negative time is
    // seen because the load asks for moves; otherwise the count line is not read.
    const struct {
        const char* Name;
        std::string Text;
        TRefusalKind Kind;
    } cases[] = {
        {"a short grid line", "  2  2\r\n..\r\n.\r\n", TRefusalKind::Format},
        {"a missing grid line", "  2  2\r\n..\r\n", TRefusalKind::Format},
        {"a header of no numbers", "abc\r\n", TRefusalKind::Format},
        {"a size above 252", " 300   2\r\n", TRefusalKind::Range},
        {"a negative time", "1 1\r\n.\r\n0 -5\r\n", TRefusalKind::Range},
    };
    for (const auto& c : cases) {
        TCore t;
        TRecordingHooks hooks;
        try {
            LoadPuzzleText(*t.Core, Text(c.Text), true, hooks);
            ADD_FAILURE() << c.Name << " must be refused";
        } catch (const EPuzzleTextError& e) {
            EXPECT_EQ(e.Error.Kind, c.Kind) << c.Name;
            EXPECT_EQ(std::string(e.what()), DescribeError(e.Error)) << c.Name;
        }
    }
}

// Plays random moves on a puzzle, writes the game, reads it back and compares.
TEST(PuzzleReader, EveryWrittenGameReadsBackToTheSameBoardLogAndSeconds)
{
    const std::vector<std::string> puzzles = {
        std::string(SamplePuzzle().Text()),
        "   4   5\r\n1...3\r\n.....\r\n..z..\r\n2...0\r\n",
        "  10   1\r\n1\r\n.\r\n.\r\n.\r\n.\r\n.\r\n.\r\n.\r\n.\r\n9\r\n",
    };
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        for (unsigned seed = 1; seed <= 8; ++seed) {
            TCore played;
            TPuzzleReadHooks none;
            LoadPuzzleText(*played.Core, Text(puzzles[p]), true, none);
            // A fixed seed gives the same moves on each run, so the puzzle and seed in a failure
            // message are enough to repeat it.
            std::mt19937 rng(seed);
            const Board& b = played.Core->B;
            for (int i = 0; i < 400; ++i) {
                const int r = 1 + static_cast<int>(rng() % static_cast<unsigned>(b.Rows));
                const int c = 1 + static_cast<int>(rng() % static_cast<unsigned>(b.Cols));
                if (b.Raw(r, c).Clue == 0)
                    played.Core->ApplyMove(static_cast<std::uint8_t>(1 + rng() % 2), r, c);
                if (rng() % 10 == 0)
                    played.Core->UndoMove();
            }
            // Snapshot includes the marks. The board read back is expected without any, so those
            // left by play must go before the two are compared.
            played.Core->Survey.ClearMarks();
            const std::int32_t seconds = static_cast<std::int32_t>(seed * 345);
            const std::string game = FormatPuzzleText(b, played.Core->Log, true, seconds);

            TCore read;
            const TReplaySummary s = LoadPuzzleText(*read.Core, Text(game), true, none);
            EXPECT_EQ(s.Seconds, seconds);
            // The written log must replay in its own order without a refusal, even though undone
            // moves were mixed into the play.
            EXPECT_EQ(s.MovesSkipped, 0u);
            EXPECT_EQ(Snapshot(*read.Core), Snapshot(*played.Core)) << "puzzle " << p << " seed " << seed;
            EXPECT_EQ(FormatPuzzleText(read.Core->B, read.Core->Log, true, s.Seconds), game);
        }
    }
}

} // namespace
