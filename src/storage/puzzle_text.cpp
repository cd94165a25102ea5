/*
 * Reads a puzzle text from top to bottom into one result: the size line, the grid rows and, on
 * request, the move section. The size must be accepted first, since it fixes how many rows follow,
 * how long they must be and where the count line stands. The grid pass remembers which squares
 * hold clues, and the move pass uses that to judge move lines. A misfit in size, grid or seconds
 * ends the read, while a bad move line is only marked unplayable.
 */
#include "storage/puzzle_text.h"

#include "storage/base62.h"
#include "storage/number_rule.h"
#include "storage/shown_input.h"

#include <limits>
#include <vector>

namespace morubira {

namespace {

TParseResult Refuse(std::size_t line, std::size_t column, std::string message,
                    TRefusalKind kind = TRefusalKind::Format)
{
    // Ok stays false and Puzzle empty, so whatever was read before the misfit is dropped.
    TParseResult result;
    result.Error = {line, column, std::move(message), kind};
    return result;
}

TParseResult RefuseValue(std::size_t line, std::size_t column, std::string message)
{
    return Refuse(line, column, std::move(message), TRefusalKind::Range);
}

bool InRange(const TNumber& n, std::int64_t lo, std::int64_t hi)
{
    return !n.Overflow && n.Value >= lo && n.Value <= hi;
}

// A size the header does not hold is a line that does not fit; a size it
// holds outside 1..252 is a value out of range, shown as written when it
// passes 64 bits.
TParseResult RefuseSize(const char* what, const char* where, const TNumber& n, std::string_view header)
{
    if (!n.HasDigits)
        return Refuse(1, n.Column,
                      std::string("見出し行") + where + "盤の" + what + "がありません（行数と列数を数で書きます）");
    // Column counts from 1 and End from 0: a number with Column 5 and End 30 is cut from offset 4
    // with length 26.
    const std::string written = n.Overflow ? ShownInput(header.substr(n.Column - 1, n.End - (n.Column - 1)))
                                           : std::to_string(n.Value);
    return RefuseValue(1, n.Column,
                       std::string("盤の") + what + "（" + written + "）が 1～" + std::to_string(MaxBoardSide) +
                           " の範囲にありません");
}

} // namespace

TParseResult ParsePuzzleText(const TLineList& lines, bool withMoves)
{
    if (lines.Count() == 0)
        return Refuse(1, 1, "ファイルが空です: 盤の大きさを書いた見出し行がありません");

    TNumberReader header(lines.Line(0));
    const TNumber rows = header.ReadNumber();
    const TNumber cols = header.ReadNumber();
    // Rows are judged first, so a header with both sizes wrong names only the rows. Past both
    // checks the casts and Rows * Cols fit an int.
    if (!InRange(rows, 1, MaxBoardSide))
        return RefuseSize("行数", "の始めに", rows, lines.Line(0));
    if (!InRange(cols, 1, MaxBoardSide))
        return RefuseSize("列数", "に", cols, lines.Line(0));

    TParseResult result;
    TPuzzleText& p = result.Puzzle;
    p.Rows = static_cast<int>(rows.Value);
    p.Cols = static_cast<int>(cols.Value);

    // Which squares hold a clue, so that move lines on them can be judged here.
    std::vector<bool> isClue(static_cast<std::size_t>(p.Rows * p.Cols), false);
    for (int r = 1; r <= p.Rows; ++r) {
        const std::size_t lineNo = static_cast<std::size_t>(r) + 1;
        if (static_cast<std::size_t>(r) >= lines.Count())
            return Refuse(lineNo, 1,
                          "盤の " + std::to_string(r) + " 行目がありません（見出しの後に " + std::to_string(p.Rows) +
                              " 行必要です）");
        const std::string& line = lines.Line(static_cast<std::size_t>(r));
        if (line.size() < static_cast<std::size_t>(p.Cols))
            return Refuse(lineNo, line.size() + 1,
                          "盤の " + std::to_string(r) + " 行目が短すぎます（" + std::to_string(p.Cols) +
                              " 文字必要ですが " + std::to_string(line.size()) + " 文字です）");
        for (int c = 1; c <= p.Cols; ++c) {
            const int value = Base62DigitValue(line[static_cast<std::size_t>(c) - 1]);
            if (value < 0)
                continue;
            p.ClueSum += static_cast<std::uint32_t>(value);
            // Tested after each clue, so the 32-bit sum cannot wrap and the column reported is
            // that of the clue that passed the limit.
            if (p.ClueSum > std::numeric_limits<std::uint16_t>::max())
                return RefuseValue(lineNo, static_cast<std::size_t>(c),
                                   "ヒントの数の合計が 65535 を超えます（" + std::to_string(p.ClueSum) + "）");
            p.Clues.push_back({static_cast<GridIndex>(r), static_cast<GridIndex>(c), static_cast<std::uint8_t>(value)});
            // A digit 0 is listed among the clues, yet its square stays open to move lines. With
            // 17 columns, row 2 column 3 has index 19.
            isClue[static_cast<std::size_t>((r - 1) * p.Cols + (c - 1))] = value > 0;
        }
    }

    // Index of the count line: with 17 rows it is 18, so a text of 18 lines has no move section
    // and one of 19 does.
    const std::size_t countLine = static_cast<std::size_t>(p.Rows) + 1;
    if (!withMoves || lines.Count() <= countLine) {
        result.Ok = true;
        return result;
    }
    p.HasMoveSection = true;
    TNumberReader counts(lines.Line(countLine));
    // The count and the seconds are 32-bit fields: they keep the low bits as written.
    p.MoveCount = static_cast<std::int32_t>(static_cast<std::uint32_t>(counts.ReadNumber().Value));
    const TNumber seconds = counts.ReadNumber();
    // 4294967301 becomes 5 and is accepted; 2147483648 becomes -2147483648 and is refused below.
    p.Seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(seconds.Value));
    // A negative time would stand as a best time no game could ever beat.
    if (seconds.Negative || p.Seconds < 0)
        return RefuseValue(countLine + 1, seconds.Column,
                           seconds.Negative
                               ? std::string("経過秒数が負の数です")
                               : "経過秒数が 32 ビットでは負の数になります（" + std::to_string(p.Seconds) + "）");

