// The one seam through which the core tells the screen what changed.
// The window implements it; the command-line tool and tests use the null one.
#pragma once

#include "board/board.h"

#include <cstdint>

namespace morubira {

class TBoardScreen {
public:
    virtual ~TBoardScreen() = default;
    // Repaint one square from its cell and the survey flags.
    virtual void DrawCell(GridIndex row, GridIndex col) = 0;
    // The survey's WallsDivided flag changed: every Empty and Wall square
    // changes colour, so all of them must be repainted, not only the region.
    virtual void WallsDividedChanged() = 0;
    // The count of the last orthogonal survey, or blank.
    virtual void ShowRegionCount(std::uint16_t count) = 0;
    virtual void BlankRegionCount() = 0;
    // PanelTime: a play time in seconds.
    virtual void ShowPlayTime(std::int32_t seconds) = 0;
    virtual void SetUndoEnabled(bool enabled) = 0;
};

class TNullBoardScreen : public TBoardScreen {
public:
    void DrawCell(GridIndex, GridIndex) override {}
    void WallsDividedChanged() override {}
    void ShowRegionCount(std::uint16_t) override {}
    void BlankRegionCount() override {}
    void ShowPlayTime(std::int32_t) override {}
    void SetUndoEnabled(bool) override {}
};

}  // namespace morubira
