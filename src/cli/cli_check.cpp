// morubira-cli check FILE: whether a puzzle text fits the format, and a summary.
#include "cli/cli_commands.h"
#include "cli/cli_puzzle_file.h"

#include <algorithm>
#include <cstdio>

namespace morubira {

int CliCheck(const TCliArgs& args)
{
    // A file whose name begins with two dashes is refused as a mistyped option; a path such as
    // ./--x gets through.
    if (args.size() != 1 || args[0].starts_with("--")) {
        std::fputs("使い方: morubira-cli check FILE\n", stderr);
        return 2;
    }
    int exitCode = 0;
    const std::optional<TPuzzleText> puzzle = ReadPuzzleFile(args[0], true, exitCode);
    // ReadPuzzleFile has already printed the reason and set exitCode to 1 or 2, so this only
    // passes it on.
    if (!puzzle)
        return exitCode;

    std::printf("%s: %d x %d、ヒント %zu 個（合計 %u）", args[0].c_str(), puzzle->Rows, puzzle->Cols,
                puzzle->Clues.size(), puzzle->ClueSum);
    if (puzzle->HasMoveSection) {
        const auto playable = std::count_if(puzzle->Moves.begin(), puzzle->Moves.end(),
                                            [](const TMoveLine& m) { return m.Playable; });
        std::printf("、手数 %d（打てる行 %td）、%d 秒", puzzle->MoveCount, playable, puzzle->Seconds);
    }
    // The newline waits until here so that the optional move part stays on the summary's line.
    std::printf("\n");
    return 0;
}

}  // namespace morubira
