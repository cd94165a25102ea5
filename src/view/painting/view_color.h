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

// Every colour the board painting uses. The standard palette is the program's
// look; the second one keeps island, wall, undecided and the warning colours
// apart for players with red-green colour blindness (protanopia, deuteranopia).
struct TViewPalette {
    TColor Background;   // outside the board
    TColor BoardArea;    // the grid's board area
    TColor GridLine;
    TColor EmptyDivided; // undecided while the walls are divided
    TColor EmptyMarked;
    TColor Empty;
    TColor IslandMarkedAtBorder;
    TColor IslandMarked;
    TColor Island;
    TColor WallDivided;  // wall while the walls are divided
    TColor WallMarked;
    TColor Wall;
    TColor ClueExact;    // island as large as its clue
    TColor ClueShort;    // smaller
    TColor ClueOver;     // larger
    // The composer's overlay in the editor: squares every solution paints
    // alike, light so the clues stay the first thing seen; a dot (island) or
    // hatching (wall) in the mark colour reads without colour.
    TColor DecidedIsland;
    TColor DecidedWall;
    TColor DecidedMark;
    TColor ClashFrame;   // clues that cannot all hold together
    TColor GuideFrame;   // the symmetry partner of the square under the mouse
    TColor GuideMark;    // a clue whose partner square holds no clue
};

inline constexpr TViewPalette StandardPalette{
    0x000080, // maroon
    0xFFFF00, // aqua
    0x000000, // black
    0xFF00FF, // fuchsia
    0xFFFF00, // aqua
    0xFFFF80, // light aqua
    0x005FAF, // brown
    0x00AFFF, // orange
    0x00FFFF, // yellow
    0x0000FF, // red
    0x007F00, // dark green
    0x00FF00, // lime
    0xFF0000, // blue
    0x0000FF, // red
    0x00FF00, // lime
    0xC0FFFF, // light yellow
    0xC0FFC0, // light green
    0x404040, // dark grey
    0x0000FF, // red
    0xFF0000, // blue
    0xFF00FF, // fuchsia
};

// Fills differ in lightness and along blue-yellow, the axis both kinds of
// red-green blindness keep: white undecided, yellow and orange islands, blue
// walls, pink and dark wine for the divided walls' warning.
inline constexpr TViewPalette ColorBlindPalette{
    0x000080, // maroon
    0xFFFF00, // aqua
    0x000000, // black
    0xA060FF, // pink
    0xFFD0D0, // pale lavender
    0xFFFFFF, // white
    0x0040A0, // brown
    0x009FE6, // orange
    0x00FFFF, // yellow
    0x200060, // dark wine
    0x502800, // navy
    0xC06000, // blue
    0xFF0000, // blue
    0x000000, // black
    0xFFFFFF, // white
    0xB0F4FF, // light yellow
    0xF0D0B0, // light blue
    0x404040, // dark grey
    0x200060, // dark wine
    0x502800, // navy
    0xA060FF, // pink
};

}  // namespace morubira
