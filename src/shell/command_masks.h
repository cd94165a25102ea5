// The command buttons' indices and the seven masks that switch them.
#pragma once

#include <cstdint>

using TButtonMask = std::uint16_t;

// A mask reads as a sum of powers of two, bit n standing for command n, so renumbering a command
// means recomputing the masks below.
enum TCommandIndex : int {
    CmdOpen = 0,
    CmdNew = 1,
    CmdSave = 2,
    CmdStart = 3,
    CmdUndo = 4,
    CmdPause = 5,
    CmdContinue = 6,
    CmdSaveAll = 7,
    CmdOpenAll = 8,
};
inline constexpr int CommandButtonCount = 9;

inline constexpr TButtonMask MaskEditMenu = 7;
inline constexpr TButtonMask MaskPlaying = 32;
// 267 = 256 + 8 + 2 + 1: open-all, start, new and open.
inline constexpr TButtonMask MaskPuzzleLoaded = 267;
inline constexpr TButtonMask MaskGameLoaded = 331;
inline constexpr TButtonMask MaskPlayMenu = 392;
// 395 is MaskPlayMenu (392) plus open and new.
inline constexpr TButtonMask MaskSolved = 395;
inline constexpr TButtonMask MaskPaused = 459;
