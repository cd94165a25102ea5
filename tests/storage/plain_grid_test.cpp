// The character grid and the token grid: what they read, what they refuse
// (with line and column), and the bytes they write.
#include "storage/plain_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morubira;

namespace {

// A clue in plain ints. The defaulted comparison goes member by member, which lets EXPECT_EQ
// compare whole vectors of clues.
struct TClue {
    int Row, Col, Value;
    friend bool operator==(const TClue&, const TClue&) = default;
};

std::vector<TClue> CluesOf(const TPuzzleText& p)
{
    std::vector<TClue> clues;
    // The parser's order is kept, so comparing the result with a table also checks that clues come
    // in reading order.
    for (const TClueSquare& c : p.Clues)
        clues.push_back({c.Row, c.Col, c.Clue});
    return clues;
}

// Text goes through TLineList as the parsers expect it, so the cases with CR LF also depend on how
// SetText splits lines.
TLineList Lines(const std::string& text)
{
    TLineList lines;
    lines.SetText(text);
    return lines;
}

// Gives an empty string when n is zero or negative.
std::string Repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// The tables expect Format where the text cannot be read as a grid, and Range where a size, a clue
// or the clue sum passes its limit. A clue of 0 is Format all the same, while 0 columns in a
// header is Range.
constexpr TRefusalKind Format = TRefusalKind::Format;
constexpr TRefusalKind Range = TRefusalKind::Range;

// A message quotes a few dozen characters of the file at most, whatever it holds.
constexpr std::size_t MaxMessageBytes = 400;

// In a character grid y is a valid clue letter, so a row of these can only be refused for its
// length. In a token grid the same text is one long word.
const std::string Mebibyte(1024 * 1024, 'y');

} // namespace

TEST(CharacterGrid, ReadsDotsDashesDigitsAndLettersInReadingOrder)
{
    // Capitals come before small letters: A to Z stand for 10 to 35 and a to z for 36 to 61, which
    // is why "A.z" gives 10 and 61.
    const struct {
        const char* Name;
        std::string Text;
        int Rows, Cols;
        std::vector<TClue> Clues;
    } cases[] = {
        {"dots, dashes, digits", "1.2\n...\n-3-\n", 3, 3, {{1, 1, 1}, {1, 3, 2}, {3, 2, 3}}},
        {"letters for 10 to 61", "A.z\n", 1, 3, {{1, 1, 10}, {1, 3, 61}}},
        {"blanks at the end and CR LF", "1. \r\n.9\t\r\n", 2, 2, {{1, 1, 1}, {2, 2, 9}}},
        {"empty lines after the grid", "1\n\n\n", 1, 1, {{1, 1, 1}}},
    };
    for (const auto& c : cases) {
        const TParseResult r = ParseCharacterGrid(Lines(c.Text));
        // An assertion, so that a refused text ends the test with the parser's message instead of
        // a row of failures about an unfilled puzzle.
        ASSERT_TRUE(r.Ok) << c.Name << ": " << DescribeError(r.Error);
        EXPECT_EQ(r.Puzzle.Rows, c.Rows) << c.Name;
        EXPECT_EQ(r.Puzzle.Cols, c.Cols) << c.Name;
        EXPECT_EQ(CluesOf(r.Puzzle), c.Clues) << c.Name;
        EXPECT_FALSE(r.Puzzle.HasMoveSection) << c.Name;
    }
}

TEST(CharacterGrid, RefusesWhatDoesNotFitAtItsLineAndColumn)
{
    const struct {
        const char* Name;
        std::string Text;
        // For uneven rows the column is the first place where the two lengths part: 3 when the
        // second row has 2 characters instead of 3, and 2 when it goes on after the 1 expected.
        // For the clue sum it is the clue that passes the limit: four rows of 252 times 61 make
        // 61488, 66 more clues make 65514, and the 67th gives 65575.
        std::size_t Line, Column;
        const char* Says;
        TRefusalKind Kind;
    } cases[] = {
        {"uneven rows", "1..\n..\n", 2, 3, "行の長さがそろっていません", Format},
        {"a character of no square", "1.?\n", 1, 3, "「?」", Format},
        {"a byte outside ASCII", "1.\xE3\x81\x82\n", 1, 3, "\\xE3", Format},
        {"a clue of 0", "..\n0.\n", 2, 1, "0 は書けません", Format},
        {"rows after an empty line", "1\n\n2\n", 3, 1, "盤の後に読めない行", Format},
        {"nothing at all", "", 1, 1, "盤の行がありません", Format},
        {"a row of a mebibyte after a short one", "1\n" + Mebibyte + "\n", 2, 2, "1 文字、2 行目は 1048576 文字", Format},
        {"253 columns", Repeat(".", 253) + "\n", 1, 253, "列数（253）", Range},
        {"253 rows", Repeat(".\n", 253), 253, 1, "行数（253）", Range},
        {"a clue sum past 65535", Repeat(std::string(252, 'z') + "\n", 5), 5, 67, "65535 を超えます", Range},
    };
    for (const auto& c : cases) {
        const TParseResult r = ParseCharacterGrid(Lines(c.Text));
        ASSERT_FALSE(r.Ok) << c.Name;
        EXPECT_EQ(r.Error.Line, c.Line) << c.Name;
        EXPECT_EQ(r.Error.Column, c.Column) << c.Name;
        // Only a telling fragment is looked for, so the wording around it may change without
        // breaking the table.
        EXPECT_NE(r.Error.Message.find(c.Says), std::string::npos) << c.Name << ": " << r.Error.Message;
        EXPECT_EQ(r.Error.Kind, c.Kind) << c.Name;
        // The size is in bytes, and a Japanese character takes three of them in UTF-8.
        EXPECT_LT(r.Error.Message.size(), MaxMessageBytes) << c.Name;
    }
}

