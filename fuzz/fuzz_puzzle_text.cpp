// Fuzzes the puzzle text reader: any bytes either are refused with a line and
// column or lay out a board whose counters add up; what the writer then makes
// of that board reads back to the same board and log. And the reader of every
// open, which tells the three forms apart: a refusal quotes little of the
// file, the program's own text of what it read is read back as that text, and
// the form it read writes it back to the same puzzle.
#include "storage/puzzle_forms.h"
#include "storage/puzzle_reader.h"
#include "storage/puzzle_writer.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

using namespace morubira;

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

bool SameGame(const TBoardCore& a, const TBoardCore& b)
{
    if (a.B.Rows != b.B.Rows || a.B.Cols != b.B.Cols || a.B.EmptyCount != b.B.EmptyCount ||
        a.B.IslandCount != b.B.IslandCount || a.B.WallCount != b.B.WallCount || a.B.ClueCount != b.B.ClueCount ||
        a.B.ClueSum != b.B.ClueSum || a.Log.MoveTop != b.Log.MoveTop)
        return false;
    for (int r = 0; r <= a.B.Rows + 1; ++r)
        for (int c = 0; c <= a.B.Cols + 1; ++c) {
            const Cell& x = a.B.Raw(r, c);
            const Cell& y = b.B.Raw(r, c);
            if (x.State != y.State || x.IslandNo != y.IslandNo || x.Clue != y.Clue || x.IslandSize != y.IslandSize)
                return false;
        }
    for (std::size_t i = 1; i <= a.Log.MoveTop; ++i) {
        const Move& x = a.Log.MoveLog[i];
        const Move& y = b.Log.MoveLog[i];
        if (x.Kind != y.Kind || x.Row != y.Row || x.Col != y.Col)
            return false;
    }
    return true;
}

bool SamePuzzle(const TPuzzleText& a, const TPuzzleText& b)
{
    // The writers write a clue of 0 as a square without one.
    std::vector<TClueSquare> x, y;
    for (const TClueSquare& c : a.Clues)
        if (c.Clue > 0)
            x.push_back(c);
    for (const TClueSquare& c : b.Clues)
        if (c.Clue > 0)
            y.push_back(c);
    if (a.Rows != b.Rows || a.Cols != b.Cols || x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].Row != y[i].Row || x[i].Col != y[i].Col || x[i].Clue != y[i].Clue)
            return false;
    return true;
}

void FuzzForms(std::string_view bytes, bool withMoves)
{
    const TFormParseResult read = ParseAnyPuzzleText(bytes, withMoves);
    if (!read.Ok) {
        Require(read.Error.Line >= 1 && read.Error.Column >= 1 && !read.Error.Message.empty());
        Require(read.Error.Message.size() < 400);
        return;
    }
    Require(read.Puzzle.Rows >= 1 && read.Puzzle.Rows <= MaxBoardSide && read.Puzzle.Cols >= 1 &&
            read.Puzzle.Cols <= MaxBoardSide);
    const TFormParseResult text = ParseAnyPuzzleText(FormatPuzzleAs(read.Puzzle, TPuzzleForm::Text).Bytes, withMoves);
    Require(text.Ok && text.Form == TPuzzleForm::Text && SamePuzzle(text.Puzzle, read.Puzzle));
    const TFormParseResult same = ParseAnyPuzzleText(FormatPuzzleAs(read.Puzzle, read.Form).Bytes, withMoves);
    Require(same.Ok && SamePuzzle(same.Puzzle, read.Puzzle));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static TNullBoardScreen screen;
    static const auto first = std::make_unique<TBoardCore>(screen);
    static const auto second = std::make_unique<TBoardCore>(screen);
    TPuzzleReadHooks none;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (const bool withMoves : {false, true}) {
        FuzzForms(bytes, withMoves);
        const TParseResult parsed = ParsePuzzleText(bytes, withMoves);
        if (!parsed.Ok) {
            Require(parsed.Error.Line >= 1 && parsed.Error.Column >= 1 && !parsed.Error.Message.empty());
            continue;
        }
        const TReplaySummary s = LayPuzzleText(*first, parsed.Puzzle, withMoves, none);
        const Board& b = first->B;
        Require(b.Rows == parsed.Puzzle.Rows && b.Cols == parsed.Puzzle.Cols);
        Require(b.EmptyCount + b.IslandCount + b.WallCount == b.Rows * b.Cols);
        if (!withMoves)
            continue;
        Require(s.MovesTaken == first->Log.MoveTop);

        const std::string written = FormatPuzzleText(b, first->Log, true, s.Seconds);
        const TParseResult again = ParsePuzzleText(written, true);
        Require(again.Ok);
        const TReplaySummary s2 = LayPuzzleText(*second, again.Puzzle, true, none);
        // Without a move section the read runs no solution check; the written text has one.
        Require(s2.Seconds == s.Seconds && s2.MovesSkipped == 0 && (!s.HasMoveSection || s2.Solved == s.Solved));
        Require(SameGame(*first, *second));
    }
    return 0;
}
