// morubira-cli generate [--hard] ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]:
// writes COUNT puzzles the solver proved unique as ROWSxCOLS_NNN.txt into
// FOLDER; with --hard, only puzzles that need the search beyond the root
// reasoning. The same seed and solver give the same files.
#include "cli/cli_commands.h"
#include "board/errors.h"
#include "generator/puzzle_generator.h"
#include "storage/atomic_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {

int GenerateUsage()
{
    std::fputs("使い方: morubira-cli generate [--hard] ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]\n", stderr);
    return 2;
}

// A whole decimal number, or false.
bool ReadNumber(const std::string& text, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end != text.c_str() && *end == '\0';
}

} // namespace

int CliGenerate(const TCliArgs& args)
{
    GeneratorOptions options;
    std::size_t at = 0;
    for (; at < args.size() && args[at].starts_with("--"); ++at) {
        if (args[at] == "--hard")
            options.Hard = true;
        else
            return GenerateUsage();
    }
    const std::size_t given = args.size() - at;
    if (given < 5 || given > 7)
        return GenerateUsage();
    long long rows = 0, cols = 0, count = 0, seed = 0, maxIsland = options.MaxIsland;
    if (!ReadNumber(args[at], rows) || !ReadNumber(args[at + 1], cols) || !ReadNumber(args[at + 2], count) ||
        !ReadNumber(args[at + 3], seed) || seed < 0)
        return GenerateUsage();
    const std::filesystem::path folder = args[at + 4];
    if (given > 5 && !ReadNumber(args[at + 5], maxIsland))
        return GenerateUsage();
    if (given > 6) {
        char* end = nullptr;
        options.SolveSeconds = std::strtod(args[at + 6].c_str(), &end);
        if (end == args[at + 6].c_str() || *end != '\0' || !(options.SolveSeconds >= 0))
            return GenerateUsage();
    }
    if (rows < 2 || cols < 2 || rows > 252 || cols > 252 || count < 1 || count > 999 || maxIsland < 1 ||
        maxIsland > 61) {
        std::fputs("morubira-cli generate: 大きさ、数、島の上限のどれかが範囲の外です\n", stderr);
        return 2;
    }
    options.Rows = static_cast<int>(rows);
    options.Cols = static_cast<int>(cols);
    options.MaxIsland = static_cast<int>(maxIsland);
    std::mt19937_64 rng(static_cast<unsigned long long>(seed));

    std::error_code made;
    std::filesystem::create_directories(folder, made);
    int written = 0;
    // A board leads to a hard puzzle far less often than to an easy one.
    const long long attempts = count * (options.Hard ? 1000 : 50);
    for (long long attempt = 0; written < count && attempt < attempts; ++attempt) {
        const auto puzzle = GeneratePuzzle(options, rng);
        if (!puzzle)
            continue;
        char name[64];
        std::snprintf(name, sizeof name, "%dx%d_%03d.txt", options.Rows, options.Cols, written + 1);
        const std::string path = (folder / name).string();
        try {
            WriteFileAtomically(path, PuzzleText(puzzle->Puzzle));
        } catch (const EFileError&) {
            std::fprintf(stderr, "morubira-cli generate: 書き込めません: %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %zu clues, %d repairs", name, puzzle->Puzzle.Clues.size(), puzzle->Repairs);
        if (options.Hard)
            std::printf(", %d open after reasoning, %llu nodes", puzzle->Open,
                        static_cast<unsigned long long>(puzzle->Nodes));
        std::printf("\n");
        std::fflush(stdout);
        ++written;
    }
    return written == count ? 0 : 1;
}
