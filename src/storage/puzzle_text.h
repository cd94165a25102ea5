// The puzzle text read into a plain value: size, clue squares in reading
// order and, for a game, its move section; or an error naming line and column.
// Nothing here touches a board, so a text that does not fit changes nothing.
//
// The format, lines ended by CR LF (a lone CR or LF is read as a line end too):
//   line 1        Rows and Cols, each right-aligned in 4 characters: "  17  17"
//   next Rows     Cols characters each: a base-62 clue digit, or "." for none
//   a game adds   the move count right-aligned in 4, a blank, the seconds: "  12 345"
//   and per move  kind (1 island-wards, 2 wall-wards) in 1, row and column in 4 each: "1  17   5"
// Numbers are read by the number rule (number_rule.h); characters past Cols are ignored.
// The seconds keep their low 32 bits; a negative time is refused.
#pragma once

#include "board/board.h"
#include "storage/line_list.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morubira {

struct TClueSquare {
    GridIndex Row = 0;
    GridIndex Col = 0;
    std::uint8_t Clue = 0;
};

struct TMoveLine {
    // Kind, Row and Col as the rules take them; meaningful only when Playable.
    std::uint8_t Kind = 0;
    GridIndex Row = 0;
    GridIndex Col = 0;
    // False for a kind other than 1 or 2, a square off the playing area or a
    // clue square, judged on the numbers as written: such a line is skipped.
    bool Playable = false;
    std::size_t LineNo = 0; // 1-based line of the text
};

struct TPuzzleText {
    int Rows = 0;
    int Cols = 0;
    std::vector<TClueSquare> Clues; // reading order: the ClueCells order
    std::uint32_t ClueSum = 0;
    bool HasMoveSection = false;
    std::int32_t MoveCount = 0; // as written on the count line
    std::int32_t Seconds = 0;
    // The move lines present in the text, in file order; a count beyond the
    // last line stands for empty lines, which are never playable.
    std::vector<TMoveLine> Moves;
};

// Why a text is refused: it does not fit its form (a missing line, a character
// that stands for no square), or a value written in it is outside its range
// (a size above 252, a clue above 61).
enum class TRefusalKind { Format, Range };

struct TPuzzleTextError {
    std::size_t Line = 0; // 1-based: the header is line 1
    std::size_t Column = 0;
    std::string Message; // Japanese, UTF-8; quotes at most a few dozen characters of the text
    TRefusalKind Kind = TRefusalKind::Format;
};

struct TParseResult {
    bool Ok = false;
    TPuzzleText Puzzle;
    TPuzzleTextError Error;
};

// Reads the whole buffer. withMoves: also read the move section, present when
// the buffer has more lines than the header and the grid.
TParseResult ParsePuzzleText(const TLineList& lines, bool withMoves);
TParseResult ParsePuzzleText(std::string_view bytes, bool withMoves);

// "行 L、桁 C: message", the text the window shows for a refused puzzle.
std::string DescribeError(const TPuzzleTextError& error);

// The 17 x 17 sample puzzle the window shows at start.
inline constexpr std::array<std::string_view, 18> SamplePuzzleLines = {
    "  17  17",          "8.9.4.........2..", ".............2...", ".................",
    ".........2.......", "......3...A....6.", ".....1......1....", ".2...........1...",
    "2...4...2.3......", "...3.....1.....2.", "........3.2...5..", "4....4...........",
    "......3......3...", "...4....1...5....", ".2.......2.......", ".......2.........",
    ".....1...........", "....5.........6.A",
};
TLineList SamplePuzzle();

}  // namespace morubira
