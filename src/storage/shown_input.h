// How a message quotes a piece of a file: printable ASCII as itself, any other
// byte as \xNN, and at most a few dozen characters of it. A file of one long
// line must never become a message of megabytes: a message box lays out a
// line of 4 MB for 20 seconds, with hundreds of megabytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morubira {

inline constexpr std::size_t MaxShownCharacters = 32;

// The text as shown; cut after MaxShownCharacters characters (a \xNN counts
// as one and is never split) with "…" after the cut.
std::string ShownInput(std::string_view text);

}  // namespace morubira
