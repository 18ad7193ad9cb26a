/*
 * Tests the window limit helpers. windowEditLimits derives each image's size and position ranges
 * from the model window and the LED size, and checkWindow clamps one geometry into them in a fixed
 * order. windowRangeFollow and windowOutRange recompute the limits when the edited LED size or the
 * output size changes. checkWindowParas walks a set's images, clamps each one and reports which
 * fields must be written back. A valid flag in the results turns false whenever a value had to be
 * changed.
 */
#include "ui/layout/window_limits.h"

#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace {

// W 120..1920, H 68..1080, X 0..1800 and Y 0..1012: the position maxima leave room for a minimum
// window on a 1920x1080 LED.
const WindowEditLimits Hd = {{120, 1920}, {68, 1080}, {0, 1800}, {0, 1012}};

struct CheckCase {
    const char *name;
    WindowGeometry in;
    WindowEditLimits limits;
    WindowGeometry out;
    bool valid;
};

TEST(WindowLimits, CheckWindowClampsInOrder)
{
    WindowEditLimits modelX = Hd;
    modelX.X.max = 3720; // the model's maximum, before the LED size was followed
    // Geometry is {W, H, X, Y}. X 1900 is cut to 1800, leaving 120 for the width. With X max 3720,
    // X 2000 stays and the width drops to the 120 minimum. Y 500 leaves 1080 - 500 = 580 for
    // height 900, and 10 by 10 is raised to 120 by 68.
    const CheckCase cases[] = {
        {"inside", {400, 300, 100, 50}, Hd, {400, 300, 100, 50}, true},
        {"start cut, width fits what is left then raised", {500, 300, 1900, 0}, Hd, {120, 300, 1800, 0}, false},
        {"start beyond the LED edge leaves the minimum width", {500, 300, 2000, 0}, modelX, {120, 300, 2000, 0}, false},
        {"height cut at the bottom", {400, 900, 0, 500}, Hd, {400, 580, 0, 500}, false},
        {"too small raised", {10, 10, 0, 0}, Hd, {120, 68, 0, 0}, false},
    };
    for (const CheckCase &c : cases) {
        const CheckedWindow r = checkWindow(c.in, c.limits, 1920, 1080);
        EXPECT_EQ(r.geometry, c.out) << c.name;
        EXPECT_EQ(r.valid, c.valid) << c.name;
    }
}

TEST(WindowLimits, EditLimitsLeaveRoomForAMinimumWindowAndNeverWrap)
{
    tag_KSMRangeWindow w = layoutRange(1).Range_Window[0];
    // On 1920x1080 the position maxima are 1920 - 120 and 1080 - 68.
    const WindowEditLimits l = windowEditLimits(w, 1920, 1080);
    EXPECT_EQ(l.X, (EditLimits{0, 1800}));
    EXPECT_EQ(l.Y, (EditLimits{0, 1012}));
    EXPECT_EQ(l.W, (EditLimits{120, 1920}));
    // An LED size below the minimum window: no room, not a wrapped maximum.
    EXPECT_EQ(windowEditLimits(w, 100, 50).X.max, 0);
    EXPECT_EQ(windowEditLimits(w, 100, 50).Y.max, 0);
}

TEST(WindowLimits, FollowingTheLedSize)
{
    const tag_KSMRange r = layoutRange(1, 2);
    TKSM_para p = layoutSet(2);

    p.LED_W = 1920;
    p.LED_H = 1080;
    // The LED size matches the size the limits were built for, so nothing is rewritten.
    WindowRangeFollow f = windowRangeFollow(p, r, 1920, 1080);
    EXPECT_FALSE(f.rewrite) << "the same LED size changes no limit";

    // Width 5000 is outside the model's range, so 1920 is kept while height 720 is taken. Y max
    // becomes 720 - 68 = 652.
    p.LED_W = 5000; // outside the model's width range
    p.LED_H = 720;
    f = windowRangeFollow(p, r, 1920, 1080);
    EXPECT_TRUE(f.rewrite);
    EXPECT_EQ(f.ledMaxW, 1920u);
    EXPECT_EQ(f.ledMaxH, 720u);
    ASSERT_EQ(f.images, 2);
    EXPECT_EQ(f.limits[1].W.max, 1920);
    EXPECT_EQ(f.limits[1].Y.max, 720 - 68);

    // Height 9000 is out of range too, so neither size is taken.
    p.LED_H = 9000;
    EXPECT_FALSE(windowRangeFollow(p, r, 1920, 1080).rewrite) << "neither size taken";
    p.LED_W = 1280;
    EXPECT_FALSE(windowRangeFollow(p, layoutRange(0, 2), 1920, 1080).rewrite) << "family 0 follows the output";
}