TEST(TokenGrid, ReadsCluesOfTwoDigitsWithAndWithoutHeader)
{
    const struct {
        const char* Name;
        std::string Text;
        // Handed to the parser as it is: the caller says whether the first line holds the sizes.
        bool Header;
        int Rows, Cols;
        std::vector<TClue> Clues;
    } cases[] = {
        {"header", "2 3\n 1  - 12\n -  . 61\n", true, 2, 3, {{1, 1, 1}, {1, 3, 12}, {2, 3, 61}}},
        {"no header", "- 7\n10 -\n-\t-\n", false, 3, 2, {{1, 2, 7}, {2, 1, 10}}},
        {"padded header", "  1   1\r\n5\r\n", true, 1, 1, {{1, 1, 5}}},
        // Tabs are blanks in a token grid, the header included.
        {"header led by a tab", "\t2\t2\n1 -\n- 1\n", true, 2, 2, {{1, 1, 1}, {2, 2, 1}}},
        {"header of one number for both", "2\n1 -\n- 1\n", true, 2, 2, {{1, 1, 1}, {2, 2, 1}}},
        {"hexadecimal header", "$1 0x2\n1 -\n", true, 1, 2, {{1, 1, 1}}},
    };
    for (const auto& c : cases) {
        // Moves are asked for here, yet none of these texts has a solution after its grid, so
        // HasMoveSection must stay false.
        const TParseResult r = ParseTokenGrid(Lines(c.Text), c.Header, true);
        ASSERT_TRUE(r.Ok) << c.Name << ": " << DescribeError(r.Error);
        EXPECT_EQ(r.Puzzle.Rows, c.Rows) << c.Name;
        EXPECT_EQ(r.Puzzle.Cols, c.Cols) << c.Name;
        EXPECT_EQ(CluesOf(r.Puzzle), c.Clues) << c.Name;
        EXPECT_FALSE(r.Puzzle.HasMoveSection) << c.Name;
    }
}

TEST(TokenGrid, ASolutionIsReadAsTheGameThatPaintsItUnlessMovesAreNotWanted)
{
    // Clue squares get no move; island squares kind 1, walls kind 2, in reading order.
    const std::string text = "2 3\n2 - -\n- - 1\n\no o #\nx # 1\n";
    // Six squares less two clues leave four moves. The solution marks the clue squares as well,
    // once with o and once with the number 1, and both are accepted without giving a move. Walls
    // may be written # or x.
    const TParseResult r = ParseTokenGrid(Lines(text), true, true);
    ASSERT_TRUE(r.Ok) << DescribeError(r.Error);
    ASSERT_TRUE(r.Puzzle.HasMoveSection);
    EXPECT_EQ(r.Puzzle.Seconds, 0);
    ASSERT_EQ(r.Puzzle.MoveCount, 4);
    const struct {
        int Kind, Row, Col;
        std::size_t Line;
    } want[] = {{1, 1, 2, 5}, {2, 1, 3, 5}, {2, 2, 1, 6}, {2, 2, 2, 6}};
    // MoveCount was checked above, but the loop indexes the list itself, so its real length must
    // be certain first.
    ASSERT_EQ(r.Puzzle.Moves.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        const TMoveLine& m = r.Puzzle.Moves[i];
        EXPECT_TRUE(m.Playable) << i;
        EXPECT_EQ(m.Kind, want[i].Kind) << i;
        EXPECT_EQ(m.Row, want[i].Row) << i;
        EXPECT_EQ(m.Col, want[i].Col) << i;
        EXPECT_EQ(m.LineNo, want[i].Line) << i;
    }
    const TParseResult puzzleOnly = ParseTokenGrid(Lines(text), true, false);
    ASSERT_TRUE(puzzleOnly.Ok);
    EXPECT_FALSE(puzzleOnly.Puzzle.HasMoveSection);
    EXPECT_TRUE(puzzleOnly.Puzzle.Moves.empty());
}

