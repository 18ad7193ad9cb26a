/*
 * Checks how moving or banding a window area on the layout canvas, and the area's menu commands,
 * change the edited set, the device copy and the delayed-send timer. The fixture builds a
 * four-image family 1 model with images 1 and 2 open. Each WindowOpContext it builds works on the
 * fixture's own range, edited, device and winChanged members, so a test reads areaChange's effects
 * straight from those members. Online contexts write the edited set and ask for a timer. Demo
 * contexts write the device copy at once and ask for a refresh.
 */
#include "ui/layout/window_area_events.h"

#include "layout_fixture.h"
#include "model/bits.h"

#include <gtest/gtest.h>

namespace {

class AreaEvents : public ::testing::Test
{
protected:
    tag_KSMRange range = layoutRange(1, 4);
    // Indices 0 and 1 are open with OpenP123 and indices 2 and 3 are closed. The device starts as
    // an identical copy, so an area dropped where it was compares equal.
    TKSM_para edited = layoutSet(4, {OpenP123, OpenP123, 0, 0});
    TKSM_para device = edited;
    Word winChanged = 0;

    WindowOpContext context(bool demo)
    {
        WindowOpContext ctx{range, edited, device, demo, 0, winChanged, [] { return false; }};
        // Each image's limits come from its model window range and a 1920x1080 LED. For example, X
        // may be at most 1920 - 120 = 1800, which ChangeIsClampedToTheLimits relies on.
        for (int k = 0; k < 4; ++k)
            ctx.limits[k] = windowEditLimits(range.Range_Window[k], 1920, 1080);
        ctx.ledMaxW = 1920;
        ctx.ledMaxH = 1080;
        return ctx;
    }

    // Image n's geometry as the device has it.
    AreaChangeInfo atDevicePlace(int n)
    {
        const TKSM_para_Window &w = device.GetWindow_Paras(n);
        return {n, w.Win_X, w.Win_Y, w.Win_W, w.Win_H};
    }
};

TEST_F(AreaEvents, OnlineDropAtTheOldPlaceWithNothingWaiting)
{
    WindowOpContext ctx = context(false);
    // The third argument is the tag of a send already waiting, and 0 means none. An unmoved drop
    // with nothing waiting therefore needs no timer.
    const AreaChangeOutcome out = areaChange(ctx, atDevicePlace(1), 0);
    EXPECT_FALSE(out.startTimer);
    EXPECT_EQ(out.timerTag, 0);
    EXPECT_TRUE(out.redraw.empty());
}

TEST_F(AreaEvents, OnlineMoveStartsTheDelayedSend)
{
    WindowOpContext ctx = context(false);
    AreaChangeInfo moved = atDevicePlace(1);
    // A 40 pixel move writes only the edited set and arms the delayed send with tag 1.
    moved.X += 40;
    AreaChangeOutcome out = areaChange(ctx, moved, 0);
    EXPECT_TRUE(out.startTimer);
    EXPECT_EQ(out.timerTag, 1);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_X, moved.X);
    EXPECT_FALSE(out.select) << "open on the device: no redraw, no selection";

    // A send already waits: even the old place restarts the interval.
    out = areaChange(ctx, atDevicePlace(1), 1);
    EXPECT_TRUE(out.startTimer);

    // Selecting an area stops the timer only when no send waits (tag 0).
    EXPECT_TRUE(areaSelectAction(1, 0).stopTimer);
    EXPECT_FALSE(areaSelectAction(1, 1).stopTimer);
    // The timer resumes only with a waiting tag and the first argument false.
    EXPECT_TRUE(areaUnchangedResumesTimer(false, 1));
    EXPECT_FALSE(areaUnchangedResumesTimer(false, 0));
    EXPECT_FALSE(areaUnchangedResumesTimer(true, 1));
}

TEST_F(AreaEvents, BandOpensTheClosedImageDrawsAndSelectsIt)
{
    WindowOpContext ctx = context(false);
    // Area id 2 is image 3, which is closed in the fixture. Giving it a rectangle sets bit 11 of
    // its Win_Type, redraws and selects it, and starts the send.
    const AreaChangeOutcome out = areaChange(ctx, {2, 10, 20, 640, 480}, 0);
    EXPECT_TRUE(BitIsSet(edited.GetWindow_Paras(2).Win_Type, 11));
    EXPECT_EQ(out.redraw, std::vector<Word>{2});
    EXPECT_EQ(out.select, 2);
    EXPECT_TRUE(out.startTimer);

    // The same ctx follows the reassigned members. In family 0 the change writes Win_Type 1 for
    // image 2.
    range = layoutRange(0, 2);
    edited = layoutSet(2, {1, 0});
    device = edited;
    areaChange(ctx, {1, 0, 0, 320, 240}, 0);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_Type, 1);
}

