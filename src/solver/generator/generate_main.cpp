// morubira-generate ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]:
// writes COUNT unique puzzles as ROWSxCOLS_NNN.txt into FOLDER.
#include "solver/generator/puzzle_generator.h"
#include "board/errors.h"
#include "storage/atomic_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 6) {
        std::cerr << "usage: morubira-generate ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]\n";
        return 2;
    }
    GeneratorOptions options;
    options.Rows = std::atoi(argv[1]);
    options.Cols = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));
    const std::filesystem::path folder = argv[5];
    if (argc > 6)
        options.MaxIsland = std::atoi(argv[6]);
    if (argc > 7)
        options.SolveSeconds = std::atof(argv[7]);
    if (options.Rows < 2 || options.Cols < 2 || options.Rows > 252 || options.Cols > 252 || count < 1 ||
        options.MaxIsland < 1 || options.MaxIsland > 61) {
        std::cerr << "morubira-generate: size, count or island limit out of range\n";
        return 2;
    }
    std::filesystem::create_directories(folder);
    int written = 0;
    for (int attempt = 0; written < count && attempt < count * 50; ++attempt) {
        const auto puzzle = GeneratePuzzle(options, rng);
        if (!puzzle)
            continue;
        char name[64];
        std::snprintf(name, sizeof name, "%dx%d_%03d.txt", options.Rows, options.Cols, written + 1);
        try {
            WriteFileAtomically((folder / name).string(), PuzzleText(puzzle->Puzzle));
        } catch (const EFileError&) {
            std::cerr << "morubira-generate: cannot write " << (folder / name).string() << "\n";
            return 1;
        }
        std::cout << name << ": " << puzzle->Puzzle.Clues.size() << " clues, " << puzzle->Repairs << " repairs\n";
        ++written;
    }
    return written == count ? 0 : 1;
}
