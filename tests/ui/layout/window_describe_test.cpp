/*
 * Tests how a window area is described and drawn. DescribeWindow builds an image's caption from
 * its source, timing, name, hot spare, crop, black screen and freeze state. windowAreaPlan decides
 * whether an image's area is added, removed or left on the canvas. syncWindowGeometry copies an
 * edited image's geometry into the device set only in demo. Caption cases are table driven: each
 * reshapes a fresh two-window set and range, and the expected lines are joined with CRLF for
 * comparison.
 */
#include "ui/layout/window_describe.h"

#include "layout_fixture.h"
#include "model/tables.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// shape edits the set and range before the call, n is the image index and lines are the expected
// caption lines.
struct CaptionCase {
    const char *name;
    Word family;
    Word images;
    std::function<void(TKSM_para &, tag_KSMRange &)> shape;
    Word n;
    QStringList lines;
};

TEST(DescribeWindow, CaptionsOfSets)
{
    // Sets an image's input timing. A frequency of 0 reads as no signal.
    const auto timing = [](TKSM_para &p, Word n, Word w, Word h, Word f) {
        p.GetWindow_Paras(n).Win_Source_W = w;
        p.GetWindow_Paras(n).Win_Source_H = h;
        p.GetWindow_Paras(n).Win_Source_Freq = f;
    };
    const CaptionCase cases[] = {
        {"current marker with several images", 1, 2,
         [&](TKSM_para &p, tag_KSMRange &) { timing(p, 0, 1920, 1080, 60); }, 0,
         {"Image: 1 ( Current image ) ", "Signal source: DP1", "Input resolution: 1920*1080@60Hz"}},
        {"no marker with one image; black screen from the output switch", 1, 1,
         [](TKSM_para &p, tag_KSMRange &) { p.Out_Switch = false; }, 0,
         {"Image: 1", "Signal source: DP1", "Input resolution: No signal", "Black screen"}},
        {"0 Hz is no signal", 2, 2, [&](TKSM_para &p, tag_KSMRange &) { timing(p, 1, 1920, 1080, 0); }, 1,
         {"Image: 2", "Signal source: DP2", "Input resolution: No signal"}},
        {"USB without a custom name has no timing line", 1, 2,
         [](TKSM_para &p, tag_KSMRange &) { p.GetWindow_Paras(1).Win_Source = 6; }, 1,
         {"Image: 2", "Signal source: USB"}},
        {"USB with a custom name", 1, 2,
         [](TKSM_para &p, tag_KSMRange &) {
             p.GetWindow_Paras(1).Win_Source = 6;
             // Seven custom names are added so that index 6, USB's source, carries the name shown
             // after the dash.
             for (Word i = 0; i < 7; ++i)
                 p.AddSource_Para(TKSM_Custom_Name(i, i == 6 ? "Stick" : ""));
         },
         1, {"Image: 2", "Signal source: USB - Stick", "Input resolution: No signal"}},
        {"name, hot spare, crop, black screen, freeze", 3, 2,
         [](TKSM_para &p, tag_KSMRange &) {
             TKSM_para_Window &w = p.GetWindow_Paras(1);
             w.Win_Custom_Name = "Stage";
             w.Win_HotSpare = 5; // source id 4
             // 0x0100 in Win_Type adds the Black screen line.
             w.Win_Type = OpenP123 | 0x0100;
             p.GetWindow_Paras(0).Win_Cut_Switch = 0x0002; // image 1's switch: source 1
             p.Static_Frame = 0x0002;
         },
         1,
         {"Image: 2", "Image name: Stage", "Signal source: DP2", "Input resolution: No signal",
          "Hotspare: DVI1", "Crop: Open", "Black screen", "Freeze"}},
        {"family 0 overlay describes image 2 inside image 1", 0, 2,
         [&](TKSM_para &p, tag_KSMRange &) {
             // In family 0 with Graphic_Switch 1, image 1's caption also describes image 2 and
             // reports the overlay. Cut_Switch 1 adds Crop: Open.
             p.Graphic_Switch = 1;
             p.Cut_Switch = 1;
             timing(p, 1, 720, 576, 50);
         },
         0,
         {"Image: 1", "Signal source: DP1", "Input resolution: No signal", "Graphic overlay: Open",
          "Image: 2", "Signal source: DP2", "Input resolution: 720*576@50Hz", "Crop: Open"}},
        {"family 0 overlay without image 2 in the set", 0, 2,
         [](TKSM_para &p, tag_KSMRange &) {
             p.Graphic_Switch = 1;
             // With image 2 missing from the set, the overlay lines are dropped.
             p.DeleteWindow_Paras(1);
         },
         0, {"Image: 1", "Signal source: DP1", "Input resolution: No signal"}},
        {"family 0 overlay on a model with one window entry", 0, 1,
         [](TKSM_para &p, tag_KSMRange &) { p.Graphic_Switch = 1; }, 0,
         {"Image: 1", "Signal source: DP1", "Input resolution: No signal"}},
        {"empty source list gives empty names", 1, 2,
         [](TKSM_para &p, tag_KSMRange &r) {
             // With the range's source tables cleared, the source and hot spare names come out
             // empty.
             r.Source_Array.clear();
             r.Source_NameArray.clear();
             r.Source_ArrayCount = 0;
             p.GetWindow_Paras(1).Win_HotSpare = 3;
         },
         1, {"Image: 2", "Signal source: ", "Input resolution: No signal", "Hotspare: "}},
    };
    for (const CaptionCase &c : cases) {
        tag_KSMRange r = layoutRange(c.family, c.images);
        // Family 0 marks open images with Win_Type 1, the other families with OpenP123.
        TKSM_para p = layoutSet(2, {Word(c.family == 0 ? 1 : OpenP123), Word(c.family == 0 ? 1 : OpenP123)});
        c.shape(p, r);
        const TKSM_para_Window &w = p.GetWindow_Paras(c.n);
        // The third argument is the extra source. For family 0 with the overlay on it is image 2's
        // source, otherwise it is the image's own hot spare value.
        const Word extra = c.family == 0 ? (p.Graphic_Switch == 1 && p.Window_ParaCount() > 1
                                                ? p.GetWindow_Paras(1).Win_Source
                                                : Word(0))
                                         : w.Win_HotSpare;
        EXPECT_EQ(DescribeWindow(c.n, w.Win_Source, extra, p, r), c.lines.join("\r\n")) << c.name;
    }
}

