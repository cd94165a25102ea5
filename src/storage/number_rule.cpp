#include "storage/number_rule.h"

#include <limits>

namespace morubira {

namespace {

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

TNumber TNumberReader::ReadNumber()
{
    std::size_t i = Pos;
    const std::size_t n = Line.size();
    while (i < n && Line[i] == ' ')
        ++i;
    TNumber number;
    number.Column = i + 1;

    bool negative = false;
    bool sign = false;
    if (i < n && (Line[i] == '+' || Line[i] == '-')) {
        negative = Line[i] == '-';
        sign = true;
        ++i;
    }
    unsigned radix = 10;
    if (!sign && i < n) {
        if (Line[i] == '$' || Line[i] == 'x' || Line[i] == 'X') {
            radix = 16;
            ++i;
        } else if (Line[i] == '0' && i + 1 < n && (Line[i + 1] == 'x' || Line[i + 1] == 'X')) {
            radix = 16;
            i += 2;
        }
    }

    // Accumulate modulo 2^64 so that narrower fields can keep their low bits,
    // and note separately whether the written magnitude left the 64-bit range.
    std::uint64_t magnitude = 0;
    bool overflow = false;
    bool digits = false;
    constexpr std::uint64_t limit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    while (i < n) {
        const int digit = radix == 16 ? HexValue(Line[i]) : (Line[i] >= '0' && Line[i] <= '9' ? Line[i] - '0' : -1);
        if (digit < 0)
            break;
        if (magnitude > (limit - static_cast<std::uint64_t>(digit)) / radix)
            overflow = true;
        magnitude = magnitude * radix + static_cast<std::uint64_t>(digit);
        digits = true;
        ++i;
    }
    const std::uint64_t bits = negative ? ~magnitude + 1u : magnitude;
    number.Value = static_cast<std::int64_t>(bits);
    number.Overflow = overflow;
    number.Negative = negative && (magnitude != 0 || overflow);
    number.HasDigits = digits;
    number.End = i;

    // Ended at a character: drop the front up to and including it.
    if (i < n)
        Pos = i + 1;
    return number;
}

std::vector<TNumber> NumbersOnly(std::string_view line, std::size_t most, std::string_view blanks)
{
    std::vector<TNumber> numbers;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && blanks.find(line[i]) != std::string_view::npos)
            ++i;
        if (i == line.size())
            return numbers;
        std::size_t end = i;
        while (end < line.size() && blanks.find(line[end]) == std::string_view::npos)
            ++end;
        // A word read alone runs to its end only when all of it is the number.
        TNumberReader word(line.substr(i, end - i));
        TNumber n = word.ReadNumber();
        if (!n.HasDigits || n.End != end - i || numbers.size() == most)
            return {};
        n.Column += i;
        n.End += i;
        numbers.push_back(n);
        i = end;
    }
}

}  // namespace morubira
