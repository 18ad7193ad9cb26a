/*
 * Tests the LED parameter checks. The plain check serves models with sending cards. The equal and
 * unequal splice checks clamp the sizes and lay out the four output rectangles. The page-level
 * checks return an LedCheck that says what changed and which edits to write back. The lower-level
 * checks edit the layout in place and return whether it was already valid. The splice checks get a
 * FakeReload that records each call; a hook can change the record inside that call, which shows
 * which limits are read after a reload.
 */
#include "ui/screen/led_checks.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

// A model with sending cards and no splice modes, limits wide unless a case
// narrows them.
tag_KSMRange cardModel()
{
    // Protocol 2 with Txc1 and one output. Increments of 2 floor sizes to even values. A refresh
    // outside 50 to 60 falls back to 60.
    tag_KSMRange r;
    r.KSM_Protocol = 2;
    r.Enable_Txc1 = true;
    r.Range_LED_OutCount = 1;
    r.Range_LED_W_Max = 8000;
    r.Range_LED_H_Max = 8000;
    r.Range_LED_W_Min = 0;
    r.Range_LED_H_Min = 0;
    r.Range_LED_W_Increment = 2;
    r.Range_LED_H_Increment = 2;
    r.Range_LED_Area_Max = 2000000;
    r.Enable_OutFreq = true;
    r.Range_LED_Freq = 60;
    r.Range_LED_Freq_Min = 50;
    r.Range_LED_Freq_Max = 60;
    return r;
}

TEST(LedCheckPlain, SizeAreaAndRefresh)
{
    struct Case {
        const char *what;
        int W, H, freq;
        int wMax, hMin;
        int expW, expH, expFreq;
        bool valid;
    };
    // Clamping the area or the refresh still leaves valid true. Only a width over the maximum, or
    // a height minimum the area cannot meet, makes the check fail.
    const Case cases[] = {
        // 1000 x 2000 is over 99.6 % of 2,000,000: int(1,992,000 / 2000).
        {"tall screen keeps a margin under the area", 1000, 2000, 60, 8000, 0, 996, 2000, 60, true},
        {"refresh outside the range", 1000, 1000, 75, 8000, 0, 1000, 1000, 60, true},
        {"width above the maximum", 2001, 500, 60, 2000, 0, 2000, 500, 60, false},
        {"width just under the maximum is only floored", 1999, 500, 60, 2000, 0, 1998, 500, 60, true},
        // The area leaves 2000 of height at 1000 wide; the minimum 2500 is
        // above that, so the width makes room: 2,000,000 div 2500 = 800, then
        // the tall-screen margin: int(1,992,000 / 2500) = 796.
        {"height minimum above the area limit", 1000, 100, 60, 8000, 2500, 796, 2500, 60, false},
    };
    for (const Case &c : cases) {
        tag_KSMRange r = cardModel();
        r.Range_LED_W_Max = Word(c.wMax);
        r.Range_LED_H_Min = Word(c.hMin);
        LedLayout l = layout(c.W, c.H, 0, 0, {}, Word(c.freq));
        // checkLedPlain rewrites W, H and freq in place, so both its result and the edited layout
        // are compared.
        const bool valid = checkLedPlain(l, r);
        EXPECT_EQ(valid, c.valid) << c.what;
        EXPECT_EQ(std::tuple(l.W, l.H, l.freq), std::tuple(c.expW, c.expH, c.expFreq)) << c.what;
    }
}

