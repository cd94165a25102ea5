// How large a file the program agrees to read, from the formats' own bounds.
// A file past its limit cannot be one the program wrote and is refused after
// reading at most one byte more, so a device, a huge or a sparse file costs
// neither time nor memory.
#pragma once

#include <cstddef>
#include <string_view>

namespace morubira {

struct TReadLimit {
    std::size_t MaxBytes;
    std::string_view What; // the kind of file, for the message: "問題ファイル"
};

// The largest puzzle text the program writes: a header of 8 characters, 252
// grid lines of 252, a count line of at most 17 ("65535 " and a 32-bit
// number) and 65535 move lines of 9, each line with CR LF: 784,922 bytes.
// 1 MiB leaves a third again for what hand editing adds and the reader
// ignores (characters past the last column, trailing blanks, longer fields).
inline constexpr std::size_t MaxPuzzleTextBytes = 1024 * 1024;

// The record book holds at most 65535 lines (its index is 16 bits). A line is
// 30 or 50 characters, longer only by a name of more than 20 bytes; a name
// comes from a file name, at most 255 bytes, so the longest line is 285
// characters and CR LF: 65535 x 287 = 18,808,545 bytes, under 18 MiB.
inline constexpr std::size_t MaxRecordLines = 65535;
inline constexpr std::size_t MaxRecordBookBytes = 18 * 1024 * 1024;

inline constexpr TReadLimit PuzzleTextLimit{MaxPuzzleTextBytes, "問題ファイル"};
inline constexpr TReadLimit RecordBookLimit{MaxRecordBookBytes, "記録ファイル"};

}  // namespace morubira