TEST(WindowLimits, OutputRangeTakesCropMaximaFromImageOneTiming)
{
    const tag_KSMRange r = layoutRange(0, 2);
    TKSM_para p = layoutSet(2);
    // An output of 1280x720 gives X max 1160. With no timing on image 1, the crop maxima are the
    // model's 1920 and 1080.
    WindowOutRange o = windowOutRange(p, r, 1280, 720);
    EXPECT_EQ(o.images, 2);
    EXPECT_EQ(o.limits[0].X.max, 1280 - 120);
    EXPECT_EQ(o.cutWMax, 1920u) << "no timing: the model's crop maxima";
    EXPECT_EQ(o.cutHMax, 1080u);

    // Source width 1280 is taken, while height 5000 is out of range and keeps 1080. The crop
    // position maxima then leave room for a minimum window: 1160 and 1012.
    p.GetWindow_Paras(0).Win_Source_W = 1280;
    p.GetWindow_Paras(0).Win_Source_H = 5000; // outside the crop range
    o = windowOutRange(p, r, 1280, 720);
    EXPECT_EQ(o.cutWMax, 1280u);
    EXPECT_EQ(o.cutHMax, 1080u);
    EXPECT_EQ(o.cropXMax, 1280 - 120);
    EXPECT_EQ(o.cropYMax, 1080 - 68);
}

class CheckWindowParas : public ::testing::Test
{
protected:
    tag_KSMRange range = layoutRange(1, 4);
    // Every image uses the 1920x1080 limits.
    WindowLimitsTable limits{Hd, Hd, Hd, Hd};
};

TEST_F(CheckWindowParas, WalkEndsAtTheFirstImageTheSetLacks)
{
    TKSM_para p = layoutSet(1);
    p.GetWindow_Paras(0).Win_X = 1900;
    p.GetWindow_Paras(0).Win_W = 500;
    // The set has one window, so the walk stops after image 1. Its X 1900 and width 500 clamp to
    // 1800 and 120, and every write flag is set.
    const CheckWindowsResult r = checkWindowParas(p, TKSM_para(), false, limits, range, 1920, 1080);
    EXPECT_EQ(r.images, 1);
    EXPECT_FALSE(r.valid);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_X, 1800);
    EXPECT_EQ(p.GetWindow_Paras(0).Win_W, 120);
    EXPECT_EQ(r.writes[0], (WindowEditWrites{true, true, true, true}));

    range.Range_WinCount = 1;
    // Range_WinCount 1 stops the walk after image 1 even though the set holds three windows.
    TKSM_para three = layoutSet(3);
    EXPECT_EQ(checkWindowParas(three, TKSM_para(), false, limits, range, 1920, 1080).images, 1)
        << "a one-image model checks image 1 only";
}

TEST_F(CheckWindowParas, ComparingWritesOnlyWhatDiffers)
{
    TKSM_para p = layoutSet(3);
    const TKSM_para previous = p;
    // With comparing on and an identical previous set, nothing is written and nothing is reported
    // as changed.
    CheckWindowsResult r = checkWindowParas(p, previous, true, limits, range, 1920, 1080);
    EXPECT_TRUE(r.valid);
    EXPECT_FALSE(r.changed);
    EXPECT_EQ(r.images, 3);
    for (const WindowEditWrites &w : r.writes)
        EXPECT_FALSE(w.any());

    // Only image 2's width differs, so only its third write flag is set.
    p.GetWindow_Paras(1).Win_W = 700;
    r = checkWindowParas(p, previous, true, limits, range, 1920, 1080);
    EXPECT_TRUE(r.changed);
    EXPECT_EQ(r.writes[1], (WindowEditWrites{false, false, true, false}));

    const TKSM_para shorter = layoutSet(1);
    r = checkWindowParas(p, shorter, true, limits, range, 1920, 1080);
    EXPECT_EQ(r.writes[2], (WindowEditWrites{true, true, true, true})) << "previous lacks image 3";
}

} // namespace
