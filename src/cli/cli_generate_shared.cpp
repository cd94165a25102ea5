/*
 * Checks what the user gives generate, the seed and the target file, and turns each refusal into
 * an empty or false result with the reason already on standard error, so callers only return their
 * exit code. Only EFileError is turned into false; other exceptions pass through to the caller.
 */
#include "cli/cli_generate_shared.h"

#include "board/errors.h"
#include "storage/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace morubira {

std::optional<std::uint64_t> ReadSeed(const std::string& text)
{
    // Digits only: strtoull would take a sign or blanks and wrap a minus round.
    if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos) {
        // strtoull tells of overflow through errno and never clears it, so an old error would
        // refuse a good seed. 18446744073709551616 sets ERANGE and is refused.
        errno = 0;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
        if (errno == 0 && *end == '\0')
            return value;
    }
    std::fprintf(stderr, "morubira-cli generate: 種は 0〜18446744073709551615 の整数です: %s\n", text.c_str());
    return std::nullopt;
}

bool CheckTarget(const std::string& file)
{
    try {
        CheckFileWritable(file);
        return true;
    } catch (const EFileError& e) {
        std::fprintf(stderr, "morubira-cli generate: %s\n", e.what());
        return false;
    }
}

bool WriteTarget(const std::string& file, const std::string& bytes)
{
    try {
        WriteFileAtomically(file, bytes);
        return true;
    } catch (const EFileError& e) {
        std::fprintf(stderr, "morubira-cli generate: %s\n", e.what());
        return false;
    }
}

}  // namespace morubira
