// Which sides make the encoding within the solve's memory: the main side and
// the rival where both fit, our own solver alone where only one does, then
// helpers while they fit; never more than the memory.
#include "solver/race/encoding_plan.h"

#include <gtest/gtest.h>

using namespace morubira;

namespace {

constexpr TSatBackend Cad = TSatBackend::CaDiCaL;
constexpr TSatBackend Own = TSatBackend::Own;

TEST(EncodingPlan, KeepsWithinTheMemoryInOrderOfTheSides)
{
    const long long cad = TSatSearch::EstimatedBytes(Cad, 1000);
    const long long own = TSatSearch::EstimatedBytes(Own, 1000);
    ASSERT_LT(own, cad) << "the cases below read our own solver as the smaller";
    struct Case {
        const char* Name;
        bool Raced;
        int HelpersWanted;
        long long Memory;
        TEncodingPlan Plan;
    };
    const Case cases[] = {
        {"alone, fits", false, 0, cad, {true, false, 0}},
        {"alone, too large", false, 0, cad - 1, {false, false, 0}},
        {"raced, both fit", true, 0, cad + own, {true, true, 0}},
        {"raced, only ours fits beside nothing", true, 0, cad + own - 1, {false, true, 0}},
        {"raced, nothing fits", true, 3, own - 1, {false, false, 0}},
        {"raced, one helper of three", true, 3, 2 * cad + own, {true, true, 1}},
        {"raced, three helpers", true, 3, 10 * cad, {true, true, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TEncodingPlan plan = PlanEncodings(1000, Cad, Own, c.Raced, c.HelpersWanted, c.Memory);
        EXPECT_EQ(plan.Main, c.Plan.Main);
        EXPECT_EQ(plan.Rival, c.Plan.Rival);
        EXPECT_EQ(plan.Helpers, c.Plan.Helpers);
        EXPECT_LE((plan.Main ? cad : 0) + (plan.Rival ? own : 0) + plan.Helpers * cad, c.Memory);
    }
    // With the backends the other way round (our own solver as the main
    // side's), the one kept alone is still ours.
    const TEncodingPlan swapped = PlanEncodings(1000, Own, Cad, true, 0, cad + own - 1);
    EXPECT_TRUE(swapped.Main);
    EXPECT_FALSE(swapped.Rival);
}

} // namespace
