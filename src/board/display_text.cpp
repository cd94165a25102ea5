/*
 * Formats counts and times into blank-padded fields; 125 seconds splits into 2 minutes (125 / 60)
 * and 5 seconds (125 % 60).
 */
#include "board/display_text.h"

#include <cstdio>

namespace morubira {

std::string FormatRegionCount(std::uint16_t count)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%4d 個", static_cast<int>(count));
    return buf;
}

std::string FormatPlayTime(std::int32_t seconds)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%4d分%2d秒", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    return buf;
}

}  // namespace morubira
