// The three forms together: which form a file's content is read as, the
// round trips between them, and what a form that cannot hold a game leaves out.
#include "storage/puzzle_forms.h"

#include "storage/plain_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morubira;

namespace {

// The sample as one string: each line gets a CR LF, the last one included. The round-trip test
// compares against these bytes.
std::string SampleText()
{
    std::string text;
    for (const std::string_view line : SamplePuzzleLines)
        text += std::string(line) + "\r\n";
    return text;
}

// A rows x cols puzzle with clues scattered over it, every value 1..61 used
// on large boards, their sum within the board's counter.
TPuzzleText Scattered(int rows, int cols)
{
    TPuzzleText p;
    p.Rows = rows;
    p.Cols = cols;
    int n = 0;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            if (++n % 97 == 1) {
                // n counts squares from 1 in reading order, and a clue falls on 1, 98, 195 and so
                // on; the k-th one after the first has the value k % 61 + 1. On 252 x 252 that is
                // 655 clues with a sum of 19945, well under 65535.
                const auto clue = static_cast<std::uint8_t>(n / 97 % 61 + 1);
                p.Clues.push_back({static_cast<GridIndex>(r), static_cast<GridIndex>(c), clue});
                // Kept up by hand, as no parser fills it here.
                p.ClueSum += clue;
            }
    return p;
}

// Sends the bytes through the form detection; moves are read unless the test says otherwise.
TFormParseResult Parse(const std::string& bytes, bool withMoves = true)
{
    return ParseAnyPuzzleText(bytes, withMoves);
}

// The sample's rows under another header.
std::string SampleUnder(const std::string& header)
{
    std::string text = header + "\r\n";
    for (std::size_t i = 1; i < SamplePuzzleLines.size(); ++i)
        text += std::string(SamplePuzzleLines[i]) + "\r\n";
    return text;
}

constexpr TRefusalKind Format = TRefusalKind::Format;
constexpr TRefusalKind Range = TRefusalKind::Range;

} // namespace

TEST(PuzzleForms, TheContentTellsTheForm)
{
    const struct {
        const char* Name;
        std::string Text;
        TPuzzleForm Form;
        int Rows, Cols;
        std::size_t Clues;
        int Moves = -1; // the move section's lines; -1: none
    } cases[] = {
        {"own text", SampleText(), TPuzzleForm::Text, 17, 17, 37},
        {"own text with a header of one number", "2\r\n1.\r\n.1\r\n", TPuzzleForm::Text, 2, 2, 2},
        // The number rule's hexadecimal forms of 17, with the rows of the sample.
        {"own text with a hexadecimal header", SampleUnder("$11 0x11"), TPuzzleForm::Text, 17, 17, 37},
        {"own text with a header of x forms", SampleUnder("  x11  X11"), TPuzzleForm::Text, 17, 17, 37},
        {"own text with a signed header", SampleUnder("+17 +17"), TPuzzleForm::Text, 17, 17, 37},
        {"own text with a comma in its header", SampleUnder("17,17"), TPuzzleForm::Text, 17, 17, 37},
        // Blanks are squares without a clue in the program's own text.
        {"own text with blanks for squares", "   1   3\r\n1 2\r\n", TPuzzleForm::Text, 1, 3, 2},
        {"own text with characters past its columns", "  1  2\r\nab9zz\r\n", TPuzzleForm::Text, 1, 2, 2},
        {"own text with a line after its moves", "   1   1\r\n.\r\n   1 5\r\n2   1   1\r\nnote\r\n",
         TPuzzleForm::Text, 1, 1, 0, 1},
        // An empty line after the grid is a count line of no moves.
        {"own text of one column and an empty line", "   3   1\r\n.\r\n.\r\n.\r\n\r\n", TPuzzleForm::Text, 3, 1,
         0, 0},
        {"grid with a header is own text", "2 3\n1-2\n...\n", TPuzzleForm::Text, 2, 3, 2},
        {"grid", "1.2\n...\n", TPuzzleForm::Grid, 2, 3, 2},
        {"grid whose first row is a digit", "5\n.\n.\n", TPuzzleForm::Grid, 3, 1, 1},
        {"tokens with a header", "2 2\n1 -\n- 12\n", TPuzzleForm::Tokens, 2, 2, 2},
        {"tokens with a header led by a tab", "\t2 2\n1 -\n- 12\n", TPuzzleForm::Tokens, 2, 2, 2},
        {"tokens without a header", "1 -\n- 12\n", TPuzzleForm::Tokens, 2, 2, 2},
        {"tokens in one column", "3 1\n 1\n12\n -\n", TPuzzleForm::Tokens, 3, 1, 2},
        {"tokens in one column without a header", "-\n12\n", TPuzzleForm::Tokens, 2, 1, 1},
        // One character a row reads as the program's own text up to the
        // empty line; only the token grid reads the solution after it.
        {"tokens in one column with a solution", "3 1\n-\n-\n-\n\n#\n#\n#\n", TPuzzleForm::Tokens, 3, 1, 0, 3},
        {"tokens in one row with a solution", "1 3\n2 - -\n\no o #\n", TPuzzleForm::Tokens, 1, 3, 1, 2},
        {"tokens of one square with a solution", "1 1\n-\n\n#\n", TPuzzleForm::Tokens, 1, 1, 0, 1},
        // Its first row reads as a header, which the rows after it do not fit.
        {"grid of one digit row", "12\n..\n", TPuzzleForm::Grid, 2, 2, 2},
    };
    for (const auto& c : cases) {
        const TFormParseResult r = Parse(c.Text);
        ASSERT_TRUE(r.Ok) << c.Name << ": " << DescribeError(r.Error);
        EXPECT_EQ(r.Form, c.Form) << c.Name;
        EXPECT_EQ(r.Puzzle.Rows, c.Rows) << c.Name;
        EXPECT_EQ(r.Puzzle.Cols, c.Cols) << c.Name;
        EXPECT_EQ(r.Puzzle.Clues.size(), c.Clues) << c.Name;
        EXPECT_EQ(r.Puzzle.HasMoveSection ? static_cast<int>(r.Puzzle.Moves.size()) : -1, c.Moves) << c.Name;
        // Read without moves, a file is still recognised by all of it.
        const TFormParseResult plain = Parse(c.Text, false);
        ASSERT_TRUE(plain.Ok) << c.Name;
        EXPECT_EQ(plain.Form, c.Form) << c.Name;
        EXPECT_FALSE(plain.Puzzle.HasMoveSection) << c.Name;
    }
}

