// The deciding half of 自動作成: the panel's choices read into what the
// generator is asked, or refused with a clear Japanese text before any work.
#pragma once

#include "session/board_sizes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace morubira {

struct TGenerateChoice {
    int Rows = 10;
    int Cols = 10;
    // 0: any grade; 1 to 5: 入門 to 超級.
    int Grade = 0;
    std::uint64_t Seed = 0;

    // The generator's grade, counted from 入門 = 0; nothing for any grade.
    std::optional<int> GeneratorGrade() const
    {
        return Grade > 0 ? std::optional<int>(Grade - 1) : std::nullopt;
    }
};

// seedText empty (blanks aside): drawnSeed, a fresh one the window drew.
// Throws ERangeError for rows or columns outside 1..252, a grade outside
// 0..5, or a seed that is not a whole number from 0 to 18446744073709551615.
TGenerateChoice ReadGenerateChoice(int rows, int cols, int grade, const std::string& seedText,
                                   std::uint64_t drawnSeed);
// The same for a size chooser's item (custom: the composer's own size for
// CustomSizeItem); an item that is no size is the range error too.
TGenerateChoice ReadGenerateChoice(int sizeItem, const TBoardSize& custom, int grade, const std::string& seedText,
                                   std::uint64_t drawnSeed);

}  // namespace morubira
