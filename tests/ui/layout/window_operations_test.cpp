/*
 * Exercises the window operations on an image layout; each takes a WindowOpContext and returns a
 * WindowOpOutcome saying whether anything changed and what the page must redraw, select, show or
 * send. The fixture keeps an edited set, a device set, the range, a per-image changed mask and a
 * link gate that counts its calls and answers with the busy flag. Each test builds a context from
 * these members and then reads the members back to see what an operation wrote. In demo mode the
 * tests expect a change in both sets and no request. Online, they expect only the edited set to
 * change and a request to be staged.
 */
#include "ui/layout/window_operations.h"

#include "layout_fixture.h"
#include "model/bits.h"

#include <gtest/gtest.h>

namespace {

// The current device's two sets and the main window's state, with a link
// gate that records its calls.
class WindowOps : public ::testing::Test
{
protected:
    // Family 1 with four images; the family picks the parameter numbers the requests below carry.
    tag_KSMRange range = layoutRange(1, 4);
    // Images 1 and 2 open, 3 and 4 closed, so indexes 2 and 3 are the ones an open can act on.
    TKSM_para edited = layoutSet(4, {OpenP123, OpenP123, 0, 0});
    TKSM_para device = edited;
    // One bit per image with edits not yet on the device; bit 0 is image 1, bit 1 image 2.
    Word winChanged = 0;
    int gateCalls = 0;
    // The gate's answer; true turns every operation that reaches the gate into a no-op.
    bool busy = false;

    // Limits of each image come from its range entry against a 1920 x 1080 screen, the same size
    // used as the LED maximum.
    WindowOpContext context(bool demo, Word current = 0)
    {
        WindowOpContext ctx{range, edited, device, demo, current, winChanged, [this] {
                                ++gateCalls;
                                return busy;
                            }};
        // Only the images the range has; the others keep empty limits.
        for (std::size_t k = 0; k < ctx.limits.size() && k < range.Range_Window.size(); ++k)
            ctx.limits[k] = windowEditLimits(range.Range_Window[k], 1920, 1080);
        ctx.ledMaxW = 1920;
        ctx.ledMaxH = 1080;
        return ctx;
    }
};

TEST_F(WindowOps, GuardsThatDoNothing)
{
    // Every guard below is checked before the gate, so no refused call costs a gate call.
    WindowOpContext ctx = context(false);
    const TKSM_para before = edited;
    EXPECT_FALSE(windowOpen(ctx, 0).changed) << "image 1 cannot be opened";
    EXPECT_FALSE(windowClose(ctx, 0).changed) << "nor closed";
    EXPECT_FALSE(windowOpen(ctx, 1).changed) << "already open on the device";
    EXPECT_FALSE(windowClose(ctx, 2).changed) << "already closed on the device";
    // Image 1 already at the full 1920 x 1080, so fullscreen has nothing to do.
    edited.GetWindow_Paras(0).Win_W = 1920;
    edited.GetWindow_Paras(0).Win_H = 1080;
    EXPECT_FALSE(windowFullscreen(ctx, 0).changed) << "already covers the screen";
    EXPECT_FALSE(windowSource(ctx, 1, 1).changed) << "image 2 already shows source 1";
    EXPECT_FALSE(sendSelectedWindow(ctx, 2).changed) << "a closed image cannot be selected";
    EXPECT_EQ(gateCalls, 0);
    // The size is put back only so the rest of the set can be compared whole.
    edited.GetWindow_Paras(0).Win_W = before.GetWindow_Paras(0).Win_W;
    edited.GetWindow_Paras(0).Win_H = before.GetWindow_Paras(0).Win_H;
    EXPECT_EQ(edited, before);
}

TEST_F(WindowOps, BusyLinkChangesNothing)
{
    // Each of the three calls passes its guards and asks the gate once, giving three calls, and
    // the busy answer leaves the set as it was.
    busy = true;
    WindowOpContext ctx = context(false);
    const TKSM_para before = edited;
    EXPECT_FALSE(windowOpen(ctx, 2).changed);
    EXPECT_FALSE(windowRotation(ctx, 1, 3).changed);
    EXPECT_FALSE(windowFullscreen(ctx, 1).changed);
    EXPECT_EQ(gateCalls, 3);
    EXPECT_EQ(edited, before);
}

TEST_F(WindowOps, OpenOnlineChangesTheEditedSetAndStagesTheWrite)
{
    WindowOpContext ctx = context(false);
    // Index 2 is image 3, closed in both sets.
    const WindowOpOutcome out = windowOpen(ctx, 2);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(edited.GetWindow_Paras(2).Win_Type, OpenP123);
    EXPECT_EQ(device.GetWindow_Paras(2).Win_Type, 0) << "the device follows when read back";
    EXPECT_EQ(out.statusIndex, 1);
    EXPECT_EQ(out.redraw, std::vector<Word>{2});
    EXPECT_EQ(out.select, 2);
    ASSERT_TRUE(out.request);
    // 31 is the same family-1 open parameter the request table gives for image 3.
    EXPECT_EQ(out.request->parameter, 31);
    EXPECT_FALSE(out.refreshAfterChange);
}

TEST_F(WindowOps, OpenAndCloseNeedTheImageInBothSets)
{
    // The device set keeps only images 1 and 2, so image 3 is refused even in demo mode, where no
    // request would be sent.
    device.DeleteWindow_Paras(3);
    device.DeleteWindow_Paras(2);
    WindowOpContext ctx = context(true);
    EXPECT_FALSE(windowOpen(ctx, 2).changed);
    EXPECT_FALSE(windowClose(ctx, 2).changed);
}

TEST_F(WindowOps, ClosingTheSelectedImageSelectsImage1)
{
    edited.Select_Window = 1;
    device.Select_Window = 1;
    WindowOpContext ctx = context(true, 1);
    // Images 1 and 2 marked changed; closing image 2 must clear only its bit, leaving 0x0001.
    winChanged = 0x0003;
    const WindowOpOutcome out = windowClose(ctx, 1);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(edited.Select_Window, 0);
    EXPECT_EQ(device.Select_Window, 0);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_Type, 0);
    EXPECT_EQ(out.select, 0);
    // The closed image is drawn again first, then image 1, which takes the selection.
    EXPECT_EQ(out.redraw, (std::vector<Word>{1, 0}));
    EXPECT_EQ(out.statusIndex, 0);
    EXPECT_EQ(out.sourceBarEnabled, false);
    EXPECT_EQ(winChanged, 0x0001);
    EXPECT_TRUE(out.refreshAfterChange);
}

