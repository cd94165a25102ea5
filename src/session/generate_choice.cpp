/*
 * Turns the panel's raw inputs into a TGenerateChoice, or throws before returning one. The
 * overload for a size item resolves it to rows and columns and hands on to the first function, so
 * both pass the same range checks. Seed text with nothing but spaces keeps drawnSeed.
 */
#include "session/generate_choice.h"

#include "board/errors.h"

#include <limits>

namespace morubira {

TGenerateChoice ReadGenerateChoice(int rows, int cols, int grade, const std::string& seedText,
                                   std::uint64_t drawnSeed)
{
    if (rows < 1 || rows > 252 || cols < 1 || cols > 252)
        throw ERangeError("盤の大きさは縦横とも 1 から 252 までです。");
    if (grade < 0 || grade > 5)
        throw ERangeError("難易度は 入門・初級・中級・上級・超級 のどれかです。");
    TGenerateChoice choice{rows, cols, grade, drawnSeed};
    const std::size_t first = seedText.find_first_not_of(' ');
    if (first == std::string::npos)
        return choice;
    const std::string digits = seedText.substr(first, seedText.find_last_not_of(' ') - first + 1);
    constexpr std::uint64_t Max = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t seed = 0;
    bool ok = true;
    for (const char d : digits) {
        // The bound is tested before the multiply because unsigned arithmetic would wrap silently
        // to another seed. After 1844674407370955161 a 5 still fits and gives Max exactly, while a
        // 6 lowers the bound to 1844674407370955160 and is refused. A sign or an inner space fails
        // here too.
        if (!ok || d < '0' || d > '9' || seed > (Max - static_cast<std::uint64_t>(d - '0')) / 10) {
            ok = false;
            break;
        }
        seed = seed * 10 + static_cast<std::uint64_t>(d - '0');
    }
    if (!ok)
        throw ERangeError("種は 0 から 18446744073709551615 までの整数で入れてください（空欄なら無作為に決めます）。");
    choice.Seed = seed;
    return choice;
}

TGenerateChoice ReadGenerateChoice(int sizeItem, const TBoardSize& custom, int grade, const std::string& seedText,
                                   std::uint64_t drawnSeed)
{
    const std::optional<TBoardSize> size = BoardSizeOfItem(sizeItem, custom);
    if (!size)
        throw ERangeError("範囲外の値です: 盤の大きさ");
    return ReadGenerateChoice(size->Rows, size->Cols, grade, seedText, drawnSeed);
}

}  // namespace morubira