    // Move lines past the end of the text read as empty lines (kind 0), which
    // are skipped; so only the lines present need to be looked at.
    const std::size_t present = lines.Count() - countLine - 1;
    // A count that turned negative, such as 4294967295 kept as -1, asks for no moves.
    const std::size_t wanted = p.MoveCount > 0 ? static_cast<std::size_t>(p.MoveCount) : 0;
    // The smaller of the two, so a huge count reserves no more than the text holds.
    const std::size_t n = wanted < present ? wanted : present;
    p.Moves.reserve(n);
    for (std::size_t i = 1; i <= n; ++i) {
        TNumberReader move(lines.Line(countLine + i));
        const TNumber kind = move.ReadNumber();
        const TNumber row = move.ReadNumber();
        const TNumber col = move.ReadNumber();
        TMoveLine m;
        m.LineNo = countLine + i + 1;
        // The range tests must come first: they keep the isClue index inside the grid.
        m.Playable = InRange(kind, 1, 2) && InRange(row, 1, p.Rows) && InRange(col, 1, p.Cols) &&
                     !isClue[static_cast<std::size_t>((row.Value - 1) * p.Cols + (col.Value - 1))];
        if (m.Playable) {
            m.Kind = static_cast<std::uint8_t>(kind.Value);
            m.Row = static_cast<GridIndex>(row.Value);
            m.Col = static_cast<GridIndex>(col.Value);
        }
        // Unplayable lines are kept too, with Kind 0, so Moves stays in step with the lines of the
        // text.
        p.Moves.push_back(m);
    }
    result.Ok = true;
    return result;
}

TParseResult ParsePuzzleText(std::string_view bytes, bool withMoves)
{
    TLineList lines;
    lines.SetText(bytes);
    return ParsePuzzleText(lines, withMoves);
}

std::string DescribeError(const TPuzzleTextError& error)
{
    return "行 " + std::to_string(error.Line) + "、桁 " + std::to_string(error.Column) + ": " + error.Message;
}

TLineList SamplePuzzle()
{
    return TLineList(std::vector<std::string>(SamplePuzzleLines.begin(), SamplePuzzleLines.end()));
}

}  // namespace morubira
