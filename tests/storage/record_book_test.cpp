/*
 * Exercises the record book, a sorted list of fixed-width lines holding a name, a best time and an
 * optional stamp. The first tests work in memory: RecordLine lays out a line, and FindRecord looks
 * a name up, inserts it when it is new and leaves its position in RecordIndex. The RecordFiles
 * tests add the disk: LoadRecords fills the book from a folder, FindRecord picks the line, and
 * RecordBestTime rewrites it, saves the book and then writes the answer file. Several tests check
 * that a refused call leaves both the book in memory and the file as they were.
 */
#include "board/errors.h"
#include "storage/file_limits.h"
#include "storage/record_book.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <vector>

using namespace morubira;

namespace {

using Lines = std::vector<std::string>;

// A fixed stamp keeps the expected bytes the same on each run; RecordStamp is checked for its
// length alone, since its text follows the clock.
const std::string Stamp = "2026/12/17 04:00:00";

TEST(RecordLine, HasTheFormatsFieldWidths)
{
    // The name is padded to 20 columns and the time right-aligned in 10: 9 blanks of padding plus
    // 3 before the 7 digits give the 12 here.
    EXPECT_EQ(RecordLine("Morubira012", NoRecordSeconds), "Morubira012" + std::string(12, ' ') + "3600000");
    EXPECT_EQ(RecordLine("Morubira012", 345, Stamp),
              "Morubira012" + std::string(9, ' ') + std::string(7, ' ') + "345" + " " + Stamp);
    EXPECT_EQ(RecordLine("Morubira012", 345, Stamp).size(), 50u);
    EXPECT_EQ(RecordLine("12345678901234567890", 7), "12345678901234567890         7");
    // A name longer than 20 bytes is not cut; the time field just starts later, straight after the
    // name.
    EXPECT_EQ(RecordLine("123456789012345678901", 7), "123456789012345678901         7");
    EXPECT_EQ(RecordStamp().size(), 19u);
}

TEST(FindRecord, InsertsNewNamesInByteOrderOfTheirFirst20Characters)
{
    TRecordBook book;
    // A blank sorts below every letter and digit; bytes compare unsigned.
    const Lines names = {"MorubiraG", "Morubira", "Morubira012", "Morubira01", "\x83\x82\x83\x8b", "A", "Morubira01"};
    // The second "Morubira01" also returns NoRecordSeconds, because its first lookup inserted a
    // line with that time. Seven lookups therefore leave six lines.
    for (const std::string& name : names)
        EXPECT_EQ(book.FindRecord(name), NoRecordSeconds) << name;
    Lines order;
    for (const std::string& line : book.Book.Lines())
        order.push_back(line.substr(0, line.find(' ')));
    // The byte 0x83 is 131 unsigned and sorts after the letters; as a signed char it would be
    // negative and come first.
    EXPECT_EQ(order, (Lines{"A", "Morubira", "Morubira01", "Morubira012", "MorubiraG", "\x83\x82\x83\x8b"}));
}

TEST(FindRecord, SetsRecordIndexAndReadsTheTimeOfTheLineFound)
{
    TRecordBook book;
    book.Book = TLineList(Lines{RecordLine("Alpha", 100), RecordLine("Morubira012", 345, Stamp),
                                "Zeta                  77"});
    EXPECT_EQ(book.FindRecord("Morubira012"), 345);
    EXPECT_EQ(book.RecordIndex, 1);
    EXPECT_EQ(book.FindRecord("Zeta"), 77); // leading blanks, a short line
    EXPECT_EQ(book.RecordIndex, 2);
    // A shorter name must not match "Morubira012" by its beginning. It gets a line of its own at
    // index 1, before the longer name, because the padding blank sorts below '2'.
    EXPECT_EQ(book.FindRecord("Morubira01"), NoRecordSeconds);
    EXPECT_EQ(book.RecordIndex, 1);
    EXPECT_EQ(book.Book.Line(1), RecordLine("Morubira01", NoRecordSeconds));
    EXPECT_EQ(book.Book.Count(), 4u);
}

TEST(FindRecord, FindsNamesOf20BytesAndLongerAgainInsteadOfInsertingTwice)
{
    TRecordBook book;
    const std::string exact = "12345678901234567890";
    // All of these share their first 20 bytes with the exact name, so the sort key alone cannot
    // tell them apart and the lookup has to compare the rest as well.
    const Lines longNames = {exact + "b", exact + "a", exact + "a long tail"};
    book.FindRecord(exact);
    for (const std::string& name : longNames)
        book.FindRecord(name);
    const std::size_t count = book.Book.Count();
    ASSERT_EQ(count, 4u);

    EXPECT_EQ(book.FindRecord(exact), NoRecordSeconds);
    EXPECT_EQ(book.Book.Line(book.RecordIndex), exact + "   3600000");
    for (const std::string& name : longNames) {
        EXPECT_EQ(book.FindRecord(name), NoRecordSeconds) << name;
        // The cut at name length plus 10 covers the name and its time field, which for a long name
        // begins right after the name.
        EXPECT_EQ(book.Book.Line(book.RecordIndex).substr(0, name.size() + 10), RecordLine(name, NoRecordSeconds));
    }
    EXPECT_EQ(book.Book.Count(), count);
    // A stamped line of a long name is found too, with its time.
    book.FindRecord(exact + "b");
    // Replace relies on the RecordIndex set by the lookup just before it; another lookup in
    // between would move it to a different line.
    book.Book.Replace(book.RecordIndex, RecordLine(exact + "b", 42, Stamp));
    EXPECT_EQ(book.FindRecord(exact + "b"), 42);
    EXPECT_EQ(book.FindRecord(exact), NoRecordSeconds);
    EXPECT_EQ(book.Book.Count(), count);
}

TEST(FindRecord, RefusesAMalformedTimeAndANameWithALineEnd)
{
    TRecordBook book;
    // A negative time is refused like any malformed one: it could never be beaten.
    book.Book = TLineList(Lines{"Bad                 12x", "Empty               ", RecordLine("Minus", -100000)});
    // No line has index 7, so a lookup that touched RecordIndex before throwing would show up
    // below.
    book.RecordIndex = 7;
    // "Bad" has a letter in its time and "Empty" has no time field. The last name would split into
    // two lines once the book was saved, so it must not be inserted.
    for (const char* name : {"Bad", "Empty", "Minus", "two\r\nlines"}) {
        EXPECT_THROW(book.FindRecord(name), ERangeError) << name;
        EXPECT_EQ(book.RecordIndex, 7) << name;
    }
    EXPECT_EQ(book.Book.Count(), 3u);
}

// Gives each test a fresh folder, a 1 x 2 board with one clue and a log of one move, which is
// enough for RecordBestTime to write a small answer file.
class RecordFiles : public ::testing::Test {
protected:
    TTempFolder Dir;
    std::unique_ptr<Board> B = std::make_unique<Board>();
    std::unique_ptr<TMoveLog> Log = std::make_unique<TMoveLog>();

