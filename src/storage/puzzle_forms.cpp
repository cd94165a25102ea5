#include "storage/puzzle_forms.h"

#include "board/board_core.h"
#include "storage/base62.h"
#include "storage/number_rule.h"
#include "storage/plain_grid.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace morubira {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view line)
{
    while (!line.empty() && IsBlank(line.back()))
        line.remove_suffix(1);
    return line;
}

// One or two numbers by the number rule (hexadecimal forms and signs too)
// with blanks around and between them, nothing else: the size line of the
// program's own text or of a token grid.
std::vector<TNumber> HeaderNumbers(std::string_view line)
{
    return NumbersOnly(line, 2, " \t");
}

// A number ended by a character that neither a grid nor a token row holds
// ("17\0", "17,17"): only the program's own text reads such a line, as a size.
bool StartsWithASizeOnly(std::string_view line)
{
    TNumberReader reader(line);
    const TNumber n = reader.ReadNumber();
    if (!n.HasDigits || n.End >= line.size())
        return false;
    const char c = line[n.End];
    return !IsBlank(c) && c != '.' && c != '-' && Base62DigitValue(c) < 0;
}

// Blanks between two entries of the line (not only at its ends).
bool HasInnerBlank(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const std::size_t last = line.find_last_not_of(" \t");
    return line.substr(first, last - first + 1).find_first_of(" \t") != std::string_view::npos;
}

// A first line of digits alone heads a column of rows of its own length: it
// is the first row of a character grid, not a header.
bool StartsAGrid(const TLineList& lines)
{
    const std::string_view first = lines.Line(0);
    if (first.find_first_of(" \t") != std::string_view::npos || lines.Count() < 2)
        return false;
    for (std::size_t i = 1; i < lines.Count() && !lines.Line(i).empty(); ++i)
        if (lines.Line(i).size() != first.size())
            return false;
    return !lines.Line(1).empty();
}

// Rows after a header that only a token grid writes: entries with blanks
// between them, or in a single column an entry of more than one character or
// set right by blanks ("12", " 7"), which the program's own text would read
// as its first character alone.
bool HoldsTokenRows(const TLineList& lines)
{
    const std::vector<TNumber> size = HeaderNumbers(lines.Line(0));
    const std::int64_t rows = size.front().Value;
    const std::int64_t cols = size.back().Value;
    for (std::size_t i = 1; i < lines.Count() && static_cast<std::int64_t>(i) <= rows; ++i) {
        const std::string_view row = lines.Line(i);
        if (HasInnerBlank(row))
            return true;
        const std::size_t end = row.find_last_not_of(" \t");
        if (cols == 1 && end != std::string_view::npos && (end > 0 || IsBlank(row[0])))
            return true;
    }
    return false;
}

// The form the file's first lines show. Its reading is preferred, and when no
// form reads the file its message is the one given.
TPuzzleForm LookedForForm(const TLineList& lines)
{
    if (lines.Count() == 0)
        return TPuzzleForm::Text;
    const std::string_view first = lines.Line(0);
    if (!HeaderNumbers(first).empty()) {
        if (StartsAGrid(lines))
            return TPuzzleForm::Grid;
        // A tab before the size: the program's own text skips blanks only.
        const bool ownSize = TNumberReader(first).ReadNumber().HasDigits;
        return HoldsTokenRows(lines) || !ownSize ? TPuzzleForm::Tokens : TPuzzleForm::Text;
    }
    if (StartsWithASizeOnly(first))
        return TPuzzleForm::Text;
    return HasInnerBlank(first) ? TPuzzleForm::Tokens : TPuzzleForm::Grid;
}

// The program's own text read to its end: a size line of numbers, rows with
// nothing past their last column but blanks, a move section of number lines
// no longer than its count says (an empty count line ends the file), then
// empty lines only. The reader ignores whatever else a line holds; a file
// that holds more was written in another form.
bool TextReadsWhole(const TLineList& lines, const TPuzzleText& puzzle)
{
    if (NumbersOnly(lines.Line(0), 2).empty())
        return false;
    const std::size_t rows = static_cast<std::size_t>(puzzle.Rows);
    const std::size_t cols = static_cast<std::size_t>(puzzle.Cols);
    for (std::size_t r = 1; r <= rows; ++r)
        if (TrimEnd(lines.Line(r)).size() > cols)
            return false;
    std::size_t next = rows + 1;
    if (next < lines.Count() && !TrimEnd(lines.Line(next)).empty()) {
        const std::vector<TNumber> counts = NumbersOnly(lines.Line(next), 2);
        if (counts.empty())
            return false;
        const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(counts.front().Value));
        const std::size_t present = lines.Count() - next - 1;
        const std::size_t moves = count > 0 ? std::min(static_cast<std::size_t>(count), present) : 0;
        for (std::size_t i = 1; i <= moves; ++i)
            if (NumbersOnly(lines.Line(next + i), 3).empty())
                return false;
        next += 1 + moves;
    }
    for (; next < lines.Count(); ++next)
        if (!TrimEnd(lines.Line(next)).empty())
            return false;
    return true;
}

