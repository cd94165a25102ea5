/*
 * Checks how numbers are taken from a line of text, in two ways. A TNumberReader gives one number
 * per call and keeps its place in the line, so the order of the ReadNumber calls decides what a
 * test sees. NumbersOnly takes the whole line at once and gives back an empty list when it refuses
 * it. Both hand out TNumber records, whose value, column, end and flags are compared with tables
 * of expected results.
 */
#include "storage/number_rule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace morubira;

namespace {

struct NumberCase {
    const char* Name;
    std::string Line;
    // The length of this list sets how many times ReadNumber is called.
    std::vector<std::int64_t> Values; // numbers read one after another
};

TEST(NumberRule, ReadsNumbersFromTheFrontOfALine)
{
    // The character that stops a number is dropped with it: "12abc" gives 12 and loses the a, then
    // b and c give 0 in turn. A number that runs to the end of the line is not used up, so "17"
    // gives 17 again.
    const NumberCase cases[] = {
        {"padded header", "  17  17", {17, 17, 17}},
        {"one blank", "17 17", {17, 17}},
        {"one number is read twice", "17", {17, 17}},
        {"move line", "1  17   5", {1, 17, 5}},
        {"count line", "  12 345", {12, 345}},
        {"negative", "-5 3", {-5, 3}},
        {"plus", "+7", {7}},
        {"sign alone", "- 4", {0, 4}},
        {"dollar hex", "$1F 2", {31, 2}},
        {"x hex", "x10", {16}},
        {"X hex", "Xff", {255}},
        {"0x hex", "0x1f", {31}},
        {"0X hex", "0XA0", {160}},
        {"sign then prefix", "-$10", {0, 10}},
        {"plain zero", "0 8", {0, 8}},
        {"leading zeros", "007", {7}},
        {"nothing", "", {0, 0}},
        {"blanks only", "   ", {0, 0}},
        {"tab is not skipped", "\t5", {0, 5}},
        {"ends at a letter", "12abc", {12, 0, 0}},
        {"letters drop one by one", "ab7", {0, 0, 7}},
        {"hex prefix without digits", "0xg5", {0, 5}},
        {"decimal stops at a hex letter", "1A 2", {1, 2}},
    };
    for (const NumberCase& c : cases) {
        // One reader serves the whole case, because the place in the line must carry over between
        // calls.
        TNumberReader reader(c.Line);
        for (std::size_t i = 0; i < c.Values.size(); ++i) {
            const TNumber n = reader.ReadNumber();
            EXPECT_EQ(n.Value, c.Values[i]) << c.Name << ", number " << i + 1;
            EXPECT_FALSE(n.Overflow) << c.Name;
        }
    }
}

TEST(NumberRule, GivesTheColumnWhereTheNumberBegins)
{
    // Columns count from 1 and a sign belongs to its number: two blanks, 17 in columns 3 and 4,
    // two blanks, then the minus in column 7.
    TNumberReader reader("  17  -3");
    EXPECT_EQ(reader.ReadNumber().Column, 3u);
    EXPECT_EQ(reader.ReadNumber().Column, 7u);
}

TEST(NumberRule, KeepsLowBitsAndFlagsAWrittenValueBeyond64Bits)
{
    TNumberReader big("18446744073709551633"); // 2^64 + 17
    const TNumber n = big.ReadNumber();
    EXPECT_TRUE(n.Overflow);
    EXPECT_EQ(n.Value, 17);

    TNumberReader wide("4294967297"); // 2^32 + 1: fits 64 bits, a 32-bit field keeps 1
    const TNumber w = wide.ReadNumber();
    EXPECT_FALSE(w.Overflow);
    EXPECT_EQ(static_cast<std::int32_t>(static_cast<std::uint32_t>(w.Value)), 1);

    // These are 2^63 - 1, the largest int64_t, and its negative, so neither may raise the flag.
    TNumberReader edge("9223372036854775807 -9223372036854775807");
    EXPECT_FALSE(edge.ReadNumber().Overflow);
    EXPECT_FALSE(edge.ReadNumber().Overflow);
}

TEST(NumberRule, TellsANumberWithoutDigitsFromAWrittenZero)
{
    // End counts the characters from the start of the line through the last one taken: two blanks,
    // the sign and the 0 make 4. A lone sign or prefix is counted too, though it gives no digits.
    const struct {
        const char* Line;
        bool HasDigits;
        std::size_t End;
    } cases[] = {{"0", true, 1}, {"  -0 5", true, 4}, {"", false, 0}, {"-", false, 1}, {"\t5", false, 0}, {"0x", false, 2}};
    for (const auto& c : cases) {
        TNumberReader reader(c.Line);
        const TNumber n = reader.ReadNumber();
        EXPECT_EQ(n.HasDigits, c.HasDigits) << c.Line;
        EXPECT_EQ(n.End, c.End) << c.Line;
    }
}

TEST(NumberRule, NumbersOnlyTakesALineOfNothingButNumbersAndBlanks)
{
    const struct {
        const char* Name;
        // The NUL case needs a std::string built with its length, since a plain C string would end
        // at the NUL.
        std::string Line;
        // An upper limit, not an exact count: "7" passes with 2, "1 2 3" does not.
        std::size_t Most;
        std::string Blanks;
        std::vector<std::int64_t> Values; // empty: refused
    } cases[] = {
        {"padded header", "  17  17", 2, " ", {17, 17}},
        {"hexadecimal forms", "$11 0x11 X11", 3, " ", {17, 17, 17}},
        {"signs", "+3 -2", 2, " ", {3, -2}},
        {"one number", "7", 2, " ", {7}},
        {"too many", "1 2 3", 2, " ", {}},
        {"a word", "17 x", 2, " ", {}},
        {"glued to a letter", "17a", 2, " ", {}},
        {"a sign alone", "- 4", 2, " ", {}},
        {"a NUL after the number", std::string("17\0", 3), 2, " ", {}},
        {"a tab where only blanks are blanks", "\t2 2", 2, " ", {}},
        {"a tab where tabs are blanks", "\t2\t2 ", 2, " \t", {2, 2}},
        {"blanks only", "   ", 2, " ", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::int64_t> values;
        for (const TNumber& n : NumbersOnly(c.Line, c.Most, c.Blanks))
            values.push_back(n.Value);
        EXPECT_EQ(values, c.Values) << c.Name;
    }
    // Columns and ends are those of the line.
    const std::vector<TNumber> header = NumbersOnly(" 12\t$3", 2, " \t");
    // Stops the test here if a number is lacking, before header[1] would be read out of bounds.
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(header[0].Column, 2u);
    EXPECT_EQ(header[0].End, 3u);
    EXPECT_EQ(header[1].Column, 5u);
    EXPECT_EQ(header[1].End, 6u);
}

} // namespace
