/*
 * Turns grids of single characters or of blank-separated tokens into a TPuzzleText, and writes a
 * TPuzzleText back in either form. Both parsers settle the board's size first, then walk the rows
 * in order, adding clues with 1-based positions, and set Ok as their last step. At the first
 * misfit they return a fresh result holding only the error, with 1-based line and column, so a
 * half-filled puzzle does not reach the caller. The token parser also checks an optional solution
 * block against the clues and can turn it into moves. The writers trust the sizes and clue
 * positions they are given.
 */
#include "storage/plain_grid.h"

#include "storage/base62.h"
#include "storage/number_rule.h"
#include "storage/shown_input.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace morubira {

namespace {

// A file that does not fit the form, unless told otherwise.
TParseResult Refuse(std::size_t line, std::size_t column, std::string message,
                    TRefusalKind kind = TRefusalKind::Format)
{
    TParseResult result;
    result.Error = {line, column, std::move(message), kind};
    return result;
}

// A value the form holds, outside its range.
TParseResult RefuseValue(std::size_t line, std::size_t column, std::string message)
{
    return Refuse(line, column, std::move(message), TRefusalKind::Range);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Blanks at a line's end are invisible in an editor; they never count.
std::string_view TrimEnd(std::string_view line)
{
    // A line of blanks alone shrinks to an empty one, so wherever lines are tested through this
    // function it counts as an empty line and ends a block.
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// Text is a view into the line it was cut from, so a token is usable only while that line stays
// unchanged.
struct TToken {
    std::string_view Text;
    std::size_t Column = 0; // 1-based
};

std::vector<TToken> Tokens(std::string_view line)
{
    std::vector<TToken> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        // Blanks at the line's end leave i equal to start, and no empty token is made of them. For
        // example " 7  -" gives "7" at column 2 and "-" at column 5.
        if (i > start)
            tokens.push_back({line.substr(start, i - start), start + 1});
    }
    return tokens;
}

// Takes the side as text so that a header number can be quoted as it was typed, even one too large
// for an integer.
std::string SideMessage(const char* what, const std::string& written)
{
    return std::string("盤の") + what + "（" + written + "）が 1～" + std::to_string(MaxBoardSide) + " の範囲にありません";
}

std::string SideMessage(const char* what, std::size_t n)
{
    return SideMessage(what, std::to_string(n));
}

// Adds a clue to the puzzle, refusing a clue sum past the board's counter.
bool AddClue(TPuzzleText& p, int row, int col, int value)
{
    // The sum is raised before the test, so after a refusal ClueSum holds the total that went too
    // far, which ClueSumMessage then shows. A total of exactly 65535 passes. Callers pass values
    // of 1 to 61, which fit the 8-bit clue.
    p.ClueSum += static_cast<std::uint32_t>(value);
    if (p.ClueSum > std::numeric_limits<std::uint16_t>::max())
        return false;
    p.Clues.push_back({static_cast<GridIndex>(row), static_cast<GridIndex>(col), static_cast<std::uint8_t>(value)});
    return true;
}

std::string ClueSumMessage(const TPuzzleText& p)
{
    return "ヒントの数の合計が 65535 を超えます（" + std::to_string(p.ClueSum) + "）";
}

// Lines from first up to the first empty one.
std::size_t BlockLength(const TLineList& lines, std::size_t first)
{
    // Gives 0 when the line at first is empty or beyond the last one; the parsers take that as a
    // board without rows.
    std::size_t n = 0;
    while (first + n < lines.Count() && !TrimEnd(lines.Line(first + n)).empty())
        ++n;
    return n;
}

// Anything after the last block must be empty lines only.
std::optional<TParseResult> RefuseTrailingLines(const TLineList& lines, std::size_t from)
{
    // from may equal the number of lines, when the grid ends the file; the loop then has nothing
    // to test.
    for (std::size_t i = from; i < lines.Count(); ++i)
        if (!TrimEnd(lines.Line(i)).empty())
            return Refuse(i + 1, 1, "盤の後に読めない行があります");
    return std::nullopt;
}

enum class TTokenKind { Plain, Clue, Bad };

// The returns in ReadPuzzleToken fill these members by position, so their order matters; a return
// that names no Refusal keeps Format.
struct TTokenValue {
    TTokenKind Kind = TTokenKind::Bad;
    int Clue = 0;
    std::string Message; // when Bad
    TRefusalKind Refusal = TRefusalKind::Format;
};

// Takes plain decimal digits only: "+5" and "0x5" are Bad here, though the size line accepts such
// numbers. Leading zeros are harmless, "007" being clue 7.
TTokenValue ReadPuzzleToken(std::string_view t)
{
    if (t == "-" || t == ".")
        return {TTokenKind::Plain, 0, {}};
    long value = 0;
    bool digits = true;
    for (const char c : t) {
        if (c < '0' || c > '9') {
            digits = false;
            break;
        }
        value = value * 10 + (c - '0');
        // Without the cap a long run of digits would overflow value. The capped value is still far
        // above MaxPlainClue, so a huge number cannot turn into a valid clue, and the message
        // quotes the token itself.
        if (value > 1000000)
            value = 1000000; // only its size matters past here
    }
    // Tested before the value, because the loop stops at the first other character: "12a" leaves
    // value at 12 but is not a clue.
    if (!digits)
        return {TTokenKind::Bad, 0, "「" + ShownInput(t) + "」はマスの書き方ではありません（「-」「.」か 1～61 の数）"};
    if (value == 0)
        return {TTokenKind::Bad, 0, "ヒントの 0 は書けません（ヒントのないマスは「-」か「.」）"};
    if (value > MaxPlainClue)
        return {TTokenKind::Bad, 0, "ヒント " + ShownInput(t) + " は大きすぎます（問題ファイルに書けるのは 1～61 です）",
                TRefusalKind::Range};
    return {TTokenKind::Clue, static_cast<int>(value), {}};
}

} // namespace

TParseResult ParseCharacterGrid(const TLineList& lines)
{
    const std::size_t rows = BlockLength(lines, 0);
    if (rows == 0)
        return Refuse(1, 1, "盤の行がありません");
    // The error points at the first row past the limit, not at the start of the file.
    if (rows > static_cast<std::size_t>(MaxBoardSide))
        return RefuseValue(MaxBoardSide + 1, 1, SideMessage("行数", rows));
    // The first row sets the width for all the others. It is not empty, since rows is at least 1
    // here, so cols is at least 1 too.
    const std::size_t cols = TrimEnd(lines.Line(0)).size();
    if (cols > static_cast<std::size_t>(MaxBoardSide))
        return RefuseValue(1, MaxBoardSide + 1, SideMessage("列数", cols));

    TParseResult result;
    TPuzzleText& p = result.Puzzle;
    p.Rows = static_cast<int>(rows);
    p.Cols = static_cast<int>(cols);
    for (std::size_t r = 0; r < rows; ++r) {
        const std::string_view line = TrimEnd(lines.Line(r));
        // The column reported is the first place where the two lengths part: with 5 columns, a row
        // of 3 characters is refused at column 4 and a row of 7 at column 6.
        if (line.size() != cols)
            return Refuse(r + 1, std::min(line.size(), cols) + 1,
                          "行の長さがそろっていません（1 行目は " + std::to_string(cols) + " 文字、" +
                              std::to_string(r + 1) + " 行目は " + std::to_string(line.size()) + " 文字）");
        for (std::size_t c = 0; c < cols; ++c) {
            const char ch = line[c];
            // These two must be taken out before the digit lookup, which gives -1 for them and
            // would have them refused.
            if (ch == '.' || ch == '-')
                continue;
            // Case matters: "A" is 10 and "a" is 36. A blank inside or before a row has no digit
            // value, so it is refused below.
            const int value = Base62DigitValue(ch);
            if (value == 0)
                return Refuse(r + 1, c + 1, "ヒントの 0 は書けません（ヒントのないマスは「.」か「-」）");
            if (value < 0)
                return Refuse(r + 1, c + 1,
                              "「" + ShownInput(line.substr(c, 1)) +
                                  "」はマスを表す文字ではありません（「.」「-」、1～9、A～Z、a～z）");
            if (!AddClue(p, static_cast<int>(r) + 1, static_cast<int>(c) + 1, value))
                return RefuseValue(r + 1, c + 1, ClueSumMessage(p));
        }
    }
    if (auto refused = RefuseTrailingLines(lines, rows))
        return *refused;
    result.Ok = true;
    return result;
}

TParseResult ParseTokenGrid(const TLineList& lines, bool hasHeader, bool withMoves)
{
    std::size_t first = 0;
    std::size_t rows = 0;
    std::size_t cols = 0;
    if (hasHeader) {
        const std::string_view header = lines.Line(0);
        // An empty result covers an empty first line, a third number and anything that is not a
        // number.
        const std::vector<TNumber> size = NumbersOnly(header, 2, " \t");
        if (size.empty())
            return Refuse(1, 1, "見出し行が盤の行数と列数の 2 つの数になっていません");
        // One number stands for both, as the program's own text reads it.
        const TNumber& r = size.front();
        // With a single number front and back are the same element, so "17" gives 17 rows and 17
        // columns.
        const TNumber& c = size.back();
        const auto written = [&](const TNumber& n) {
            // Column is 1-based and End is 0-based just past the number: in " 17 20" the first
            // number has Column 2 and End 3, so two characters are cut from index 1.
            return ShownInput(header.substr(n.Column - 1, n.End - (n.Column - 1)));
        };
        // Overflow has to be asked first, since Value keeps only the low 64 bits:
        // 18446744073709551621 would otherwise pass as 5.
        if (r.Overflow || r.Value < 1 || r.Value > MaxBoardSide)
            return RefuseValue(1, r.Column, SideMessage("行数", written(r)));
        if (c.Overflow || c.Value < 1 || c.Value > MaxBoardSide)
            return RefuseValue(1, c.Column, SideMessage("列数", written(c)));
        rows = static_cast<std::size_t>(r.Value);
        cols = static_cast<std::size_t>(c.Value);
        first = 1;
    } else {
        rows = BlockLength(lines, 0);
        if (rows == 0)
            return Refuse(1, 1, "盤の行がありません");
        if (rows > static_cast<std::size_t>(MaxBoardSide))
            return RefuseValue(MaxBoardSide + 1, 1, SideMessage("行数", rows));
        cols = Tokens(lines.Line(0)).size();
        if (cols > static_cast<std::size_t>(MaxBoardSide))
            return RefuseValue(1, 1, SideMessage("列数", cols));
    }

    TParseResult result;
    TPuzzleText& p = result.Puzzle;
    p.Rows = static_cast<int>(rows);
    p.Cols = static_cast<int>(cols);
    // One flag per square at index r * cols + c, both counted from 0, while the clues themselves
    // carry positions from 1. The solution block needs the flags to tell clue squares from painted
    // ones.
    std::vector<bool> isClue(rows * cols, false);

    // Reads one row of the puzzle or of the solution; the message when it does not fit.
    const auto rowTokens = [&](std::size_t lineIndex, std::size_t row, const char* block,
                               std::vector<TToken>& tokens) -> std::optional<TParseResult> {
        // With a header the row count is a demand, so an empty line inside the block is a missing
        // row, not its end.
        if (lineIndex >= lines.Count() || TrimEnd(lines.Line(lineIndex)).empty())
            return Refuse(lineIndex + 1, 1,
                          std::string(block) + "の " + std::to_string(row) + " 行目がありません（" +
                              std::to_string(rows) + " 行必要です）");
        tokens = Tokens(lines.Line(lineIndex));
        if (tokens.size() != cols) {
            // Too many tokens point at the first surplus one, too few at the place just past the
            // line's text: for 3 columns, "- - - 5" gives column 7 and "- -" gives column 4.
            const std::size_t at =
                tokens.size() > cols ? tokens[cols].Column : TrimEnd(lines.Line(lineIndex)).size() + 1;
            return Refuse(lineIndex + 1, at,
                          std::string(block) + "の " + std::to_string(row) + " 行目のマスが " +
                              std::to_string(tokens.size()) + " 個です（" + std::to_string(cols) + " 個必要です）");
        }
        return std::nullopt;
    };

    std::vector<TToken> tokens;
    for (std::size_t r = 0; r < rows; ++r) {
        if (auto refused = rowTokens(first + r, r + 1, "盤", tokens))
            return *refused;
        for (std::size_t c = 0; c < cols; ++c) {
            const TTokenValue v = ReadPuzzleToken(tokens[c].Text);
            if (v.Kind == TTokenKind::Bad)
                return Refuse(first + r + 1, tokens[c].Column, v.Message, v.Refusal);
            if (v.Kind == TTokenKind::Clue) {
                if (!AddClue(p, static_cast<int>(r) + 1, static_cast<int>(c) + 1, v.Clue))
                    return RefuseValue(first + r + 1, tokens[c].Column, ClueSumMessage(p));
                isClue[r * cols + c] = true;
            }
        }
    }

    // After a header the solution may follow the rows directly. Without one the rows ended at an
    // empty line or at the end of the file, so a separating line is present whenever more text
    // follows.
    std::size_t next = first + rows;
    while (next < lines.Count() && TrimEnd(lines.Line(next)).empty())
        ++next;
    if (next >= lines.Count()) {
        result.Ok = true;
        return result;
    }

    // The solution block.
    std::vector<TMoveLine> moves;
    // The block is checked in full even when withMoves is false, so a bad solution refuses the
    // file either way; only the storing at the end depends on the flag.
    for (std::size_t r = 0; r < rows; ++r) {
        const std::size_t lineIndex = next + r;
        if (auto refused = rowTokens(lineIndex, r + 1, "解答", tokens))
            return *refused;
        for (std::size_t c = 0; c < cols; ++c) {
            const std::string_view t = tokens[c].Text;
            bool island = false;
            if (t == "#" || t == "x" || t == "X") {
                island = false;
            } else if (t == "o" || t == "O" || t == "." || t == "-" || ReadPuzzleToken(t).Kind == TTokenKind::Clue) {
                island = true;
            } else {
                return Refuse(lineIndex + 1, tokens[c].Column,
                              "「" + ShownInput(t) +
                                  "」は解答のマスの書き方ではありません（壁は「#」「x」、島は「o」「.」「-」）");
            }
            // A clue square is an island already, so it is checked but makes no move.
            if (isClue[r * cols + c]) {
                if (!island)
                    return Refuse(lineIndex + 1, tokens[c].Column, "ヒントのマスは島です（壁にはできません）");
                continue;
            }
            // For example "#" in the third square of the second row becomes kind 2 at row 2,
            // column 3, and LineNo names the line it was read from.
            TMoveLine m;
            m.Kind = island ? 1 : 2;
            m.Row = static_cast<GridIndex>(r + 1);
            m.Col = static_cast<GridIndex>(c + 1);
            m.Playable = true;
            m.LineNo = lineIndex + 1;
            moves.push_back(m);
        }
    }
    if (auto refused = RefuseTrailingLines(lines, next + rows))
        return *refused;
    if (withMoves) {
        p.HasMoveSection = true;
        // The count is taken before the list is moved away below.
        p.MoveCount = static_cast<std::int32_t>(moves.size());
        p.Seconds = 0;
        p.Moves = std::move(moves);
    }
    result.Ok = true;
    return result;
}

std::string FormatCharacterGrid(const TPuzzleText& puzzle)
{
    const std::size_t cols = static_cast<std::size_t>(puzzle.Cols);
    // One string holds the whole grid, each row taking cols + 1 places with its LF last. With 3
    // columns the line ends fall at indexes 3 and 7, and a clue at row 2, column 3 goes to index
    // 6.
    std::string out(static_cast<std::size_t>(puzzle.Rows) * (cols + 1), '.');
    for (std::size_t r = 1; r <= static_cast<std::size_t>(puzzle.Rows); ++r)
        out[r * (cols + 1) - 1] = '\n';
    for (const TClueSquare& clue : puzzle.Clues)
        if (clue.Clue > 0)
            out[static_cast<std::size_t>(clue.Row - 1) * (cols + 1) + static_cast<std::size_t>(clue.Col - 1)] =
                IntToBase62(clue.Clue).at(0);
    return out;
}

std::string FormatTokenGrid(const TPuzzleText& puzzle, const std::vector<bool>* islands)
{
    const std::size_t rows = static_cast<std::size_t>(puzzle.Rows);
    const std::size_t cols = static_cast<std::size_t>(puzzle.Cols);
    std::vector<std::string> cells(rows * cols, "-");
    // Grows to the longest clue's digits and serves both blocks, so the solution's columns line up
    // with the puzzle's.
    std::size_t width = 1;
    for (const TClueSquare& clue : puzzle.Clues)
        if (clue.Clue > 0) {
            std::string& cell = cells[static_cast<std::size_t>(clue.Row - 1) * cols + static_cast<std::size_t>(clue.Col - 1)];
            cell = std::to_string(clue.Clue);
            width = std::max(width, cell.size());
        }

    // cellText hands back a view of a stored cell or of a literal, so one routine writes both
    // blocks without copying cells.
    const auto writeRow = [&](std::string& out, std::size_t r, const auto& cellText) {
        for (std::size_t c = 0; c < cols; ++c) {
            const std::string_view t = cellText(r * cols + c);
            if (c > 0)
                out += ' ';
            // No cell is longer than width, so the subtraction cannot wrap below zero. With width
            // 2 the cells "-", "7" and "12" come out as " -  7 12".
            out.append(width - t.size(), ' ');
            out += t;
        }
        out += '\n';
    };

    std::string out = std::to_string(rows) + " " + std::to_string(cols) + "\n";
    for (std::size_t r = 0; r < rows; ++r)
        writeRow(out, r, [&](std::size_t i) -> std::string_view { return cells[i]; });
    // islands must hold rows * cols entries in the same order as cells, since the index is not
    // checked. Clue squares appear by their flag too, not by their number.
    if (islands != nullptr) {
        out += '\n';
        for (std::size_t r = 0; r < rows; ++r)
            writeRow(out, r, [&](std::size_t i) -> std::string_view { return (*islands)[i] ? "o" : "#"; });
    }
    return out;
}

}  // namespace morubira