TFormParseResult ParseAs(const TLineList& lines, TPuzzleForm form, bool header, bool withMoves)
{
    TFormParseResult result;
    switch (form) {
    case TPuzzleForm::Text:
        static_cast<TParseResult&>(result) = ParsePuzzleText(lines, withMoves);
        break;
    case TPuzzleForm::Grid:
        static_cast<TParseResult&>(result) = ParseCharacterGrid(lines);
        break;
    case TPuzzleForm::Tokens:
        static_cast<TParseResult&>(result) = ParseTokenGrid(lines, header, withMoves);
        break;
    }
    result.Form = form;
    return result;
}

// Lays the puzzle out and replays its move section, as opening a game would.
std::unique_ptr<TBoardCore> Replayed(const TPuzzleText& puzzle, bool withMoves, TBoardScreen& screen,
                                     TReplaySummary& summary)
{
    auto core = std::make_unique<TBoardCore>(screen);
    TPuzzleReadHooks noScreen;
    summary = LayPuzzleText(*core, puzzle, withMoves, noScreen);
    return core;
}

} // namespace

const char* PuzzleFormName(TPuzzleForm form)
{
    switch (form) {
    case TPuzzleForm::Text: return "text";
    case TPuzzleForm::Grid: return "grid";
    case TPuzzleForm::Tokens: return "tokens";
    }
    return "";
}

std::optional<TPuzzleForm> PuzzleFormNamed(std::string_view name)
{
    for (const TPuzzleForm form : {TPuzzleForm::Text, TPuzzleForm::Grid, TPuzzleForm::Tokens})
        if (name == PuzzleFormName(form))
            return form;
    return std::nullopt;
}

TFormParseResult ParseAnyPuzzleText(const TLineList& lines, bool withMoves)
{
    const TPuzzleForm looked = LookedForForm(lines);
    const bool header = lines.Count() > 0 && !HeaderNumbers(lines.Line(0)).empty();
    std::vector<TPuzzleForm> order = {looked};
    for (const TPuzzleForm form : {TPuzzleForm::Text, TPuzzleForm::Grid, TPuzzleForm::Tokens})
        if (form != looked)
            order.push_back(form);

    // The first form that reads the whole file wins, the one it looks like first.
    std::optional<TFormParseResult> textInPart;
    TFormParseResult refused;
    for (const TPuzzleForm form : order) {
        TFormParseResult result = ParseAs(lines, form, header, withMoves);
        if (result.Ok && (form != TPuzzleForm::Text || TextReadsWhole(lines, result.Puzzle)))
            return result;
        if (result.Ok)
            textInPart = std::move(result);
        else if (form == looked)
            refused = std::move(result);
    }
    // What the program's own text leaves unread it has always ignored, so a
    // file that looks like it opens as it always did. In a file that looks
    // like another form that part is what the form refuses, and saying so
    // beats showing a board the file never meant.
    if (textInPart && looked == TPuzzleForm::Text)
        return std::move(*textInPart);
    return refused;
}

TFormParseResult ParseAnyPuzzleText(std::string_view bytes, bool withMoves)
{
    TLineList lines;
    lines.SetText(bytes);
    return ParseAnyPuzzleText(lines, withMoves);
}

TFormattedPuzzle FormatPuzzleAs(const TPuzzleText& puzzle, TPuzzleForm form)
{
    TFormattedPuzzle out;
    TNullBoardScreen screen;
    TReplaySummary summary;
    switch (form) {
    case TPuzzleForm::Text: {
        const auto core = Replayed(puzzle, puzzle.HasMoveSection, screen, summary);
        out.Bytes = FormatPuzzleText(core->B, core->Log, puzzle.HasMoveSection, puzzle.Seconds);
        break;
    }
    case TPuzzleForm::Grid:
        out.Bytes = FormatCharacterGrid(puzzle);
        out.MovesLeftOut = puzzle.HasMoveSection;
        break;
    case TPuzzleForm::Tokens: {
        if (!puzzle.HasMoveSection) {
            out.Bytes = FormatTokenGrid(puzzle, nullptr);
            break;
        }
        const auto core = Replayed(puzzle, true, screen, summary);
        if (!summary.Solved) {
            out.Bytes = FormatTokenGrid(puzzle, nullptr);
            out.MovesLeftOut = true;
            break;
        }
        std::vector<bool> islands;
        islands.reserve(static_cast<std::size_t>(puzzle.Rows * puzzle.Cols));
        for (int r = 1; r <= puzzle.Rows; ++r)
            for (int c = 1; c <= puzzle.Cols; ++c)
                islands.push_back(core->B.Raw(r, c).State == CellState::Island);
        out.Bytes = FormatTokenGrid(puzzle, &islands);
        break;
    }
    }
    return out;
}

}  // namespace morubira
