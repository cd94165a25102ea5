// What the board does with the mouse: nothing, edit clues, or play.
#pragma once

#include <cstdint>

namespace morubira {

enum class TMode : std::uint8_t { Stopped = 0, Editing = 1, Playing = 2 };

}  // namespace morubira
