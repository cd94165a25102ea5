#include "storage/puzzle_forms.h"

#include "board/board_core.h"
#include "storage/number_rule.h"
#include "storage/plain_grid.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

#include <memory>
#include <vector>

namespace morubira {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// One or two decimal numbers with blanks around and between them, nothing else.
bool IsHeader(std::string_view line)
{
    int numbers = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] < '0' || line[i] > '9')
            return false;
        while (i < line.size() && line[i] >= '0' && line[i] <= '9')
            ++i;
        ++numbers;
    }
    return numbers == 1 || numbers == 2;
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
    TNumberReader header(lines.Line(0));
    const std::int64_t rows = header.ReadNumber().Value;
    const std::int64_t cols = header.ReadNumber().Value;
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

struct TTry {
    TPuzzleForm Form;
    bool Header;
};

TFormParseResult ParseAs(const TLineList& lines, TTry t, bool withMoves)
{
    TFormParseResult result;
    switch (t.Form) {
    case TPuzzleForm::Text:
        static_cast<TParseResult&>(result) = ParsePuzzleText(lines, withMoves);
        break;
    case TPuzzleForm::Grid:
        static_cast<TParseResult&>(result) = ParseCharacterGrid(lines);
        break;
    case TPuzzleForm::Tokens:
        static_cast<TParseResult&>(result) = ParseTokenGrid(lines, t.Header, withMoves);
        break;
    }
    result.Form = t.Form;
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
    // Other forms are tried only where a file of one form can look like
    // another: a first row of digits alone looks like a header.
    std::vector<TTry> order;
    const bool header = lines.Count() > 0 && IsHeader(lines.Line(0)) && !StartsAGrid(lines);
    if (lines.Count() == 0)
        order = {{TPuzzleForm::Text, true}};
    else if (header && HoldsTokenRows(lines))
        order = {{TPuzzleForm::Tokens, true}};
    else if (header)
        order = {{TPuzzleForm::Text, true}, {TPuzzleForm::Grid, false}};
    else if (HasInnerBlank(lines.Line(0)))
        order = {{TPuzzleForm::Tokens, false}};
    else
        order = {{TPuzzleForm::Grid, false}, {TPuzzleForm::Text, true}};

    TFormParseResult first;
    for (std::size_t i = 0; i < order.size(); ++i) {
        TFormParseResult result = ParseAs(lines, order[i], withMoves);
        if (result.Ok)
            return result;
        if (i == 0)
            first = std::move(result);
    }
    return first;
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
