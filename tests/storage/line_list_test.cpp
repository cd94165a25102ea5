/*
 * Checks how a list of text lines is split from raw bytes, edited by index, saved and loaded. Each
 * test builds its own list, and the ones that use the disk work in a temporary folder, so no state
 * passes between them. The save tests also count the files in that folder, because a save writes a
 * temporary file and then renames it over the target.
 */
#include "board/errors.h"
#include "storage/line_list.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

using namespace morubira;

namespace {

using Lines = std::vector<std::string>;

TEST(LineList, SplitsAtEveryKindOfLineEnd)
{
    const struct {
        const char* Name;
        std::string Text;
        Lines Expected;
    } cases[] = {
        {"empty text", "", {}},
        {"no final line end", "a\r\nb", {"a", "b"}},
        {"final CR LF starts no line", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty lines kept", "\r\n\r\nx", {"", "", "x"}},
        {"only a line end", "\r\n", {""}},
        {"mixed", "1\r2\n3\r\n4", {"1", "2", "3", "4"}},
        {"bytes above 127 kept", "\x83\x82\x83\x8b\r\n", {"\x83\x82\x83\x8b"}},
    };
    for (const auto& c : cases) {
        TLineList list;
        list.SetText(c.Text);
        EXPECT_EQ(list.Lines(), c.Expected) << c.Name;
    }
}

TEST(LineList, CountsLinesAsSetTextMakesThem)
{
    // CountLines must agree with SetText on the same bytes. In "\r\r\n\n" the ends are CR, CR LF
    // and LF, so both give three empty lines.
    for (const char* text : {"", "\r\n", "a", "a\r\nb", "a\r\nb\r\n", "a\n\rb", "\r\r\n\n", "x\r"}) {
        TLineList list;
        list.SetText(text);
        EXPECT_EQ(TLineList::CountLines(text), list.Count()) << text;
    }
}

TEST(LineList, ALineBeyondTheLastReadsAsEmpty)
{
    TLineList list(Lines{"a"});
    EXPECT_EQ(list.Line(0), "a");
    EXPECT_EQ(list.Line(1), "");
    EXPECT_EQ(list.Line(1000000), "");
}

TEST(LineList, InsertsDeletesAndReplacesByIndex)
{
    // Inserting at an index equal to the count appends: "e" goes in at 4 when the list holds four
    // lines.
    TLineList list(Lines{"b", "d"});
    list.Insert(0, "a");
    list.Insert(2, "c");
    list.Insert(4, "e");
    EXPECT_EQ(list.Lines(), (Lines{"a", "b", "c", "d", "e"}));
    list.Delete(1);
    list.Replace(0, "A");
    EXPECT_EQ(list.Lines(), (Lines{"A", "c", "d", "e"}));
    // Four lines are left, so 4 would still be a valid place to insert but is already past the
    // last line for Delete and Replace. A refused call must leave the count as it was.
    EXPECT_THROW(list.Insert(5, "x"), ERangeError);
    EXPECT_THROW(list.Delete(4), ERangeError);
    EXPECT_THROW(list.Replace(4, "x"), ERangeError);
    EXPECT_EQ(list.Count(), 4u);
}

TEST(LineList, SavesWithCrLfAndReadsBackTheSameLines)
{
    TTempFolder dir;
    const std::string file = dir.File("lines.txt");
    TLineList list(Lines{"  17  17", "", "x"});
    list.SaveToFile(file);
    EXPECT_EQ(TTempFolder::Read(file), "  17  17\r\n\r\nx\r\n");

    TLineList back;
    back.LoadFromFile(file, PuzzleTextLimit);
    EXPECT_EQ(back.Lines(), list.Lines());

    // A list without lines writes no line end at all, so the old content gives way to an empty
    // file.
    TLineList(Lines{}).SaveToFile(file);
    EXPECT_EQ(TTempFolder::Read(file), "");

    // The temporary name must not be longer than the target's.
    const std::string longName = dir.File(std::string(250, 'n'));
    TLineList(Lines{"long"}).SaveToFile(longName);
    EXPECT_EQ(TTempFolder::Read(longName), "long\r\n");
    // Taken away first so that the count below covers lines.txt alone.
    std::filesystem::remove(longName);
    EXPECT_EQ(dir.FileCount(), 1u) << "no temporary file is left behind";
}

TEST(LineList, AFailedSaveLeavesTheOldFileAndNoTemporaryFile)
{
    TTempFolder dir;
    // A folder in the way of the rename: the write itself succeeds, the rename fails.
    const std::string blocked = dir.File("blocked.txt");
    std::filesystem::create_directories(std::filesystem::path(blocked) / "inside");
    EXPECT_THROW(TLineList(Lines{"new"}).SaveToFile(blocked), EFileError);
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(blocked) / "inside"));
    // The one entry is the folder in the way; a temporary file left by the failed rename would
    // make it two.
    EXPECT_EQ(dir.FileCount(), 1u);

    // A missing folder: nothing can be created.
    EXPECT_THROW(TLineList(Lines{"new"}).SaveToFile(dir.File("missing/lines.txt")), EFileError);
}

TEST(LineList, LoadingAMissingFileIsAFileErrorAndKeepsTheLines)
{
    TTempFolder dir;
    TLineList list(Lines{"keep"});
    EXPECT_THROW(list.LoadFromFile(dir.File("none.txt"), PuzzleTextLimit), EFileError);
    EXPECT_THROW(list.LoadFromFile(dir.Folder(), PuzzleTextLimit), EFileError);
    TTempFolder::Write(dir.File("big.txt"), "a\r\nb\r\n");
    // The file holds 6 bytes, one more than this limit of 5, so it is refused and the list keeps
    // its line.
    EXPECT_THROW(list.LoadFromFile(dir.File("big.txt"), TReadLimit{5, "問題ファイル"}), EFileError);
    EXPECT_EQ(list.Lines(), (Lines{"keep"}));
}

} // namespace
