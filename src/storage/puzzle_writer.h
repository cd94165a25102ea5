// The puzzle writer: the board's clues and, for a game, the move log and the
// seconds played, as the bytes of the puzzle text format.
#pragma once

#include "board/board.h"
#include "board/move_log.h"

#include <cstdint>
#include <string>

namespace morubira {

std::string FormatPuzzleText(const Board& board, const TMoveLog& log, bool withMoves, std::int32_t elapsedSeconds);

// Writes the text atomically; EFileError with a Japanese message when that
// fails, the old file left whole. Clearing Modified is the caller's.
void SavePuzzleFile(const std::string& fileName, const Board& board, const TMoveLog& log, bool withMoves,
                    std::int32_t elapsedSeconds);

}  // namespace morubira
