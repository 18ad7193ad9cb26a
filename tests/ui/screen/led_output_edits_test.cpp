/*
 * Tests refitUnequal, which takes a size typed into one output's width or height edit under
 * unequal splicing and returns the action and the whole refitted layout. In a cross layout, the
 * row or column the output shares is adjusted. Vertical and horizontal strips restack the outputs
 * after the typed one inside the splice limits, and a horizontal layout first reloads the splice
 * range through the callback. Layouts that are not unequal splicing either refuse the value or
 * store it alone.
 */
#include "ui/screen/led_output_edits.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

// Four 1920 x 1080 outputs in a 2 x 2 grid, in mode 1 with type 1.
const LedLayout crossFour = layout(3840, 2160, 1, 1,
                                   {rect(0, 0, 1920, 1080), rect(1920, 0, 1920, 1080), rect(0, 1080, 1920, 1080),
                                    rect(1920, 1080, 1920, 1080)});

LedLayout vertical(std::array<int, 4> heights)
{
    return stripsOf(Axis::Height, heights, 1920);
}

// k counts outputs from 1. Each call gets a fresh reload recorder, which stays unused when no
// reload is expected.
LedFit typeInto(const LedLayout &para, int k, Axis axis, Word typed, const tag_KSMRange &r)
{
    FakeReload reload;
    return refitUnequal(para, k, axis, typed, r, reload.fn());
}

TEST(UnequalOutputEdits, CrossFirstRowTallerNarrowsBothColumns)
{
    // At 2000 lines the output clock allows 1282 columns, 1280 on the step.
    const LedFit fit = typeInto(crossFour, 1, Axis::Height, 2000, unequalModel());
    ASSERT_EQ(fit.act, LedTyping::Fitted);
    // (1280 + 56) x (2000 + 17) x 60 = 161,682,720 stays under 162 MHz. The screen grows to 2560 x
    // 3080: two columns of 1280, and rows of 2000 and 1080.
    EXPECT_EQ(fit.layout,
              layout(2560, 3080, 1, 1, {rect(0, 0, 1280, 2000), rect(1280, 0, 1280, 2000), rect(0, 2000, 1280, 1080),
                                        rect(1280, 2000, 1280, 1080)}));
}

TEST(UnequalOutputEdits, CrossLastOutputKeepsEveryPosition)
{
    // OUT4 is last in the grid, so its size is taken by its neighbour on that axis (OUT2 for
    // width, OUT3 for height), and no position moves.
    for (const Axis axis : {Axis::Width, Axis::Height}) {
        const LedFit fit = typeInto(crossFour, 4, axis, 1000, unequalModel());
        ASSERT_EQ(fit.act, LedTyping::Fitted);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(std::tuple(fit.layout.out[i].x, fit.layout.out[i].y),
                      std::tuple(crossFour.out[i].x, crossFour.out[i].y));
        // The output beside OUT4 on that axis takes its size.
        const LedRect &partner = fit.layout.out[axis == Axis::Width ? 1 : 2];
        EXPECT_EQ(partner.size(axis), 1000);
    }
    // The screen width becomes 1920 for the first column plus 1000 for the second.
    EXPECT_EQ(typeInto(crossFour, 4, Axis::Width, 1000, unequalModel()).layout.W, 2920);
}

TEST(UnequalOutputEdits, VerticalStripsBelowShrinkAndTheWidthFollows)
{
    tag_KSMRange r = unequalModel();
    r.Splic_LED_W_Max = 4000;
    // OUT3 keeps 1000 (room 1040); OUT4 has 40 lines left, under the
    // minimum 68: empty. The clock allows 1429 columns at 1800 lines.
    const LedFit fit = typeInto(vertical({1000, 1000, 1000, 500}), 2, Axis::Height, 1800, r);
    // OUT2 grows to 1800 and ends at 2800, and OUT3 fits from 2800 to 3800. The width check is
    // (1424 + 56) x 1817 x 60 = 161,349,600, and 1429 is cut to the step of 8.
    EXPECT_EQ(fit.layout,
              layout(1424, 3800, 2, 1, {rect(0, 0, 1424, 1000), rect(0, 1000, 1424, 1800), rect(0, 2800, 1424, 1000),
                                        rect(0, 3800, 1424, 0)}));
}

TEST(UnequalOutputEdits, VerticalWithTwoOutputs)
{
    tag_KSMRange r = unequalModel();
    r.Range_LED_OutCount = 2;
    // With two outputs, OUT3 and OUT4 collapse to zero height at the end of OUT2 and keep their
    // width. The screen is 900 + 1000 lines.
    const LedFit fit = typeInto(vertical({1000, 1000, 0, 0}), 1, Axis::Height, 900, r);
    EXPECT_EQ(fit.layout.out[2], rect(0, 1900, 1920, 0));
    EXPECT_EQ(fit.layout.out[3], rect(0, 1900, 1920, 0));
    EXPECT_EQ(fit.layout.H, 1900);
}

