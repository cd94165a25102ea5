// 自動作成's choices: sizes, grades and seeds read or refused before any work.
#include "session/generate_choice.h"

#include "board/errors.h"

#include <gtest/gtest.h>

#include <string>

using namespace morubira;

namespace {

// Differs from every seed typed in the cases below, so a result shows whether the text or the
// drawn seed was used.
constexpr std::uint64_t Drawn = 777;

// Blank text takes the drawn seed, but a typed 0 is a seed like any other. The largest unsigned
// 64-bit value is accepted, and leading zeros do not make a number too long.
TEST(GenerateChoice, ReadsTheSeedOrTakesTheDrawnOne)
{
    const struct {
        const char* Text;
        std::uint64_t Seed;
    } cases[] = {
        {"", Drawn}, {"   ", Drawn}, {"0", 0}, {" 42 ", 42}, {"18446744073709551615", 18446744073709551615ULL},
        {"000000000000000000007", 7},
    };
    for (const auto& c : cases) {
        const TGenerateChoice choice = ReadGenerateChoice(31, 45, 3, c.Text, Drawn);
        EXPECT_EQ(choice.Seed, c.Seed) << "'" << c.Text << "'";
        EXPECT_EQ(choice.Rows, 31);
        EXPECT_EQ(choice.Cols, 45);
        EXPECT_EQ(choice.Grade, 3);
    }
}

// Each row has one bad value, so the refusal can come from nothing else. 18446744073709551616 is
// one past the largest seed and must not wrap to 0; full-width digits are not taken as digits.
TEST(GenerateChoice, RefusesWhatTheGeneratorCannotTake)
{
    const struct {
        int Rows, Cols, Grade;
        const char* Seed;
    } cases[] = {
        {0, 10, 0, ""},   {10, 253, 0, ""}, {10, 10, -1, ""},   {10, 10, 6, ""},
        {10, 10, 0, "-1"}, {10, 10, 0, "1.5"}, {10, 10, 0, "1 2"}, {10, 10, 0, "18446744073709551616"},
        {10, 10, 0, "abc"}, {10, 10, 0, "１２"},
    };
    for (const auto& c : cases)
        EXPECT_THROW(ReadGenerateChoice(c.Rows, c.Cols, c.Grade, c.Seed, Drawn), ERangeError)
            << c.Rows << "x" << c.Cols << " grade " << c.Grade << " seed '" << c.Seed << "'";
    // The extreme corners of the accepted sizes: both sides may be 1 to 252, and the 0 and 253
    // refused above lie just outside.
    for (const auto& [rows, cols] : {std::pair{1, 1}, std::pair{1, 252}, std::pair{252, 1}, std::pair{252, 252}})
        EXPECT_NO_THROW(ReadGenerateChoice(rows, cols, 0, "", Drawn)) << rows << "x" << cols;
}

} // namespace

TEST(GenerateChoice, AChoosersItemGivesItsSizeAndTheGradeCountsFromTheFirstLevel)
{
    const TBoardSize custom{20, 30};
    for (int item = 0; item <= CustomSizeItem; ++item) {
        const TGenerateChoice choice = ReadGenerateChoice(item, custom, 0, "5", Drawn);
        // Items below CustomSizeItem index the fixed sizes and ignore the custom one; only the
        // last item uses it.
        const TBoardSize expected = item == CustomSizeItem ? custom : FixedBoardSizes[static_cast<std::size_t>(item)].Size;
        EXPECT_EQ((TBoardSize{choice.Rows, choice.Cols}), expected) << "item " << item;
        EXPECT_EQ(choice.Seed, 5U);
    }
    for (const int item : {-1, CustomSizeItem + 1})
        EXPECT_THROW(ReadGenerateChoice(item, custom, 0, "", Drawn), ERangeError) << "item " << item;
    // A custom size is range-checked like a typed one.
    EXPECT_THROW(ReadGenerateChoice(CustomSizeItem, TBoardSize{0, 30}, 0, "", Drawn), ERangeError);
    // Grade 0 asks for no particular grade, so the generator is given none.
    EXPECT_EQ(ReadGenerateChoice(0, custom, 0, "", Drawn).GeneratorGrade(), std::nullopt);
    // The chooser's grades 1 to 5 become the generator's 0 to 4; 3, for example, gives 2.
    for (int grade = 1; grade <= 5; ++grade)
        EXPECT_EQ(ReadGenerateChoice(0, custom, grade, "", Drawn).GeneratorGrade(), grade - 1);
}
