// The three forms a puzzle file may take (the program's own text, a character
// grid, a token grid; plain_grid.h), told apart by their content, and the
// writing of a parsed puzzle in any of them.
//
// How a file's form is recognised:
//   - A first line of one or two numbers and blanks only is a header, unless
//     it is digits alone and the lines after it up to an empty one all have
//     its length: then it is the first row of a character grid. Rows
//     after it with blanks between their entries (in a single column, entries
//     of two characters or set right by blanks) make a token grid, otherwise
//     the program's own text.
//   - Without a header, rows with blanks between entries make a token grid,
//     otherwise a character grid.
//   A file that fails as the program's own text after a header-like first
//   line is tried as a character grid (a first row of digits, such as "12"),
//   and a character grid that fails as the program's own text (a header in
//   hexadecimal); the error reported is the first form's.
#pragma once

#include "storage/line_list.h"
#include "storage/puzzle_text.h"

#include <optional>
#include <string>
#include <string_view>

namespace morubira {

enum class TPuzzleForm { Text, Grid, Tokens };

// "text", "grid", "tokens".
const char* PuzzleFormName(TPuzzleForm form);
std::optional<TPuzzleForm> PuzzleFormNamed(std::string_view name);

struct TFormParseResult : TParseResult {
    TPuzzleForm Form = TPuzzleForm::Text;
};

// withMoves: read a game's move section, or a token grid's solution as the
// game that paints it.
TFormParseResult ParseAnyPuzzleText(const TLineList& lines, bool withMoves);
TFormParseResult ParseAnyPuzzleText(std::string_view bytes, bool withMoves);

struct TFormattedPuzzle {
    std::string Bytes;
    // The move section had no place in the form and was left out.
    bool MovesLeftOut = false;
};

// The puzzle in form. Text: the clues and, when it has one, the move section
// as the program saves a game (only moves the rules take). Tokens: the
// solution block when the move section paints a solved board. Grid: the clues.
TFormattedPuzzle FormatPuzzleAs(const TPuzzleText& puzzle, TPuzzleForm form);

}  // namespace morubira