TEST_F(WindowOps, NewOpensTheFirstClosedImageOrSaysThereIsNone)
{
    WindowOpContext ctx = context(false);
    WindowOpOutcome out = windowNew(ctx);
    // The first closed image is index 2, image 3, and it becomes the selection.
    EXPECT_EQ(out.select, 2);

    // With all four images open on the device set, none is left to open and a message replaces the
    // request.
    device = layoutSet(4, {OpenP123, OpenP123, OpenP123, OpenP123});
    out = windowNew(ctx);
    EXPECT_FALSE(out.changed);
    EXPECT_FALSE(out.request);
    EXPECT_EQ(out.message, "Exceeding the maximum number of images supported by the current video processor!");
}

TEST_F(WindowOps, NewKeepsToTheSpliceModesLimit)
{
    // Images 1 and 2 are already open, so a limit of 2 refuses a third before the gate is asked.
    range.Splic_WinCount = 2;
    const TKSM_para before = edited;
    WindowOpContext ctx = context(false);
    const WindowOpOutcome out = windowNew(ctx);
    EXPECT_FALSE(out.changed);
    EXPECT_FALSE(out.request);
    EXPECT_EQ(out.message, "In the current splicing mode, only 2 images are supported. If you need to open the "
                           "image, please switch the splicing mode or close the other one.");
    EXPECT_EQ(gateCalls, 0);
    EXPECT_EQ(edited, before);
}

TEST_F(WindowOps, DemoRotationOnFamily0KeepsImage1Open)
{
    range = layoutRange(0, 2);
    // Family 0 marks an open image with 1 rather than OpenP123.
    edited = layoutSet(2, {1, 1});
    device = edited;
    WindowOpContext ctx = context(true);
    EXPECT_FALSE(windowRotation(ctx, 0, 2).changed);
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_Type, 1);
    EXPECT_FALSE(windowOutputStatus(ctx, 0, true).changed) << "family 0, even in demo mode";
}

TEST_F(WindowOps, DemoRotationAppliesToBothSets)
{
    WindowOpContext ctx = context(true);
    // With rotation 1 the word ending 0x0103 becomes 0x0101, the rest kept, in both sets, with
    // neither gate nor request.
    edited.GetWindow_Paras(1).Win_Type = OpenP123 | 0x0103;
    const WindowOpOutcome out = windowRotation(ctx, 1, 1);
    EXPECT_TRUE(out.showRotation);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_Type, OpenP123 | 0x0101);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_Type, OpenP123 | 0x0101);
    EXPECT_FALSE(out.request);
    EXPECT_EQ(gateCalls, 0);
}

TEST_F(WindowOps, HotSpareStoresIdPlusOneAndSendsByFamily)
{
    // On family 3 the stored value goes out less one: 5 is sent as 4, and 0 (none) as 255; a value
    // of 9 is refused.
    range = layoutRange(3, 4);
    WindowOpContext ctx = context(false);
    WindowOpOutcome out = windowHotspareSource(ctx, 1, 5);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_HotSpare, 5);
    EXPECT_EQ(out.request->value, 4);
    out = windowHotspareSource(ctx, 1, 0);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_HotSpare, 0);
    EXPECT_EQ(out.request->value, 255);
    EXPECT_FALSE(windowHotspareSource(ctx, 1, 9).changed) << "no ninth hot-spare source";
}

