// Colours of the view as 0xBBGGRR (blue in the high byte, red in the low one)
// and their conversion to and from the picture's 0xAARRGGBB pixels.
#pragma once

#include <QRgb>

#include <cstdint>

namespace morubira {

using TColor = std::uint32_t;

constexpr QRgb ColorToRgb(TColor c)
{
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

constexpr TColor RgbToColor(QRgb p)
{
    return ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
}

}  // namespace morubira
