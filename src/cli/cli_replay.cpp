// morubira-cli replay FILE [--json]: opens the file as the play panel's open
// command does, replays its moves with the rules of play, checks the solution
// and prints the board.
#include "cli/cli_commands.h"
#include "cli/cli_output.h"
#include "cli/cli_puzzle_file.h"

#include "board/board_core.h"
#include "storage/base62.h"
#include "storage/puzzle_reader.h"

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>

namespace morubira {

namespace {

// The character for a square in both output forms; any state other than island or wall becomes a
// dot.
char StateChar(CellState s)
{
    switch (s) {
    case CellState::Island:
        return 'o';
    case CellState::Wall:
        return '#';
    default:
        return '.';
    }
}

void AppendNumber(std::string& out, long long v)
{
    out += std::to_string(v);
}

// One entry of a JSON list of number lists: ",[a,b,...]" (no comma before the first).
void AppendTuple(std::string& out, bool first, std::initializer_list<long long> values)
{
    out += first ? "[" : ",[";
    bool head = true;
    for (long long v : values) {
        if (!head)
            out += ',';
        AppendNumber(out, v);
        head = false;
    }
    out += ']';
}

// Builds the JSON by hand as one line. It holds only numbers, true or false, and the three
// characters of StateChar, so nothing needs escaping.
std::string ReplayJson(const TBoardCore& core, std::int32_t seconds, bool solved)
{
    const Board& b = core.B;
    std::string out;
    // An estimate that spares regrowing, not a limit: a 10 by 10 board with 20 moves reserves 800
    // + 320 + 256 = 1376 bytes, and longer text still fits by growing. The casts keep the product
    // of the sides out of int.
    out.reserve(static_cast<std::size_t>(b.Rows) * static_cast<std::size_t>(b.Cols) * 8 + core.Log.MoveTop * 16 + 256);
    out += "{\"rows\":";
    AppendNumber(out, b.Rows);
    out += ",\"cols\":";
    AppendNumber(out, b.Cols);
    out += ",\"states\":[";
    // Rows and columns count from 1. States are one string per row, one character per square, and
    // a clue square shows its state here, not its number.
    for (int r = 1; r <= b.Rows; ++r) {
        out += r > 1 ? ",\"" : "\"";
        for (int c = 1; c <= b.Cols; ++c)
            out += StateChar(b.Raw(r, c).State);
        out += '"';
    }
    out += "],\"islandNo\":[";
    for (int r = 1; r <= b.Rows; ++r) {
        out += r > 1 ? ",[" : "[";
        for (int c = 1; c <= b.Cols; ++c) {
            if (c > 1)
                out += ',';
            AppendNumber(out, b.Raw(r, c).IslandNo);
        }
        out += ']';
    }
    out += "],\"clues\":[";
    // ClueCells is read from index 1, like the board. Each entry is row, column, clue and
    // IslandSize.
    for (int i = 1; i <= b.ClueCount; ++i) {
        const TGridPos p = b.ClueCells[static_cast<std::size_t>(i)];
        const Cell& cell = b.Raw(p.Row, p.Col);
        AppendTuple(out, i == 1, {p.Row, p.Col, cell.Clue, cell.IslandSize});
    }
    out += "],\"emptyCount\":";
    AppendNumber(out, b.EmptyCount);
    out += ",\"islandCount\":";
    AppendNumber(out, b.IslandCount);
    out += ",\"wallCount\":";
    AppendNumber(out, b.WallCount);
    out += ",\"clueCount\":";
    AppendNumber(out, b.ClueCount);
    out += ",\"clueSum\":";
    AppendNumber(out, b.ClueSum);
    out += ",\"moves\":[";
    // The log is read from index 1 up to and including MoveTop; each entry is kind, row and
    // column.
    for (int i = 1; i <= core.Log.MoveTop; ++i) {
        const Move& m = core.Log.MoveLog[static_cast<std::size_t>(i)];
        AppendTuple(out, i == 1, {m.Kind, m.Row, m.Col});
    }
    out += "],\"seconds\":";
    AppendNumber(out, seconds);
    out += ",\"solved\":";
    out += solved ? "true" : "false";
    out += "}\n";
    return out;
}

// Prints the board as text with a summary line below it. Unlike the JSON, it also tells how many
// moves were skipped.
void PrintBoard(const TBoardCore& core, const TReplaySummary& s)
{
    const Board& b = core.B;
    std::string row;
    for (int r = 1; r <= b.Rows; ++r) {
        row.clear();
        for (int c = 1; c <= b.Cols; ++c) {
            // A clue takes the place of the state character, so the state of a clue square cannot
            // be seen in this form.
            const Cell& cell = b.Raw(r, c);
            if (cell.Clue > 0)
                row += IntToBase62(cell.Clue);
            else
                row += StateChar(cell.State);
        }
        std::printf("%s\n", row.c_str());
    }
    std::printf("%d x %d、手数 %u（打てなかった行 %zu）、%d 秒、%s\n", b.Rows, b.Cols, core.Log.MoveTop,
                s.MovesSkipped, s.Seconds, s.Solved ? "解けています" : "解けていません");
}

} // namespace

int CliReplay(const TCliArgs& args)
{
    std::string file;
    bool json = false;
    bool usageError = false;
    // The flag may stand before or after the file. A second file name, an empty argument or
    // another word starting with "--" is an error, but a name with a single dash is taken as the
    // file.
    for (const std::string& a : args) {
        if (a == "--json")
            json = true;
        else if (file.empty() && !a.empty() && !a.starts_with("--"))
            file = a;
        else
            usageError = true;
    }
    if (file.empty() || usageError) {
        std::fputs("使い方: morubira-cli replay FILE [--json]\n", stderr);
        return 2;
    }
    int exitCode = 0;
    // ReadPuzzleFile has already printed the reason when it gives nothing, and exitCode then holds
    // 2 for an unreadable file or 1 for text that does not fit the format.
    const std::optional<TPuzzleText> puzzle = ReadPuzzleFile(file, true, exitCode);
    if (!puzzle)
        return exitCode;

    // Declared before core, which is built on it, so that it is destroyed after core.
    TNullBoardScreen screen;
    const auto core = std::make_unique<TBoardCore>(screen);
    TPuzzleReadHooks noScreen;
    // Must come before either printer: it fills the board and the log that they read, and its
    // summary carries the seconds and the verdict.
    const TReplaySummary summary = LayPuzzleText(*core, *puzzle, true, noScreen);
    if (json)
        PutStandardOutput(ReplayJson(*core, summary.Seconds, summary.Solved));
    else
        PrintBoard(*core, summary);
    // An unsolved board or skipped moves still end in 0; a script has to read the verdict from the
    // output.
    return 0;
}

}  // namespace morubira