TEST(TokenGrid, RefusesWhatDoesNotFitAtItsLineAndColumn)
{
    const struct {
        const char* Name;
        std::string Text;
        bool Header;
        std::size_t Line, Column;
        const char* Says;
        TRefusalKind Kind;
    } cases[] = {
        {"a clue above 61", "1 2\n- 62\n", true, 2, 3, "ヒント 62 は大きすぎます", Range},
        {"a clue of 0", "1 2\n0 -\n", true, 2, 1, "0 は書けません", Format},
        {"a word", "1 2\n1 ab\n", true, 2, 3, "「ab」", Format},
        {"a short row", "2 2\n1 -\n-\n", true, 3, 2, "マスが 1 個です（2 個必要です）", Format},
        {"a long row", "1 2\n1 - 3\n", true, 2, 5, "マスが 3 個", Format},
        {"a missing row", "2 2\n1 -\n", true, 3, 1, "盤の 2 行目がありません", Format},
        {"rows of no header uneven", "1 -\n- - -\n", false, 2, 5, "マスが 3 個", Format},
        {"a wall on a clue", "1 2\n1 -\n\n# o\n", true, 4, 1, "ヒントのマスは島です", Format},
        {"a mark of no solution", "1 2\n1 -\n\no ?\n", true, 4, 3, "「?」は解答のマス", Format},
        {"a solution too short", "2 1\n1\n-\n\no\n", true, 6, 1, "解答の 2 行目がありません", Format},
        {"lines after the solution", "1 1\n1\n\no\nxyz\n", true, 5, 1, "盤の後に読めない行", Format},
        {"a clue sum past 65535", "252 252\n" + Repeat(Repeat("61 ", 251) + "61\n", 5), true, 6, 199, "65535 を超えます",
         Range},
        {"253 rows in the header", "253 1\n", true, 1, 1, "行数（253）", Range},
        {"0 columns in the header", "1 0\n", true, 1, 3, "列数（0）", Range},
        // The value as written, not what is left of it in 64 bits.
        {"a header of 20 digits", "99999999999999999999 2\n", true, 1, 1,
         "盤の行数（99999999999999999999）が 1～252 の範囲にありません", Range},
        {"a header of three numbers", "2 2 2\n", true, 1, 1, "見出し行が盤の行数と列数の 2 つの数になっていません", Format},
        {"a header of a word", "2 x\n", true, 1, 1, "見出し行が盤の行数と列数の 2 つの数になっていません", Format},
        // A mebibyte in one token is quoted by its first characters only.
        {"a word of a mebibyte", "1 1\n" + Mebibyte + "\n", true, 2, 1, "「yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…」", Format},
        {"a clue of a mebibyte", "1 1\n" + std::string(1024 * 1024, '7') + "\n", true, 2, 1, "ヒント 7777", Range},
        {"a solution mark of a mebibyte", "1 1\n-\n\n" + Mebibyte + "\n", true, 4, 1, "…」は解答のマス", Format},
    };
    for (const auto& c : cases) {
        const TParseResult r = ParseTokenGrid(Lines(c.Text), c.Header, true);
        ASSERT_FALSE(r.Ok) << c.Name;
        EXPECT_EQ(r.Error.Line, c.Line) << c.Name;
        EXPECT_EQ(r.Error.Column, c.Column) << c.Name;
        EXPECT_NE(r.Error.Message.find(c.Says), std::string::npos) << c.Name << ": " << r.Error.Message;
        EXPECT_EQ(r.Error.Kind, c.Kind) << c.Name;
        EXPECT_LT(r.Error.Message.size(), MaxMessageBytes) << c.Name;
    }
}

TEST(PlainGridWriters, WriteTheDocumentedBytes)
{
    TPuzzleText p;
    p.Rows = 2;
    p.Cols = 3;
    // In the character grid 12 becomes C and 61 becomes z; in the token grid both stay decimal and
    // set the width of 2.
    p.Clues = {{1, 1, 1}, {1, 3, 12}, {2, 2, 61}};
    EXPECT_EQ(FormatCharacterGrid(p), "1.C\n.z.\n");
    // Tokens right-aligned to the widest clue, so columns line up.
    EXPECT_EQ(FormatTokenGrid(p, nullptr), "2 3\n 1  - 12\n - 61  -\n");
    // One flag for each square, row by row, true for an island. The clue squares at indexes 0, 2
    // and 4 are true as well, as clues belong to islands.
    const std::vector<bool> islands{true, false, true, true, true, false};
    // The solution follows after an empty line, its marks padded to the same width as the clues so
    // that both blocks line up.
    EXPECT_EQ(FormatTokenGrid(p, &islands), "2 3\n 1  - 12\n - 61  -\n\n o  #  o\n o  o  #\n");
}
