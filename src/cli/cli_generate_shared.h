// What both forms of morubira-cli generate share: the seed's range and the
// files written, each refusal told on standard error in the same words.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace morubira {

// The seed in text (0 to 2^64 - 1), or nothing after telling the range.
std::optional<std::uint64_t> ReadSeed(const std::string& text);

// Whether the file could be written now, asked before the generation so that
// a typo does not cost it; false after telling why.
bool CheckTarget(const std::string& file);

// Writes bytes atomically; false after telling why.
bool WriteTarget(const std::string& file, const std::string& bytes);

}  // namespace morubira
