/*
 * Checks the splice-mode screen's rules without widgets: which modes a model's mask offers, which
 * item and sheet a mode shows, and what a change of mode or of equal/unequal type does to a
 * layout. The change functions take the current layout, the wanted value, the model range and a
 * reload callback. FakeReload records each call and can rewrite the range the way newly loaded
 * limits would.
 */
#include "ui/screen/led_splice_mode.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SpliceModeList, ItemsFollowTheModelsMask)
{
    // Bit i of the mask offers mode i + 1: 6 is bits 1 and 2, so modes 2 and 3; 8 is bit 3, so
    // mode 4.
    EXPECT_EQ(spliceModeItems(6), (std::vector<Word>{2, 3}));
    EXPECT_EQ(spliceModeItems(8), (std::vector<Word>{4}));
    EXPECT_EQ(spliceModeItems(0x1F), (std::vector<Word>{1, 2, 3, 4})) << "bits past 3 offer nothing";
}

TEST(SpliceModeList, ItemTextsNameTheirModes)
{
    struct Case { const char *text; Word mode; };
    const Case cases[] = {
        {"Cross splicing", 1}, {"Vertical splicing", 2}, {"Horizontal splicing", 3},
        {"Copy output", 4}, {"Field character splicing", 0}, {"", 0},
    };
    // Each known text gives its mode; an unknown or empty text gives 0.
    for (const Case &c : cases)
        EXPECT_EQ(spliceModeOfName(QString::fromLatin1(c.text)), c.mode) << c.text;
}

TEST(SpliceModeList, ShowingASetsMode)
{
    // 0b0101 sets bits 0 and 2, so it offers cross (1) and horizontal (3).
    const std::vector<Word> crossAndHorizontal = spliceModeItems(0b0101);
    struct Case { Word mode; std::vector<Word> items; int item; Word shown; bool changed; int sheet; };
    // The sheet is the shown mode minus one: cross on sheet 0 and horizontal on sheet 2. An empty
    // list keeps mode 2 on sheet 1 with item -1.
    const Case cases[] = {
        {2, crossAndHorizontal, 0, 1, true, 0},  // not offered: the first item, cross, on the field sheet
        {3, crossAndHorizontal, 1, 3, false, 2},
        {0, crossAndHorizontal, 0, 1, true, 0},  // single mode has no item
        {2, {}, -1, 2, true, 1},                 // an empty list keeps the mode
    };
    for (const Case &c : cases) {
        const SplicModeShown s = showSplicMode(c.mode, c.items);
        EXPECT_EQ(std::tuple(s.item, s.mode, s.changed, s.sheet), std::tuple(c.item, c.shown, c.changed, c.sheet))
            << "mode " << c.mode;
    }
}

// A cross layout of 3000 x 2000 of type 1 (unequal), with outputs 1000 and 2000 wide; the
// arguments are width, height, mode, type and the output rectangles.
const LedLayout crossUnequal = layout(3000, 2000, 1, 1,
                                      {rect(0, 0, 1000, 1000), rect(1000, 0, 2000, 1000), rect(0, 1000, 1000, 1000),
                                       rect(1000, 1000, 2000, 1000)});

TEST(SpliceModeChange, SameModeDoesNothing)
{
    const tag_KSMRange r = spliceModel();
    FakeReload reload;
    const SpliceChange change = spliceModeChange(crossUnequal, 1, r, reload.fn());
    EXPECT_FALSE(change.acted);
    EXPECT_TRUE(reload.calls.empty());
}

TEST(SpliceModeChange, VerticalStartsFromItsPresetFitted)
{
    struct Case { Word spliceOutputs; Word spliceHMax; int W, H; bool valid; };
    const Case cases[] = {
        {4, 3840, 2048, 3840, true},
        {2, 3840, 1600, 2560, true},
        {4, 3000, 2048, 3000, false}, // the preset is above the mode's height limit
    };
    for (const Case &c : cases) {
        tag_KSMRange r = spliceModel();
        FakeReload reload;
        // The reload plays the loading of the vertical mode's limits, so the preset is fitted to
        // this output count and height maximum.
        reload.load = [&](const ReloadCall &) {
            r.Splic_LED_OutCount = c.spliceOutputs;
            r.Splic_LED_H_Max = c.spliceHMax;
        };
        const SpliceChange change = spliceModeChange(crossUnequal, 2, r, reload.fn());
        ASSERT_TRUE(change.acted);
        EXPECT_EQ(reload.calls.front(), (ReloadCall{2, 3000, 1}))
            << "the new mode's limits at the width before the preset";
        const LedLayout &l = change.check.layout;
        // With 4 outputs and a 3840 height maximum the result is 2048 x 3840, and with 2 outputs
        // it is 1600 x 2560. A 3000 maximum cuts the height to 3000 and leaves the layout invalid.
        EXPECT_EQ(std::tuple(l.W, l.H, l.mode, l.type), std::tuple(c.W, c.H, 2, 0)) << c.spliceOutputs;
        EXPECT_EQ(change.check.valid, c.valid);
        // For H = 3840 each strip is 960 high, so the fourth starts at 2880 and spans the full
        // width.
        EXPECT_EQ(l.out[3], rect(0, 3 * (c.H / 4), c.W, c.H / 4)) << "laid out evenly";
        EXPECT_EQ(change.check.writes, (1u << LedEditCount) - 1) << "every edit written";
        EXPECT_TRUE(change.check.changed);
        EXPECT_FALSE(change.showFixedMode);
    }
}

TEST(SpliceModeChange, CrossOnATwoOutputModelEndsHorizontal)
{
    tag_KSMRange r = spliceModel();
    // On a two-output model with a fixed mode, asking for cross from horizontal leaves horizontal.
    r.Range_LED_OutCount = 2;
    r.Enable_Fixmode = true;
    FakeReload reload;
    const SpliceChange change = spliceModeChange(layout(3000, 2000, 3, 0, {}), 1, r, reload.fn());
    EXPECT_EQ(change.check.layout.mode, 3);
    EXPECT_TRUE(change.check.modeChanged) << "the list and the sheet show horizontal";
    EXPECT_TRUE(change.showFixedMode);
}

TEST(SpliceType, ClicksChangeOnlyAnotherType)
{
    const tag_KSMRange r = spliceModel();
    FakeReload reload;

    // Clicking the type the layout already has does nothing.
    EXPECT_FALSE(spliceTypeClick(crossUnequal, 1, r, reload.fn()).acted);

    const SpliceChange equal = spliceTypeClick(crossUnequal, 0, r, reload.fn());
    ASSERT_TRUE(equal.acted);
    EXPECT_EQ(equal.check.layout.type, 0);
    // 2992 / 2 = 1496 and 2000 / 2 = 1000, so the fourth output is the lower right cell of a 2 x 2
    // grid.
    EXPECT_EQ(equal.check.layout.out[3], rect(1496, 1000, 1496, 1000)) << "quarters of 2992 x 2000";
    EXPECT_EQ(equal.check.radio, SpliceRadio::Equal);

    LedLayout even = equal.check.layout;
    const SpliceChange unequal = spliceTypeClick(even, 1, r, reload.fn());
    ASSERT_TRUE(unequal.acted);
    EXPECT_EQ(unequal.check.layout.out, even.out) << "unequal keeps the rectangles";
    EXPECT_EQ(unequal.check.radio, SpliceRadio::Unequal);
}

} // namespace
