// The screen the session's board draws through: every call goes on to the
// window's screen, except while a read holds it. Then no square is drawn,
// and the count and the undo button, which every move sets, keep only their
// last setting, passed on when the hold ends; the one who ends it draws the
// whole board once. So a saved game of 65,535 moves replays without drawing.
#pragma once

#include "board/board_screen.h"

#include <cstdint>
#include <optional>

namespace morubira {

class THeldScreen : public TBoardScreen {
public:
    explicit THeldScreen(TBoardScreen& screen) : Screen(screen) {}

    bool Held() const { return Holding; }
    void Hold() { Holding = true; }
    // Passes on the last count and undo setting made while held.
    void Release();

    void DrawCell(GridIndex row, GridIndex col) override;
    void WallsDividedChanged() override;
    void ShowRegionCount(std::uint16_t count) override;
    void BlankRegionCount() override;
    void ShowPlayTime(std::int32_t seconds) override;
    void SetUndoEnabled(bool enabled) override;

private:
    TBoardScreen& Screen;
    bool Holding = false;
    bool CountChanged = false;
    std::optional<std::uint16_t> Count; // none: blank
    std::optional<bool> UndoEnabled;
};

}  // namespace morubira
