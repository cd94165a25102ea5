// Whole-file reads and writes. A read takes a regular file only and never more
// than its limit; a write goes to a temporary file beside the target and is
// renamed over it, so a failed write leaves the old file whole.
#pragma once

#include "storage/file_limits.h"

#include <string>
#include <string_view>

namespace morubira {

// Writes bytes as the whole new content of fileName. A symbolic link (a chain
// too) is followed and its final target replaced, the link kept; an existing
// target keeps its permission bits. A target that exists and is not a regular
// file (a device, a pipe, a folder) is refused before anything is written.
// Raises EFileError with a Japanese message when the file cannot be written.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

// Whether WriteFileAtomically(fileName, ...) could write now, asked before
// long work whose result would otherwise be lost: the same refusals and
// messages, found by making and removing a temporary file beside the target.
// Writes nothing else; raises EFileError as the write would.
void CheckFileWritable(const std::string& fileName);

// Reads a whole regular file (links followed) of at most limit.MaxBytes bytes.
// EFileError when it cannot be opened, is not a regular file, is larger than
// the limit (after reading at most one byte past it), or a read fails, a lack
// of memory included; the message then says that the file cannot be read.
// Most files read are puzzle texts: their limit is the default.
std::string ReadWholeFile(const std::string& fileName, const TReadLimit& limit = PuzzleTextLimit);

}  // namespace morubira
