// Whole-file reads and writes. A read takes a regular file only and never more
// than its limit; a write goes to a temporary file beside the target and is
// renamed over it, so a failed write leaves the old file whole. The user's
// files are reached through their links; the program's own private files
// (the recovery copy) never are.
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

// The program's own file, written as WriteFileAtomically writes, except that
// nothing in its place is followed: a symbolic link there is replaced by the
// new file, never written through. The file is the user's alone (0600).
void WritePrivateFileAtomically(const std::string& fileName, std::string_view bytes);

// Reads the program's own file as ReadWholeFile reads, except that a symbolic
// link in its place is refused, not followed.
std::string ReadPrivateFile(const std::string& fileName, const TReadLimit& limit);

// Makes folder (and what is missing above it) and keeps it the user's alone
// (0700): a folder of ours that others may enter is closed to them. Raises
// EFileError with a Japanese message when it cannot be made.
void MakePrivateFolder(const std::string& folder);

}  // namespace morubira
