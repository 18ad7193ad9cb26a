/*
 * Checks the rules behind the LED sheet: which splice-mode mask and output count make the sheet
 * splice, and with how many outputs, and which list texts come from resolution numbers and mode
 * masks.
 */
#include "ui/screen/led_config_rules.h"

#include "model/model_range.h"

#include <gtest/gtest.h>

namespace {

TEST(LedSheetConfig, SplicingNeedsASpliceModeAndMoreThanOneOutput)
{
    const struct {
        Word modes, outputs;
        LedSheetConfig expected;
    } cases[] = {
        {0x01, 6, {true, 4}}, // cut to four
        {0x0F, 1, {false, 1}},
        {0x00, 4, {false, 1}},
        {0x10, 2, {true, 2}}, // a mask above 0 splices, even without a known mode
        {0x0C, 3, {true, 3}},
    };
    // Each case builds a range record holding only the two fields the rule reads, and the streamed
    // values name the failing case.
    for (const auto &c : cases) {
        tag_KSMRange r;
        r.Range_Splic_Mode = c.modes;
        r.Range_LED_OutCount = c.outputs;
        EXPECT_EQ(ledSheetConfig(r), c.expected) << c.modes << ' ' << c.outputs;
    }
}

TEST(LedSheetConfig, ListTexts)
{
    EXPECT_EQ(resolutionListTexts({1, 8, 0, 17, 3}),
              (QStringList{"Custom", "1920*1080@60Hz", "1024*768@60Hz"}));
    EXPECT_TRUE(resolutionListTexts({}).isEmpty());
    EXPECT_EQ(spliceModeTexts(0x0A), (QStringList{"Vertical splicing", "Copy output"}));
    // A mask of 0x10 alone gives no mode text, although ledSheetConfig above still splices on that
    // mask.
    EXPECT_TRUE(spliceModeTexts(0x10).isEmpty());
}

} // namespace
