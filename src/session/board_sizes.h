// The sizes 新規 offers: four fixed ones, each with the name suffix its
// puzzles carry, and a size of the composer's own choosing.
#pragma once

#include <array>
#include <optional>
#include <string>

namespace morubira {

struct TBoardSize {
    int Rows = 0;
    int Cols = 0;
    friend bool operator==(const TBoardSize&, const TBoardSize&) = default;
};

struct TFixedBoardSize {
    TBoardSize Size;
    const char* Suffix;
    // How the choosers of 新規 and 自動作成 show it (UTF-8).
    const char* Caption;
};

inline constexpr std::array<TFixedBoardSize, 4> FixedBoardSizes{{{{10, 10}, "", "小　　10×10"},
                                                                 {{17, 17}, "G", "中　　17×17"},
                                                                 {{31, 45}, "H", "大　　31×45"},
                                                                 {{50, 64}, "S", "特大　50×64"}}};
// The item of the chooser that stands for the composer's own size.
inline constexpr int CustomSizeItem = static_cast<int>(FixedBoardSizes.size());

// Rows and columns 1 to 252.
bool IsBoardSize(const TBoardSize& size);

// The size of chooser item (a fixed size, or custom for CustomSizeItem); nothing
// for any other item or a custom size out of range.
std::optional<TBoardSize> BoardSizeOfItem(int item, const TBoardSize& custom);

// The name of a new puzzle of that size: "Morubira" and the suffix of a fixed
// size; "MorubiraF" (free), rows, "x", columns for any other, such as MorubiraF20x30.
std::string NewPuzzleName(const TBoardSize& size);

}  // namespace morubira
