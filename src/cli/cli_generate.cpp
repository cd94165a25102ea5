// morubira-cli generate [--hard | --composer [--reasoned] [--drafts DRAFTS]] ROWS COLS COUNT SEED FOLDER [MAX_ISLAND [SECONDS]]:
// writes COUNT puzzles the solver proved unique as ROWSxCOLS_NNN.txt into
// FOLDER; with --hard, only puzzles that need the search beyond the root
// reasoning. With --composer, few clues on islands of MAX_ISLAND / 3 to
// MAX_ISLAND squares in a symmetric pattern; those the solver could not
// decide within SECONDS are written too and called unproved, for another
// method to decide, and DRAFTS gets each one's rough draft under the same
// name. The same seed and solver give the same files. FOLDER and DRAFTS are
// checked before the work starts.
#include "cli/cli_commands.h"
#include "cli/cli_generate_shared.h"
#include "cli/cli_output.h"
#include "generator/composer.h"
#include "generator/composer_reasoned.h"
#include "generator/puzzle_generator.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

namespace morubira {

namespace {

int GenerateUsage()
{
    std::fputs("使い方: morubira-cli generate --rows ROWS --cols COLS [--grade G] [--seed SEED] [-o FILE] [--timeout SECONDS]\n"
               "        morubira-cli generate [--hard | --composer [--reasoned] [--drafts DRAFTS]] ROWS COLS COUNT SEED FOLDER "
               "[MAX_ISLAND [SECONDS]]\n",
               stderr);
    return 2;
}

// A whole decimal number, or false.
bool ReadNumber(const std::string& text, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && end != text.c_str() && *end == '\0';
}

// Writes the text atomically; false after telling why on stderr.
bool WritePuzzle(const std::filesystem::path& path, const SolverPuzzle& puzzle)
{
    return WriteTarget(path.string(), PuzzleText(puzzle));
}

// Each line tells of a file written: a reader that is gone or a full disk
// ends the run rather than letting it work on unseen.
bool LineWritten()
{
    return StandardOutputWritten("morubira-cli generate");
}

std::string PuzzleName(int rows, int cols, int number)
{
    char name[64];
    std::snprintf(name, sizeof name, "%dx%d_%03d.txt", rows, cols, number);
    return name;
}

// With reasoned, islands of every size up to MAX_ISLAND, and the reasoning
// alone must decide the finished puzzle.
std::optional<TComposedPuzzle> Compose(const TComposerOptions& options, bool reasoned, std::mt19937_64& rng)
{
    if (!reasoned)
        return ComposePuzzle(options, rng);
    TReasonedOptions shaped;
    shaped.Rows = options.Rows;
    shaped.Cols = options.Cols;
    shaped.Symmetry = options.Symmetry;
    shaped.MaxIsland = options.MaxIsland;
    shaped.GrowIsland = 1;
    shaped.MinIsland = 1;
    shaped.SolveSeconds = options.SolveSeconds;
    return ComposeByReasoning(shaped, rng);
}

int GenerateComposed(const TGeneratorOptions& base, long long count, bool reasoned, std::mt19937_64& rng,
                     const std::filesystem::path& folder, const std::filesystem::path& drafts)
{
    TComposerOptions options;
    options.Rows = base.Rows;
    options.Cols = base.Cols;
    options.MaxIsland = base.MaxIsland;
    options.MinIsland = std::max(1, base.MaxIsland / 3);
    options.StartIsland = std::max(5, base.MaxIsland / 2);
    if (options.Rows * options.Cols > 300)
        options.StepSeconds = 0;
    options.SolveSeconds = base.SolveSeconds;
    int written = 0;
    const long long attempts = count * 500;
    for (long long attempt = 0; written < count && attempt < attempts; ++attempt) {
        options.Symmetry = std::bernoulli_distribution(0.5)(rng) || options.Cols % 2 == 0 ? TComposerSymmetry::HalfTurn
                                                                                          : TComposerSymmetry::Mirror;
        const std::optional<TComposedPuzzle> composed = Compose(options, reasoned, rng);
        if (!composed)
            continue;
        const std::string name = PuzzleName(options.Rows, options.Cols, written + 1);
        if (!WritePuzzle(folder / name, composed->Puzzle))
            return 2;
        if (!drafts.empty() && !WritePuzzle(drafts / name, ComposerDraft(*composed, rng)))
            return 2;
        int smallest = 61;
        int largest = 0;
        for (const TSolverClue& clue : composed->Puzzle.Clues) {
            smallest = std::min(smallest, clue.Value);
            largest = std::max(largest, clue.Value);
        }
        std::printf("%s: %zu clues of %d to %d, %s, %s, %d repairs\n", name.c_str(), composed->Puzzle.Clues.size(),
                    smallest, largest, composed->Symmetry == TComposerSymmetry::HalfTurn ? "half turn" : "mirror",
                    composed->Proof == TComposerProof::Unique ? "unique" : "unproved", composed->Repairs);
        if (!LineWritten())
            return 2;
        ++written;
    }
    return written == count ? 0 : 1;
}

} // namespace

int CliGenerate(const TCliArgs& args)
{
    for (const std::string& arg : args)
        if (arg == "--rows" || arg == "--cols")
            return CliGenerateGraded(args);
    TGeneratorOptions options;
    bool composer = false;
    bool reasoned = false;
    std::filesystem::path drafts;
    std::size_t at = 0;
    for (; at < args.size() && args[at].starts_with("--"); ++at) {
        if (args[at] == "--hard")
            options.Hard = true;
        else if (args[at] == "--composer")
            composer = true;
        else if (args[at] == "--reasoned")
            reasoned = composer = true;
        else if (args[at] == "--drafts" && at + 1 < args.size())
            drafts = args[++at];
        else
            return GenerateUsage();
    }
    if ((composer && options.Hard) || (!drafts.empty() && !composer))
        return GenerateUsage();
    const std::size_t given = args.size() - at;
    if (given < 5 || given > 7)
        return GenerateUsage();
    long long rows = 0, cols = 0, count = 0, maxIsland = options.MaxIsland;
    if (!ReadNumber(args[at], rows) || !ReadNumber(args[at + 1], cols) || !ReadNumber(args[at + 2], count))
        return GenerateUsage();
    const std::optional<std::uint64_t> seed = ReadSeed(args[at + 3]);
    if (!seed)
        return 2;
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
    std::mt19937_64 rng(*seed);

    // A folder that cannot be made is told by the check of its first file.
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (!drafts.empty())
        std::filesystem::create_directories(drafts, made);
    const std::string first = PuzzleName(options.Rows, options.Cols, 1);
    if (!CheckTarget((folder / first).string()) || (!drafts.empty() && !CheckTarget((drafts / first).string())))
        return 2;
    if (composer)
        return GenerateComposed(options, count, reasoned, rng, folder, drafts);
    int written = 0;
    // A board leads to a hard puzzle far less often than to an easy one.
    const long long attempts = count * (options.Hard ? 1000 : 50);
    for (long long attempt = 0; written < count && attempt < attempts; ++attempt) {
        const auto puzzle = GeneratePuzzle(options, rng);
        if (!puzzle)
            continue;
        const std::string name = PuzzleName(options.Rows, options.Cols, written + 1);
        if (!WritePuzzle(folder / name, puzzle->Puzzle))
            return 2;
        std::printf("%s: %zu clues, %d repairs", name.c_str(), puzzle->Puzzle.Clues.size(), puzzle->Repairs);
        if (options.Hard)
            std::printf(", %d open after reasoning, %llu nodes", puzzle->Open,
                        static_cast<unsigned long long>(puzzle->Nodes));
        std::printf("\n");
        if (!LineWritten())
            return 2;
        ++written;
    }
    return written == count ? 0 : 1;
}

}  // namespace morubira
