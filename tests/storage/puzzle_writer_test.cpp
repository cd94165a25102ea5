/*
 * Checks the puzzle text byte for byte: size header, grid of clue characters and optional move
 * section, and then how that text reaches the disk. The tests build a board and a move log by
 * hand, pass them to FormatPuzzleText and compare the string it returns. The largest text is also
 * parsed back, and the save test works in a temporary folder of its own.
 */
#include "board/errors.h"
#include "storage/file_limits.h"
#include "storage/puzzle_text.h"
#include "storage/puzzle_writer.h"
#include "storage/record_book.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace morubira;

namespace {

struct TClueCell {
    int Row, Col, Clue;
};

// A board with only the fields the writer reads.
std::unique_ptr<Board> MakeBoard(int rows, int cols, std::initializer_list<TClueCell> clues)
{
    auto b = std::make_unique<Board>();
    b->Rows = static_cast<GridIndex>(rows);
    b->Cols = static_cast<GridIndex>(cols);
    for (const TClueCell& c : clues)
        b->Raw(c.Row, c.Col).Clue = static_cast<std::uint8_t>(c.Clue);
    return b;
}

// The read limits must take every file the program writes: the largest game
// text, and a full record book of the longest lines.
TEST(FileLimits, HoldTheLargestFilesTheProgramWrites)
{
    const auto b = MakeBoard(252, 252, {{1, 1, 29}});
    const auto log = std::make_unique<TMoveLog>();
    // Moves are stored from slot 1, so MoveTop is both the number of moves and the index of the
    // last one.
    log->MoveTop = 65535;
    for (std::size_t i = 1; i <= 65535; ++i)
        log->MoveLog[i] = {2, 252, 252};
    const std::string game = FormatPuzzleText(*b, *log, true, std::numeric_limits<std::int32_t>::max());
    // 10 header bytes, 252 rows of 252 + 2, 18 bytes for "65535 2147483647" with its line end, and
    // 65535 moves of 11 bytes: 10 + 64008 + 18 + 720885.
    EXPECT_EQ(game.size(), 784'921u);
    EXPECT_LE(game.size(), MaxPuzzleTextBytes);
    const TParseResult parsed = ParsePuzzleText(game, true);
    ASSERT_TRUE(parsed.Ok);
    EXPECT_EQ(parsed.Puzzle.Moves.size(), 65535u);

    // 255 name bytes, a time that fills its 10 columns, a blank and the 19-byte stamp make 285;
    // the 2 added below are the line end.
    const std::string longest = RecordLine(std::string(255, 'n'), std::numeric_limits<std::int32_t>::max(),
                                           "2026/12/17 04:00:00");
    EXPECT_LE((longest.size() + 2) * MaxRecordLines, MaxRecordBookBytes);
}

TEST(PuzzleWriter, WritesHeaderAndGridByteForByte)
{
    // Clues above 9 go on as letters: 10 is A, 35 would be Z, and 61 is z, the last character.
    const auto b = MakeBoard(2, 3, {{1, 1, 8}, {2, 3, 61}, {2, 1, 10}});
    TMoveLog log;
    EXPECT_EQ(FormatPuzzleText(*b, log, false, 0), "   2   3\r\n8..\r\nA.z\r\n");

    const auto wide = MakeBoard(31, 45, {});
    const std::string text = FormatPuzzleText(*wide, log, false, 0);
    EXPECT_EQ(text.substr(0, 10), "  31  45\r\n");
    EXPECT_EQ(text.substr(10, 47), std::string(45, '.') + "\r\n");
    EXPECT_EQ(text.size(), 10u + 31u * 47u);

    const auto big = MakeBoard(252, 252, {});
    EXPECT_EQ(FormatPuzzleText(*big, log, false, 0).substr(0, 10), " 252 252\r\n");
}

TEST(PuzzleWriter, WritesTheMoveSectionInItsFieldWidths)
{
    const auto b = MakeBoard(1, 1, {});
    TMoveLog log;
    log.MoveLog[1] = {1, 17, 5};
    log.MoveLog[2] = {2, 1, 252};
    log.MoveTop = 2;
    EXPECT_EQ(FormatPuzzleText(*b, log, true, 345), "   1   1\r\n.\r\n   2 345\r\n1  17   5\r\n2   1 252\r\n");

    log.MoveTop = 12;
    // The move section starts at offset 13, after the 10-byte header and the 3 bytes of the single
    // row.
    EXPECT_EQ(FormatPuzzleText(*b, log, true, 0).substr(13, 9), "  12 0\r\n1");
    // With no moves the count and the time are still written; passing false below drops the whole
    // section, time included.
    log.MoveTop = 0;
    EXPECT_EQ(FormatPuzzleText(*b, log, true, 2147483647), "   1   1\r\n.\r\n   0 2147483647\r\n");
    EXPECT_EQ(FormatPuzzleText(*b, log, false, 99), "   1   1\r\n.\r\n");
}

TEST(PuzzleWriter, SavesAtomicallyAndKeepsTheOldFileOnFailure)
{
    TTempFolder dir;
    const auto b = MakeBoard(1, 2, {{1, 2, 3}});
    TMoveLog log;
    const std::string file = dir.File("Morubira01.txt");
    TTempFolder::Write(file, "old");
    SavePuzzleFile(file, *b, log, false, 0);
    EXPECT_EQ(TTempFolder::Read(file), "   1   2\r\n.3\r\n");
    // One entry in the folder means that saving left no helper file beside the result.
    EXPECT_EQ(dir.FileCount(), 1u);

    // Caught by hand rather than with EXPECT_THROW, because the message text is checked too.
    try {
        SavePuzzleFile(dir.File("no-such-folder/x.txt"), *b, log, false, 0);
        FAIL() << "saving into a missing folder must fail";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("保存できませんでした"), std::string::npos);
    }
    EXPECT_EQ(TTempFolder::Read(file), "   1   2\r\n.3\r\n");
}

} // namespace
