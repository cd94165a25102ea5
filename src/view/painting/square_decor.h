// What the player's desk lays over a square as the board painting draws it:
// a state shown instead of the square's own (the walkthrough's preview), the
// walkthrough step's colour, frame and failing trial, the trial moves' dot and
// the keyboard's cursor; with their colours for each palette.
#pragma once

#include "board/board.h"
#include "view/painting/view_color.h"

#include <optional>

namespace morubira {

struct TSquareDecor {
    // Island or Wall shown instead of the square's own state.
    std::optional<CellState> ShownAs;
    // ShownAs in the colour of the squares the current step decides.
    bool DecidedNow = false;
    // A square the current step read.
    bool Framed = false;
    // Island or Wall: what a failing trial put here, drawn small inside.
    std::optional<CellState> Tried;
    // A square a trial move painted.
    bool Dot = false;
    bool Cursor = false;
};

// The window answers for every square it draws; the painting only asks.
class TSquareDecorSource {
public:
    virtual ~TSquareDecorSource() = default;
    virtual TSquareDecor DecorAt(int row, int col) const = 0;
};

struct TDeskColors {
    TColor StepIsland; // islands the current step decides
    TColor StepWall;   // walls it decides
    TColor ReadFrame;
    TColor Dot;
    TColor Cursor;
};

inline constexpr TDeskColors StandardDeskColors{
    0xFFB0FF, // light violet
    0x808000, // teal
    0xFF0000, // blue
    0x000000, // black
    0x000000, // black: the divided walls' warning takes fuchsia and red
};

// Apart from their palette's fills by lightness as well as hue.
inline constexpr TDeskColors ColorBlindDeskColors{
    0xC0F0FF, // cream
    0xFFC080, // light blue
    0x200060, // dark wine
    0x000000, // black
    0x000000, // black
};

const TDeskColors& DeskColorsFor(const TViewPalette& palette);

}  // namespace morubira
