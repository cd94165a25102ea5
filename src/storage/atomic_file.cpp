#include "storage/atomic_file.h"

#include "board/errors.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#if __has_include(<unistd.h>)
#include <unistd.h>
#endif

namespace {

std::string Reason(int err)
{
    return err != 0 ? std::string(std::strerror(err)) : std::string("原因不明");
}

[[noreturn]] void FailWrite(const std::string& fileName, const std::string& why)
{
    throw EFileError("ファイル「" + fileName + "」を保存できませんでした: " + why);
}

// A short name in the target's folder that no other writer uses at the same
// moment; short, so that a target name near the length limit still saves.
std::string TemporaryNameFor(const std::string& fileName)
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::ostringstream name;
    name << ".morubira-" << std::hex << ticks << '-' << counter++ << ".tmp";
    return (std::filesystem::path(fileName).parent_path() / name.str()).string();
}

} // namespace

void WriteFileAtomically(const std::string& fileName, std::string_view bytes)
{
    std::string tempName;
    std::FILE* f = nullptr;
    for (int attempt = 0; attempt < 8 && f == nullptr; ++attempt) {
        tempName = TemporaryNameFor(fileName);
        errno = 0;
        f = std::fopen(tempName.c_str(), "wbx");
        if (f == nullptr && errno != EEXIST)
            break;
    }
    if (f == nullptr)
        FailWrite(fileName, Reason(errno));

    errno = 0;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = ok && std::fflush(f) == 0;
#if __has_include(<unistd.h>)
    // The rename must never publish a file whose bytes are not yet on disk.
    ok = ok && ::fsync(::fileno(f)) == 0;
#endif
    const int writeErr = errno;
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) {
        const int err = ok ? errno : writeErr;
        std::remove(tempName.c_str());
        FailWrite(fileName, Reason(err));
    }

    std::error_code ec;
    std::filesystem::rename(tempName, fileName, ec);
    if (ec) {
        std::remove(tempName.c_str());
        FailWrite(fileName, ec.message());
    }
}

std::string ReadWholeFile(const std::string& fileName)
{
    std::error_code ec;
    if (std::filesystem::is_directory(fileName, ec))
        throw EFileError("「" + fileName + "」はフォルダーです");
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw EFileError("ファイル「" + fileName + "」を開けませんでした");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad())
        throw EFileError("ファイル「" + fileName + "」を読めませんでした");
    return bytes.str();
}
