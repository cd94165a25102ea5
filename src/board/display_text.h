// The texts the panels show for a count and a play time (UTF-8).
#pragma once

#include <cstdint>
#include <string>

namespace morubira {

// "%4d 個": the count right-aligned in four places, a blank and 個.
std::string FormatRegionCount(std::uint16_t count);
// "%4d分%2d秒": minutes (not limited to 59) in four places, seconds in two.
std::string FormatPlayTime(std::int32_t seconds);

}  // namespace morubira
