// The number rule of the puzzle text: how every number is taken from the front
// of a line (blanks, sign, "$"/"x"/"0x" hexadecimal prefixes, the rest kept).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace morubira {

struct TNumber {
    // The value as written, kept to its low 64 bits; Overflow tells that the
    // written value did not fit, so a range check must not trust Value.
    std::int64_t Value = 0;
    bool Overflow = false;
    // Written with "-" before digits that are not all zero.
    bool Negative = false;
    // 1-based column where the number (its sign or first digit) begins.
    std::size_t Column = 1;
    // At least one digit was read: a line with no number where one is wanted
    // reads as 0 by the rule, which a message must not take for a written 0.
    bool HasDigits = false;
    // 0-based place just past the last character of the number.
    std::size_t End = 0;
};

// Reads numbers one after another from one line. Reading consumes the front
// of the line up to and including the character that ended the number; a
// number that ran to the end of the line consumes nothing, so asking again
// reads the same digits again.
class TNumberReader {
public:
    explicit TNumberReader(std::string_view line) : Line(line) {}
    TNumber ReadNumber();
    std::size_t Position() const { return Pos; }

private:
    std::string_view Line;
    std::size_t Pos = 0;
};

// The numbers of a line that holds nothing else: at most `most` numbers by the
// rule, each whole (digits after its sign or prefix, nothing glued to it),
// with characters of `blanks` around and between them. Empty when the line
// holds anything else, or no number at all.
std::vector<TNumber> NumbersOnly(std::string_view line, std::size_t most, std::string_view blanks = " ");

}  // namespace morubira
