#include "cli/cli_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace morubira {

namespace {

// A failed stream stays failed: the first check tells, later ones only answer.
bool Told = false;
// Why a write to standard output failed, if one did before the check.
int FailedWith = 0;

} // namespace

void PutStandardOutput(std::string_view bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() && FailedWith == 0)
        FailedWith = errno;
}

bool StandardOutputWritten(std::string_view who)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int err = flushed || errno == 0 ? FailedWith : errno;
    if (flushed && !std::ferror(stdout))
        return true;
    if (!Told)
        std::fprintf(stderr, "%.*s: 標準出力に書き込めませんでした: %s\n", static_cast<int>(who.size()), who.data(),
                     err != 0 ? std::strerror(err) : "原因不明");
    Told = true;
    return false;
}

int FinishStandardOutput(std::string_view who, int exitCode)
{
    return StandardOutputWritten(who) ? exitCode : 2;
}

}  // namespace morubira