TEST(DescribeWindow, EmptyForAnImageTheSetLacksOrAnUnknownFamily)
{
    const TKSM_para p = layoutSet(1, {OpenP123});
    // Index 1 is beyond a one-window set, and family 4 has no caption, so both give empty text.
    EXPECT_TRUE(DescribeWindow(1, 0, 0, p, layoutRange(1)).isEmpty());
    EXPECT_TRUE(DescribeWindow(0, 0, 0, p, layoutRange(4)).isEmpty());
}

TEST(WindowAreaPlan, WhichAreasAreDrawn)
{
    const tag_KSMRange r = layoutRange(1, 3);
    // Image 3 is open with 0x0102 added: 0x0100 reads as black screen and 2 as its mirror value.
    TKSM_para p = layoutSet(4, {0, 0, OpenP123 | 0x0102, OpenP123});

    AreaPlan a = windowAreaPlan(p, 0, r);
    EXPECT_EQ(a.action, AreaPlan::Add) << "image 1 is drawn even closed";
    EXPECT_EQ(a.colour, WindowAreaColors[0]);
    // The rectangle is the fixture's 400x300 geometry, placed at the origin for image 1.
    EXPECT_EQ(a.rect, QRect(0, 0, 400, 300));

    EXPECT_EQ(windowAreaPlan(p, 1, r).action, AreaPlan::Remove) << "closed image 2";

    a = windowAreaPlan(p, 2, r);
    EXPECT_EQ(a.action, AreaPlan::Add);
    EXPECT_EQ(a.mirror, 2);
    EXPECT_FALSE(a.signal) << "black screen";
    EXPECT_EQ(a.rect, QRect(200, 100, 400, 300));

    EXPECT_EQ(windowAreaPlan(p, 3, r).action, AreaPlan::Remove) << "beyond the model";

    // A zero width leaves the canvas area as it is.
    p.GetWindow_Paras(2).Win_W = 0;
    EXPECT_EQ(windowAreaPlan(p, 2, r).action, AreaPlan::Leave) << "zero width keeps the canvas";
}

TEST(WindowAreaPlan, Family0OverlayRemovesImage2AndUsesTheOutputSwitch)
{
    const tag_KSMRange r = layoutRange(0, 2);
    TKSM_para p = layoutSet(2, {1, 1});
    // With the overlay on, image 2 has no area of its own. With Out_Switch false, image 1 shows no
    // signal and its caption names the overlay.
    p.Graphic_Switch = 1;
    p.Out_Switch = false;
    const AreaPlan second = windowAreaPlan(p, 1, r);
    EXPECT_EQ(second.action, AreaPlan::Remove);
    EXPECT_EQ(second.id, 1);
    const AreaPlan first = windowAreaPlan(p, 0, r);
    EXPECT_EQ(first.action, AreaPlan::Add);
    EXPECT_FALSE(first.signal);
    EXPECT_TRUE(first.caption.contains("Graphic overlay: Open"));
}

TEST(SyncWindowGeometry, DemoOnlyAndOnlyIntoAnImageTheDeviceHas)
{
    TKSM_para edited = layoutSet(2);
    edited.GetWindow_Paras(1).Win_W = 999;
    TKSM_para device = layoutSet(1);
    // When the device lacks index 1, nothing is copied. Outside demo nothing is copied either, so
    // the width stays 400. In demo with the image present, 999 is copied and true is returned.
    EXPECT_FALSE(syncWindowGeometry(edited, device, 1, true));
    device = layoutSet(2);
    EXPECT_FALSE(syncWindowGeometry(edited, device, 1, false));
    EXPECT_EQ(device.GetWindow_Paras(1).Win_W, 400);
    EXPECT_TRUE(syncWindowGeometry(edited, device, 1, true));
    EXPECT_EQ(device.GetWindow_Paras(1).Win_W, 999);
}

} // namespace
