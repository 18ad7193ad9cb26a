/*
 * Tests the helpers behind the per-image controls. One group decides whether a status choice
 * opens, closes, is refused under the splice mode's image limit or does nothing. The other maps an
 * image's source, rotation, hot spare and list fields to the button or list item that shows them.
 * Each helper reads the model's tag_KSMRange and one or two TKSM_para sets and returns a choice or
 * an optional index. The optional is empty when the image or value has no matching control.
 */
#include "ui/layout/window_controls.h"

#include "layout_fixture.h"

#include <gtest/gtest.h>

namespace {

// This is the refusal text for a limit of 2. The number in it follows Splic_WinCount.
const QString SpliceLimitText =
    QStringLiteral("In the current splicing mode, only 2 images are supported. If you need to open "
                   "the image, please switch the splicing mode or close the other one.");

TEST(WindowStatusChoice, SpliceModeLimitsTheOpenImages)
{
    tag_KSMRange r = layoutRange(1, 4);
    r.Splic_WinCount = 2;
    const TKSM_para device = layoutSet(4, {OpenP123, OpenP123, 0, 0});

    // The first argument is the list index (1 Open, 0 Close) and the second is the image index.
    // Images 1 and 2 are open under a limit of 2, so opening index 2 is refused.
    StatusChoice c = windowStatusChoice(1, 2, device, device, r);
    EXPECT_EQ(c.action, StatusChoice::Refuse);
    EXPECT_EQ(c.message, SpliceLimitText);
    EXPECT_EQ(c.resetIndex, 0) << "the list goes back to \"Close\"";

    EXPECT_EQ(windowStatusChoice(1, 1, device, device, r).action, StatusChoice::Open) << "already open passes";
    EXPECT_EQ(windowStatusChoice(0, 2, device, device, r).action, StatusChoice::Close);
    // A list index of -1 does nothing.
    EXPECT_EQ(windowStatusChoice(-1, 2, device, device, r).action, StatusChoice::Nothing);

    // Raising the limit to 3 lets the same choice open.
    r.Splic_WinCount = 3;
    EXPECT_EQ(windowStatusChoice(1, 2, device, device, r).action, StatusChoice::Open);
}

TEST(SpliceLimit, ImagesOpenedButNotYetSentTakeTheirPlace)
{
    tag_KSMRange r = layoutRange(1, 4);
    r.Splic_WinCount = 2;
    const TKSM_para device = layoutSet(4, {OpenP123, 0, 0, 0});
    const TKSM_para edited = layoutSet(4, {OpenP123, OpenP123, 0, 0}); // image 2 drawn on the canvas
    // The arguments are the device set, the edited set, the range and the image index. With only
    // image 1 open in both sets, index 2 fits.
    EXPECT_TRUE(spliceLimitRefusal(device, device, r, 2).isEmpty()) << "one image open";
    // Counting the edited set, image 2 is open too, so index 2 would be a third image.
    EXPECT_EQ(spliceLimitRefusal(device, edited, r, 2), SpliceLimitText);
    EXPECT_TRUE(spliceLimitRefusal(device, edited, r, 1).isEmpty()) << "image 2 has its place already";
    EXPECT_TRUE(spliceLimitRefusal(edited, device, r, 1).isEmpty()) << "open on the device";
    // Protocol families 0 and 4 are not refused here.
    for (Word family : {0, 4}) {
        r.KSM_Protocol = family;
        EXPECT_TRUE(spliceLimitRefusal(device, edited, r, 2).isEmpty()) << "family " << family;
    }
}

TEST(WindowStatusChoice, Family0OpensImage2WithoutTheLimit)
{
    tag_KSMRange r = layoutRange(0, 2);
    r.Splic_WinCount = 0;
    // Family 0 marks an open image with Win_Type 1. Image 2 still opens with Splic_WinCount 0,
    // while index 2 is beyond the two-image model.
    const TKSM_para device = layoutSet(2, {1, 0});
    EXPECT_EQ(windowStatusChoice(1, 1, device, device, r).action, StatusChoice::Open);
    EXPECT_EQ(windowStatusChoice(1, 2, device, device, r).action, StatusChoice::Nothing);
}

TEST(WindowButtons, SourceAndRotationButtons)
{
    tag_KSMRange r = layoutRange(1, 2);
    r.Range_Window[1].Win_Source = 0b0010100; // sources 2 and 4
    // Image 2 offers sources 2 and 4, so source 4 is its second button (index 1). For image 1,
    // source 3 maps to button 3.
    EXPECT_EQ(sourceButtonIndex(1, 4, r), 1);
    EXPECT_EQ(sourceButtonIndex(1, 3, r), std::nullopt) << "not among the image's sources";
    EXPECT_EQ(sourceButtonIndex(0, 3, r), 3);
    EXPECT_EQ(sourceButtonIndex(2, 0, r), std::nullopt) << "beyond the model";

    // OpenP123 | 3 selects rotation button 3, while OpenP123 | 5 has no button.
    EXPECT_EQ(rotationButtonIndex(OpenP123 | 3), 3);
    EXPECT_EQ(rotationButtonIndex(OpenP123 | 5), std::nullopt);
}

TEST(WindowButtons, HotSpareNamesFollowTheMask)
{
    tag_KSMRange r = layoutRange(1, 2);
    r.Range_Window[1].Win_Hotspare_Source = 0b0010010;
    // Mask bits 1 and 4 give the names DP2 and DVI1. Index 3 is beyond the model, and family 0
    // lists its two paired names.
    EXPECT_EQ(hotSpareSourceNames(1, r), (QStringList{"DP2", "DVI1"}));
    EXPECT_EQ(hotSpareSourceNames(3, r), QStringList());
    EXPECT_EQ(hotSpareSourceNames(0, layoutRange(0, 2)), (QStringList{"DVI & HDMI", "CV1 & CV2"}));
}

TEST(ImageListIndex, ListsShowWhatTheSetHolds)
{
    tag_KSMRange r = layoutRange(1, 2);
    r.Range_Window[1].Win_Hotspare_Source = 0b0010010; // sources 1 and 4
    // Image 2 is open with 0x0100 also set in Win_Type, which the Output list shows as black
    // screen. Bit 1 of Static_Frame shows it as frozen.
    TKSM_para p = layoutSet(2, {OpenP123, OpenP123 | 0x0100});
    p.Static_Frame = 0x0002;
    p.Graphic_BackColor = 7;
    struct Case {
        const char *what;
        ImageList list;
        Word n;
        Word hotSpare; // image 2's field
        std::optional<int> index;
    };
    // Hot spare values are source id + 1. Value 5 is id 4, the second set bit of the mask, so it
    // is item 2 after the none item. Value 3 (id 2) is not in the mask and shows as none.
    const Case cases[] = {
        {"open image", ImageList::Status, 1, 0, 1},
        {"black screen", ImageList::Output, 1, 0, 1},
        {"display signal", ImageList::Output, 0, 0, 0},
        {"frozen", ImageList::Static, 1, 0, 1},
        {"hot spare id 4: second of the mask", ImageList::HotSpare, 1, 5, 2},
        {"hot spare outside the mask", ImageList::HotSpare, 1, 3, 0},
        {"no hot spare", ImageList::HotSpare, 1, 0, 0},
        {"an image the set lacks", ImageList::Output, 3, 0, std::nullopt},
        {"a colour without an item", ImageList::GraphicBackColor, 0, 0, 0},
    };
    for (const Case &c : cases) {
        p.GetWindow_Paras(1).Win_HotSpare = c.hotSpare;
        EXPECT_EQ(imageListIndex(c.list, c.n, p, r), c.index) << c.what;
    }
    TKSM_para f0 = layoutSet(2, {1, 0});
    f0.GetWindow_Paras(0).Win_HotSpare = 2;
    // In the family 0 set, device hot spare 2 shows as item 2. Image 2's Win_Type of 0 reads as
    // status 0.
    EXPECT_EQ(imageListIndex(ImageList::DeviceHotSpare, 3, f0, layoutRange(0, 2)), 2);
    EXPECT_EQ(imageListIndex(ImageList::Status, 1, f0, layoutRange(0, 2)), 0);
}

TEST(WindowButtons, HotSpareShownByPlaceInTheMask)
{
    tag_KSMRange r = layoutRange(1, 2);
    r.Range_Window[1].Win_Hotspare_Source = 0b0010010; // source ids 1 and 4
    struct Case {
        const char *what;
        Word n, value;
        int items;
        HotSpareShown shown;
    };
    // A shown pair is the list index with the stored value, and anything that cannot be shown
    // becomes {0, 0}. Value 5 needs item 2, so a two-item list cannot show it.
    const Case cases[] = {
        {"none", 1, 0, 3, {0, 0}},
        {"the second source of the mask", 1, 5, 3, {2, 5}},
        {"a source the mask does not offer becomes none", 1, 3, 3, {0, 0}},
        {"a list too short for the source", 1, 5, 2, {0, 0}},
        {"an image the set lacks", 3, 2, 8, {0, 0}},
    };
    TKSM_para p = layoutSet(2, {OpenP123, OpenP123});
    for (const Case &c : cases) {
        // Images beyond the two-window set are only queried, never written.
        if (c.n < p.Window_ParaCount())
            p.GetWindow_Paras(c.n).Win_HotSpare = c.value;
        EXPECT_EQ(hotSpareShown(c.n, p, c.items, r), c.shown) << c.what;
    }
}

} // namespace
