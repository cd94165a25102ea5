// morubira-generate [--hard] ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]:
// writes COUNT unique puzzles as ROWSxCOLS_NNN.txt into FOLDER; with --hard,
// only puzzles that need the search beyond the root reasoning.
#include "solver/generator/puzzle_generator.h"
#include "board/errors.h"
#include "storage/atomic_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

// Exit codes tell the cases apart: 0 when COUNT files were written, 1 when a file could not be
// written or the attempts ran out first, 2 for arguments refused before any work starts.
int main(int argc, char** argv)
{
    GeneratorOptions options;
    // Dropping the flag shifts the rest down by one, so ROWS is argv[1] with or without it.
    if (argc > 1 && std::string(argv[1]) == "--hard") {
        options.Hard = true;
        --argc;
        ++argv;
    }
    // The program's name and the five required arguments make six.
    if (argc < 6) {
        std::cerr << "usage: morubira-generate [--hard] ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]\n";
        return 2;
    }
    options.Rows = std::atoi(argv[1]);
    options.Cols = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));
    const std::filesystem::path folder = argv[5];
    if (argc > 6)
        options.MaxIsland = std::atoi(argv[6]);
    if (argc > 7)
        options.SolveSeconds = std::atof(argv[7]);
    // atoi gives 0 for text that is no number, so a ROWS of abc is refused here as well.
    if (options.Rows < 2 || options.Cols < 2 || options.Rows > 252 || options.Cols > 252 || count < 1 ||
        options.MaxIsland < 1 || options.MaxIsland > 61) {
        std::cerr << "morubira-generate: size, count or island limit out of range\n";
        return 2;
    }
    std::filesystem::create_directories(folder);
    int written = 0;
    // A board leads to a hard puzzle far less often than to an easy one.
    const int attempts = count * (options.Hard ? 1000 : 50);
    // Failed attempts count too, which bounds the loop: a COUNT of 10 allows 500 attempts, or
    // 10000 with --hard.
    for (int attempt = 0; written < count && attempt < attempts; ++attempt) {
        const auto puzzle = GeneratePuzzle(options, rng);
        if (!puzzle)
            continue;
        char name[64];
        // Numbered by files written, not by attempts, so the names run from 001 without gaps.
        std::snprintf(name, sizeof name, "%dx%d_%03d.txt", options.Rows, options.Cols, written + 1);
        try {
            WriteFileAtomically((folder / name).string(), PuzzleText(puzzle->Puzzle));
        } catch (const EFileError&) {
            std::cerr << "morubira-generate: cannot write " << (folder / name).string() << "\n";
            return 1;
        }
        std::cout << name << ": " << puzzle->Puzzle.Clues.size() << " clues, " << puzzle->Repairs << " repairs";
        if (options.Hard)
            std::cout << ", " << puzzle->Open << " open after reasoning, " << puzzle->Nodes << " nodes";
        std::cout << std::endl;
        ++written;
    }
    return written == count ? 0 : 1;
}
