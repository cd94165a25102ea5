// How a message quotes a piece of a file: escapes, and the cut that keeps a
// message short whatever the file holds.
#include "storage/shown_input.h"

#include <gtest/gtest.h>

#include <string>

using namespace morubira;

TEST(ShownInput, QuotesPrintableASCIIAndEscapesTheRest)
{
    const struct {
        const char* Name;
        std::string Text;
        std::string Shown;
    } cases[] = {
        {"a word", "ab", "ab"},
        {"a NUL, a tab and a blank", std::string("\0\t ", 3), "\\x00\\x09\\x20"},
        {"a byte outside ASCII", "\xE3\x81\x82", "\\xE3\\x81\\x82"},
        {"exactly the limit", std::string(MaxShownCharacters, '7'), std::string(MaxShownCharacters, '7')},
        {"one past the limit", std::string(MaxShownCharacters + 1, '7'), std::string(MaxShownCharacters, '7') + "…"},
        // An escape counts as one character and is never split by the cut.
        {"an escape at the cut", std::string(MaxShownCharacters - 1, 'x') + "\xE3\x81", std::string(MaxShownCharacters - 1, 'x') + "\\xE3…"},
        {"a mebibyte", std::string(1024 * 1024, '\xFF'), [] {
             std::string s;
             for (std::size_t i = 0; i < MaxShownCharacters; ++i)
                 s += "\\xFF";
             return s + "…";
         }()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownInput(c.Text), c.Shown) << c.Name;
}