TEST_F(AreaEvents, BandsStopAtTheSpliceModesLimit)
{
    // A splice limit of 3 leaves room for exactly one image beside the two open ones.
    range.Splic_WinCount = 3;
    WindowOpContext ctx = context(false);
    EXPECT_TRUE(areaChange(ctx, {2, 10, 20, 640, 480}, 0).message.isEmpty());
    ASSERT_TRUE(BitIsSet(edited.GetWindow_Paras(2).Win_Type, 11));

    // Image 3 waits for the delayed send; a second band in the meantime
    // would make four images.
    const TKSM_para before = edited;
    // Image 3 is open only in edited, yet it counts, so opening area id 3 would make a fourth
    // image. The refusal leaves edited as it was and restarts the waiting send with its own tag.
    AreaChangeOutcome out = areaChange(ctx, {3, 700, 20, 640, 480}, 1);
    EXPECT_EQ(out.message, QStringLiteral("In the current splicing mode, only 3 images are supported. If you "
                                          "need to open the image, please switch the splicing mode or close "
                                          "the other one."));
    EXPECT_FALSE(out.stored);
    EXPECT_EQ(edited, before);
    EXPECT_TRUE(out.redraw.empty());
    EXPECT_TRUE(out.startTimer) << "the send the press paused goes on";
    EXPECT_EQ(out.timerTag, 1);
    // With no send waiting, a refusal starts no timer.
    EXPECT_FALSE(areaChange(ctx, {3, 700, 20, 640, 480}, 0).startTimer);

    // Moving an open image needs no place of its own.
    EXPECT_TRUE(areaChange(ctx, {1, 0, 0, 400, 300}, 1).message.isEmpty());

    // The device copy now also holds image 3 open, so in demo the same band is refused without a
    // refresh and area id 3 is not opened on the device.
    WindowOpContext demo = context(true);
    device = edited;
    out = areaChange(demo, {3, 700, 20, 640, 480}, 0);
    EXPECT_FALSE(out.message.isEmpty());
    EXPECT_FALSE(out.refreshAfterChange);
    EXPECT_FALSE(BitIsSet(device.GetWindow_Paras(3).Win_Type, 11));
}

TEST_F(AreaEvents, MissingDeviceWindowCountsAsClosed)
{
    // The device set lacks index 3 while edited marks it open. The change is still handled as
    // opening a closed image: it starts the send and selects the area.
    device.DeleteWindow_Paras(3);
    edited.GetWindow_Paras(3).Win_Type = OpenP123;
    WindowOpContext ctx = context(false);
    const AreaChangeOutcome out = areaChange(ctx, {3, 0, 0, 400, 300}, 0);
    EXPECT_TRUE(out.startTimer);
    EXPECT_EQ(out.select, 3);
}

TEST_F(AreaEvents, DemoAppliesAtOnce)
{
    WindowOpContext ctx = context(true);
    // A leftover bit for image 2. A pure move in demo leaves the mask at 0, because no image's
    // open state changed.
    winChanged = 0x0002;
    AreaChangeOutcome out = areaChange(ctx, {1, 300, 200, 500, 400}, 0);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_X, 300);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_W, 500);
    EXPECT_EQ(winChanged, 0) << "open state unchanged";
    EXPECT_TRUE(out.refreshAfterChange);
    EXPECT_FALSE(out.startTimer);

    // Banding closed index 2 in demo writes its bit 2 (0x0004) into the mask and opens it on the
    // device directly.
    out = areaChange(ctx, {2, 0, 0, 400, 300}, 0);
    EXPECT_EQ(winChanged, 0x0004) << "a band opened image 3";
    EXPECT_TRUE(BitIsSet(device.GetWindow_Paras(2).Win_Type, 11));
}

TEST_F(AreaEvents, ChangeIsClampedToTheLimits)
{
    WindowOpContext ctx = context(false);
    // X 1900 is over the 1800 maximum and is cut to it. The width 500 then fits only 1920 - 1800 =
    // 120, so the returned geometry is marked invalid.
    const AreaChangeOutcome out = areaChange(ctx, {1, 1900, 0, 500, 300}, 0);
    ASSERT_TRUE(out.geometry);
    EXPECT_FALSE(out.geometry->valid);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_X, 1800);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_W, 120);
}

TEST_F(AreaEvents, UnknownAreaChangesNothing)
{
    WindowOpContext ctx = context(false);
    const TKSM_para before = edited;
    // Area id 9 lies beyond the four images, so nothing is stored.
    EXPECT_FALSE(areaChange(ctx, {9, 0, 0, 10, 10}, 0).stored);
    EXPECT_EQ(edited, before);
}

TEST(AreaCommand, TagsToOperations)
{
    struct Case {
        int tag;
        AreaCommand::Kind kind;
        Word value;
    };
    // For tags 3, 7 and 11 the value is tag - 3 (0, 4, 8). Tags 0 and 37 map to Ignore.
    const Case cases[] = {
        {2, AreaCommand::SelectWindow, 0}, {3, AreaCommand::TestPattern, 0},
        {7, AreaCommand::TestPattern, 4},  {11, AreaCommand::TestPattern, 8},
        {12, AreaCommand::Close, 0},       {13, AreaCommand::Fullscreen, 0},
        {14, AreaCommand::New, 0},         {16, AreaCommand::OutputStatus, 1},
        {20, AreaCommand::Rotation, 3},    {21, AreaCommand::Freeze, 0},
        {30, AreaCommand::HotSpare, 7},    {32, AreaCommand::GraphicStatus, 1},
        {35, AreaCommand::TextColor, 2},   {36, AreaCommand::Name, 0},
        {0, AreaCommand::Ignore, 0},       {37, AreaCommand::Ignore, 0},
    };
    for (const Case &c : cases) {
        const AreaCommand a = areaCommand(c.tag, 1);
        EXPECT_EQ(a.kind, c.kind) << c.tag;
        EXPECT_EQ(a.value, c.value) << c.tag;
        EXPECT_EQ(a.window, 1) << c.tag;
    }
}

TEST_F(AreaEvents, CommandsRunTheirOperation)
{
    WindowOpContext ctx = context(false);
    // Tag 22 on window 1 yields a device request with parameter 61 and sets bit 1 of Static_Frame
    // in the edited set.
    const WindowOpOutcome out = runAreaCommand(ctx, areaCommand(22, 1));
    ASSERT_TRUE(out.request);
    EXPECT_EQ(out.request->parameter, 61);
    EXPECT_TRUE(BitIsSet(edited.Static_Frame, 1));
    EXPECT_FALSE(runAreaCommand(ctx, areaCommand(7, 1)).changed) << "test patterns are the window's own";
}

} // namespace
