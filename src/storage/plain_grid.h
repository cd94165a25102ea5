// Two plain forms of a puzzle that other programs and hand-typed files use,
// read into the same plain value as the program's own text and written from it.
//
// Character grid: one character per square, one line per row.
//   "." or "-"  a square without a clue
//   "1".."9"    a clue; clues 10 to 61 take the letters of the program's own
//               text: "A".."Z" for 10 to 35, "a".."z" for 36 to 61
//   The rows are the lines up to the first empty one, all of one length (blanks
//   at a line's end do not count). A grid headed by a line of rows and columns
//   is the program's own text and is read as that.
//
// Token grid: one line per row of blank-separated tokens.
//   "-" or "."  a square without a clue;  1..61  a clue (decimal)
//   An optional first line gives rows and columns ("17 17", or one number for
//   both; numbers by the number rule, tabs as blanks); without it the
//   rows are the lines up to the first empty one and the columns the first
//   row's tokens. A first row of numbers only needs that line, or it reads as
//   the size. After the rows (blank lines between allowed) an optional
//   solution of the same shape: "#" or "x" a wall, "o", "." or "-" an island
//   (a clue square may show its number).
//   A solution is read as the game that paints it: one move per square that is
//   not a clue, in reading order, kind 1 for island and 2 for wall, 0 seconds.
//
// Clues above 61 have no character in the program's own text and are refused.
#pragma once

#include "storage/line_list.h"
#include "storage/puzzle_text.h"

#include <string>

namespace morubira {

inline constexpr int MaxPlainClue = 61;

// Lines from the first one (no header) form a character grid.
TParseResult ParseCharacterGrid(const TLineList& lines);
// hasHeader: the first line holds rows and columns. withMoves: read a
// solution block as its move section.
TParseResult ParseTokenGrid(const TLineList& lines, bool hasHeader, bool withMoves);

// The grid without a header, lines ended by LF. A move section has no place in it.
std::string FormatCharacterGrid(const TPuzzleText& puzzle);
// The header, the rows with the tokens right-aligned in columns, lines ended
// by LF; solved: the solution block after an empty line, "o" island, "#" wall,
// row by row (Rows * Cols entries).
std::string FormatTokenGrid(const TPuzzleText& puzzle, const std::vector<bool>* islands);

}  // namespace morubira
