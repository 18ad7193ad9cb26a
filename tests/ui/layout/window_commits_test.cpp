/*
 * Tests committing one edited window coordinate. commitWindowSize and commitWindowPos settle a
 * size and position pair on one axis against an LED length and a minimum size.
 * commitWindowGeometry applies that to one image of the edited set and marks the image in a bit
 * mask only when a value really changed. selectCurrentWindow works out the caption and crop
 * controls for a chosen image.
 */
#include "ui/layout/window_commits.h"

#include "layout_fixture.h"
#include "model/bits.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowCommits, AxisTable)
{
    // These limits are for a 1920 wide LED with a 120 minimum: position 0..1800 and size
    // 120..1920.
    const EditLimits x = {0, 1800};
    const EditLimits w = {120, 1920};
    // size, position -> size, position
    EXPECT_EQ(commitWindowSize(2500, 1000, x, 1920, 120), (AxisCommit{1920, 0}));
    EXPECT_EQ(commitWindowSize(600, 1000, x, 1920, 120), (AxisCommit{600, 1000}));
    EXPECT_EQ(commitWindowSize(10, 1850, x, 1920, 120), (AxisCommit{120, 1800}));
    // 1900 is cut to 1800, which leaves 1920 - 1800 = 120 for the size. 500 + 1000 fits unchanged,
    // and -5 is raised to 0.
    EXPECT_EQ(commitWindowPos(1900, 1000, w, 1920, 120, 0), (AxisCommit{120, 1800}));
    EXPECT_EQ(commitWindowPos(500, 1000, w, 1920, 120, 0), (AxisCommit{1000, 500}));
    EXPECT_EQ(commitWindowPos(-5, 1000, w, 1920, 120, 0), (AxisCommit{1000, 0}));
}

TEST(WindowCommits, LimitBelowTheMinimumLeavesNoRoomInsteadOfWrapping)
{
    // L 100 under a minimum width of 120: the room is 0, not 65,516.
    const AxisCommit s = commitWindowSize(500, 50, {0, 60000}, 100, 120);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.size, 100);
    const AxisCommit p = commitWindowPos(50, 500, {0, 60000}, 100, 120, 0);
    EXPECT_EQ(p.position, 0);
    EXPECT_EQ(p.size, 100);
    EXPECT_GE(p.size, 0);
}

class GeometryCommit : public ::testing::Test
{
protected:
    tag_KSMRange range = layoutRange(1, 2);
    TKSM_para edited = layoutSet(2, {OpenP123, OpenP123});
    Word winChanged = 0;

    // Builds one commit: the edited field, its new value and the partner value on the same axis,
    // with limits for a 1920x1080 LED.
    GeometryCommitInput input(int image, GeometryField field, qint64 value, qint64 partner)
    {
        GeometryCommitInput in;
        in.image = image;
        in.field = field;
        in.value = value;
        in.partner = partner;
        in.ledMaxW = 1920;
        in.ledMaxH = 1080;
        for (int k = 0; k < 2; ++k)
            in.limits[k] = windowEditLimits(range.Range_Window[k], 1920, 1080);
        return in;
    }
};

TEST_F(GeometryCommit, WidthPushesThePositionAndMarksTheImage)
{
    // Width 2500 caps at 1920 and pushes X from 1000 to 0. Bit 0 of winChanged then marks image 1.
    edited.GetWindow_Paras(0).Win_X = 1000;
    const GeometryCommitResult r =
        commitWindowGeometry(edited, range, input(0, GeometryField::W, 2500, 1000), winChanged);
    ASSERT_TRUE(r.run);
    EXPECT_EQ(r.value, 1920);
    EXPECT_EQ(r.partner, 0);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_W, 1920);
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_X, 0);
    EXPECT_TRUE(BitIsSet(winChanged, 0));
}

