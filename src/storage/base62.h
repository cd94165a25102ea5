// The base-62 digit codec: integers to digit texts and back, in any base 2..62,
// over the alphabet 0-9, A-Z, a-z (upper and lower case are different digits).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace morubira {

inline constexpr std::string_view Base62Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Digits of value, most significant first. A negative value, or a base too
// large for a digit that is needed, is the range error; base 0 divides by zero,
// also reported as the range error.
std::string IntToBase(std::int32_t value, std::uint8_t base);
std::string IntToBase62(std::int32_t value);

// Value of the digits before the first bad one; errorPos is the 1-based place of
// that bad digit, 0 when every character is good. A value beyond 2147483647 and
// a text of more than 255 good digits are the overflow error.
std::int32_t BaseToInt(std::string_view text, std::uint8_t base, std::uint8_t& errorPos);
std::int32_t BaseToIntDef(std::string_view text, std::uint8_t base);
std::int32_t Base62ToInt(std::string_view text);

// Digit value of one character, or -1 when it is not in the alphabet.
int Base62DigitValue(char c);

}  // namespace morubira
