/*
 * Forwards the board's drawing calls to Screen or, between Hold and Release, drops the redraws and
 * remembers the latest count and undo setting. The play time passes straight through in both
 * states.
 */
#include "session/held_screen.h"

namespace morubira {

void THeldScreen::Release()
{
    Holding = false;
    // An empty Count can mean blanked or never touched, so CountChanged tells whether there is
    // anything to pass on.
    if (CountChanged) {
        if (Count)
            Screen.ShowRegionCount(*Count);
        else
            Screen.BlankRegionCount();
    }
    if (UndoEnabled)
        Screen.SetUndoEnabled(*UndoEnabled);
    // Cleared so that a later hold without such calls does not replay these settings.
    CountChanged = false;
    UndoEnabled.reset();
}

void THeldScreen::DrawCell(GridIndex row, GridIndex col)
{
    if (!Holding)
        Screen.DrawCell(row, col);
}

void THeldScreen::WallsDividedChanged()
{
    if (!Holding)
        Screen.WallsDividedChanged();
}

void THeldScreen::ShowRegionCount(std::uint16_t count)
{
    if (Holding) {
        CountChanged = true;
        Count = count;
    } else
        Screen.ShowRegionCount(count);
}

void THeldScreen::BlankRegionCount()
{
    if (Holding) {
        CountChanged = true;
        Count.reset();
    } else
        Screen.BlankRegionCount();
}

// The clock is set once per read, in its order with the host's clock calls.
void THeldScreen::ShowPlayTime(std::int32_t seconds)
{
    Screen.ShowPlayTime(seconds);
}

void THeldScreen::SetUndoEnabled(bool enabled)
{
    if (Holding)
        UndoEnabled = enabled;
    else
        Screen.SetUndoEnabled(enabled);
}

}  // namespace morubira