TEST(PuzzleForms, ARefusedFileIsReportedInTheFormItLooksLike)
{
    const struct {
        const char* Name;
        std::string Text;
        std::size_t Line, Column;
        const char* Says;
        TRefusalKind Kind;
    } cases[] = {
        {"tokens with a clue above 61", "2 2\n62 -\n- -\n", 2, 1, "ヒント 62 は大きすぎます", Range},
        {"grid with a stray character", "1.\n.#\n", 2, 2, "「#」", Format},
        // Its first row also reads as the header of a 1 x 2 own text, which
        // would show a board the file never meant.
        {"grid of a digit row with a stray character", "1.2\n.?.\n", 2, 2, "「?」", Format},
        {"own text with a short row", "   2   3\r\n1..\r\n..\r\n", 3, 3, "短すぎます", Format},
        {"empty file", "", 1, 1, "ファイルが空です", Format},
        // Entries with blanks between them after a header: the token grid
        // refuses the row the program's own text would read only in part.
        {"tokens with a header and a long row", "2 2\n1 -\n- 1 -\n", 3, 5, "マスが 3 個です（2 個必要です）", Format},
        {"tokens without a header and uneven rows", "1 -\n- 1 -\n", 2, 5, "マスが 3 個です（2 個必要です）", Format},
        // A NUL ends the header's first number: only the program's own text reads such a line.
        {"own text with a NUL in its header", std::string("17\0\r\n", 5) + SampleUnder("").substr(2), 1, 4,
         "見出し行に盤の列数がありません", Format},
        {"tokens in one column with a header led by a tab", "\t3 1\n-\n-\n", 4, 1, "盤の 3 行目がありません", Format},
        {"tokens with a header of 20 digits", "99999999999999999999 2\n1 -\n- 1\n", 1, 1,
         "盤の行数（99999999999999999999）が 1～252 の範囲にありません", Range},
        {"own text with a header of 20 digits", SampleUnder("99999999999999999999 17"), 1, 1,
         "盤の行数（99999999999999999999）が 1～252 の範囲にありません", Range},
        {"tokens with a word of a mebibyte", "2 2\n1 " + std::string(1024 * 1024, 'y') + "\n- -\n", 2, 3,
         "「yyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy…」はマスの書き方ではありません", Format},
    };
    for (const auto& c : cases) {
        const TFormParseResult r = Parse(c.Text);
        ASSERT_FALSE(r.Ok) << c.Name << " read as " << PuzzleFormName(r.Form);
        EXPECT_EQ(r.Error.Line, c.Line) << c.Name;
        EXPECT_EQ(r.Error.Column, c.Column) << c.Name;
        EXPECT_NE(r.Error.Message.find(c.Says), std::string::npos) << c.Name << ": " << r.Error.Message;
        EXPECT_EQ(r.Error.Kind, c.Kind) << c.Name;
        EXPECT_LT(r.Error.Message.size(), 400u) << c.Name;
    }
}

