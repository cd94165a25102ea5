// Writing a whole file atomically: a temporary file in the same folder, then a
// rename over the target, so a failed write leaves the old file whole.
#pragma once

#include <string>
#include <string_view>

// Raises EFileError with a Japanese message when the file cannot be written.
void WriteFileAtomically(const std::string& fileName, std::string_view bytes);

// Reads a whole file as bytes; raises EFileError when it cannot be read.
std::string ReadWholeFile(const std::string& fileName);
