/*
 * Converts integers to digit texts and back over one shared alphabet. Writing indexes
 * Base62Digits, while reading inverts it through the three character ranges of Base62DigitValue,
 * so the two must change together. The shorter functions only fix the base at 62 or drop the error
 * position.
 */
#include "storage/base62.h"

#include "board/checked.h"
#include "board/errors.h"

namespace morubira {

int Base62DigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 36;
    return -1;
}

std::string IntToBase(std::int32_t value, std::uint8_t base)
{
    if (base == 0)
        throw ERangeError("0 による除算です（基数 0）");
    // Base 1 never shrinks the value: refuse it rather than loop for ever.
    if (base == 1)
        throw ERangeError("範囲外の値です: 基数 = 1（2～62）");
    std::string text;
    // Runs at least once, so that 0 gives "0" and not an empty text. In base 62, 75 gives 13
    // ("D"), then 1: "1D".
    do {
        // The remainder of a negative value is negative or 0, which is how the next check catches
        // it.
        const std::int32_t digit = value % base;
        if (digit < 0 || digit >= static_cast<std::int32_t>(Base62Digits.size()))
            throw ERangeError("範囲外の値です: 数字 = " + std::to_string(digit) + "（0～61）");
        text.insert(text.begin(), Base62Digits[static_cast<std::size_t>(digit)]);
        value /= base;
    } while (value != 0);
    return text;
}

std::string IntToBase62(std::int32_t value)
{
    return IntToBase(value, 62);
}

std::int32_t BaseToInt(std::string_view text, std::uint8_t base, std::uint8_t& errorPos)
{
    errorPos = 0;
    std::int32_t result = 0;
    std::uint8_t pos = 0;
    while (pos < text.size() && errorPos == 0) {
        pos = CheckedAdd<std::uint8_t>(pos, 1);
        const int digit = Base62DigitValue(text[pos - 1u]);
        // A digit of the alphabet can still be too large for the base. "1D" in base 62 gives 1,
        // then 62 x 1 + 13 = 75.
        if (digit >= 0 && digit < base)
            result = CheckedAdd<std::int32_t>(CheckedMul<std::int32_t>(base, result), digit);
        else
            errorPos = pos;
    }
    return result;
}

std::int32_t BaseToIntDef(std::string_view text, std::uint8_t base)
{
    std::uint8_t errorPos = 0;
    return BaseToInt(text, base, errorPos);
}

std::int32_t Base62ToInt(std::string_view text)
{
    return BaseToIntDef(text, 62);
}

}  // namespace morubira
