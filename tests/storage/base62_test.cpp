/*
 * Checks number to text and back in bases up to 62, with digits running 0-9, A-Z, a-z, so case
 * matters: "A" is 10 and "a" is 36. Writing throws on a negative value or a base that cannot work.
 * Reading does not throw on a bad digit: it returns the value read so far and the digit's
 * position. It throws only on overflow. The last test joins both directions over all one-digit
 * values.
 */
#include "board/errors.h"
#include "storage/base62.h"

#include <gtest/gtest.h>

#include <string>

using namespace morubira;

namespace {

struct ToCase {
    std::int32_t Value;
    int Base;
    const char* Text;
};

TEST(IntToBase, WritesDigitsMostSignificantFirst)
{
    // 3843 is 61 * 62 + 61, hence "zz", the largest two-digit value. Zero must give "0", not an
    // empty text.
    const ToCase cases[] = {
        {0, 62, "0"},        {9, 62, "9"},         {10, 62, "A"},     {35, 62, "Z"},   {36, 62, "a"},
        {61, 62, "z"},       {62, 62, "10"},       {3843, 62, "zz"},  {2147483647, 62, "2LKcb1"},
        {5, 2, "101"},       {255, 16, "FF"},      {0, 2, "0"},
    };
    for (const ToCase& c : cases)
        EXPECT_EQ(IntToBase(c.Value, static_cast<std::uint8_t>(c.Base)), c.Text) << c.Value << " base " << c.Base;
    EXPECT_EQ(IntToBase62(61), "z");
}

TEST(IntToBase, RefusesWhatHasNoDigits)
{
    EXPECT_THROW(IntToBase(-1, 62), ERangeError);
    EXPECT_THROW(IntToBase(-62, 62), ERangeError);
    EXPECT_THROW(IntToBase(5, 0), ERangeError);
    EXPECT_THROW(IntToBase(5, 1), ERangeError); // would never shrink
    EXPECT_THROW(IntToBase(62, 63), ERangeError);
    EXPECT_EQ(IntToBase(61, 63), "z"); // a base above 62 fails only when a digit of 62 is needed
}

// ErrorPos counts from 1, and 0 means that every digit was good. "1G" in base 16 gives 1 and
// position 2, as G stands for 16.
struct FromCase {
    const char* Text;
    int Base;
    std::int32_t Value;
    int ErrorPos;
};

TEST(BaseToInt, ReadsTheDigitsBeforeTheFirstBadOne)
{
    const FromCase cases[] = {
        {"zz", 62, 3843, 0}, {"12", 2, 1, 2},  {"1G", 16, 1, 2},         {"1.5", 62, 1, 2},
        {"", 62, 0, 0},      {"007", 62, 7, 0}, {"A", 62, 10, 0},         {"a", 62, 36, 0},
        {"2LKcb1", 62, 2147483647, 0},          {"z", 36, 0, 1},         {" 1", 62, 0, 1},
    };
    for (const FromCase& c : cases) {
        // 99 is no expected answer, so the call must set pos itself, also on success.
        std::uint8_t pos = 99;
        EXPECT_EQ(BaseToInt(c.Text, static_cast<std::uint8_t>(c.Base), pos), c.Value) << c.Text;
        EXPECT_EQ(pos, c.ErrorPos) << c.Text;
    }
    EXPECT_EQ(BaseToIntDef("1G", 16), 1);
    EXPECT_EQ(Base62ToInt("A"), 10);
    EXPECT_EQ(Base62ToInt("a"), 36);
    EXPECT_EQ(Base62ToInt(""), 0);
}

TEST(BaseToInt, OverflowsBeyondTheSignedRangeAndTheCounter)
{
    // One above 2147483647, the largest signed 32-bit value.
    EXPECT_THROW(Base62ToInt("2LKcb2"), EOverflowError);
    EXPECT_THROW(Base62ToInt("1000000"), EOverflowError);
    // The length is limited apart from the value: 256 zeros are still 0, but their count no longer
    // fits the 8-bit position.
    EXPECT_EQ(Base62ToInt(std::string(255, '0')), 0);
    EXPECT_THROW(Base62ToInt(std::string(256, '0')), EOverflowError);
    // A bad digit inside the first 255 ends the scan before the counter overflows.
    EXPECT_EQ(Base62ToInt("1." + std::string(300, '0')), 1);
}

TEST(Base62, EveryOneDigitClueRoundTrips)
{
    for (int v = 0; v <= 61; ++v) {
        const std::string text = IntToBase62(v);
        ASSERT_EQ(text.size(), 1u);
        EXPECT_EQ(Base62ToInt(text), v);
        EXPECT_EQ(Base62DigitValue(text[0]), v);
    }
    EXPECT_EQ(Base62DigitValue('.'), -1);
    // Where char is signed this one is negative, so it must not be used directly as a table index.
    EXPECT_EQ(Base62DigitValue('\xff'), -1);
}

} // namespace
