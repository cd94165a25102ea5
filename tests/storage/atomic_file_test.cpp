// Whole-file reads and atomic writes against the kinds of file a user can
// name: links, pipes, devices, folders, huge and sparse files; and the
// program's private files, whose links are never followed.
#include "board/errors.h"
#include "storage/atomic_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace morubira;

namespace fs = std::filesystem;

namespace {

// The message of the EFileError that f raises, or "" when it raises none.
template <class F>
std::string FileErrorOf(F f)
{
    // Only EFileError is caught. An exception of another type passes through and fails the test,
    // so it is not mistaken for a refusal.
    try {
        f();
    } catch (const EFileError& e) {
        return e.what();
    }
    return "";
}

// The mode of the name itself: lstat does not follow a link, so a link reports its own type and
// not its target's. The type bits are included, and callers mask with 07777 when they want the
// permissions alone. 0 means that lstat failed.
mode_t ModeOf(const std::string& file)
{
    struct stat st {};
    return ::lstat(file.c_str(), &st) == 0 ? st.st_mode : 0;
}

mode_t CurrentUmask()
{
    // The mask can only be read by setting one, so it is set to 0 and put back at once. It belongs
    // to the whole process: a file another thread made between the two calls would be created
    // without the user's mask.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Eight bytes, so that "12345678" just fits and "123456789" is one byte too long, with the kind of
// file that messages name.
constexpr TReadLimit Small{8, "問題ファイル"};

TEST(ReadWholeFile, ReadsRegularFilesUpToTheLimitAndFollowsLinks)
{
    TTempFolder dir;
    const std::string exact = dir.File("exact.txt");
    TTempFolder::Write(exact, "12345678");
    fs::create_symlink(exact, dir.File("link"));
    // A relative target is resolved from the link's own folder, so this one leads through "link"
    // to exact.txt in two hops.
    fs::create_symlink("link", dir.File("link-to-link"));
    TTempFolder::Write(dir.File("empty.txt"), "");

    EXPECT_EQ(ReadWholeFile(exact, Small), "12345678");
    EXPECT_EQ(ReadWholeFile(dir.File("link-to-link"), Small), "12345678");
    EXPECT_EQ(ReadWholeFile(dir.File("empty.txt"), Small), "");
    // A regular file whose size says 0 yet holds bytes: the size is only a hint.
    EXPECT_NE(ReadWholeFile("/proc/self/status", PuzzleTextLimit).find("Name:"), std::string::npos);
}

TEST(ReadWholeFile, RefusesWhatNoValidFileCouldBe)
{
    TTempFolder dir;
    TTempFolder::Write(dir.File("nine.txt"), "123456789");
    // A sparse file: huge in size, no blocks on disk.
    TTempFolder::Write(dir.File("sparse.txt"), "");
    // Only the size in the file's metadata grows. At 2,000,000,000 bytes it is roughly 1,900 times
    // the limit of 1,048,576 that the message below must quote.
    fs::resize_file(dir.File("sparse.txt"), 2'000'000'000);
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir.File("zero-link"));

    // Each row pairs a path and a limit with a fragment of the message that tells this refusal
    // from the others.
    const struct {
        const char* Name;
        std::string File;
        TReadLimit Limit;
        const char* MessagePart;
    } cases[] = {
        {"one byte past the limit", dir.File("nine.txt"), Small, "大きすぎる"},
        {"a 2 GB sparse file", dir.File("sparse.txt"), PuzzleTextLimit, "上限 1048576 バイト"},
        {"the record book's kind in the message", dir.File("sparse.txt"), RecordBookLimit, "記録ファイル"},
        {"/proc status past a tiny limit", "/proc/self/status", Small, "大きすぎる"},
        // Opening a pipe with no writer must not wait for one.
        {"a named pipe", dir.File("fifo"), PuzzleTextLimit, "名前付きパイプ"},
        {"an endless device", "/dev/zero", PuzzleTextLimit, "デバイス"},
        {"an empty device", "/dev/null", PuzzleTextLimit, "デバイス"},
        {"a link to a device", dir.File("zero-link"), PuzzleTextLimit, "デバイス"},
        {"a folder", dir.Folder(), PuzzleTextLimit, "フォルダー"},
        {"a missing file", dir.File("missing.txt"), PuzzleTextLimit, "開けません"},
    };
    for (const auto& c : cases) {
        // If nothing is thrown the message is "", in which neither fragment is found, so a read
        // that wrongly succeeds fails both checks.
        const std::string message = FileErrorOf([&] { ReadWholeFile(c.File, c.Limit); });
        EXPECT_NE(message.find(c.MessagePart), std::string::npos) << c.Name << ": " << message;
        // The message names the path as the caller gave it: for zero-link that is the link, not
        // the device behind it.
        EXPECT_NE(message.find(c.File), std::string::npos) << c.Name << ": " << message;
    }
}

// Two folders, so that a test can tell what a write leaves beside a link from what it leaves at
// the link's target. GoogleTest builds a new fixture for each test, so files of one test do not
// enter the counts of another.
class AtomicWrite : public ::testing::Test {
protected:
    TTempFolder Dir;
    TTempFolder Elsewhere;
};

TEST_F(AtomicWrite, ANewFileGetsTheUsualModeAndAnOldOneKeepsItsOwn)
{
    const std::string fresh = Dir.File("fresh.txt");
    WriteFileAtomically(fresh, "new");
    EXPECT_EQ(TTempFolder::Read(fresh), "new");
    // What an ordinary creation gives: under a mask of 022, for example, 0666 becomes 0644.
    EXPECT_EQ(ModeOf(fresh) & 07777, 0666 & ~CurrentUmask());

    // Modes narrower and wider than a new file would commonly get, so a write that applied the
    // default instead of the old mode would show.
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        const std::string old = Dir.File("old.txt");
        TTempFolder::Write(old, "old");
        // chmod is not subject to the umask, so the file has exactly this mode before it is
        // replaced.
        ASSERT_EQ(::chmod(old.c_str(), mode), 0);
        WriteFileAtomically(old, "replaced");
        EXPECT_EQ(TTempFolder::Read(old), "replaced");
        EXPECT_EQ(ModeOf(old) & 07777, mode) << std::oct << mode;
    }
    // fresh.txt and old.txt, the latter reused in each round.
    EXPECT_EQ(Dir.FileCount(), 2u) << "no temporary file is left behind";
}

TEST_F(AtomicWrite, WritesThroughLinksToTheirFinalTarget)
{
    const std::string target = Elsewhere.File("book.txt");
    TTempFolder::Write(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // PointsTo is the text stored in the link. The relative one climbs out of Dir and into
    // Elsewhere, which works only while both folders have the same parent; the chain goes through
    // "absolute" before it reaches the target.
    const struct {
        const char* Name;
        std::string Link;
        std::string PointsTo;
    } links[] = {
        {"absolute link", Dir.File("absolute"), target},
        {"relative link", Dir.File("relative"), "../" + Elsewhere.Path.filename().string() + "/book.txt"},
        {"link to a link", Dir.File("chain"), "absolute"},
    };
    for (const auto& l : links)
        fs::create_symlink(l.PointsTo, l.Link);

    for (const auto& l : links) {
        // The case's own name is the content, so bytes left by the round before cannot pass for a
        // successful write.
        WriteFileAtomically(l.Link, l.Name);
        EXPECT_TRUE(fs::is_symlink(l.Link)) << l.Name;
        // The link must survive with its text unchanged: the replacement happens at the end of the
        // chain, not at the name the caller passed.
        EXPECT_EQ(fs::read_symlink(l.Link).string(), l.PointsTo) << l.Name;
        EXPECT_EQ(TTempFolder::Read(target), l.Name);
        EXPECT_EQ(ModeOf(target) & 07777, 0600u) << l.Name;
    }
    // A link to nothing yet: the file it names is created.
    fs::create_symlink(Elsewhere.File("later.txt"), Dir.File("dangling"));
    WriteFileAtomically(Dir.File("dangling"), "made");
    EXPECT_EQ(TTempFolder::Read(Elsewhere.File("later.txt")), "made");
    EXPECT_TRUE(fs::is_symlink(Dir.File("dangling")));
    // Four links in Dir; book.txt and later.txt in Elsewhere. A temporary file left in either
    // folder would raise its count.
    EXPECT_EQ(Dir.FileCount(), 4u);
    EXPECT_EQ(Elsewhere.FileCount(), 2u);
}

TEST_F(AtomicWrite, RefusesToReplaceWhatIsNotARegularFile)
{
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(Dir.File("folder"));
    fs::create_symlink("fifo", Dir.File("link-to-fifo"));
    struct TCase {
        const char* Name;
        std::string File;
        const char* MessagePart;
    };
    // A vector rather than an array, since the device rows are added only where the nodes can be
    // made.
    std::vector<TCase> cases = {
        {"a named pipe", Dir.File("fifo"), "名前付きパイプ"},
        {"a link to a named pipe", Dir.File("link-to-fifo"), "名前付きパイプ"},
        {"a folder", Dir.File("folder"), "フォルダー"},
    };
    // Device nodes of our own (the null and the full device), so that a fault
    // here can never replace the system's; only root may make them.
    if (::mknod(Dir.File("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
        ::mknod(Dir.File("full").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        cases.push_back({"the null device", Dir.File("null"), "デバイス"});
        cases.push_back({"the full device", Dir.File("full"), "デバイス"});
    }
    // Counted after all the set-up, so that nodes made above are included whether or not their
    // cases were added.
    const std::size_t files = Dir.FileCount();
    for (const TCase& c : cases) {
        // The type bits are part of this mode, so a pipe replaced by a regular file would show
        // even with equal permissions. For the link it is the link's own mode that must stay.
        const mode_t before = ModeOf(c.File);
        const std::string message = FileErrorOf([&] { WriteFileAtomically(c.File, "bytes"); });
        EXPECT_NE(message.find(c.MessagePart), std::string::npos) << c.Name << ": " << message;
        // Besides the reason, the message must tell the user that nothing was saved.
        EXPECT_NE(message.find("保存しませんでした"), std::string::npos) << c.Name << ": " << message;
        EXPECT_EQ(ModeOf(c.File), before) << c.Name;
    }
    EXPECT_EQ(Dir.FileCount(), files) << "no temporary file is left behind";
}

TEST_F(AtomicWrite, AFailedWriteLeavesTheOldFile)
{
    const std::string file = Dir.File("kept.txt");
    TTempFolder::Write(file, "old");
    // The folder "missing" is never created: the write does not make parent folders, it fails.
    EXPECT_NE(FileErrorOf([&] { WriteFileAtomically(Dir.File("missing/x.txt"), "new"); }), "");
    // A link into a folder that does not exist: nothing can be created there.
    fs::create_symlink(Dir.File("missing/x.txt"), Dir.File("nowhere"));
    EXPECT_NE(FileErrorOf([&] { WriteFileAtomically(Dir.File("nowhere"), "new"); }), "");
    // Links that go round in a circle never end anywhere.
    fs::create_symlink("loop-b", Dir.File("loop-a"));
    // loop-a leads to loop-b and back, so following them has to end in an error and not go on
    // without end.
    fs::create_symlink("loop-a", Dir.File("loop-b"));
    EXPECT_NE(FileErrorOf([&] { WriteFileAtomically(Dir.File("loop-a"), "new"); }), "");
    EXPECT_EQ(TTempFolder::Read(file), "old");
    // kept.txt, nowhere, loop-a and loop-b: the three failed writes added nothing.
    EXPECT_EQ(Dir.FileCount(), 4u);
}

// Asked before long work: what the write would refuse is refused in the same
// words, what it would write is let through, and nothing is written either way.
TEST_F(AtomicWrite, TheCheckBeforeAWriteRefusesWhatTheWriteWouldAndWritesNothing)
{
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
    fs::create_directory(Dir.File("folder"));
    TTempFolder::Write(Dir.File("plain.txt"), "old");
    fs::create_symlink("loop-b", Dir.File("loop-a"));
    fs::create_symlink("loop-a", Dir.File("loop-b"));
    fs::create_symlink(Dir.File("plain.txt"), Dir.File("link.txt"));
    const std::size_t files = Dir.FileCount();

    // A pipe, a folder, a path in a folder that does not exist, a path below a regular file, and a
    // circle of links.
    for (const std::string& refused : {Dir.File("fifo"), Dir.File("folder"), Dir.File("missing/x.txt"),
                                       Dir.File("plain.txt/x.txt"), Dir.File("loop-a")}) {
        const std::string checked = FileErrorOf([&] { CheckFileWritable(refused); });
        EXPECT_NE(checked, "") << refused;
        // The write is really attempted here, after the check, and must fail with the identical
        // message. The two therefore have to change together.
        EXPECT_EQ(checked, FileErrorOf([&] { WriteFileAtomically(refused, "new"); })) << refused;
    }
    // These are checked but not written, so that the lines below can show the check itself left
    // plain.txt alone and did not create fresh.txt.
    for (const std::string& allowed : {Dir.File("fresh.txt"), Dir.File("plain.txt"), Dir.File("link.txt")})
        EXPECT_EQ(FileErrorOf([&] { CheckFileWritable(allowed); }), "") << allowed;
    EXPECT_EQ(TTempFolder::Read(Dir.File("plain.txt")), "old");
    EXPECT_FALSE(fs::exists(Dir.File("fresh.txt")));
    EXPECT_EQ(Dir.FileCount(), files) << "no temporary file is left behind";
}

// The private file's name in each case, and what is in its place before the
// write: a regular file of the wrong mode, a link to a file elsewhere, a link
// to nothing, a link to a folder, or nothing at all.
TEST_F(AtomicWrite, APrivateFileReplacesALinkInItsPlaceAndIsTheUsersAlone)
{
    const std::string target = Elsewhere.File("precious.txt");
    TTempFolder::Write(target, "precious");
    // Readable by others on purpose: if the private write followed the link, the target's mode
    // would turn from 0644 to 0600 along with its content.
    ASSERT_EQ(::chmod(target.c_str(), 0644), 0);
    const struct {
        const char* Name;
        // Puts in place whatever the case wants to find at the private file's name before the
        // write.
        std::function<void(const std::string&)> Place;
    } cases[] = {
        {"nothing there", [](const std::string&) {}},
        {"a regular file others may read",
         [](const std::string& f) {
             // The old mode must not carry over: WriteFileAtomically keeps the mode of the file it
             // replaces, while the private write ends at 0600 whatever was there.
             TTempFolder::Write(f, "old");
             ::chmod(f.c_str(), 0644);
         }},
        {"a link to a file elsewhere", [&](const std::string& f) { fs::create_symlink(target, f); }},
        {"a link to nothing", [&](const std::string& f) { fs::create_symlink(Elsewhere.File("none.txt"), f); }},
        {"a link to a folder", [&](const std::string& f) { fs::create_symlink(Elsewhere.Folder(), f); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        // A name of its own for each case, copy0.txt to copy4.txt, so no case meets the file of
        // the one before.
        const std::string file = Dir.File("copy" + std::to_string(n++) + ".txt");
        c.Place(file);
        WritePrivateFileAtomically(file, c.Name);
        // symlink_status looks at the name itself; a link left in place would fail here even if it
        // led to a regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << c.Name;
        EXPECT_EQ(ModeOf(file) & 07777, 0600u) << c.Name;
        EXPECT_EQ(ReadPrivateFile(file, PuzzleTextLimit), c.Name);
    }
    EXPECT_EQ(TTempFolder::Read(target), "precious");
    EXPECT_EQ(ModeOf(target) & 07777, 0644u);
    EXPECT_EQ(Elsewhere.FileCount(), 1u) << "nothing is made where a link points";
    EXPECT_EQ(Dir.FileCount(), std::size(cases)) << "no temporary file is left behind";

    // What is neither a file nor a link is not replaced.
    fs::create_directory(Dir.File("folder"));
    ASSERT_EQ(::mkfifo(Dir.File("fifo").c_str(), 0600), 0);
    // A folder and a pipe are refused with the same words for their kind as in the ordinary write.
    EXPECT_NE(FileErrorOf([&] { WritePrivateFileAtomically(Dir.File("folder"), "x"); }).find("フォルダー"),
              std::string::npos);
    EXPECT_NE(FileErrorOf([&] { WritePrivateFileAtomically(Dir.File("fifo"), "x"); }).find("名前付きパイプ"),
              std::string::npos);
    EXPECT_TRUE(fs::is_directory(Dir.File("folder")));
}

TEST(ReadPrivateFile, RefusesALinkInItsPlaceAndReadsLikeAnyFileOtherwise)
{
    TTempFolder dir;
    TTempFolder::Write(dir.File("copy.txt"), "12345678");
    fs::create_symlink(dir.File("copy.txt"), dir.File("link"));
    fs::create_symlink(dir.File("none.txt"), dir.File("dangling"));
    EXPECT_EQ(ReadPrivateFile(dir.File("copy.txt"), Small), "12345678");
    // "link" leads to a readable file within the limit and is refused all the same, where
    // ReadWholeFile would follow it. "dangling" must be reported as a link too, not as a file that
    // cannot be opened.
    for (const char* link : {"link", "dangling"}) {
        const std::string message = FileErrorOf([&] { ReadPrivateFile(dir.File(link), Small); });
        EXPECT_NE(message.find("シンボリックリンク"), std::string::npos) << link << ": " << message;
        EXPECT_NE(message.find(dir.File(link)), std::string::npos) << message;
    }
    EXPECT_NE(FileErrorOf([&] { ReadPrivateFile(dir.Folder(), Small); }).find("フォルダー"), std::string::npos);
    EXPECT_NE(FileErrorOf([&] { ReadPrivateFile(dir.File("missing"), Small); }).find("開けません"), std::string::npos);
    TTempFolder::Write(dir.File("nine.txt"), "123456789");
    // The size limit holds for private reads as well: nine bytes against eight.
    EXPECT_NE(FileErrorOf([&] { ReadPrivateFile(dir.File("nine.txt"), Small); }).find("大きすぎる"), std::string::npos);
}

TEST(MakePrivateFolder, MakesTheFolderAndClosesOneOfOursToOthers)
{
    TTempFolder dir;
    // Neither "state" nor the folder in it exists yet, so the call has to create both. The mode is
    // checked on the inner one.
    const std::string nested = dir.File("state/morubira");
    MakePrivateFolder(nested);
    EXPECT_EQ(ModeOf(nested) & 07777, 0700u);

    const std::string open = dir.File("open");
    fs::create_directory(open);
    // Open to others for listing and entering; the call must take that away from a folder that
    // already exists.
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    MakePrivateFolder(open);
    EXPECT_EQ(ModeOf(open) & 07777, 0700u);
    MakePrivateFolder(open);
    EXPECT_EQ(ModeOf(open) & 07777, 0700u) << "again: nothing changes";

    // A link the user made to a folder of their own choosing is left as it is.
    const std::string chosen = dir.File("chosen");
    fs::create_directory(chosen);
    ASSERT_EQ(::chmod(chosen.c_str(), 0750), 0);
    fs::create_symlink(chosen, dir.File("linked"));
    MakePrivateFolder(dir.File("linked"));
    // Asked of the folder itself, because ModeOf on "linked" would give the link's own mode.
    EXPECT_EQ(ModeOf(chosen) & 07777, 0750u);

    // An ordinary file stands where the folder should be, and in the second name where its parent
    // should be; neither can become a folder.
    TTempFolder::Write(dir.File("file"), "");
    for (const char* name : {"file", "file/below"})
        EXPECT_NE(FileErrorOf([&] { MakePrivateFolder(dir.File(name)); }).find("作れませんでした"), std::string::npos)
            << name;
}

} // namespace
