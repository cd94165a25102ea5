// Clues typed for the chosen square: what each key sequence writes, and the
// numbers a square cannot hold refused as they are typed.
#include "session/clue_entry.h"

#include <gtest/gtest.h>

#include <string>

using namespace morubira;

namespace {

// '0'-'9' digits, 'E' Enter, 'C' Delete or Backspace, 'L' Escape.
TClueKey Key(char k)
{
    switch (k) {
    case 'E': return {TClueKey::Enter};
    case 'C': return {TClueKey::Clear};
    case 'L': return {TClueKey::Leave};
    default: return {TClueKey::Digit, k - '0'};
    }
}

} // namespace

TEST(ClueEntry, KeysWriteTheTypedNumberClearOrLeave)
{
    using A = TClueEntryStep;
    const struct {
        const char* Keys;
        A::TAction Last; // what the last key does
        int Value;
        std::string Typed; // shown afterwards
    } cases[] = {
        {"7E", A::Set, 7, ""},
        {"30E", A::Set, 30, ""},
        {"61E", A::Set, 61, ""},
        {"29E", A::Set, 29, ""},
        {"62", A::Nothing, 0, "6"},     // past the largest clue: the 2 is refused
        {"62E", A::Set, 6, ""},
        {"9", A::Typed, 9, "9"},
        {"99", A::Nothing, 0, "9"},
        {"123", A::Nothing, 0, "12"},   // no clue has three digits
        {"0", A::Nothing, 0, ""},       // no leading zero
        {"05E", A::Set, 5, ""},
        {"E", A::Nothing, 0, ""},       // nothing typed: Enter waits
        {"45C", A::Clear, 0, ""},
        {"C", A::Clear, 0, ""},
        {"45L", A::Leave, 0, ""},
        {"4E3", A::Typed, 3, "3"},      // a new number after one was set
    };
    for (const auto& c : cases) {
        TClueEntry entry;
        TClueEntryStep step;
        for (const char* k = c.Keys; *k != '\0'; ++k)
            step = entry.Press(Key(*k));
        EXPECT_EQ(step.Action, c.Last) << c.Keys;
        EXPECT_EQ(step.Value, c.Value) << c.Keys;
        EXPECT_EQ(entry.Typed(), c.Typed) << c.Keys;
    }
}

TEST(ClueEntry, ResetForgetsWhatWasTypedForTheSquareBefore)
{
    TClueEntry entry;
    entry.Press(Key('5'));
    entry.Reset();
    EXPECT_EQ(entry.Typed(), "");
    EXPECT_EQ(entry.Press(Key('E')).Action, TClueEntryStep::Nothing);
}