TEST(PuzzleForms, TextThroughGridAndTokensBackToTextIsByteIdenticalAtEverySize)
{
    const struct {
        // The smallest and largest boards, single lines in both directions, and the size of the
        // sample.
        int Rows, Cols;
    } sizes[] = {{1, 1}, {1, 252}, {252, 1}, {17, 17}, {252, 252}};
    for (const auto& s : sizes) {
        // The own text is the reference: each pass goes from it to a plain form and back, and must
        // end with these very bytes.
        const std::string text = FormatPuzzleAs(Scattered(s.Rows, s.Cols), TPuzzleForm::Text).Bytes;
        for (const TPuzzleForm via : {TPuzzleForm::Grid, TPuzzleForm::Tokens}) {
            const TFormParseResult first = Parse(text);
            ASSERT_TRUE(first.Ok) << s.Rows << "x" << s.Cols;
            ASSERT_EQ(first.Form, TPuzzleForm::Text);
            const std::string plain = FormatPuzzleAs(first.Puzzle, via).Bytes;
            const TFormParseResult second = Parse(plain);
            ASSERT_TRUE(second.Ok) << s.Rows << "x" << s.Cols << " " << PuzzleFormName(via) << ": "
                                   << DescribeError(second.Error);
            // One column of one-character tokens is the program's own text too, and reads alike.
            if (s.Cols > 1 || via == TPuzzleForm::Grid) {
                EXPECT_EQ(second.Form, via) << s.Rows << "x" << s.Cols;
            }
            EXPECT_EQ(FormatPuzzleAs(second.Puzzle, TPuzzleForm::Text).Bytes, text)
                << s.Rows << "x" << s.Cols << " via " << PuzzleFormName(via);
        }
    }
    // The sample as the window has it, too.
    const TFormParseResult sample = Parse(SampleText());
    const TFormParseResult grid = Parse(FormatPuzzleAs(sample.Puzzle, TPuzzleForm::Grid).Bytes);
    EXPECT_EQ(FormatPuzzleAs(grid.Puzzle, TPuzzleForm::Text).Bytes, SampleText());
}

// One row, one column and one square, with and without a solution: every
// form there and back, both ways, with the moves wherever the form holds them.
TEST(PuzzleForms, BoardsOfOneRowOneColumnOrOneSquareKeepTheirMovesThroughEveryForm)
{
    const struct {
        const char* Name;
        int Rows, Cols;
        std::vector<TClueSquare> Clues;
        std::vector<bool> Islands; // the solution, row by row
    } shapes[] = {
        {"one square without a clue", 1, 1, {}, {false}},
        {"one square with a clue", 1, 1, {{1, 1, 1}}, {true}},
        {"one row", 1, 3, {{1, 1, 2}}, {true, true, false}},
        {"one row of a two-digit clue", 1, 12, {{1, 12, 11}}, {false, true, true, true, true, true, true, true, true, true, true, true}},
        {"one column without clues", 3, 1, {}, {false, false, false}},
        {"one column", 3, 1, {{1, 1, 2}}, {true, true, false}},
        {"one column of a two-digit clue", 12, 1, {{1, 1, 11}}, {true, true, true, true, true, true, true, true, true, true, true, false}},
    };
    for (const auto& shape : shapes) {
        TPuzzleText puzzle;
        puzzle.Rows = shape.Rows;
        puzzle.Cols = shape.Cols;
        puzzle.Clues = shape.Clues;
        for (const TClueSquare& clue : shape.Clues)
            puzzle.ClueSum += clue.Clue;
        const std::string puzzleText = FormatPuzzleAs(puzzle, TPuzzleForm::Text).Bytes;
        const std::string solved = FormatTokenGrid(puzzle, &shape.Islands);

        const TFormParseResult solution = Parse(solved);
        ASSERT_TRUE(solution.Ok) << shape.Name << ": " << DescribeError(solution.Error);
        EXPECT_EQ(solution.Form, TPuzzleForm::Tokens) << shape.Name;
        ASSERT_TRUE(solution.Puzzle.HasMoveSection) << shape.Name;
        EXPECT_EQ(solution.Puzzle.Moves.size(), shape.Islands.size() - shape.Clues.size()) << shape.Name;
        const std::string gameText = FormatPuzzleAs(solution.Puzzle, TPuzzleForm::Text).Bytes;
        const TFormParseResult game = Parse(gameText);
        ASSERT_TRUE(game.Ok) << shape.Name;
        EXPECT_EQ(game.Form, TPuzzleForm::Text) << shape.Name;
        EXPECT_EQ(FormatPuzzleAs(game.Puzzle, TPuzzleForm::Tokens).Bytes, solved) << shape.Name;

        for (const TPuzzleForm via : {TPuzzleForm::Text, TPuzzleForm::Grid, TPuzzleForm::Tokens}) {
            for (const bool withMoves : {false, true}) {
                const std::string& start = withMoves ? gameText : puzzleText;
                const std::string at = shape.Name + std::string(withMoves ? " game" : " puzzle") + " via " +
                                       PuzzleFormName(via);
                const TFormattedPuzzle there = FormatPuzzleAs(Parse(start).Puzzle, via);
                EXPECT_EQ(there.MovesLeftOut, withMoves && via == TPuzzleForm::Grid) << at;
                const TFormParseResult read = Parse(there.Bytes);
                ASSERT_TRUE(read.Ok) << at << ": " << DescribeError(read.Error);
                const std::string back = FormatPuzzleAs(read.Puzzle, TPuzzleForm::Text).Bytes;
                EXPECT_EQ(back, there.MovesLeftOut ? puzzleText : start) << at;
                // And the other way: from the form to the text and back to the same bytes.
                EXPECT_EQ(FormatPuzzleAs(Parse(back).Puzzle, via).Bytes, there.Bytes) << at;
            }
        }
    }
}

