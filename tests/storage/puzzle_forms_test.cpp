// The three forms together: which form a file's content is read as, the
// round trips between them, and what a form that cannot hold a game leaves out.
#include "storage/puzzle_forms.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace

TEST(PuzzleForms, TheContentTellsTheForm)
{
    const struct {
        const char* Name;
        std::string Text;
        // The form expected from the content alone. "5" over two more rows reads as a header of 5
        // x 5 that two rows cannot fill, so the text is a grid of three rows with the clue 5.
        TPuzzleForm Form;
        int Rows, Cols;
        std::size_t Clues;
    } cases[] = {
        {"own text", SampleText(), TPuzzleForm::Text, 17, 17, 37},
        {"own text with a header of one number", "2\r\n1.\r\n.1\r\n", TPuzzleForm::Text, 2, 2, 2},
        {"grid with a header is own text", "2 3\n1-2\n...\n", TPuzzleForm::Text, 2, 3, 2},
        {"grid", "1.2\n...\n", TPuzzleForm::Grid, 2, 3, 2},
        {"grid whose first row is a digit", "5\n.\n.\n", TPuzzleForm::Grid, 3, 1, 1},
        {"tokens with a header", "2 2\n1 -\n- 12\n", TPuzzleForm::Tokens, 2, 2, 2},
        {"tokens without a header", "1 -\n- 12\n", TPuzzleForm::Tokens, 2, 2, 2},
        {"tokens in one column", "3 1\n 1\n12\n -\n", TPuzzleForm::Tokens, 3, 1, 2},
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
    }
}

TEST(PuzzleForms, ARefusedFileIsReportedInTheFormItLooksLike)
{
    const struct {
        const char* Name;
        std::string Text;
        // The position belongs to the form that reports it. "1 2" under a header of 1 x 3 has two
        // tokens, so the error is at column 4, one past the end of the row.
        std::size_t Line, Column;
        const char* Says;
    } cases[] = {
        {"tokens with a clue above 61", "2 2\n62 -\n- -\n", 2, 1, "ヒント 62 は大きすぎます"},
        {"grid with a stray character", "1.\n.#\n", 2, 2, "「#」"},
        {"own text with a short row", "   2   3\r\n1..\r\n..\r\n", 3, 3, "短すぎます"},
        {"empty file", "", 1, 1, "ファイルが空です"},
        // Blanks in its rows make an own text a token grid, which refuses it.
        {"own text with blanks in a row", "   1   3\r\n1 2\r\n", 2, 4, "マスが 2 個です（3 個必要です）"},
    };
    for (const auto& c : cases) {
        const TFormParseResult r = Parse(c.Text);
        ASSERT_FALSE(r.Ok) << c.Name << " read as " << PuzzleFormName(r.Form);
        EXPECT_EQ(r.Error.Line, c.Line) << c.Name;
        EXPECT_EQ(r.Error.Column, c.Column) << c.Name;
        EXPECT_NE(r.Error.Message.find(c.Says), std::string::npos) << c.Name << ": " << r.Error.Message;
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