TEST_F(GeometryCommit, SecondCommitOfTheSameValueStoresNothing)
{
    // Image 2's X 1900 is cut to 1800, and its width 1000 shrinks to 120. winChanged gets bit 1
    // (0x0002).
    GeometryCommitResult r = commitWindowGeometry(edited, range, input(1, GeometryField::X, 1900, 1000), winChanged);
    EXPECT_EQ(r.value, 1800);
    EXPECT_EQ(r.partner, 120);
    EXPECT_TRUE(r.stored);
    EXPECT_EQ(winChanged, 0x0002);

    winChanged = 0;
    // Committing the values already stored runs but stores nothing and leaves the mask clear.
    r = commitWindowGeometry(edited, range, input(1, GeometryField::X, 1800, 120), winChanged);
    EXPECT_TRUE(r.run);
    EXPECT_FALSE(r.stored) << "Enter, then leaving the edit";
    EXPECT_EQ(winChanged, 0);
}

TEST_F(GeometryCommit, ImagesTheModelOrSetLacksDoNothing)
{
    // Index 2 is beyond both the two-image model and the two-window set. Widening only the model
    // does not let it run.
    EXPECT_FALSE(commitWindowGeometry(edited, range, input(2, GeometryField::W, 500, 0), winChanged).run);
    range = layoutRange(1, 4);
    EXPECT_FALSE(commitWindowGeometry(edited, range, input(2, GeometryField::W, 500, 0), winChanged).run);
    EXPECT_EQ(winChanged, 0);
}

TEST_F(GeometryCommit, LimitsFollowTheEditedLedSizeFirst)
{
    // The edited LED width 1280 replaces 1920. The follow result asks for a rewrite, X max becomes
    // 1160 and width 1500 is capped at 1280.
    edited.LED_W = 1280;
    const GeometryCommitResult r = commitWindowGeometry(edited, range, input(0, GeometryField::W, 1500, 0), winChanged);
    EXPECT_TRUE(r.follow.rewrite);
    EXPECT_EQ(r.follow.ledMaxW, 1280u);
    EXPECT_EQ(r.follow.limits[0].X.max, 1280 - 120);
    EXPECT_EQ(r.value, 1280);
}

TEST(SelectCurrentWindow, ImageAndCropRefresh)
{
    const tag_KSMRange r = layoutRange(1, 4);
    TKSM_para p = layoutSet(4);
    // Images 1 and 3 get distinct crop switches so the test can tell whose switch is reported.
    p.GetWindow_Paras(0).Win_Cut_Switch = 0x11;
    p.GetWindow_Paras(2).Win_Cut_Switch = 0x22;
    const PageEnableState online{false, true, true};

    CurrentWindowSelection s = selectCurrentWindow(7, 1, true, p, r, online);
    EXPECT_EQ(s.image, 0);
    EXPECT_EQ(s.caption, "Image 1");
    EXPECT_TRUE(s.changed);

    s = selectCurrentWindow(2, 2, true, p, r, online);
    EXPECT_FALSE(s.changed);
    EXPECT_FALSE(s.refreshCrop) << "the current image again: tabs and caption only";
    EXPECT_EQ(s.caption, "Image 3");

    s = selectCurrentWindow(2, 0, true, p, r, online);
    EXPECT_TRUE(s.refreshCrop);
    EXPECT_TRUE(s.callCutEnable);
    EXPECT_FALSE(s.cutEnable) << "the model has no setup right";
    EXPECT_EQ(s.cutSwitch, 0x11) << "without per-image crop, image 1's switch";

    tag_KSMRange perImage = r;
    // With per-image crop and the setup right, the crop control is enabled and image 3's own
    // switch 0x22 is reported.
    perImage.Range_WinCropEnable = true;
    perImage.Setup_Enable = true;
    s = selectCurrentWindow(2, 0, true, p, perImage, online);
    EXPECT_TRUE(s.cutEnable);
    EXPECT_EQ(s.cutSwitch, 0x22);

    // With the third argument false, no crop refresh is asked for.
    EXPECT_FALSE(selectCurrentWindow(2, 0, false, p, r, online).refreshCrop);
}

} // namespace
