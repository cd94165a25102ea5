/*
 * Loads a puzzle in any recognised form for a subcommand and prints the reason for a failure
 * itself, so the caller only has to return exitCode when no puzzle comes back.
 */
#include "cli/cli_puzzle_file.h"

#include "board/errors.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_forms.h"

#include <cstdio>
#include <new>

namespace morubira {

std::optional<TPuzzleText> ReadPuzzleFile(const std::string& file, bool withMoves, int& exitCode)
{
    // Set to 2 first, so both handlers below can fall through to the last return without touching
    // it.
    exitCode = 2;
    try {
        const std::string bytes = ReadWholeFile(file, PuzzleTextLimit);
        TFormParseResult parsed = ParseAnyPuzzleText(bytes, withMoves);
        if (!parsed.Ok) {
            std::fprintf(stderr, "%s:%zu:%zu: %s\n", file.c_str(), parsed.Error.Line, parsed.Error.Column,
                         parsed.Error.Message.c_str());
            exitCode = 1;
            return std::nullopt;
        }
        exitCode = 0;
        // The explicit move is needed because returning a member of a local would otherwise copy
        // the puzzle.
        return std::move(parsed.Puzzle);
    } catch (const EFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (const std::bad_alloc&) {
        // Out of memory while reading is never a verdict on the text.
        std::fprintf(stderr, "ファイル「%s」を読めませんでした: メモリが足りません\n", file.c_str());
    }
    return std::nullopt;
}

}  // namespace morubira