    void SetUp() override
    {
        B->Rows = 1;
        B->Cols = 2;
        B->Raw(1, 1).Clue = 1;
        Log->MoveLog[1] = {2, 1, 2};
        Log->MoveTop = 1;
    }
};

TEST_F(RecordFiles, LoadRecordsCreatesAMissingBookAndReadsAnExistingOne)
{
    TRecordBook book;
    book.LoadRecords(Dir.Folder());
    EXPECT_EQ(TTempFolder::Read(Dir.File("RecMorubira.txt")), "");
    EXPECT_EQ(book.Book.Count(), 0u);

    // One line ends in CR LF and the other in a bare LF; both are accepted and neither leaves a
    // trace in the lines read.
    TTempFolder::Write(Dir.File("RecMorubira.txt"), RecordLine("A", 5) + "\r\n" + RecordLine("B", 6) + "\n");
    book.LoadRecords(Dir.Folder());
    EXPECT_EQ(book.Book.Lines(), (Lines{RecordLine("A", 5), RecordLine("B", 6)}));
}

TEST_F(RecordFiles, ABookOfMoreThan65535LinesIsRefusedAndLeftAsItIs)
{
    // Lines that sort below every name, so a lookup walks the whole book.
    std::string full;
    for (std::size_t i = 0; i < MaxRecordLines; ++i)
        full += "!\r\n";
    const std::string path = Dir.File("RecMorubira.txt");
    // One line more than the limit, 65536 in all.
    TTempFolder::Write(path, full + "!\r\n");

    TRecordBook book;
    book.Book = TLineList(Lines{RecordLine("Kept", 1)});
    // Stays empty when nothing is thrown, so the checks below then fail as well.
    std::string message;
    try {
        book.LoadRecords(Dir.Folder());
    } catch (const EFileError& e) {
        message = e.what();
    }
    EXPECT_NE(message.find("RecMorubira.txt"), std::string::npos) << message;
    EXPECT_NE(message.find("長すぎます"), std::string::npos) << message;
    // A refused load keeps the previous lines instead of leaving the book empty or half filled.
    EXPECT_EQ(book.Book.Lines(), (Lines{RecordLine("Kept", 1)}));
    EXPECT_EQ(TTempFolder::Read(path), full + "!\r\n");

    // A book of exactly 65535 lines reads, finds its names, and takes no more.
    TTempFolder::Write(path, full);
    book.LoadRecords(Dir.Folder());
    ASSERT_EQ(book.Book.Count(), MaxRecordLines);
    EXPECT_THROW(book.FindRecord("Morubira012"), ERangeError);
    EXPECT_EQ(book.Book.Count(), MaxRecordLines);

    // Larger than any book the program writes: refused before reading.
    TTempFolder::Write(path, "");
    // Growing the file by its size alone gives one byte too many without building that much text
    // here.
    std::filesystem::resize_file(path, MaxRecordBookBytes + 1);
    EXPECT_THROW(book.LoadRecords(Dir.Folder()), EFileError);
    EXPECT_EQ(std::filesystem::file_size(path), MaxRecordBookBytes + 1);
}

TEST_F(RecordFiles, ABookThatIsALinkStaysALinkAndKeepsItsMode)
{
    TTempFolder elsewhere;
    const std::string target = elsewhere.File("records.txt");
    TTempFolder::Write(target, RecordLine("Zeta", 10) + "\r\n");
    // Mode 0600 is narrower than what a new file usually gets, so a save that put a fresh file in
    // place of the target would show in the permissions.
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    std::filesystem::create_symlink(target, Dir.File("RecMorubira.txt"));

    TRecordBook book;
    book.LoadRecords(Dir.Folder());
    book.FindRecord("Alpha");
    book.RecordBestTime(Dir.Folder(), "Alpha", "Alpha", 5, *B, *Log, Stamp);
    EXPECT_TRUE(std::filesystem::is_symlink(Dir.File("RecMorubira.txt")));
    // The new line went through the link into the target, sorted before the line that was already
    // there.
    EXPECT_EQ(TTempFolder::Read(target), RecordLine("Alpha", 5, Stamp) + "\r\n" + RecordLine("Zeta", 10) + "\r\n");
    EXPECT_EQ(std::filesystem::status(target).permissions(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(RecordFiles, ANewBestTimeRewritesTheLineSavesTheBookAndWritesTheAnswer)
{
    TRecordBook book;
    book.LoadRecords(Dir.Folder());
    // This lookup inserts a line in memory only. It reaches the disk with the save for the other
    // name, because the whole book is written.
    book.FindRecord("Zeta");
    EXPECT_EQ(book.FindRecord("Morubira012"), NoRecordSeconds);
    book.RecordBestTime(Dir.Folder(), "Morubira012", "Morubira012", 345, *B, *Log, Stamp);

    EXPECT_EQ(TTempFolder::Read(Dir.File("RecMorubira.txt")),
              RecordLine("Morubira012", 345, Stamp) + "\r\n" + RecordLine("Zeta", NoRecordSeconds) + "\r\n");
    // The answer file is ordinary puzzle text with its move section, and the new best time 345
    // stands after the move count.
    EXPECT_EQ(TTempFolder::Read(Dir.File("Morubira012_Kotae.txt")), "   1   2\r\n1.\r\n   1 345\r\n2   1   2\r\n");
    EXPECT_EQ(book.FindRecord("Morubira012"), 345);
}

TEST_F(RecordFiles, TheBookHoldsShiftJisWhileTheAnswerFileIsNamedInTheFileSystemsEncoding)
{
    TRecordBook book;
    const std::string sjis = "\x83\x82\x83\x8b"; // モル in Shift-JIS
    const std::string utf8 = "\xe3\x83\xa2\xe3\x83\xab"; // モル in UTF-8
    book.FindRecord(sjis);
    // The book name and the file name are separate arguments; the first selects the line, the
    // second only forms the name of the answer file.
    book.RecordBestTime(Dir.Folder(), sjis, utf8, 12, *B, *Log, Stamp);
    EXPECT_EQ(TTempFolder::Read(Dir.File("RecMorubira.txt")), RecordLine(sjis, 12, Stamp) + "\r\n");
    EXPECT_TRUE(std::filesystem::exists(Dir.File(utf8 + "_Kotae.txt")));
}

TEST_F(RecordFiles, AStaleRecordIndexNeverOverwritesAnotherNamesLine)
{
    TRecordBook book;
    // In the empty book this sets RecordIndex to 0, the place where "Alpha" stands after the
    // reload below.
    book.FindRecord("Morubira9");
    // The book is reloaded by an open that then fails: the line found is gone.
    TTempFolder::Write(Dir.File("RecMorubira.txt"), RecordLine("Alpha", 10) + "\r\n");
    book.LoadRecords(Dir.Folder());
    // The name has to be looked up again here. Writing to the remembered index 0 would replace
    // Alpha's 10 seconds.
    book.RecordBestTime(Dir.Folder(), "Morubira9", "Morubira9", 99, *B, *Log, Stamp);
    EXPECT_EQ(book.Book.Lines(), (Lines{RecordLine("Alpha", 10), RecordLine("Morubira9", 99, Stamp)}));
}

TEST_F(RecordFiles, AFailedBookSaveWritesNoAnswerFile)
{
    TRecordBook book;
    book.FindRecord("Morubira012");
    // A folder that is not empty now bears the book's name, so a file can neither be opened nor
    // moved there.
    std::filesystem::create_directories(Dir.Path / "RecMorubira.txt" / "in-the-way");
    EXPECT_THROW(book.RecordBestTime(Dir.Folder(), "Morubira012", "Morubira012", 345, *B, *Log, Stamp), EFileError);
    // The book is saved first, so no answer file appears for a record that was not stored.
    EXPECT_FALSE(std::filesystem::exists(Dir.File("Morubira012_Kotae.txt")));
}

TEST_F(RecordFiles, ANameThatWouldLeaveTheFolderIsRefusedBeforeTheBookChanges)
{
    TRecordBook book;
    // A lookup in memory takes this name, since a slash matters only once the name becomes part of
    // a path.
    book.FindRecord("../evil");
    const Lines before = book.Book.Lines();
    EXPECT_THROW(book.RecordBestTime(Dir.Folder(), "../evil", "../evil", 1, *B, *Log, Stamp), EFileError);
    EXPECT_EQ(book.Book.Lines(), before);
    EXPECT_FALSE(std::filesystem::exists(Dir.File("RecMorubira.txt")));
    // The length is passed because the literal would otherwise end at its zero byte and become
    // plain "a".
    EXPECT_THROW(AnswerFilePath("", std::string("a\0b", 3)), EFileError);
    EXPECT_EQ(AnswerFilePath("", "Morubira01"), "Morubira01_Kotae.txt");
    EXPECT_EQ(RecordFilePath(""), "RecMorubira.txt");
}

} // namespace
