#include "storage/atomic_file.h"

#include "board/errors.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morubira {

namespace {

std::string Reason(int err)
{
    return err != 0 ? std::string(std::strerror(err)) : std::string("原因不明");
}

[[noreturn]] void FailWrite(const std::string& fileName, const std::string& why)
{
    throw EFileError("ファイル「" + fileName + "」を保存できませんでした: " + why);
}

[[noreturn]] void FailRead(const std::string& fileName, const std::string& why)
{
    throw EFileError("ファイル「" + fileName + "」を読めませんでした: " + why);
}

std::string KindName(mode_t mode)
{
    if (S_ISDIR(mode))
        return "フォルダー";
    if (S_ISFIFO(mode))
        return "名前付きパイプ";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "デバイス";
    if (S_ISSOCK(mode))
        return "ソケット";
    return "特殊なファイル";
}

// Closes the descriptor on every way out.
class TDescriptor {
public:
    explicit TDescriptor(int fd) : Fd(fd) {}
    ~TDescriptor()
    {
        if (Fd >= 0)
            ::close(Fd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return Fd; }
    // Closes now, for the caller to see the result.
    int Close()
    {
        const int result = ::close(Fd);
        Fd = -1;
        return result;
    }

private:
    int Fd;
};

struct TWriteTarget {
    std::filesystem::path Path;
    bool Exists = false;
    struct stat Status {};
};

// The file a write to fileName replaces: its symbolic links followed to the
// end, so that the link stays a link and the file it names gets the bytes.
TWriteTarget ResolveWriteTarget(const std::string& fileName)
{
    TWriteTarget target;
    target.Path = fileName;
    // As many hops as the kernel follows before it gives up with ELOOP.
    for (int hops = 0; hops <= 40; ++hops) {
        if (::lstat(target.Path.c_str(), &target.Status) != 0) {
            if (errno == ENOENT)
                return target;
            FailWrite(fileName, Reason(errno));
        }
        if (!S_ISLNK(target.Status.st_mode)) {
            if (!S_ISREG(target.Status.st_mode))
                throw EFileError("「" + fileName + "」は通常のファイルではない（" + KindName(target.Status.st_mode) +
                                 "）ため、保存しませんでした");
            target.Exists = true;
            return target;
        }
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(target.Path, ec);
        if (ec)
            FailWrite(fileName, ec.message());
        target.Path = next.is_absolute() ? next : target.Path.parent_path() / next;
    }
    FailWrite(fileName, Reason(ELOOP));
}

// A short name in the target's folder that no other writer uses at the same
// moment; short, so that a target name near the length limit still saves.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target)
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream name;
    name << ".morubira-" << std::hex << ticks << '-' << counter++ << ".tmp";
    return target.parent_path() / name.str();
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename itself must survive a crash too: sync the folder that holds it.
void SyncFolder(const std::filesystem::path& folder)
{
    const std::string name = folder.empty() ? std::string(".") : folder.string();
    const int fd = ::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new temporary file beside path, open for writing.
int CreateTemporaryBeside(const std::string& fileName, const std::filesystem::path& path, mode_t createMode,
                          std::filesystem::path& tempName)
{
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tempName = TemporaryNameFor(path);
        fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        FailWrite(fileName, Reason(errno));
    return fd;
}

// Writes bytes into a new file beside path and renames it over path, whatever
// path is (a link there is replaced, not followed). The new file is made with
// createMode and, when given, set to exactMode; it keeps the owner of
// replaced where we may set it.
void WriteBeside(const std::string& fileName, const std::filesystem::path& path, std::string_view bytes,
                 mode_t createMode, std::optional<mode_t> exactMode, const struct stat* replaced)
{
    std::filesystem::path tempName;
    TDescriptor temp(CreateTemporaryBeside(fileName, path, createMode, tempName));
    const int fd = temp.Get();

    bool ok = true;
    int err = 0;
    if (replaced != nullptr) {
        // The replacement is the same file to its owner: same owner where we
        // may set it (as root).
        // A failed fchown leaves the file ours: that is all an ordinary user can do.
        const bool sameOwner = replaced->st_uid == ::geteuid() && replaced->st_gid == ::getegid();
        if (!sameOwner && ::fchown(fd, replaced->st_uid, replaced->st_gid) != 0) {
        }
    }
    if (exactMode)
        ok = ::fchmod(fd, *exactMode) == 0;
    ok = ok && WriteAll(fd, bytes);
    // The rename must never publish a file whose bytes are not yet on disk.
    ok = ok && ::fsync(fd) == 0;
    err = errno;
    const bool closed = temp.Close() == 0;
    if (!ok || !closed) {
        if (ok)
            err = errno;
        ::unlink(tempName.c_str());
        FailWrite(fileName, Reason(err));
    }

    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tempName.c_str());
        FailWrite(fileName, Reason(err));
    }
    SyncFolder(path.parent_path());
}

// Reads the whole regular file open on fd.
std::string ReadOpened(int fd, const std::string& fileName, const TReadLimit& limit)
{
    TDescriptor file(fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        FailRead(fileName, Reason(errno));
    if (!S_ISREG(status.st_mode))
        throw EFileError("「" + fileName + "」は通常のファイルではない（" + KindName(status.st_mode) +
                         "）ため、読めません");
    const std::string tooLarge = "ファイル「" + fileName + "」は" + std::string(limit.What) + "としては大きすぎるため、読めません（上限 " +
                                 std::to_string(limit.MaxBytes) + " バイト）";
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > limit.MaxBytes)
        throw EFileError(tooLarge);

    std::string bytes;
    std::size_t used = 0;
    try {
        // The size is a hint only: a file can grow, and some (under /proc) say 0.
        bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
        for (;;) {
            if (used == bytes.size()) {
                if (used > limit.MaxBytes)
                    break;
                bytes.resize(std::min(bytes.size() * 2, limit.MaxBytes + 1));
            }
            const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                FailRead(fileName, Reason(errno));
            if (n == 0)
                break;
            used += static_cast<std::size_t>(n);
        }
    } catch (const std::bad_alloc&) {
        FailRead(fileName, "メモリが足りません");
    } catch (const std::length_error&) {
        FailRead(fileName, "メモリが足りません");
    }
    if (used > limit.MaxBytes)
        throw EFileError(tooLarge);
    bytes.resize(used);
    return bytes;
}

} // namespace

