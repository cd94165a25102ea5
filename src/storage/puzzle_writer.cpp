/*
 * Builds the whole puzzle text in memory from a board's clues and, for a game, the move log.
 * Saving hands those finished bytes to the atomic file write in one piece. The count line and the
 * loop over the moves both use MoveTop, so the announced count matches the lines that follow.
 */
#include "storage/puzzle_writer.h"

#include "storage/atomic_file.h"
#include "storage/base62.h"

#include <cstdio>

namespace morubira {

namespace {

// Widths such as %4ld are minimums: a longer number widens its line. Formats with two fields leave
// c unused, which printf allows.
void AppendF(std::string& out, const char* format, long a, long b, long c = 0)
{
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, format, a, b, c);
    out.append(buf, static_cast<std::size_t>(n));
}

} // namespace

std::string FormatPuzzleText(const Board& board, const TMoveLog& log, bool withMoves, std::int32_t elapsedSeconds)
{
    std::string out;
    const int rows = board.Rows > 0 ? board.Rows : 0;
    const int cols = board.Cols > 0 ? board.Cols : 0;
    // A move line takes 1 + 4 + 4 characters plus CR LF, hence 11 bytes each.
    out.reserve(static_cast<std::size_t>((rows + 1) * (cols + 2) + 16) +
                (withMoves ? static_cast<std::size_t>(log.MoveTop) * 11 + 24 : 0));
    AppendF(out, "%4ld%4ld\r\n", board.Rows, board.Cols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            const std::uint8_t clue = board.Raw(r, c).Clue;
            // A clue of 0 is written as a dot, like an empty square.
            if (clue > 0)
                out += IntToBase62(clue);
            else
                out += '.';
        }
        out += "\r\n";
    }
    if (withMoves) {
        AppendF(out, "%4ld %ld\r\n", log.MoveTop, elapsedSeconds);
        for (int i = 1; i <= log.MoveTop; ++i) {
            const Move& m = log.MoveLog[static_cast<std::size_t>(i)];
            AppendF(out, "%1ld%4ld%4ld\r\n", m.Kind, m.Row, m.Col);
        }
    }
    return out;
}

void SavePuzzleFile(const std::string& fileName, const Board& board, const TMoveLog& log, bool withMoves,
                    std::int32_t elapsedSeconds)
{
    WriteFileAtomically(fileName, FormatPuzzleText(board, log, withMoves, elapsedSeconds));
}

}  // namespace morubira
