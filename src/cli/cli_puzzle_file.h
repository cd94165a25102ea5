// Reading a puzzle file for a subcommand, with the messages and exit codes
// that every subcommand shares.
#pragma once

#include "storage/puzzle_text.h"

#include <optional>
#include <string>

namespace morubira {

// Reads and parses file. On failure prints the message on standard error and
// sets exitCode: 2 when the file cannot be read, 1 when the text does not fit
// the format ("FILE:LINE:COLUMN: message").
std::optional<TPuzzleText> ReadPuzzleFile(const std::string& file, bool withMoves, int& exitCode);

}  // namespace morubira
