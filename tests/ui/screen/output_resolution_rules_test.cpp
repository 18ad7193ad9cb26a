/*
 * Checks the output-resolution rules against the family0 range: caps derived from the pixel clock,
 * how a committed custom or LED timing is clamped, which LED limits follow the output resolution,
 * the preset list and its texts, and the checks made before sending. Each cap divides the clock in
 * Hz by a product of blanked width (w + 160), blanked height (h + 45) and refresh.
 */
#include "ui/screen/output_resolution_rules.h"

#include "model/ksm_para.h"
#include "model/model_range.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets gtest print a timing as w x h @ f when a comparison fails.
std::ostream &operator<<(std::ostream &os, const ResolutionTiming &t)
{
    return os << t.w << "x" << t.h << "@" << t.f;
}

namespace {

// The family-0 models of the catalogue: 165 MHz, blanking 160 x 45, 1024 to
// 3840 by 320 to 1920, 24 to 60 Hz, steps 2; image 1 down to 62 x 48.
tag_KSMRange family0()
{
    tag_KSMRange r;
    r.KSM_Protocol = 0;
    r.Range_ResolutionFull = 165;
    r.Range_LED_HTotal = 160;
    r.Range_LED_VTotal = 45;
    r.Range_LED_W_Min = 1024;
    r.Range_LED_W_Max = 3840;
    r.Range_LED_H_Min = 320;
    r.Range_LED_H_Max = 1920;
    r.Range_LED_Freq_Min = 24;
    r.Range_LED_Freq_Max = 60;
    r.Range_LED_W_Increment = 2;
    r.Range_LED_H_Increment = 2;
    r.Reso_StandNum = 9;
    tag_KSMRangeWindow image1;
    image1.Win_W_Min = 62;
    image1.Win_H_Min = 48;
    r.Range_Window = {image1};
    return r;
}

TEST(OutputResolution, BudgetCaps)
{
    const tag_KSMRange r = family0();
    // The clock is 165,000,000. 165,000,000 / (365 x 24) = 18835, less 160 gives 18675.
    // 165,000,000 / (4000 x 365) gives 113 Hz. 165,000,000 / (4000 x 60) = 687, less 45 gives 642.
    // 165,000,000 / (1125 x 60) = 2444, less 160 gives 2284.
    EXPECT_EQ(widest(320, 24, r), 18675);
    EXPECT_EQ(fastest(3840, 320, r), 113);
    EXPECT_EQ(tallest(3840, 60, r), 642);
    EXPECT_EQ(widest(1080, 60, r), 2284);

    tag_KSMRange slow = r;
    slow.Range_ResolutionFull = 1;
    // With a cap of 1, 1,000,000 / (1125 x 60) = 14, which is below the 160 of blanking, so the
    // result is NoBound.
    EXPECT_EQ(widest(1080, 60, slow), NoBound) << "a cap under the blanking bounds nothing";
    EXPECT_EQ(tallest(3840, 0, r), NoBound) << "a refresh of 0 from a file";
    tag_KSMRange noBlanking = r;
    noBlanking.Range_LED_HTotal = 0;
    // A zero refresh, or a zero blanked width, leaves nothing to divide by and also gives NoBound.
    EXPECT_EQ(fastest(0, 320, noBlanking), NoBound);
}

TEST(OutputResolution, CustomTimingFitsTheClock)
{
    const tag_KSMRange r = family0();
    // (1920 + 160) x (1080 + 45) x 60 is under the 165,000,000 clock; at 3840 wide the product is
    // over it.
    EXPECT_TRUE(customTimingFits(1920, 1080, 60, r)) << "140,400,000";
    EXPECT_FALSE(customTimingFits(3840, 1080, 60, r)) << "270,000,000";
    // 65695 x 65580 x 65535 does not fit 32 bits.
    EXPECT_FALSE(customTimingFits(65535, 65535, 65535, r));
}

TEST(OutputResolution, CustomTimingCommits)
{
    tag_KSMRange oddMin = family0();
    oddMin.Range_LED_W_Min = 1025;
    struct Case {
        const char *what;
        tag_KSMRange range;
        TimingAxis axis;
        ResolutionTiming in;
        ResolutionTiming expected;
    };
    // The committed axis is kept and the other dimension is cut to its clock cap: width 3840 at 60
    // Hz allows a height of 642, and height 1080 allows a width of 2284. A refresh commit also
    // ends at 2284 x 1080. A width below the minimum rises to 1024; oddMin's 1025 is then rounded
    // by the step of 2 to 1024.
    const Case cases[] = {
        {"width: the height follows", family0(), TimingAxis::Width, {3840, 1080, 60}, {3840, 642, 60}},
        {"height: the width follows", family0(), TimingAxis::Height, {3840, 1080, 60}, {2284, 1080, 60}},
        {"refresh: height, then width", family0(), TimingAxis::Refresh, {3840, 1080, 60}, {2284, 1080, 60}},
        {"under the minimum", family0(), TimingAxis::Width, {100, 400, 30}, {1024, 400, 30}},
        {"rounded after the minimum", oddMin, TimingAxis::Width, {100, 400, 30}, {1024, 400, 30}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(commitCustomTiming(c.axis, c.in, c.range), c.expected) << c.what;
}

TEST(OutputResolution, LedCommitsByTheDevicesMode)
{
    const tag_KSMRange r = family0();
    const LedLimits output{62, 48, 1920, 1080, 60}; // manual, 1920 x 1080 at 60
    struct Case { bool manual; TimingAxis axis; ResolutionTiming in; ResolutionTiming expected; };
    // In manual mode only the committed value is clamped, to the LedLimits (62 to 1920 wide, 48 to
    // 1080 high); a refresh of 10 is raised to the range's minimum of 24. Automatic mode cuts the
    // other side to the clock, as a custom commit does.
    const Case cases[] = {
        {true, TimingAxis::Width, {3000, 2000, 75}, {1920, 2000, 75}}, // only the width changes
        {true, TimingAxis::Height, {3000, 2000, 75}, {3000, 1080, 75}},
        {true, TimingAxis::Refresh, {3000, 2000, 10}, {3000, 2000, 24}},
        {true, TimingAxis::Width, {41, 100, 60}, {62, 100, 60}},
        {false, TimingAxis::Width, {3840, 1080, 60}, {3840, 642, 60}},
    };
    for (const Case &c : cases) {
        const LedLimits led = c.manual ? output : LedLimits{1024, 320, 3840, 1920, 60};
        EXPECT_EQ(commitLedTiming(c.manual, c.axis, c.in, led, r), c.expected) << c.manual << " " << c.in;
    }
}

TEST(OutputResolution, LedLimitsFollowTheOutputResolution)
{
    const tag_KSMRange r = family0();
    const LedLimits previous{1, 2, 3, 4, 5};
    struct Case {
        const char *what;
        bool manual;
        Word ord;
        ResolutionTiming custom;
        LedLimits led;
        ResolutionTiming customAfter;
        bool manualAfter;
    };
    // In manual mode the minima are image 1's 62 x 48. Custom number 1 fits its timing to the
    // clock and uses it as maxima, while a refresh of 0 keeps the previous maxima. Preset 3 gives
    // 1024 x 768 and unlisted number 20 gives 1920 x 1080. Automatic mode, or number 0, takes the
    // range's 1024..3840 by 320..1920 at 60 Hz.
    const Case cases[] = {
        {"custom brought into the clock", true, 1, {3840, 1080, 60}, {62, 48, 3840, 642, 60}, {3840, 642, 60}, true},
        {"custom refresh 0: maxima kept", true, 1, {3840, 1080, 0}, {62, 48, 3, 4, 5}, {3840, 1080, 0}, true},
        {"preset", true, 3, {0, 0, 0}, {62, 48, 1024, 768, 60}, {0, 0, 0}, true},
        {"a number without a preset", true, 20, {0, 0, 0}, {62, 48, 1920, 1080, 60}, {0, 0, 0}, true},
        {"automatic", false, 3, {0, 0, 0}, {1024, 320, 3840, 1920, 60}, {0, 0, 0}, false},
        {"number 0 turns automatic", true, 0, {0, 0, 0}, {1024, 320, 3840, 1920, 60}, {0, 0, 0}, false},
    };
    for (const Case &c : cases) {
        TKSM_para p;
        p.ResoOut_Mode = c.manual;
        p.ResoOut_Ord = c.ord;
        p.ResoOut_L = c.custom.w;
        p.ResoOut_V = c.custom.h;
        p.ResoOut_Freq = c.custom.f;
        const ResolutionLimits limits = ledLimitsFromResolution(p, r, previous);
        EXPECT_EQ(limits.led, c.led) << c.what;
        EXPECT_EQ(limits.custom, c.customAfter) << c.what;
        EXPECT_EQ(limits.manual, c.manualAfter) << c.what;
    }
}

TEST(OutputResolution, PresetList)
{
    const std::vector<Word> all = resolutionItems({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const std::vector<Word> seven = resolutionItems({1, 3, 4, 5, 6, 7, 8});
    // Numbers outside 1..16, here 0 and 17, are dropped.
    EXPECT_EQ(resolutionItems({0, 1, 17, 3}), (std::vector<Word>{1, 3}));

    // An item past the count of standard items (9 here) is non-standard; item 0, Custom, is
    // non-standard for any count.
    EXPECT_FALSE(isNonStandardItem(9, 9)) << "2048*1152@60Hz";
    EXPECT_TRUE(isNonStandardItem(10, 9)) << "2304*1024@60Hz";
    for (int item = 1; item < int(seven.size()); ++item)
        EXPECT_FALSE(isNonStandardItem(item, 7)) << item;
    EXPECT_TRUE(isNonStandardItem(0, 100)) << "Custom always asks";

    struct Case { ResolutionItem got; int item; Word ord; bool customEdits; };
    // presetChoice takes an item index, the list and the current number. Index 5 of seven is
    // number 7, -1 falls to Custom (item 0, number 1), 40 is held to the last item (number 8), and
    // an empty list gives item -1 and keeps number 3. resolutionItemFor finds a number's index, or
    // Custom when the number is not listed.
    const Case cases[] = {
        {presetChoice(5, seven, 3), 5, 7, false},
        {presetChoice(-1, seven, 3), 0, 1, true},
        {presetChoice(40, seven, 3), 6, 8, false},
        {presetChoice(0, {}, 3), -1, 3, false},
        {resolutionItemFor(3, seven), 1, 3, false},
        {resolutionItemFor(2, seven), 0, 1, true}, // not offered: item 0 and its number
        {resolutionItemFor(20, all), 0, 1, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(std::tuple(c.got.item, c.got.ord, c.got.customEdits), std::tuple(c.item, c.ord, c.customEdits));
}

TEST(OutputResolution, ItemTextsNameTheirNumbers)
{
    struct Case { const char *text; Word number; };
    const Case cases[] = {
        {"Custom", 1}, {"800*600@60Hz", 2}, {"1536*1536@60Hz", 16}, {"1920*1080@50Hz", 0}, {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolutionNumberOfName(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST(OutputResolution, SendChecks)
{
    const tag_KSMRange r = family0();
    struct Case {
        Word ord;
        ResolutionTiming custom;
        int ledW, ledH;
        bool refused;
        ResolutionTiming output;
        bool fits;
    };
    // Custom number 1 is refused when it exceeds the clock. Otherwise the output is the custom or
    // preset timing, with number 17 falling back to 1920 x 1080 at 60. ledFits says whether the
    // LED size fits inside that output: 1920 x 1080 does not fit in 1024 x 768.
    const Case cases[] = {
        {1, {3840, 1080, 60}, 1920, 1080, true, {3840, 1080, 60}, false},
        {1, {1920, 1080, 60}, 1920, 1080, false, {1920, 1080, 60}, true},
        {3, {}, 1920, 1080, false, {1024, 768, 60}, false},
        {8, {}, 1024, 768, false, {1920, 1080, 60}, true},
        {17, {}, 1920, 1080, false, {1920, 1080, 60}, true},
    };
    for (const Case &c : cases) {
        TKSM_para p;
        p.ResoOut_Ord = c.ord;
        p.ResoOut_L = c.custom.w;
        p.ResoOut_V = c.custom.h;
        p.ResoOut_Freq = c.custom.f;
        p.LED_W = Word(c.ledW);
        p.LED_H = Word(c.ledH);
        const OutputSend send = outputResolutionSend(p, r);
        EXPECT_EQ(send.refused, c.refused) << c.ord;
        EXPECT_EQ(send.output, c.output) << c.ord;
        if (!c.refused) {
            EXPECT_EQ(send.ledFits, c.fits) << c.ord;
        }
    }
}

} // namespace
