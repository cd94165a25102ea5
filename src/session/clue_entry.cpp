#include "session/clue_entry.h"

namespace morubira {

TClueEntryStep TClueEntry::Press(TClueKey key)
{
    switch (key.Kind) {
    case TClueKey::Digit: {
        // A clue has no leading zero, and a digit that would pass the largest
        // clue is refused rather than starting a number the square cannot hold.
        const int next = Number * 10 + key.Value;
        if (key.Value < 0 || key.Value > 9 || next == 0 || next > LargestClue)
            return {};
        Number = next;
        return {TClueEntryStep::Typed, Number};
    }
    case TClueKey::Enter: {
        if (Number == 0)
            return {};
        const int value = Number;
        Reset();
        return {TClueEntryStep::Set, value};
    }
    case TClueKey::Clear: Reset(); return {TClueEntryStep::Clear, 0};
    case TClueKey::Leave: Reset(); return {TClueEntryStep::Leave, 0};
    }
    return {};
}

}  // namespace morubira
