#include "cli/cli_puzzle_file.h"

#include "board/errors.h"
#include "storage/atomic_file.h"

#include <cstdio>

std::optional<TPuzzleText> ReadPuzzleFile(const std::string& file, bool withMoves, int& exitCode)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(file);
    } catch (const EFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        exitCode = 2;
        return std::nullopt;
    }
    TParseResult parsed = ParsePuzzleText(bytes, withMoves);
    if (!parsed.Ok) {
        std::fprintf(stderr, "%s:%zu:%zu: %s\n", file.c_str(), parsed.Error.Line, parsed.Error.Column,
                     parsed.Error.Message.c_str());
        exitCode = 1;
        return std::nullopt;
    }
    exitCode = 0;
    return std::move(parsed.Puzzle);
}
