// What the game session asks of the program around it: questions and
// messages, the command buttons, the clock's display and ticks, the window
// title, the board's picture, and the time. The window is one host; tests use
// a recording one.
#pragma once

#include "session/command_masks.h"

#include <cstdint>
#include <string>

namespace morubira {

class TTimeSource {
public:
    virtual ~TTimeSource() = default;
    // Seconds on a clock that only moves forward while the program runs.
    virtual double NowSeconds() = 0;
};

class TSessionHost {
public:
    virtual ~TSessionHost() = default;
    // A warning with Yes and Cancel (UTF-8 text); false only for Cancel.
    virtual bool AskYesCancel(const std::string& text) = 0;
    // A plain message with OK.
    virtual void Inform(const std::string& text) = 0;

    virtual void SetButtons(TButtonMask mask) = 0;
    // The redo button alone, as the core switches the undo button.
    virtual void SetRedoEnabled(bool enabled) = 0;
    virtual void ShowClock(std::int32_t seconds) = 0;
    // The one-second tick that calls TGameSession::Tick.
    virtual void StartTimer() = 0;
    virtual void StopTimer() = 0;
    virtual void SetTitle(const std::string& title) = 0;
    // A chosen file's folder becomes the current one: the record book, the
    // answer files and the next dialog follow it.
    virtual void EnterFolder(const std::string& folder) = 0;

    // A new board is laid out: fit the view to it and draw it.
    virtual void ShowNewBoard() = 0;
    // Only the grid of an empty board: cheaper than drawing every square.
    virtual void ShowNewGrid() = 0;
    virtual void DrawBoard() = 0;
    // A trial began or ended: the window shows which.
    virtual void TrialChanged() {}
};

}  // namespace morubira
