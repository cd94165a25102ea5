// morubira-cli convert IN OUT --to text|grid|tokens: a puzzle from any of the
// three forms (recognised from its content) into one of them. OUT "-" is
// standard output. What the target form cannot hold (a game's moves in a
// character grid, an unfinished game in a token grid) is left out with a note.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"

#include "board/errors.h"
#include "storage/atomic_file.h"
#include "storage/puzzle_forms.h"

#include <cstdio>
#include <new>
#include <optional>
#include <string>

namespace morubira {

namespace {

int ConvertUsage()
{
    std::fputs("使い方: morubira-cli convert IN OUT --to text|grid|tokens\n", stderr);
    return 2;
}

} // namespace

int CliConvert(const TCliArgs& args)
{
    std::string in, out;
    std::optional<TPuzzleForm> to;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--to" && i + 1 < args.size() && !to) {
            to = PuzzleFormNamed(args[++i]);
            if (!to)
                return ConvertUsage();
        } else if (in.empty() && !args[i].empty() && !args[i].starts_with("--")) {
            in = args[i];
        } else if (out.empty() && !args[i].empty() && (args[i] == "-" || !args[i].starts_with("--"))) {
            out = args[i];
        } else {
            return ConvertUsage();
        }
    }
    if (in.empty() || out.empty() || !to)
        return ConvertUsage();

    std::string bytes;
    try {
        bytes = ReadWholeFile(in, PuzzleTextLimit);
    } catch (const EFileError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "ファイル「%s」を読めませんでした: メモリが足りません\n", in.c_str());
        return 2;
    }
    const TFormParseResult parsed = ParseAnyPuzzleText(bytes, true);
    if (!parsed.Ok) {
        std::fprintf(stderr, "%s:%zu:%zu: %s\n", in.c_str(), parsed.Error.Line, parsed.Error.Column,
                     parsed.Error.Message.c_str());
        return 1;
    }
    const TFormattedPuzzle written = FormatPuzzleAs(parsed.Puzzle, *to);
    if (written.MovesLeftOut)
        std::fprintf(stderr, "%s\n",
                     *to == TPuzzleForm::Grid ? "注意: 文字グリッドには手順を書けないため、問題だけを書きました"
                                              : "注意: 手順が盤を解き終えていないため、解答は書かずに問題だけを書きました");
    if (out == "-") {
        // Whether it arrived is checked where every subcommand's output is.
        PutStandardOutput(written.Bytes);
        return 0;
    }
    WriteFileAtomically(out, written.Bytes);
    std::printf("%s: %s、%d x %d、ヒント %zu 個（読んだ形式: %s）\n", out.c_str(), PuzzleFormName(*to),
                parsed.Puzzle.Rows, parsed.Puzzle.Cols, parsed.Puzzle.Clues.size(), PuzzleFormName(parsed.Form));
    return 0;
}

}  // namespace morubira
