// The three forms a puzzle file may take (the program's own text, a character
// grid, a token grid; plain_grid.h), told apart by their content, and the
// writing of a parsed puzzle in any of them.
//
// How a file's form is recognised: every form reads it, and the first that
// reads all of it wins, the form its first lines look like first:
//   - A first line of one or two numbers (by the number rule, hexadecimal
//     forms too) and blanks only is a header, unless it is digits alone and
//     the lines after it up to an empty one all have its length: then it is
//     the first row of a character grid. Rows after a header with blanks
//     between their entries (in a single column, entries of two characters or
//     set right by blanks) look like a token grid, and so does a header led
//     by a tab, which the program's own text does not read; otherwise the
//     file looks like the program's own text.
//   - A first line that only the program's own text reads, a number ended by
//     a character no grid holds ("17\0"), looks like that text.
//   - Otherwise rows with blanks between entries look like a token grid, and
//     rows without them like a character grid.
// The program's own text reads a file in part when lines hold more than it
// reads (characters past the last column, lines after the moves): such a file
// opens as that text when it looks like it, and is otherwise refused with the
// message of the form it looks like. A file no form reads gets that message too.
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