TEST(LedCheckEqual, SingleAndSpliceModes)
{
    // A marker rectangle: the single-mode cases expect it back, which shows single mode leaves the
    // outputs as given.
    const LedRect untouched = rect(7, 7, 7, 7);
    struct Case {
        const char *what;
        LedLayout in;
        Word outputs;
        Word hMin;
        LedLayout expected;
        bool valid;
    };
    // Cross cuts the screen into quarters. Vertical cuts it into equal strips, 3000 / 3 = 1000
    // each, and the unused OUT4 becomes an empty strip at the bottom. Copy gives each used output
    // the whole screen and zeroes the rest.
    const Case cases[] = {
        {"single: width above the maximum", layout(8001, 200, 0, 0, {untouched, untouched, untouched, untouched}), 4,
         68, layout(8000, 200, 0, 0, {untouched, untouched, untouched, untouched}), false},
        {"single: width under the maximum is floored to 16", layout(7999, 200, 0, 0, {}), 4, 68,
         layout(7984, 200, 0, 0, {}), true},
        // At 8000 wide the clock leaves 292 lines (165e6 div 8160 div 60 - 45);
        // a minimum of 400 is above that, so the width drops to the clock's
        // width at 400 lines, 6019, floored to 6016.
        {"single: height minimum above its limit", layout(8000, 300, 0, 0, {}), 4, 400, layout(6016, 400, 0, 0, {}),
         false},
        // The height limit at 3840 wide is 2304 (area); 2160 fits.
        {"cross: quarters", layout(3840, 2160, 1, 0, {}), 4, 68,
         layout(3840, 2160, 1, 0, {rect(0, 0, 1920, 1080), rect(1920, 0, 1920, 1080), rect(0, 1080, 1920, 1080),
                                   rect(1920, 1080, 1920, 1080)}),
         true},
        {"vertical with three outputs", layout(1920, 3000, 2, 0, {}), 3, 68,
         layout(1920, 3000, 2, 0, {rect(0, 0, 1920, 1000), rect(0, 1000, 1920, 1000), rect(0, 2000, 1920, 1000),
                                   rect(0, 3000, 1920, 0)}),
         true},
        {"copy on two outputs", layout(1920, 1080, 4, 0, {untouched, untouched, untouched, untouched}), 2, 68,
         layout(1920, 1080, 4, 0, {rect(0, 0, 1920, 1080), rect(0, 0, 1920, 1080), rect(0, 0, 0, 0), rect(0, 0, 0, 0)}),
         true},
    };
    for (const Case &c : cases) {
        tag_KSMRange r = spliceModel();
        r.Range_LED_OutCount = c.outputs;
        r.Range_LED_H_Min = c.hMin;
        FakeReload reload;
        LedLayout l = c.in;
        EXPECT_EQ(checkLedEqual(l, r, reload.fn()), c.valid) << c.what;
        EXPECT_EQ(l, c.expected) << c.what;
        // None of these layouts goes past the splice range, so no reload is made.
        EXPECT_TRUE(reload.calls.empty()) << c.what;
    }
}

TEST(LedCheckEqual, HorizontalWidthOutsideTheSpliceRangeReloadsFirst)
{
    tag_KSMRange r = spliceModel();
    r.Splic_LED_W_Max = 4000;
    FakeReload reload;
    reload.result = false;
    // The hook runs inside the reload and lowers the output height limit to 500.
    reload.load = [&r](const ReloadCall &) { r.Splic_Out_H_Max = 500; };
    LedLayout l = layout(6000, 1080, 3, 0, {});
    EXPECT_FALSE(checkLedEqual(l, r, reload.fn()));
    EXPECT_EQ(reload.calls, (std::vector<ReloadCall>{{3, 6000, 1}}));
    EXPECT_EQ(l.H, 500) << "the height limit is read after the reload";
    // Four strips of 6000 / 4 = 1500 each put OUT4 at x = 4500.
    EXPECT_EQ(l.out[3], rect(4500, 0, 1500, 500));
}

TEST(LedCheckSplice, CrossWithoutFourOutputsBecomesHorizontal)
{
    tag_KSMRange r = spliceModel();
    r.Range_LED_OutCount = 2;
    FakeReload reload;
    const LedLayout in = layout(3840, 1080, 1, 1, {});
    // A cross type 1 on two outputs becomes mode 3 type 0. The 3840 width is halved between OUT1
    // and OUT2, and OUT3 and OUT4 are left as zero-width strips at the right edge.
    const LedCheck check = checkLedSplicParas(in, in, true, false, r, reload.fn());
    EXPECT_FALSE(check.valid);
    EXPECT_EQ(check.layout,
              layout(3840, 1080, 3, 0, {rect(0, 0, 1920, 1080), rect(1920, 0, 1920, 1080), rect(3840, 0, 0, 1080),
                                        rect(3840, 0, 0, 1080)}));
    EXPECT_EQ(check.radio, SpliceRadio::Equal);
    EXPECT_TRUE(check.modeChanged) << "the page shows the horizontal item and sheet";
    EXPECT_TRUE(check.changed);
}

TEST(LedCheckSplice, FreeSplicingIsLaidOutEvenly)
{
    const tag_KSMRange r = spliceModel();
    FakeReload reload;
    LedLayout l = layout(3840, 2160, 1, 2, {rect(0, 0, 1000, 1000)});
    // Free splicing (type 2) fails the check and is replaced by the even quarters of type 0.
    EXPECT_FALSE(checkLedSplice(l, r, reload.fn()));
    EXPECT_EQ(l.type, 0);
    EXPECT_EQ(l.out[3], rect(1920, 1080, 1920, 1080));
}