void CheckFileWritable(const std::string& fileName)
{
    const TWriteTarget target = ResolveWriteTarget(fileName);
    std::filesystem::path tempName;
    TDescriptor temp(CreateTemporaryBeside(fileName, target.Path, 0666, tempName));
    ::unlink(tempName.c_str());
}

void WriteFileAtomically(const std::string& fileName, std::string_view bytes)
{
    const TWriteTarget target = ResolveWriteTarget(fileName);
    // An existing file keeps its permission bits; a new one gets the usual ones (umask).
    WriteBeside(fileName, target.Path, bytes, 0666,
                target.Exists ? std::optional<mode_t>(target.Status.st_mode & 07777) : std::nullopt,
                target.Exists ? &target.Status : nullptr);
}

void WritePrivateFileAtomically(const std::string& fileName, std::string_view bytes)
{
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
            throw EFileError("「" + fileName + "」は通常のファイルではない（" + KindName(status.st_mode) +
                             "）ため、保存しませんでした");
    } else if (errno != ENOENT) {
        FailWrite(fileName, Reason(errno));
    }
    WriteBeside(fileName, fileName, bytes, 0600, 0600, nullptr);
}

std::string ReadWholeFile(const std::string& fileName, const TReadLimit& limit)
{
    // O_NONBLOCK: opening a pipe with no writer must not wait for one. The
    // type is judged on the opened descriptor, so nothing can swap the file
    // between the look and the read.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw EFileError("ファイル「" + fileName + "」を開けませんでした: " + Reason(errno));
    return ReadOpened(fd, fileName, limit);
}

std::string ReadPrivateFile(const std::string& fileName, const TReadLimit& limit)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0 && errno == ELOOP)
        throw EFileError("「" + fileName + "」はシンボリックリンクのため、読みません");
    if (fd < 0)
        throw EFileError("ファイル「" + fileName + "」を開けませんでした: " + Reason(errno));
    return ReadOpened(fd, fileName, limit);
}

void MakePrivateFolder(const std::string& folder)
{
    const auto fail = [&folder](const std::string& why) {
        throw EFileError("フォルダー「" + folder + "」を作れませんでした: " + why);
    };
    const std::filesystem::path path(folder);
    std::error_code ec;
    // A parent that cannot be made shows in the mkdir below.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        fail(Reason(errno));
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        fail(Reason(errno));
    if (S_ISLNK(status.st_mode)) {
        // A link the user put there names a folder of the user's own choosing: left as it is.
        if (::stat(folder.c_str(), &status) != 0)
            fail(Reason(errno));
        if (!S_ISDIR(status.st_mode))
            fail(Reason(ENOTDIR));
        return;
    }
    if (!S_ISDIR(status.st_mode))
        fail(Reason(ENOTDIR));
    if (status.st_uid == ::geteuid() && (status.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        fail(Reason(errno));
}

}  // namespace morubira
