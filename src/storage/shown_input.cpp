/*
 * Rewrites text byte by byte for display, escaping what is not visible ASCII and cutting it at
 * MaxShownCharacters.
 */
#include "storage/shown_input.h"

#include <cstdio>

namespace morubira {

std::string ShownInput(std::string_view text)
{
    std::string shown;
    std::size_t characters = 0;
    for (const char c : text) {
        if (characters == MaxShownCharacters) {
            shown += "…";
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        // A blank (0x20) falls outside and becomes \x20, still counted as one character.
        if (u >= 0x21 && u < 0x7F) {
            shown += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            shown += hex;
        }
        ++characters;
    }
    return shown;
}

}  // namespace morubira