TEST(LedCheckUnequal, Cross)
{
    const LedRect any = rect(9, 9, 9, 9);
    struct Case {
        const char *what;
        std::array<LedRect, 4> out;
        Word spliceWMin;
        std::array<LedRect, 4> expected;
        bool valid;
    };
    // Only OUT1 and OUT4 are read. OUT2 takes OUT4's width beside OUT1, and OUT3 takes OUT1's
    // width below it. The last case needs a total of 3000, so the right column widens to 3000 -
    // 1000 = 2000.
    const Case cases[] = {
        {"OUT1 starting at the width maximum", {rect(8000, 0, 1000, 1000), any, any, rect(9000, 1000, 500, 80)}, 120,
         {rect(8000, 0, 0, 1000), rect(8000, 0, 0, 1000), rect(8000, 1000, 0, 80), rect(8000, 1000, 0, 80)}, false},
        {"an empty OUT1 stays empty", {rect(0, 0, 0, 1080), any, any, rect(0, 1080, 1920, 1080)}, 120,
         {rect(0, 0, 0, 1080), rect(0, 0, 1920, 1080), rect(0, 1080, 0, 1080), rect(0, 1080, 1920, 1080)}, true},
        {"OUT1 under the output minimum", {rect(0, 0, 50, 1080), any, any, rect(50, 1080, 1920, 1080)}, 120,
         {rect(0, 0, 120, 1080), rect(120, 0, 1920, 1080), rect(0, 1080, 120, 1080), rect(120, 1080, 1920, 1080)},
         false},
        {"OUT1 and OUT4 narrower than the splice minimum", {rect(0, 0, 1000, 1080), any, any, rect(0, 0, 1000, 1080)},
         3000,
         {rect(0, 0, 1000, 1080), rect(1000, 0, 2000, 1080), rect(0, 1080, 1000, 1080), rect(1000, 1080, 2000, 1080)},
         false},
    };
    for (const Case &c : cases) {
        tag_KSMRange r = spliceModel();
        r.Splic_LED_W_Min = c.spliceWMin;
        FakeReload reload;
        LedLayout l = layout(1, 1, 1, 1, c.out);
        EXPECT_EQ(checkLedUnequal(l, r, reload.fn()), c.valid) << c.what;
        EXPECT_EQ(l.out, c.expected) << c.what;
        // The screen size always ends at OUT4's far corner.
        EXPECT_EQ(std::tuple(l.W, l.H), std::tuple(l.out[3].x + l.out[3].w, l.out[3].y + l.out[3].h)) << c.what;
    }
}

TEST(LedCheckUnequal, VerticalStrips)
{
    struct Case {
        const char *what;
        std::array<int, 4> heights;
        int top;
        Word outputs;
        Word hMax;
        std::array<int, 4> expectedHeights;
        int expectedTop;
        bool valid;
    };
    // With a maximum of 3840, OUT3 would start at 4000, so OUT2 is cut to 3840 - 2000 = 1840. With
    // 2050, OUT2 would get 50, under the 68 minimum, so it empties. With 1050, raising OUT2 to 68
    // would pass the maximum, so it and the strips below it empty.
    const Case cases[] = {
        {"three outputs: OUT4 empty", {500, 500, 500, 500}, 0, 3, 3840, {500, 500, 500, 0}, 0, true},
        {"OUT3 would start past the maximum: OUT2 cut", {2000, 2000, 500, 500}, 0, 4, 3840, {2000, 1840, 0, 0}, 0,
         false},
        {"OUT2 cut under the output minimum: empty", {2000, 500, 500, 500}, 0, 4, 2050, {2000, 0, 0, 0}, 0, false},
        {"OUT2 under the output minimum is raised", {1000, 10, 1000, 1000}, 0, 4, 3840, {1000, 68, 1000, 1000}, 0,
         false},
        {"OUT2 under the minimum without room for it", {1000, 10, 1000, 1000}, 0, 4, 1050, {1000, 0, 0, 0}, 0, false},
        // 2000 - 1920 would wrap to 65456 in 16 bits.
        {"OUT1 starting below the screen", {500, 500, 0, 0}, 2000, 4, 1920, {0, 0, 0, 0}, 1920, false},
    };
    for (const Case &c : cases) {
        tag_KSMRange r = spliceModel();
        r.Range_LED_OutCount = c.outputs;
        r.Range_LED_H_Max = c.hMax;
        // All strips share width 1920, and only OUT1 carries the top offset.
        std::array<LedRect, 4> out{};
        for (std::size_t i = 0; i < 4; ++i)
            out[i] = rect(0, 0, 1920, c.heights[i]);
        out[0].y = Word(c.top);
        FakeReload reload;
        LedLayout l = layout(1920, 1, 2, 1, out);
        EXPECT_EQ(checkLedUnequal(l, r, reload.fn()), c.valid) << c.what;
        // Each expected strip starts where the one before it ends, from the expected top, so H
        // includes that top.
        int y = c.expectedTop;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(std::tuple(l.out[i].y, l.out[i].h), std::tuple(y, c.expectedHeights[i]))
                << c.what << " OUT" << i + 1;
            EXPECT_EQ(l.out[i].w, l.out[0].w) << c.what << " one common width";
            y += c.expectedHeights[i];
        }
        EXPECT_EQ(l.H, y) << c.what;
    }
}

