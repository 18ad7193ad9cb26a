/*
 * Checks how Init_InputInfo fills a tinputinfo from a parameter set and a model range. It covers
 * the screen size with its fallback for zero, the splice mode and manual layout chosen by protocol
 * family, the per-output rectangles and the area minima. It also checks that SetInputInfoColors
 * takes its colours from the theme globals and that a later Init_InputInfo leaves them untouched.
 * familyRange builds the range that every test passes in.
 */
#include "ui/layout/input_info.h"

#include "model/theme_palette.h"
#include "model/ksm_para.h"
#include "model/model_range.h"

#include <gtest/gtest.h>

namespace {

// Builds a range of the given family with four outputs and two window ranges; only the first
// window's 64 x 48 is expected to reach areaminw/areaminh, and the second window's width of 200
// must not.
tag_KSMRange familyRange(Word family)
{
    tag_KSMRange range;
    range.KSM_Protocol = family;
    range.Range_LED_OutCount = 4;
    tag_KSMRangeWindow first;
    first.Win_W_Min = 64;
    first.Win_H_Min = 48;
    tag_KSMRangeWindow second;
    second.Win_W_Min = 200;
    range.Range_Window = {first, second};
    return range;
}

} // namespace

// A 0 x 0 screen is expected to fall back to 1024 x 320. A nonzero size is copied as given, and
// the second call on the same info must replace the earlier fallback.
TEST(InitInputInfo, ScreenSizeOfZeroTakesTheMinimum)
{
    TKSM_para para;
    para.LED_W = 0;
    para.LED_H = 0;
    tinputinfo info;
    Init_InputInfo(info, para, familyRange(1), LedLimits{});
    EXPECT_EQ(info.basicwidth, 1024);
    EXPECT_EQ(info.basicheight, 320);

    para.LED_W = 1920;
    para.LED_H = 1080;
    Init_InputInfo(info, para, familyRange(1), LedLimits{});
    EXPECT_EQ(info.basicwidth, 1920);
    EXPECT_EQ(info.basicheight, 1080);
}

// For families 1 and 3 the output rectangles are taken from the set and turned from x, y, w, h
// into left, top, right, bottom, so output 3 at (10, 20) with size 30 x 40 becomes {10, 20, 40,
// 60}; the other families must leave inputrect as it was preset.
TEST(InitInputInfo, SpliceModeAndOutputsByFamily)
{
    // Distinct nonzero rectangles, so a case that must not touch inputrect cannot pass by matching
    // default zeros.
    const OutputRects untouched = {TRect{1, 1, 2, 2}, TRect{3, 3, 4, 4}, TRect{5, 5, 6, 6}, TRect{7, 7, 8, 8}};
    struct Case {
        const char *name;
        Word family, spliceType;
        Word mode, manual; // expected in the set and the description
        bool outputsFromSet;
    };
    // Family 2 maps splice 0 to mode 1 and manual 0, while families 0 and 4 force mode 0 and
    // manual 0 even though DeviceMode was set to 1.
    const Case cases[] = {
        {"family 1, unequal", 1, 1, 1, 1, true},
        {"family 3, free layout", 3, 2, 1, 2, true},
        {"family 2, equal: the canvas lays them out", 2, 0, 1, 0, false},
        {"family 0: a single equal screen", 0, 1, 0, 0, false},
        {"family above 3: a single equal screen", 4, 1, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKSM_para para;
        para.LED_W = 1920;
        para.LED_H = 1080;
        para.DeviceMode = 1;
        para.Splic_Status = c.spliceType;
        para.Out1_X = 0, para.Out1_Y = 0, para.Out1_W = 960, para.Out1_H = 1080;
        para.Out2_X = 960, para.Out2_Y = 0, para.Out2_W = 960, para.Out2_H = 1080;
        para.Out3_X = 10, para.Out3_Y = 20, para.Out3_W = 30, para.Out3_H = 40;
        para.Out4_X = 0, para.Out4_Y = 0, para.Out4_W = 0, para.Out4_H = 0;
        tinputinfo info;
        info.inputrect = untouched;
        Init_InputInfo(info, para, familyRange(c.family), LedLimits{});

        // The normalised mode and splice type are expected to be written back into the parameter
        // set as well as into info.
        EXPECT_EQ(para.DeviceMode, c.mode);
        EXPECT_EQ(para.Splic_Status, c.manual);
        EXPECT_EQ(info.inputmode, c.mode);
        EXPECT_EQ(info.manualrect, c.manual);
        EXPECT_EQ(info.outcount, 4);
        // The smallest size of image 1 holds for every area.
        EXPECT_EQ(info.areaminw, 64);
        EXPECT_EQ(info.areaminh, 48);
        if (c.outputsFromSet) {
            EXPECT_EQ(info.inputrect[0], (TRect{0, 0, 960, 1080}));
            EXPECT_EQ(info.inputrect[1], (TRect{960, 0, 1920, 1080}));
            EXPECT_EQ(info.inputrect[2], (TRect{10, 20, 40, 60}));
            // Output 4 is all zeros in the set, so its rectangle must equal a default TRect.
            EXPECT_EQ(info.inputrect[3], (TRect{}));
        } else {
            EXPECT_EQ(info.inputrect, untouched);
        }
    }
}

TEST(InitInputInfo, ColoursComeFromTheThemeOnly)
{
    const TColor saved[] = {ThemeCanvasColor, ThemeFrameColor, ThemeFlatColor, ThemeTextColor, ThemeDisabledColor};
    // Each theme global gets a distinct value so every mapping can be told apart; the flat colour
    // feeds both the area background and the area frame.
    ThemeCanvasColor = 0x010101;
    ThemeFrameColor = 0x020202;
    ThemeFlatColor = 0x030303;
    ThemeTextColor = 0x040404;
    ThemeDisabledColor = 0x050505;

    tinputinfo info;
    SetInputInfoColors(info);
    const tinputinfo coloured = info;
    EXPECT_EQ(info.backcolor, 0x010101u);
    EXPECT_EQ(info.framecolor, 0x020202u);
    EXPECT_EQ(info.fareabackcolor, 0x030303u);
    EXPECT_EQ(info.fareaframecolor, 0x030303u);
    EXPECT_EQ(info.fareafontcolor, 0x040404u);
    EXPECT_EQ(info.fareafontnosignalcolor, 0x050505u);

    TKSM_para para;
    // Init_InputInfo must not overwrite colours, so the result is compared with the copy taken
    // before it.
    Init_InputInfo(info, para, familyRange(1), LedLimits{});
    EXPECT_EQ(info.backcolor, coloured.backcolor);
    EXPECT_EQ(info.fareafontnosignalcolor, coloured.fareafontnosignalcolor);

    // Restores the theme so later tests see the values they started with; EXPECT_ failures do not
    // return early, so this still runs.
    ThemeCanvasColor = saved[0];
    ThemeFrameColor = saved[1];
    ThemeFlatColor = saved[2];
    ThemeTextColor = saved[3];
    ThemeDisabledColor = saved[4];
}
