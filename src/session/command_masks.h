// The command buttons as bits of a mask, and the seven masks that switch them.
#pragma once

#include <cstdint>

namespace morubira {

using TButtonMask = std::uint16_t;

// Bit i belongs to the i-th command button, in the order the window collects them.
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
    // Not in any mask: it follows the undone moves, as undo follows the log.
    CmdRedo = 9,
};
inline constexpr int CommandButtonCount = 10;

constexpr TButtonMask Bit(TCommandIndex command)
{
    return static_cast<TButtonMask>(1u << command);
}

// The edit panel's open, new and save.
inline constexpr TButtonMask MaskEditMenu = Bit(CmdOpen) | Bit(CmdNew) | Bit(CmdSave);
// While the clock runs only pause is offered; undo follows the move log.
inline constexpr TButtonMask MaskPlaying = Bit(CmdPause);
inline constexpr TButtonMask MaskPuzzleLoaded = Bit(CmdOpen) | Bit(CmdNew) | Bit(CmdStart) | Bit(CmdOpenAll);
inline constexpr TButtonMask MaskGameLoaded = MaskPuzzleLoaded | Bit(CmdContinue);
inline constexpr TButtonMask MaskPlayMenu = Bit(CmdStart) | Bit(CmdSaveAll) | Bit(CmdOpenAll);
inline constexpr TButtonMask MaskSolved = MaskPlayMenu | Bit(CmdOpen) | Bit(CmdNew);
inline constexpr TButtonMask MaskPaused = MaskSolved | Bit(CmdContinue);

}  // namespace morubira