TEST(PuzzleForms, ASolutionTravelsAsAGameAndComesBackAsASolution)
{
    // 2 x 2: the clue 2 at (1, 1) with (1, 2); the walls (2, 1) and (2, 2).
    const std::string tokens = "2 2\n2 -\n- -\n\no o\n# #\n";
    const TFormParseResult r = Parse(tokens);
    ASSERT_TRUE(r.Ok) << DescribeError(r.Error);
    const TFormattedPuzzle text = FormatPuzzleAs(r.Puzzle, TPuzzleForm::Text);
    // The clue square gets no move, so the other three squares give three moves: an island at (1,
    // 2) and walls at (2, 1) and (2, 2). The time is 0 because a solution has none.
    EXPECT_EQ(text.Bytes, "   2   2\r\n2.\r\n..\r\n   3 0\r\n1   1   2\r\n2   2   1\r\n2   2   2\r\n");
    EXPECT_FALSE(text.MovesLeftOut);
    const TFormParseResult game = Parse(text.Bytes);
    ASSERT_TRUE(game.Ok);
    // The moves fill the board, so the tokens get their solution block back.
    EXPECT_EQ(FormatPuzzleAs(game.Puzzle, TPuzzleForm::Tokens).Bytes, tokens);

    const TFormattedPuzzle grid = FormatPuzzleAs(game.Puzzle, TPuzzleForm::Grid);
    EXPECT_EQ(grid.Bytes, "2.\n..\n");
    // The grid has room for clues alone, so the game's moves are reported as left out.
    EXPECT_TRUE(grid.MovesLeftOut);
}

TEST(PuzzleForms, AnUnfinishedGameGivesTokensWithoutASolution)
{
    // One move of the three that would finish the board, with a time of 30 seconds.
    const std::string game = "   2   2\r\n2.\r\n..\r\n   1 30\r\n1   1   2\r\n";
    const TFormParseResult r = Parse(game);
    ASSERT_TRUE(r.Ok);
    const TFormattedPuzzle tokens = FormatPuzzleAs(r.Puzzle, TPuzzleForm::Tokens);
    // Tokens can hold a finished solution but not a game under way, so the move is dropped and the
    // flag says so.
    EXPECT_EQ(tokens.Bytes, "2 2\n2 -\n- -\n");
    EXPECT_TRUE(tokens.MovesLeftOut);
    // Read without moves, nothing is left out.
    EXPECT_FALSE(FormatPuzzleAs(Parse(game, false).Puzzle, TPuzzleForm::Tokens).MovesLeftOut);
}

TEST(PuzzleForms, FormNamesReadBack)
{
    for (const TPuzzleForm form : {TPuzzleForm::Text, TPuzzleForm::Grid, TPuzzleForm::Tokens})
        EXPECT_EQ(PuzzleFormNamed(PuzzleFormName(form)), form);
    // An unknown name gives no form instead of a default one.
    EXPECT_EQ(PuzzleFormNamed("csv"), std::nullopt);
}
