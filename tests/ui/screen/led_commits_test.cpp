/*
 * Tests the commits that turn an edited LED or output size into a new layout. commitActs says
 * whether an edit acts, given the output index k (0 for the LED size), the axis, and the current
 * mode and type. commitLedSize raises, rounds and re-lays out the whole screen. roomBound works
 * out what an output under its minimum becomes. commitOutputSize applies one output's edit and
 * moves the others to match. Each commit returns an LedCommit holding the acted flag and the
 * resulting layout. Only output commits take a reload function.
 */
#include "ui/screen/led_commits.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

// The even cross shared by the cases; as() turns it into other modes and types.
const LedLayout crossEven = layout(3840, 2160, 1, 0,
                                   {rect(0, 0, 1920, 1080), rect(1920, 0, 1920, 1080), rect(0, 1080, 1920, 1080),
                                    rect(1920, 1080, 1920, 1080)});

// Strips along the width, 1080 high; type 1 is what the other cases call unequal.
LedLayout horizontal(std::array<int, 4> widths, Word type = 1)
{
    return stripsOf(Axis::Width, widths, 1080, type);
}

TEST(LedCommit, WhenACommitActs)
{
    tag_KSMRange two = spliceModel();
    two.Range_LED_OutCount = 2;
    const LedLayout crossUnequal = as(crossEven, 1, 1);
    const LedLayout verticalUnequal = as(crossEven, 2, 1);
    const LedLayout free = as(crossEven, 1, 2);
    const LedLayout copyUnequal = as(crossEven, 4, 1);
    struct Case { const char *what; tag_KSMRange range; LedLayout para; int k; Axis axis; bool acts; };
    // The LED size acts only in equal splicing, and in cross only with four outputs. Output sizes
    // act only in unequal or free types: OUT1 in cross, and only heights in vertical, with an
    // index the output count reaches.
    const Case cases[] = {
        {"LED in equal splicing", spliceModel(), crossEven, 0, Axis::Width, true},
        {"LED in unequal splicing", spliceModel(), crossUnequal, 0, Axis::Height, false},
        {"LED in cross without four outputs", two, crossEven, 0, Axis::Width, false},
        {"output in equal splicing", spliceModel(), crossEven, 1, Axis::Width, false},
        {"OUT1 in cross", spliceModel(), crossUnequal, 1, Axis::Width, true},
        {"OUT1 in copy", spliceModel(), copyUnequal, 1, Axis::Width, false},
        {"OUT2 width in cross", spliceModel(), crossUnequal, 2, Axis::Width, false},
        {"OUT2 width in vertical", spliceModel(), verticalUnequal, 2, Axis::Width, false},
        {"OUT2 height in vertical", spliceModel(), verticalUnequal, 2, Axis::Height, true},
        {"OUT2 width in free cross: the mode is not asked", spliceModel(), free, 2, Axis::Width, true},
        {"OUT3 height on two outputs", two, verticalUnequal, 3, Axis::Height, false},
        {"OUT4 width in vertical", spliceModel(), verticalUnequal, 4, Axis::Width, false},
        {"OUT4 height in vertical", spliceModel(), verticalUnequal, 4, Axis::Height, true},
        {"OUT1 in cross without four outputs", two, crossUnequal, 1, Axis::Height, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(commitActs(c.k, c.axis, c.para, c.range), c.acts) << c.what;

    // A commit that does not act changes nothing at all.
    const LedCommit none = commitLedSize(Axis::Width, crossUnequal, 100, spliceModel());
    EXPECT_FALSE(none.acted);
    EXPECT_EQ(none.layout, crossUnequal);
}

TEST(LedCommit, LedSizeRaisesRoundsAndLaysOut)
{
    tag_KSMRange cross = spliceModel();
    cross.Range_LED_W_Min = 250;
    tag_KSMRange two = spliceModel();
    two.Range_LED_OutCount = 2;
    const LedLayout verticalEven = as(crossEven, 2, 0);
    struct Case { const char *what; tag_KSMRange range; LedLayout para; Axis axis; Word v; LedLayout expected; };
    // Vertical only sets y and height; each output keeps the x and width it had as a cross. Cross
    // height 1001 is floored to 1000, halved per row. 3000 on two outputs is floored to the step
    // 16, which gives 2992, or 1496 each.
    const Case cases[] = {
        // max(250, 2 x 120) = 250, then down to the step lcm(16, 2 x 8) = 16.
        {"cross, an empty width edit", cross, crossEven, Axis::Width, 0,
         layout(240, 2160, 1, 0, {rect(0, 0, 120, 1080), rect(120, 0, 120, 1080), rect(0, 1080, 120, 1080),
                                  rect(120, 1080, 120, 1080)})},
        {"cross height: the lower row moves", spliceModel(), crossEven, Axis::Height, 1001,
         layout(3840, 1000, 1, 0, {rect(0, 0, 1920, 500), rect(1920, 0, 1920, 500), rect(0, 500, 1920, 500),
                                   rect(1920, 500, 1920, 500)})},
        {"horizontal on two outputs", two, horizontal({1920, 1920, 0, 0}, 0), Axis::Width, 3000,
         layout(2992, 1080, 3, 0, {rect(0, 0, 1496, 1080), rect(1496, 0, 1496, 1080), rect(2992, 0, 0, 1080),
                                   rect(2992, 0, 0, 1080)})},
        {"vertical height in quarters", spliceModel(), verticalEven, Axis::Height, 2000,
         layout(3840, 2000, 2, 0, {rect(0, 0, 1920, 500), rect(1920, 500, 1920, 500), rect(0, 1000, 1920, 500),
                                   rect(1920, 1500, 1920, 500)})},
        {"the stored value: nothing laid out", spliceModel(), crossEven, Axis::Width, 3840, crossEven},
    };
    for (const Case &c : cases) {
        const LedCommit commit = commitLedSize(c.axis, c.para, c.v, c.range);
        EXPECT_TRUE(commit.acted) << c.what;
        EXPECT_EQ(commit.layout, c.expected) << c.what;
    }
}

TEST(LedCommit, LedSizeStaysOnTheExactStepAndWithinWhatTheOutputsHold)
{
    // A catalogue step of 40000 with output step 3 on four outputs: the
    // common step is 120000, which no 16-bit size reaches but 0.
    tag_KSMRange coarse = spliceModel();
    coarse.Range_LED_W_Max = 65535;
    coarse.Range_LED_W_Increment = 40000;
    coarse.Splic_Out_W_Increment = 3;
    // 4097 with 4 x 4: 65552, which 16 bits would keep as 16.
    tag_KSMRange justPast = spliceModel();
    justPast.Range_LED_W_Increment = 4097;
    justPast.Splic_Out_W_Increment = 4;
    tag_KSMRange wide = spliceModel();
    wide.Range_LED_W_Max = 10000;
    const LedLayout horizontalEven = stripsOf(Axis::Width, {960, 960, 960, 960}, 2160, 0);
    const LedLayout verticalEven = stripsOf(Axis::Height, {540, 540, 540, 540}, 3840, 0);
    struct Case { const char *what; tag_KSMRange range; LedLayout para; Axis axis; Word v; LedLayout expected; };
    // The output maxima cap the screen. Vertical width 6000 becomes one output's 4000. Copy height
    // 3000 becomes 2000, with each y kept. Cross width 9000 becomes two outputs' 8000, even though
    // the LED maximum is 10000.
    const Case cases[] = {
        {"horizontal, a step past 16 bits", coarse, horizontalEven, Axis::Width, 65000,
         stripsOf(Axis::Width, {0, 0, 0, 0}, 2160, 0)},
        {"horizontal, a step just past 16 bits", justPast, horizontalEven, Axis::Width, 8000,
         stripsOf(Axis::Width, {0, 0, 0, 0}, 2160, 0)},
        {"vertical width above one output's maximum", spliceModel(), verticalEven, Axis::Width, 6000,
         stripsOf(Axis::Height, {540, 540, 540, 540}, 4000, 0)},
        {"copy height above one output's maximum", spliceModel(), as(verticalEven, 4, 0), Axis::Height, 3000,
         layout(3840, 2000, 4, 0, {rect(0, 0, 3840, 2000), rect(0, 540, 3840, 2000), rect(0, 1080, 3840, 2000),
                                   rect(0, 1620, 3840, 2000)})},
        {"cross width above two outputs", wide, crossEven, Axis::Width, 9000,
         layout(8000, 2160, 1, 0, {rect(0, 0, 4000, 1080), rect(4000, 0, 4000, 1080), rect(0, 1080, 4000, 1080),
                                   rect(4000, 1080, 4000, 1080)})},
        {"horizontal within the outputs: unchanged rule", spliceModel(), horizontalEven, Axis::Width, 4001,
         stripsOf(Axis::Width, {1000, 1000, 1000, 1000}, 2160, 0)},
    };
    for (const Case &c : cases) {
        const LedCommit commit = commitLedSize(c.axis, c.para, c.v, c.range);
        EXPECT_TRUE(commit.acted) << c.what;
        EXPECT_EQ(commit.layout, c.expected) << c.what;
    }
}

TEST(LedCommit, WithoutSpliceModesOnlyTheSingleScreenCommits)
{
    tag_KSMRange plain = spliceModel();
    plain.Range_Splic_Mode = 0;
    plain.Range_LED_OutCount = 1;
    const LedLayout single = layout(1920, 1080, 0, 0, {rect(1, 2, 3, 4)});
    // 1001 is floored to the single screen's step of 16, giving 992; the output rectangle is left
    // as given.
    const LedCommit width = commitLedSize(Axis::Width, single, 1001, plain);
    EXPECT_TRUE(width.acted);
    EXPECT_EQ(width.layout, layout(992, 1080, 0, 0, {rect(1, 2, 3, 4)}));
    // Height 10 is raised to the minimum of 68.
    EXPECT_EQ(commitLedSize(Axis::Height, single, 10, plain).layout.H, 68);

    LedLayout other = single;
    other.mode = 3;
    const LedCommit kept = commitLedSize(Axis::Width, other, 1001, plain);
    EXPECT_TRUE(kept.acted) << "the canvas is still rebuilt and the flag set";
    EXPECT_EQ(kept.layout, other);
}

TEST(LedCommit, RoomBoundKeepsTheScreenAtItsMinimum)
{
    struct Case { std::int64_t S, v, ledMin, outMin, outInc, expected; };
    // With S 1000 and v 100, the others hold 900, so 1024 - 900 = 124 is missing, rounded up to
    // the step 8, giving 128. With v 900, the others hold 100, so 924 is needed, giving 928. With
    // S 3100, the others already hold 3000, so an output under its minimum goes to 0, while 200 is
    // kept.
    const Case cases[] = {
        {3100, 100, 120, 120, 8, 0},      // the others reach the minimum: the output is dropped
        {3100, 200, 120, 120, 8, 200},
        {1000, 100, 1024, 120, 8, 128},   // 24 missing, 4 of them more to reach the step
        {1000, 900, 1024, 120, 8, 928},
        {1000, 100, 910, 120, 8, 120},    // the output minimum is the larger
        {1000, 100, 1024, 120, 0, 124},   // a zero step counts as 1
    };
    for (const Case &c : cases)
        EXPECT_EQ(roomBound(c.S, c.v, c.ledMin, c.outMin, c.outInc), c.expected)
            << c.S << " " << c.v << " " << c.ledMin;
}

TEST(LedCommit, OutputSizesInUnequalSplicing)
{
    tag_KSMRange r = spliceModel();
    FakeReload reload;

    // Under the output minimum while the others keep the screen at its
    // minimum: dropped; the strips after it close up.
    LedCommit dropped = commitOutputSize(1, Axis::Width, horizontal({100, 1000, 1000, 1000}), 100, r, reload.fn());
    // The three others hold 3000, at least the screen minimum, so OUT1 drops to 0.
    EXPECT_EQ(dropped.layout, horizontal({0, 1000, 1000, 1000}));

    // The mended bound: the Part's |S - Lmin| would give 120 and a screen of 1020.
    r.Range_LED_W_Min = 1024;
    // The other strip holds 900 of the 1024 minimum: 124 rounded up to 8 is 128, so the screen
    // becomes 1028.
    LedCommit raised = commitOutputSize(1, Axis::Width, horizontal({100, 900, 0, 0}), 100, r, reload.fn());
    EXPECT_EQ(raised.layout, horizontal({128, 900, 0, 0}));
    EXPECT_EQ(raised.layout.W, 1028);

    // Wider than the screen less its minimum: kept, rounded down; the screen
    // grows past the splice range, which is reloaded for the new width.
    r.Range_LED_W_Min = 3500;
    r.Splic_LED_W_Max = 3900;
    LedLayout typed = horizontal({1005, 1000, 1000, 1000});
    // 1005 is above the 500 the minimum needs, so it is kept and floored to 1000. The 4000 screen
    // passes the splice maximum of 3900, which causes the one recorded reload.
    LedCommit kept = commitOutputSize(1, Axis::Width, typed, 1005, r, reload.fn());
    EXPECT_EQ(kept.layout, horizontal({1000, 1000, 1000, 1000}));
    EXPECT_EQ(reload.calls, (std::vector<ReloadCall>{{3, 4000, 1}}));
}

TEST(LedCommit, OutputSizesPerMode)
{
    tag_KSMRange r = spliceModel();
    r.Splic_LED_H_Max = 2000;
    FakeReload reload;
    const LedLayout crossUnequal = as(crossEven, 1, 1);

    // Cross OUT1 width: the column and the right-hand outputs follow.
    const LedCommit cross = commitOutputSize(1, Axis::Width, crossUnequal, 1005, r, reload.fn());
    EXPECT_EQ(cross.layout,
              layout(2920, 2160, 1, 1, {rect(0, 0, 1000, 1080), rect(1000, 0, 1920, 1080), rect(0, 1080, 1000, 1080),
                                        rect(1000, 1080, 1920, 1080)}));

    // Vertical OUT1 width: the plain bound, every width follows.
    const LedCommit common = commitOutputSize(1, Axis::Width, as(crossEven, 2, 1), 60, r, reload.fn());
    for (const LedRect &o : common.layout.out)
        EXPECT_EQ(o.w, 120) << "raised to the larger of the LED and output minima";
    EXPECT_EQ(common.layout.W, 120);

    // Vertical height commits take no new splice range, however tall.
    LedLayout strips = layout(1920, 3000, 2, 1,
                              {rect(0, 0, 1920, 1000), rect(0, 1000, 1920, 1000), rect(0, 2000, 1920, 500),
                               rect(0, 2500, 1920, 500)});
    // The taller OUT2 pushes OUT4 down to 1000 + 1500 + 500 = 3000, giving a height of 3500. That
    // is past the splice height maximum of 2000, yet no reload is made.
    const LedCommit taller = commitOutputSize(2, Axis::Height, strips, 1500, r, reload.fn());
    EXPECT_EQ(taller.layout.out[3], rect(0, 3000, 1920, 500));
    EXPECT_EQ(taller.layout.H, 3500);
    EXPECT_TRUE(reload.calls.empty());
}

} // namespace
