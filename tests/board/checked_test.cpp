/*
 * Checks that the checked integer helpers accept the last value that fits and throw on the next
 * one.
 */
#include "board/checked.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

TEST(CheckedArithmetic, RaisesOverflowAtTheEdgesOfTheType)
{
    EXPECT_EQ(CheckedAdd<std::uint16_t>(65534, 1), 65535);
    EXPECT_THROW(CheckedAdd<std::uint16_t>(65535, 1), EOverflowError);
    EXPECT_THROW(CheckedSub<std::uint16_t>(0, 1), EOverflowError);
    // The product is 2147483648, one more than an int32_t holds; its negative is exactly INT32_MIN
    // and fits.
    EXPECT_THROW(CheckedMul<std::int32_t>(65536, 32768), EOverflowError);
    EXPECT_EQ(CheckedMul<std::int32_t>(-65536, 32768), INT32_MIN);
    EXPECT_THROW(CheckedNarrow<std::uint8_t>(256), EOverflowError);
    EXPECT_THROW(CheckedNarrow<std::uint16_t>(-1), EOverflowError);
}

TEST(CheckedArithmetic, RangeCheckNamesTheValue)
{
    EXPECT_EQ(CheckRange(253, -2, 253, "行"), 253);
    try {
        CheckRange(254, -2, 253, "行");
        // Reached only if CheckRange returns, so a missing exception fails the test.
        FAIL() << "no range error";
    } catch (const ERangeError& e) {
        EXPECT_NE(std::string(e.what()).find("254"), std::string::npos);
    }
}

} // namespace
