// What the board does with the mouse: nothing, edit clues, or play; and which
// of the command column's two panels is shown.
#pragma once

#include <cstdint>

namespace morubira {

enum class TMode : std::uint8_t { Stopped = 0, Editing = 1, Playing = 2 };

// 問題編集 and パズル実行, in the order the mode choice lists them.
enum class TPanel : std::uint8_t { Edit = 0, Play = 1 };

}  // namespace morubira