TEST(UnequalOutputEdits, AStripStartingPastTheMaximumHasNoRoom)
{
    tag_KSMRange r = unequalModel();
    r.Range_LED_H_Max = 5000; // the edits hold the stored positions
    // A set read as it came: OUT3 starts at 4000, past the splice range's
    // 3840 lines. It cannot keep a size there, nor can OUT4 after it.
    const LedFit fit = typeInto(vertical({2000, 2000, 100, 100}), 3, Axis::Height, 500, r);
    // OUT3 keeps its stored position but gets no height, and its width follows OUT1's.
    EXPECT_EQ(fit.layout.out[2], rect(0, 4000, fit.layout.out[0].w, 0));
    EXPECT_EQ(fit.layout.out[3].h, 0);

}

TEST(UnequalOutputEdits, RefusalsAndPlainStores)
{
    tag_KSMRange two = unequalModel();
    two.Range_LED_OutCount = 2;
    const LedLayout equal = as(crossFour, 1, 0);
    const LedLayout copy = as(crossFour, 4, 1);
    const LedLayout single = as(crossFour, 0, 2);
    struct Case { const char *what; tag_KSMRange range; LedLayout para; int k; Axis axis; LedTyping act; };
    // Cross takes sizes only from OUT1 and OUT4, a vertical layout refuses OUT4's width, and an
    // output beyond the count is refused. Copy and free single store the value as typed.
    const Case cases[] = {
        {"the stored value", unequalModel(), crossFour, 1, Axis::Width, LedTyping::Ignore},
        {"equal splicing", unequalModel(), equal, 1, Axis::Width, LedTyping::SnapBack},
        {"cross without four outputs", two, crossFour, 1, Axis::Height, LedTyping::SnapBack},
        {"cross OUT2", unequalModel(), crossFour, 2, Axis::Width, LedTyping::SnapBack},
        {"vertical OUT4 width", unequalModel(), vertical({500, 500, 500, 500}), 4, Axis::Width, LedTyping::SnapBack},
        {"OUT3 on two outputs", two, vertical({500, 500, 0, 0}), 3, Axis::Height, LedTyping::SnapBack},
        {"copy OUT1", unequalModel(), copy, 1, Axis::Width, LedTyping::Fitted},
        {"free single OUT4", unequalModel(), single, 4, Axis::Height, LedTyping::Fitted},
    };
    for (const Case &c : cases) {
        // Every case types 777 except the stored-value case, which types the stored size so the
        // rule sees no change.
        const Word stored = c.para.out[std::size_t(c.k - 1)].size(c.axis);
        const Word typed = std::string(c.what) == "the stored value" ? stored : Word(777);
        const LedFit fit = typeInto(c.para, c.k, c.axis, typed, c.range);
        EXPECT_EQ(fit.act, c.act) << c.what;
        // Only Fitted cases change anything, and then only the typed field of output k.
        LedLayout expected = c.para;
        if (c.act == LedTyping::Fitted) {
            LedRect &o = expected.out[std::size_t(c.k - 1)];
            (c.axis == Axis::Width ? o.w : o.h) = typed;
        }
        EXPECT_EQ(fit.layout, expected) << c.what << ": stored as typed, nothing else moves";
    }
}

TEST(UnequalOutputEdits, HorizontalRefreshesTheSpliceRange)
{
    tag_KSMRange r = unequalModel();
    r.Splic_LED_W_Max = 5000;
    FakeReload reload;
    reload.load = [&r](const ReloadCall &) { r.Splic_Out_H_Max = 700; };
    const LedLayout strips = layout(4000, 1080, 3, 1,
                                    {rect(0, 0, 1000, 1080), rect(1000, 0, 1000, 1080), rect(2000, 0, 1000, 1080),
                                     rect(3000, 0, 1000, 1080)});
    // Widening OUT2 by 1500 gives 5500 columns, above the 5000 splice maximum. The range is
    // reloaded for that width on axis 1 before the reloaded 700-line output maximum sets the
    // common height.
    const LedFit wider = refitUnequal(strips, 2, Axis::Width, 2500, r, reload.fn());
    EXPECT_EQ(reload.calls, (std::vector<ReloadCall>{{3, 5500, 1}}));
    EXPECT_EQ(std::tuple(wider.layout.W, wider.layout.H), std::tuple(5500, 700)) << "then the common height";

    reload.calls.clear();
    reload.load = nullptr;
    r = unequalModel();
    r.Splic_LED_H_Max = 1500;
    // A height of 1800 is above the 1500 splice maximum, so it reloads on axis 2. With no load,
    // the record keeps its limits, and every strip takes the typed height, as OUT4 shows.
    const LedFit taller = refitUnequal(strips, 1, Axis::Height, 1800, r, reload.fn());
    EXPECT_EQ(reload.calls, (std::vector<ReloadCall>{{3, 1800, 2}}));
    EXPECT_EQ(taller.layout.out[3].h, 1800);
}

} // namespace
