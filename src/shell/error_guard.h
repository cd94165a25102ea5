// The one boundary every window handler runs behind: an error abandons the
// handler, is shown in a message box in Japanese, and the program goes on.
#pragma once

#include "shell/platform.h"

#include <exception>
#include <utility>

namespace morubira {

// The Japanese text for the error in flight; call only inside a catch block.
QString DescribeCurrentError();

// Runs the handler body; returns false when an error abandoned it.
template <class F>
bool RunGuarded(TMessages& messages, F&& body)
{
    try {
        std::forward<F>(body)();
        return true;
    } catch (...) {
        const QString text = DescribeCurrentError();
        try {
            messages.ShowError(text);
        } catch (...) {
            // Nothing may escape into the event loop, not even a failing message box.
        }
        return false;
    }
}

}  // namespace morubira
