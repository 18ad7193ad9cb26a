/*
 * Checks three things: the LED size budgets derived from the pixel clock, the common step of two
 * increments, and how the NoBound sentinel passes through the floor, scale, area and minimum
 * helpers. Each case pairs one call with its expected result. Several cases are values a damaged
 * or extreme record would otherwise overflow or divide by.
 */
#include "ui/screen/led_budget.h"
#include "ui/screen/led_layout.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(LedBudget, PixelClockBoundsBothAxes)
{
    const tag_KSMRange r = spliceModel(); // blanking 160 x 45
    struct Case { const char *what; Bound got; Bound expected; };
    // Tallest at 3840 wide: 165,000,000 / (3840 + 160) / 60 = 687 lines, less 45 of blanking, is
    // 642. Widest at 68 high: 2,750,000 / (68 + 45) = 24336, less 160, is 24176.
    const Case cases[] = {
        {"tallest at 3840 wide", budgetH(3840, 165, 60, r), 642},
        {"widest at 68 high", budgetW(68, 165, 60, r), 24176},
        // 65,535 MHz x 1,000,000 does not fit 32 bits.
        {"a clock above 4294 MHz", budgetH(0, 65535, 1, r), 65535000000 / 160 - 45},
        {"clock term under the vertical blanking", budgetH(3840, 1, 60, r), NoBound},
        {"clock term under the horizontal blanking", budgetW(68, 1, 60, r), NoBound},
        {"refresh 0", budgetW(68, 165, 0, r), NoBound},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.got, c.expected) << c.what;

    tag_KSMRange noBlanking = r;
    noBlanking.Range_LED_HTotal = 0;
    EXPECT_EQ(budgetH(0, 165, 60, noBlanking), NoBound) << "a width of 0 without blanking divides by nothing";
}

TEST(LedBudget, StepIsTheExactCommonMultiple)
{
    struct Case { std::int64_t a, b, expected; };
    // Each expected value is the least common multiple of the two increments, with a zero
    // increment taken as 1. The results are kept in 64 bits, so steps past 16 bits are not cut.
    const Case cases[] = {
        {16, 16, 16}, {2, 3, 6}, {16, 2 * 8, 16}, {2, 4 * 1, 4},
        {0, 8, 8},                // a zero increment from a damaged record counts as 1
        {0, 0, 1},
        {0xFFFF, 2, 131070},      // past 16 bits, kept whole
        {40000, 4 * 3, 120000},
        {65536, 1, 65536},
        {0xFFFF, 4 * 0xFFFE, std::int64_t(0xFFFF) * 4 * 0xFFFE}, // the largest the catalogue can give
    };
    for (const Case &c : cases)
        EXPECT_EQ(commonStep(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(LedBudget, NoBoundSurvivesTheArithmetic)
{
    EXPECT_EQ(floorTo(NoBound, 16), NoBound);
    EXPECT_EQ(scaled(NoBound, 4), NoBound);
    EXPECT_EQ(floorTo(1001, 0), 1001) << "a zero step counts as 1";
    EXPECT_EQ(areaOver(8850000, 0), NoBound);
    // 8,850,000 / 3840 = 2304, which is below 4000; NoBound is passed over, so the area bound
    // wins.
    EXPECT_EQ(minOf({NoBound, areaOver(8850000, 3840), 4000}), 2304);
}

} // namespace
