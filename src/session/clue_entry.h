// A clue typed on the keyboard for the square chosen in the editor: digits
// gather into a number up to the largest clue the puzzle text holds, Enter
// sets it, Delete or Backspace clears the square, Escape leaves it alone.
#pragma once

#include <string>

namespace morubira {

struct TClueKey {
    enum TKind { Digit, Enter, Clear, Leave };
    TKind Kind = Digit;
    int Value = 0; // the digit, for Digit
};

struct TClueEntryStep {
    enum TAction {
        Nothing, // the key changes nothing (a digit past the largest clue, Enter before any digit)
        Typed,   // the number so far changed; show it
        Set,     // write Value into the square
        Clear,   // take the square's clue away
        Leave,   // close the choice, the square as it was
    };
    TAction Action = Nothing;
    int Value = 0;
};

class TClueEntry {
public:
    static constexpr int LargestClue = 61;

    // A square has just been chosen: nothing typed yet.
    void Reset() { Number = 0; }
    TClueEntryStep Press(TClueKey key);
    // The number typed so far, empty before the first digit.
    std::string Typed() const { return Number > 0 ? std::to_string(Number) : std::string(); }

private:
    int Number = 0;
};

}  // namespace morubira
