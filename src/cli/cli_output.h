// Whether what a subcommand printed reached standard output: a full disk or a
// closed descriptor must end in a message and exit code 2, never pass as done.
#pragma once

#include <string_view>

namespace morubira {

// Writes bytes to standard output, keeping the reason of a failure for the
// check below (a large block fails at once, not at the last flush).
void PutStandardOutput(std::string_view bytes);

// Flushes standard output. When that or an earlier write to it failed, tells
// why on standard error (once per process, prefixed with who) and gives false.
bool StandardOutputWritten(std::string_view who);

// exitCode when standard output was written whole, otherwise 2.
int FinishStandardOutput(std::string_view who, int exitCode);

}  // namespace morubira