TEST_F(WindowOps, FullscreenSendsTheGeometryBeforeTheClamp)
{
    edited.LED_W = 2000; // wider than the LED maximum the edits allow
    WindowOpContext ctx = context(false);
    const WindowOpOutcome out = windowFullscreen(ctx, 1);
    ASSERT_TRUE(out.request);
    // The request carries the 2000-wide geometry, while the edited set is clamped to ledMaxW 1920.
    EXPECT_EQ(out.request->set->GetWindow_Paras(1).Win_W, 2000);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_W, 1920);
    ASSERT_TRUE(out.geometry);
    EXPECT_TRUE(out.geometry->writes[1].W);
}

TEST_F(WindowOps, FullscreenInDemoModeAppliesAndClearsTheBit)
{
    WindowOpContext ctx = context(true);
    // Only image 2's bit is set, so applying its change clears the mask to 0.
    winChanged = 0x0002;
    const WindowOpOutcome out = windowFullscreen(ctx, 1);
    EXPECT_TRUE(out.refreshAfterChange);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_W, 1920);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_X, 0);
    EXPECT_EQ(winChanged, 0);
}

TEST_F(WindowOps, GraphicOverlayWithoutImage2SetsOnlyTheSwitch)
{
    range = layoutRange(0, 2);
    // A family-0 set with only image 1, so the overlay switch is all that can change.
    edited = layoutSet(1, {1});
    device = edited;
    WindowOpContext ctx = context(false);
    const WindowOpOutcome out = windowGraphicStatus(ctx, 1);
    ASSERT_TRUE(out.changed);
    EXPECT_EQ(edited.Graphic_Switch, 1);
    EXPECT_EQ(out.request->parameter, 33);
    EXPECT_TRUE(out.clearAreas);

    // Now image 2 exists but is closed, and the overlay also opens it with the family-0 word 1.
    edited = layoutSet(2, {1, 0});

    windowGraphicStatus(ctx, 1);
    EXPECT_EQ(edited.GetWindow_Paras(1).Win_Type, 1) << "the overlay opens image 2";
}

TEST_F(WindowOps, DemoSourceChangeMakesTheEditedSetTheDeviceSet)
{
    WindowOpContext ctx = context(true);
    // This edit to image 4 was never sent, yet it ends in the device set because the whole edited
    // set is copied there.
    edited.GetWindow_Paras(3).Win_W = 777; // an unsent edit elsewhere
    const WindowOpOutcome out = windowSource(ctx, 1, 4);
    EXPECT_EQ(out.showSource, 4);
    EXPECT_TRUE(out.showCutSource);
    EXPECT_TRUE(out.enableChange);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_Source, 4);
    EXPECT_EQ(edited, device);
}

TEST_F(WindowOps, SendButtons)
{
    range = layoutRange(0, 2);
    WindowOpContext online = context(false);
    // Family 0 has two images, so index 2 is refused before the gate.
    EXPECT_FALSE(sendImage(online, 2).changed) << "image 3 on family 0";
    EXPECT_EQ(gateCalls, 0);
    EXPECT_EQ(sendAllImages(online).request->sign, 528);

    edited.GetWindow_Paras(0).Win_W = 640;
    edited.GetWindow_Paras(1).Win_W = 800;
    // Both images have pending widths; sending all in demo mode copies them to the device and
    // clears the mask instead of staging a request.
    winChanged = 0x0003;
    WindowOpContext demo = context(true);
    const WindowOpOutcome out = sendAllImages(demo);
    EXPECT_FALSE(out.request);
    EXPECT_TRUE(out.refreshAfterChange);
    EXPECT_EQ(device.GetWindow_Paras(0).Win_W, 640);
    EXPECT_EQ(device.GetWindow_Paras(1).Win_W, 800);
    EXPECT_EQ(winChanged, 0);
}

TEST_F(WindowOps, DelayedSend)
{
    WindowOpContext demo = context(true);
    // Image 3 now differs from the device set; demo mode still sends nothing, online the sign is
    // 2, the index of that one image.
    edited.GetWindow_Paras(2).Win_Type = OpenP123;
    EXPECT_FALSE(delayedWindowSend(demo).changed);

    WindowOpContext online = context(false);
    const WindowOpOutcome out = delayedWindowSend(online);
    ASSERT_TRUE(out.request);
    EXPECT_EQ(out.request->kind, SendType_ZRA_Windowparas);
    EXPECT_EQ(out.request->sign, 2);
    EXPECT_EQ(out.request->text, "Modify the image 3 parameter of the video processor");
}

} // namespace
