/*
 * Checks the pure rules of the configuration page against hand-built model ranges or plain
 * numbers: which crop panels a protocol family shows, which EDID range bounds the DVI and HDMI
 * timing edits, which test-pattern items are offered, and where the logo preview sits in its box.
 */
#include "ui/pages/page_config_rules.h"

#include "model/model_range.h"

#include <gtest/gtest.h>

namespace {

// For family 0 the per-image flag makes no difference, for families 1 and 3 turning it on gives
// the first two panels, and family 4 gets no panels at all (nullopt) rather than an empty set.
TEST(PageConfigRules, CropPanelsByFamilyAndPerImageCrop)
{
    const struct {
        Word family;
        bool perImage;
        std::optional<CropPanels> panels;
    } cases[] = {
        {0, false, CropPanels{}},
        {0, true, CropPanels{}},
        {1, true, CropPanels{true, true, false}},
        {3, true, CropPanels{true, true, false}},
        {1, false, CropPanels{false, true, false}},
        {2, false, CropPanels{false, true, false}},
        {3, false, CropPanels{false, false, true}},
        {4, false, std::nullopt},
    };
    for (const auto &c : cases) {
        tag_KSMRange r;
        r.KSM_Protocol = c.family;
        r.Range_WinCropEnable = c.perImage;
        EXPECT_EQ(cropPanelsFor(r), c.panels) << c.family << ' ' << c.perImage;
    }
}

TEST(PageConfigRules, DviAndHdmiTimingsTakeTheLastMatchingEdidRange)
{
    tag_KSMRange r;
    EXPECT_FALSE(inputTimingLimits(r).dvi) << "no range: the edits keep their limits";
    tag_KSMRangeEDID dviOnly;
    dviOnly.EDID_Type = 0x04;
    dviOnly.EDID_W_Max = 1920;
    tag_KSMRangeEDID both;
    both.EDID_Type = 0x06;
    both.EDID_W_Max = 3840;
    both.EDID_H_Min = 480;
    both.EDID_Freq_Max = 75;
    // The range typed 0x04 counts for DVI only and the one typed 0x06 for both, so the order of
    // the list decides which one each input takes.
    r.Range_EDID = {dviOnly, both};
    const InputTimingLimits limits = inputTimingLimits(r);
    ASSERT_TRUE(limits.dvi && limits.hdmi);
    EXPECT_EQ(*limits.dvi, edidLimitsOf(both));
    EXPECT_EQ(*limits.hdmi, edidLimitsOf(both));
    // Reversed, DVI ends on dviOnly (1920 wide) while HDMI still finds both as its last match
    // (3840 wide).
    r.Range_EDID = {both, dviOnly};
    EXPECT_EQ(inputTimingLimits(r).dvi->wMax, 1920);
    EXPECT_EQ(inputTimingLimits(r).hdmi->wMax, 3840);
}

TEST(PageConfigRules, TestPatternsOffered)
{
    // Items 0 up to the count are shown; item 0 stays shown with a count of 0, and a count above 8
    // still shows item 8.
    for (int item = 0; item <= 6; ++item)
        EXPECT_TRUE(testPatternItemShown(item, 6)) << item;
    EXPECT_FALSE(testPatternItemShown(7, 6));
    EXPECT_FALSE(testPatternItemShown(8, 6));
    EXPECT_TRUE(testPatternItemShown(0, 0)) << "\"Close\" always";
    EXPECT_FALSE(testPatternItemShown(1, 0));
    EXPECT_TRUE(testPatternItemShown(8, 8));
    EXPECT_TRUE(testPatternItemShown(8, 200));
}

TEST(PageConfigRules, TheLogoPreviewIsCentredInItsBox)
{
    // The expected values fit half the spare width less one: (200-128)/2-1 = 35, (128-128)/2-1 =
    // -1, (198-200)/2-1 = -2; a picture 100 pixels wider than the box gets 0.
    EXPECT_EQ(logoPreviewOffset(200, 128), 35);
    EXPECT_EQ(logoPreviewOffset(100, 64), 17);
    EXPECT_EQ(logoPreviewOffset(200, 300), 0) << "wider than the box";
    EXPECT_EQ(logoPreviewOffset(198, 200), -2) << "at most 2 pixels narrower is still centred";
    EXPECT_EQ(logoPreviewOffset(128, 128), -1);
}

} // namespace