TEST(LedCheckUnequal, HorizontalReloadsBeforeTheCommonHeight)
{
    tag_KSMRange r = spliceModel();
    r.Splic_LED_W_Max = 3000;
    FakeReload reload;
    // Four strips of 1000 make 4000, over the splice maximum of 3000. The reload runs first, and
    // the hook's 600 becomes the common height of all four.
    reload.load = [&r](const ReloadCall &) { r.Splic_Out_H_Max = 600; };
    LedLayout l = layout(1, 1, 3, 1,
                         {rect(0, 0, 1000, 1080), rect(1000, 0, 1000, 1080), rect(2000, 0, 1000, 1080),
                          rect(3000, 0, 1000, 1080)});
    EXPECT_FALSE(checkLedUnequal(l, r, reload.fn()));
    EXPECT_EQ(reload.calls, (std::vector<ReloadCall>{{3, 4000, 1}}));
    EXPECT_EQ(std::tuple(l.W, l.H), std::tuple(4000, 600));
    for (const LedRect &o : l.out)
        EXPECT_EQ(o.h, 600);
}

TEST(LedCheckPage, WritesWhatDiffersAndReadsTheWidthBack)
{
    const tag_KSMRange r = spliceModel();
    FakeReload reload;
    const LedLayout even = layout(3840, 2160, 1, 0,
                                  {rect(0, 0, 1920, 1080), rect(1920, 0, 1920, 1080), rect(0, 1080, 1920, 1080),
                                   rect(1920, 1080, 1920, 1080)});

    // Identical layouts with the third argument true: nothing is written and no rebuild is
    // reported.
    LedCheck same = checkLedSplicParas(even, even, true, false, r, reload.fn());
    EXPECT_EQ(same.writes, 0u);
    EXPECT_FALSE(same.changed) << "no canvas rebuild";
    EXPECT_TRUE(checkLedSplicParas(even, even, true, true, r, reload.fn()).changed) << "the caller's flag stays";

    tag_KSMRange two = r;
    two.Range_LED_OutCount = 2;
    LedLayout horizontal = even;
    horizontal.mode = 3;
    const LedCheck all = checkLedSplicParas(horizontal, horizontal, false, false, two, reload.fn());
    // The writes mask has its ten low bits set, 1023.
    EXPECT_EQ(all.writes, (1u << 10) - 1) << "the LED edits and OUT1, OUT2 only";
    EXPECT_TRUE(all.changed);

    // Cross limits above the LED width edit's range: the edit shows 8000.
    tag_KSMRange wide = r;
    wide.Splic_LED_W_Max = 9000;
    wide.Splic_Out_W_Max = 4500;
    LedLayout big = even;
    big.W = 8800;
    big.H = 1000;
    const LedCheck read = checkLedSplicParas(big, big, false, false, wide, reload.fn());
    EXPECT_EQ(read.layout.W, 8000);
    EXPECT_EQ(read.layout.out[1].x, 4400) << "the outputs keep the rule's width";
}

TEST(LedCheckPage, PlainCheckWritesTheLedEditsOnly)
{
    const tag_KSMRange r = cardModel();
    const LedLayout in = layout(1000, 1000, 0, 0, {rect(1, 1, 1, 1)});
    const LedCheck check = checkLedParas(in, in, false, false, r);
    EXPECT_TRUE(check.valid);
    // Two bits, one for each LED edit.
    EXPECT_EQ(check.writes, 0b11u);
    EXPECT_TRUE(check.changed);
    // With the third argument true and equal layouts, the same check writes nothing.
    EXPECT_EQ(checkLedParas(in, in, true, false, r).writes, 0u);
}

} // namespace
