/*
 * Checks ParsePuzzleText, which turns a text into a TParseResult holding either a puzzle or an
 * error, with no board involved. The tables of cases go through the text in its own order: header,
 * grid, count line, moves. The flag passed with the text decides whether anything after the grid
 * is read at all, so cases about moves or seconds must pass true. Refusals are checked by line and
 * column, both counted from 1, by kind and by a part of the message; a move line that cannot be
 * played is no refusal and is just marked.
 */
#include "storage/puzzle_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace morubira;

namespace {

std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

TEST(PuzzleText, TheSampleReadsAs17By17With37CluesSumming130)
{
    const TParseResult r = ParsePuzzleText(SamplePuzzle(), true);
    ASSERT_TRUE(r.Ok) << r.Error.Message;
    EXPECT_EQ(r.Puzzle.Rows, 17);
    EXPECT_EQ(r.Puzzle.Cols, 17);
    ASSERT_EQ(r.Puzzle.Clues.size(), 37u);
    EXPECT_EQ(r.Puzzle.ClueSum, 130u);
    EXPECT_EQ(r.Puzzle.Clues.front().Row, 1);
    EXPECT_EQ(r.Puzzle.Clues.front().Col, 1);
    EXPECT_EQ(r.Puzzle.Clues.front().Clue, 8);
    EXPECT_EQ(r.Puzzle.Clues.back().Row, 17);
    EXPECT_EQ(r.Puzzle.Clues.back().Col, 17);
    EXPECT_EQ(r.Puzzle.Clues.back().Clue, 10);
    EXPECT_FALSE(r.Puzzle.HasMoveSection);
    // Strictly rising by row, then by column, so the check also rules out a square listed twice.
    for (std::size_t i = 1; i < r.Puzzle.Clues.size(); ++i) {
        const TClueSquare& a = r.Puzzle.Clues[i - 1];
        const TClueSquare& b = r.Puzzle.Clues[i];
        EXPECT_TRUE(a.Row < b.Row || (a.Row == b.Row && a.Col < b.Col)) << "reading order at clue " << i + 1;
    }
}

TEST(PuzzleText, ReadsHeadersAndGridCharactersAsTheRuleSays)
{
    // The sums fix the value of the grid characters: "1.z" gives 1 + 61 = 62, "1." with ".A" gives
    // 1 + 10 = 11, and "ab9zz" cut to two columns gives 36 + 37 = 73. Capitals thus start at 10
    // and small letters at 36. A lone number in the header serves as both rows and columns.
    const struct {
        const char* Name;
        std::string Text;
        int Rows, Cols;
        std::size_t Clues;
        unsigned Sum;
    } cases[] = {
        {"sample header with lone LF ends", "  17  17\n" + Repeat(std::string(17, '.') + "\n", 17), 17, 17, 0, 0},
        {"one blank", "2 3\r\n1.z\r\n...\r\n", 2, 3, 2, 62},
        {"one number read twice", "2\r\n1.\r\n.A\r\n", 2, 2, 2, 11},
        {"long lines cut at Cols", "  1  2\r\nab9zz\r\n", 1, 2, 2, 73},
        {"zero is a clue of value 0", "1 3\r\n0.5\r\n", 1, 3, 2, 5},
        {"other characters are empty squares", "1 4\r\n .-#\r\n", 1, 4, 0, 0},
        {"hex header", "$2 0x3\r\n...\r\n...\r\n", 2, 3, 0, 0},
    };
    for (const auto& c : cases) {
        const TParseResult r = ParsePuzzleText(c.Text, false);
        ASSERT_TRUE(r.Ok) << c.Name << ": " << r.Error.Message;
        EXPECT_EQ(r.Puzzle.Rows, c.Rows) << c.Name;
        EXPECT_EQ(r.Puzzle.Cols, c.Cols) << c.Name;
        EXPECT_EQ(r.Puzzle.Clues.size(), c.Clues) << c.Name;
        EXPECT_EQ(r.Puzzle.ClueSum, c.Sum) << c.Name;
    }
}

// The column is where the faulty value starts, sign included, or the first place where something
// is missing: "  17 -17" gives 6, and ".1" in a grid three wide gives 3. Several header cases
// carry a full 17-line grid, so that a size wrapped to 17 would be accepted and the case would
// fail. For example, 65553 is 65536 + 17.
TEST(PuzzleText, RefusesTextsThatDoNotFitWithLineAndColumn)
{
    const std::string row17(17, '.');
    std::string grid17;
    for (int i = 0; i < 17; ++i)
        grid17 += row17 + "\r\n";
    constexpr TRefusalKind Format = TRefusalKind::Format;
    constexpr TRefusalKind Range = TRefusalKind::Range;
    const struct {
        const char* Name;
        std::string Text;
        std::size_t Line, Column;
        const char* MessagePart;
        TRefusalKind Kind; // a line that does not fit, or a value written out of its range
    } cases[] = {
        {"empty file", "", 1, 1, "空", Format},
        {"zero rows", "   0  17\r\n", 1, 4, "行数", Range},
        {"negative cols", "  17 -17\r\n" + grid17, 1, 6, "列数", Range},
        {"253 rows", " 253  10\r\n", 1, 2, "行数", Range},
        {"rows that wrap to 17 in 16 bits", "65553 17\r\n" + grid17, 1, 1, "行数", Range},
        // Shown as written: the value kept in 64 bits would be 17.
        {"rows beyond 64 bits", "18446744073709551633 17\r\n" + grid17, 1, 1, "行数（18446744073709551633）が 1～252",
         Range},
        {"no numbers", "abc\r\n", 1, 1, "見出し行の始めに盤の行数がありません", Format},
        // The rule skips blanks only: a tab ends a number that has no digits.
        {"a header led by a tab", "\t17 17\r\n" + grid17, 1, 1, "見出し行の始めに盤の行数がありません", Format},
        {"a header ended by a NUL", std::string("17\0\r\n", 5) + grid17, 1, 4, "見出し行に盤の列数がありません", Format},
        {"missing grid line", "  3  2\r\n..\r\n..\r\n", 4, 1, "3 行目がありません", Format},
        {"short grid line", "  2  3\r\n...\r\n.1\r\n", 3, 3, "短すぎます", Format},
        {"empty grid line", "  2  3\r\n\r\n...\r\n", 2, 1, "短すぎます", Format},
        // A negative time would become a best time that no game beats.
        {"negative seconds", "  1  1\r\n.\r\n 251 -100000\r\n", 3, 6, "負", Range},
        {"negative seconds past 64 bits", "1 1\r\n.\r\n0 -99999999999999999999\r\n", 3, 3, "負", Range},
        {"seconds negative in 32 bits", "1 1\r\n.\r\n0 4294967295\r\n", 3, 3, "-1", Range},
    };
    for (const auto& c : cases) {
        const TParseResult r = ParsePuzzleText(c.Text, true);
        ASSERT_FALSE(r.Ok) << c.Name;
        EXPECT_EQ(r.Error.Line, c.Line) << c.Name;
        EXPECT_EQ(r.Error.Column, c.Column) << c.Name;
        EXPECT_NE(r.Error.Message.find(c.MessagePart), std::string::npos) << c.Name << ": " << r.Error.Message;
        EXPECT_EQ(r.Error.Kind, c.Kind) << c.Name;
    }
}

TEST(PuzzleText, RefusesAClueSumOver65535AtTheClueThatPassesIt)
{
    // 252 x 252 squares of "z" (61): the sum passes 65535 at clue 1075.
    std::string text = " 252 252\r\n";
    for (int r = 0; r < 252; ++r)
        text += std::string(252, 'z') + "\r\n";
    // 1074 clues of 61 make 65514, which still fits; one more makes 65575. Four full rows hold
    // 1008 clues, so clue 1075 is at column 67 of row 5, one line further down because of the
    // header.
    const TParseResult r = ParsePuzzleText(text, false);
    ASSERT_FALSE(r.Ok);
    EXPECT_EQ(r.Error.Line, 1u + 5); // clue 1075 is on row 5 (4 x 252 = 1008 before it)
    EXPECT_EQ(r.Error.Column, 1075u - 1008);
    EXPECT_EQ(DescribeError(r.Error).rfind("行 6、桁 67: ", 0), 0u);
    EXPECT_EQ(r.Error.Kind, TRefusalKind::Range);

    // Two clues of 61 pass, so it is the sum that is refused above and not the character.
    std::string fits = "1 2\r\n";
    fits += "zz\r\n";
    EXPECT_TRUE(ParsePuzzleText(fits, false).Ok);
}

TEST(PuzzleText, ReadsTheMoveSectionOnlyWithMoves)
{
    const std::string text = "  2  3\r\n1..\r\n...\r\n   3 345\r\n1   1   2\r\n2   2   3\r\n1   1   3\r\n";
    const TParseResult plain = ParsePuzzleText(text, false);
    ASSERT_TRUE(plain.Ok);
    EXPECT_FALSE(plain.Puzzle.HasMoveSection);
    EXPECT_TRUE(plain.Puzzle.Moves.empty());

    const TParseResult game = ParsePuzzleText(text, true);
    ASSERT_TRUE(game.Ok);
    const TPuzzleText& p = game.Puzzle;
    EXPECT_TRUE(p.HasMoveSection);
    EXPECT_EQ(p.MoveCount, 3);
    EXPECT_EQ(p.Seconds, 345);
    ASSERT_EQ(p.Moves.size(), 3u);
    EXPECT_EQ(p.Moves[1].Kind, 2);
    EXPECT_EQ(p.Moves[1].Row, 2);
    EXPECT_EQ(p.Moves[1].Col, 3);
    EXPECT_EQ(p.Moves[1].LineNo, 6u);
    for (const TMoveLine& m : p.Moves)
        EXPECT_TRUE(m.Playable);
}

// The text is accepted in each case and the line keeps its entry in Moves; only Playable tells
// whether it can be replayed. The board is 2 x 3 with a clue at (1, 1). Kind 257 and row 65537
// would both become 1 if they were cut to 8 and 16 bits before the range check.
TEST(PuzzleText, MarksMoveLinesThatCannotBePlayed)
{
    const struct {
        const char* Name;
        std::string Line;
        bool Playable;
    } cases[] = {
        {"island move", "1   2   2", true},
        {"wall move", "2   1   3", true},
        {"kind 0", "0   2   2", false},
        {"kind 3", "3   2   2", false},
        {"kind 257 is not kind 1", "257   2   2", false},
        {"row 0", "1   0   2", false},
        {"row beyond", "1   3   2", false},
        {"col beyond", "1   1   4", false},
        {"row 65537 is not row 1", "1 65537   2", false},
        {"negative col", "1   1  -1", false},
        {"clue square", "2   1   1", false},
        {"empty line", "", false},
    };
    for (const auto& c : cases) {
        const TParseResult r = ParsePuzzleText("  2  3\r\n1..\r\n...\r\n   1 0\r\n" + c.Line + "\r\n", true);
        ASSERT_TRUE(r.Ok) << c.Name;
        ASSERT_EQ(r.Puzzle.Moves.size(), 1u) << c.Name;
        EXPECT_EQ(r.Puzzle.Moves[0].Playable, c.Playable) << c.Name;
    }
}

TEST(PuzzleText, CountLineEdgeCases)
{
    // An empty line after the grid counts as 0 moves in 0 seconds.
    const TParseResult empty = ParsePuzzleText(std::string("1 1\r\n.\r\n\r\n"), true);
    ASSERT_TRUE(empty.Ok);
    EXPECT_TRUE(empty.Puzzle.HasMoveSection);
    EXPECT_EQ(empty.Puzzle.MoveCount, 0);
    EXPECT_EQ(empty.Puzzle.Seconds, 0);

    const TParseResult noMoves = ParsePuzzleText(std::string("1 1\r\n.\r\n   0 120\r\n"), true);
    ASSERT_TRUE(noMoves.Ok);
    EXPECT_EQ(noMoves.Puzzle.Seconds, 120);
    EXPECT_TRUE(noMoves.Puzzle.Moves.empty());

    // A count beyond the lines present: only the lines there are read; a
    // huge count costs nothing.
    const TParseResult many = ParsePuzzleText(std::string("1 2\r\n..\r\n2147483647 9\r\n1 1 1\r\n"), true);
    ASSERT_TRUE(many.Ok);
    // MoveCount keeps the number as announced while Moves holds the lines found, so the two may
    // differ. Code that walks the moves must go by the size of Moves.
    EXPECT_EQ(many.Puzzle.MoveCount, 2147483647);
    EXPECT_EQ(many.Puzzle.Moves.size(), 1u);

    // Lines after the counted moves are not moves.
    const TParseResult fewer = ParsePuzzleText(std::string("1 2\r\n..\r\n1 9\r\n1 1 1\r\n1 1 2\r\n"), true);
    ASSERT_TRUE(fewer.Ok);
    EXPECT_EQ(fewer.Puzzle.Moves.size(), 1u);

    // 32-bit fields keep their low bits.
    const TParseResult wide = ParsePuzzleText(std::string("1 1\r\n.\r\n0 4294967297\r\n"), true);
    // 4294967297 is 2^32 + 1, so 1 is kept. The kept value matters for the sign too: 4294967295
    // would leave -1 and is refused in the table of refusals.
    ASSERT_TRUE(wide.Ok);
    EXPECT_EQ(wide.Puzzle.Seconds, 1);

    // Minus zero is no negative time; the largest 32-bit time is a time.
    for (const char* countLine : {"0 -0", "0 2147483647"}) {
        const TParseResult r = ParsePuzzleText("1 1\r\n.\r\n" + std::string(countLine) + "\r\n", true);
        EXPECT_TRUE(r.Ok) << countLine;
    }
    // Without moves the count line is not read.
    EXPECT_TRUE(ParsePuzzleText(std::string("1 1\r\n.\r\n0 -5\r\n"), false).Ok);
}

} // namespace
