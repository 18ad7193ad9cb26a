/*
 * Checks the rules behind the custom input timing fields. The commit functions pull an edited
 * width, height or rate back inside an EDID range's clock and steps. The page step stores a
 * committed timing in an input's EDID entry and flags that input as changed. The send step vets a
 * stored custom timing before it builds a request, and the preset helpers map between preset
 * names, list items and preset numbers. The page tests shape both the edited and device sets to
 * one model whose EDID range comes from range165(), and pass the change mask by reference to watch
 * which input's bit each step sets or clears.
 */
#include "page_fixture.h"
#include "edid_ranges.h"

#include "model/device_lookup.h"
#include "ui/pages/input_timing_rules.h"
#include "ui/screen/resolution_list_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomTiming, CommitsKeepTheTimingInsideTheClock)
{
    const tag_KSMRangeEDID r = range165();
    // field picks which commit runs; incW and incH are the width and height steps, and 0, as in
    // most cases, leaves the value unaligned.
    struct Case {
        const char *name;
        char field; // 'W', 'H', 'F'
        TimingEdits in;
        Word incW, incH;
        EdidTiming out;
    } cases[] = {
        {"width 1920: at most 60 Hz, height 1277", 'W', {1920, 1920, 75}, 0, 0, {1920, 1277, 60}},
        {"height aligned after the clamp", 'W', {1920, 1920, 60}, 4, 8, {1920, 1272, 60}},
        {"width below the range", 'W', {100, 800, 30}, 0, 0, {1024, 800, 30}},
        {"height 1920 leaves width 1239", 'H', {1920, 1920, 60}, 0, 0, {1239, 1920, 60}},
        {"rate commit", 'F', {1920, 1080, 90}, 0, 0, {1920, 1080, 60}},
        {"rate below the range", 'F', {1920, 1080, 10}, 0, 0, {1920, 1080, 24}},
    };
    // The second case shows the order of steps: the clamp gives height 1277, as in the first case,
    // and the height step 8 then lowers it to 1272, the largest multiple of 8 not above 1277 (159
    // × 8).
    for (const Case &c : cases) {
        const EdidTiming t = c.field == 'W'   ? customTimingCommitW(r, c.in, c.incW, c.incH)
                             : c.field == 'H' ? customTimingCommitH(r, c.in, c.incW, c.incH)
                                              : customTimingCommitF(r, c.in, c.incW, c.incH);
        EXPECT_EQ(t, c.out) << c.name << ": " << t.w << "x" << t.h << "@" << t.rate;
        // Whatever field was committed, the result must pass the same fit check the send step
        // uses, so no commit may leave a timing that a send would refuse.
        EXPECT_TRUE(customTimingFits(r, t.w, t.h, t.rate)) << c.name;
    }
    // 1920×1920 at 60 Hz is where the first and fourth cases start; it fails the check on its own,
    // while 1920×1080 passes.
    EXPECT_FALSE(customTimingFits(r, 1920, 1920, 60));
    EXPECT_TRUE(customTimingFits(r, 1920, 1080, 60));
}

TEST(CustomTiming, ZeroMaximalAndInvertedRangesNeitherCrashNorWrap)
{
    const TimingEdits in{1920, 1080, 60};
    // With a default-built range, every commit is expected to give 0×0 at 0 Hz, without dividing
    // by zero or wrapping.
    tag_KSMRangeEDID zero;
    for (auto commit : {customTimingCommitW, customTimingCommitH, customTimingCommitF})
        EXPECT_EQ(commit(zero, in, 0, 0), (EdidTiming{0, 0, 0}));

    tag_KSMRangeEDID full;
    // Every limit is set to the 16-bit maximum and both steps are 0xFFFF, yet each commit must
    // keep all three fields at 0xFFFF, so no sum or rounding may wrap.
    full.EDID_W_Min = full.EDID_W_Max = full.EDID_H_Min = full.EDID_H_Max = 0xFFFF;
    full.EDID_Freq_Min = full.EDID_Freq_Max = full.EDID_ResoFull = 0xFFFF;
    full.EDID_HTotal = full.EDID_VTotal = 0xFFFF;
    for (auto commit : {customTimingCommitW, customTimingCommitH, customTimingCommitF})
        EXPECT_EQ(commit(full, in, 0xFFFF, 0xFFFF), (EdidTiming{0xFFFF, 0xFFFF, 0xFFFF}));
    EXPECT_FALSE(customTimingFits(full, 0xFFFF, 0xFFFF, 0xFFFF)) << "the product needs more than 32 bits";
    // A zero area at the smallest non-zero rate fits even the maximal range.
    EXPECT_TRUE(customTimingFits(full, 0, 0, 1));

    tag_KSMRangeEDID inverted = range165();
    inverted.EDID_W_Min = 1920;
    inverted.EDID_W_Max = 1024;
    inverted.EDID_Freq_Min = 0; // a zero divisor sets no limit from its step
    const EdidTiming t = customTimingCommitW(inverted, in, 0, 0);
    EXPECT_EQ(t.w, 1920) << "the minimum wins";
    EXPECT_EQ(t.rate, 60);
}

// The fixture's range lists DVI and HDMI EDID entries with range165() limits, a width step of 8
// and no height step, and is copied into both the edited and device sets.
class TimingPageTest : public PageRulesTest
{
protected:
    void SetUp() override
    {
        PageRulesTest::SetUp();
        useModel(0, 2);
        session().CurrentModelRange.Range_EDID_Source = 0b11; // DVI and HDMI entries
        session().CurrentModelRange.Range_EDID = {range165()};
        session().CurrentModelRange.Range_LED_W_Increment = 8;
        session().CurrentModelRange.Range_LED_H_Increment = 0;
        ShapeParaToModel(session(), edited);
        ShapeParaToModel(session(), device);
    }
    // Mask of inputs whose EDID entry was edited and not yet sent: HDMI is 0b10 and DVI 0b01, as
    // the demo case below shows.
    Word edidChanged = 0;
};

TEST_F(TimingPageTest, CommitStoresTheInputsEntry)
{
    // The two inputs sit in different groups, and their entry indexes differ again: DVI stores at
    // entry 0 and HDMI at entry 1.
    EXPECT_EQ(timingGroup(TimingInput::DVI), 2);
    EXPECT_EQ(timingGroup(TimingInput::HDMI), 1);
    const std::optional<EdidTiming> t = checkCustomTiming(TimingInput::HDMI, TimingField::Width, {1917, 1080, 60},
                                                          edited, edidChanged, session().CurrentModelRange);
    // 1917 is lowered to 1912, the largest multiple of the width step 8 not above it (239 × 8).
    EXPECT_EQ(t, (EdidTiming{1912, 1080, 60}));
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(edited, 1, w, h, rate));
    EXPECT_EQ(w, 1912);
    EXPECT_EQ(edidChanged, 0b10);

    // With the range's type bits changed, the inputs find no range, so the check refuses and the
    // edited set must still equal the copy taken before.
    session().CurrentModelRange.Range_EDID.front().EDID_Type = 0b1; // no range for the inputs
    const TKSM_para before = edited;
    EXPECT_EQ(checkCustomTiming(TimingInput::DVI, TimingField::Rate, {1920, 1080, 60}, edited, edidChanged,
                                session().CurrentModelRange),
              std::nullopt);
    EXPECT_TRUE(edited == before);
}

TEST_F(TimingPageTest, SendChecksTheStoredCustomTimingFirst)
{
    // Order 1 is the Custom preset, so the send must check entry 0 before anything else.
    edited.ResoIn_DVI_Ord = 1;
    SetEdidEntry(edited, 0, 1920, 1920, 60); // stored without a commit
    gateCalls = 0;
    TimingSend s = customTimingSendWrite(TimingInput::DVI, {1920, 1920, 60}, target(0), edidChanged,
                                         session().CurrentModelRange, gate());
    EXPECT_EQ(s.action, WriteAction::Nothing);
    EXPECT_STREQ(s.warning, "Custom input resolution beyond the available conditions!");
    // The refusal comes before the gate is asked, so a timing outside the range never reaches the
    // link check.
    EXPECT_EQ(gateCalls, 0);

    SetEdidEntry(edited, 0, 1920, 1080, 60);
    s = customTimingSendWrite(TimingInput::DVI, {1920, 1080, 60}, target(0), edidChanged, session().CurrentModelRange,
                              gate());
    // DVI sends the parameter set with special sign 2; HDMI below uses 4.
    ASSERT_EQ(s.action, WriteAction::Send);
    EXPECT_EQ(s.request.sendType, SendType_KSM_SetupParas);
    EXPECT_EQ(s.request.payload, RequestPayload::ParaSetSigned);
    EXPECT_EQ(s.request.specialSign, 2);
    EXPECT_EQ(s.request.text, QStringLiteral("Modify the DVI EDID parameters of the video processor"));

    // A preset goes out without the check; HDMI has its own sign.
    edited.ResoIn_HDMI_Ord = 8;
    // Order 8 is the 1920*1080@60Hz preset, which goes out without any fit check, even with an
    // empty timing.
    s = customTimingSendWrite(TimingInput::HDMI, {}, target(0), edidChanged, session().CurrentModelRange, gate());
    EXPECT_EQ(s.request.specialSign, 4);

    // No entry for the input, or no range: the same box, nothing sent.
    edited.ClearEDID_Paras();
    edited.ResoIn_HDMI_Ord = 1;
    EXPECT_NE(customTimingSendWrite(TimingInput::HDMI, {}, target(0), edidChanged, session().CurrentModelRange, gate())
                  .warning,
              nullptr);

    // Demo: the device copy takes the number and the edits.
    ShapeParaToModel(session(), edited);
    edited.ResoIn_DVI_Ord = 1;
    device.ResoIn_DVI_Ord = 5;
    edidChanged = 0b11;
    // In demo mode the device set takes DVI's order and entry straight from the edited set, and
    // only DVI's bit is cleared, leaving HDMI's 0b10.
    s = customTimingSendWrite(TimingInput::DVI, {1280, 720, 50}, target(0, true), edidChanged,
                              session().CurrentModelRange, gate());
    EXPECT_EQ(s.action, WriteAction::Demo);
    EXPECT_EQ(device.ResoIn_DVI_Ord, 1);
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(device, 0, w, h, rate));
    EXPECT_EQ(h, 720);
    EXPECT_EQ(edidChanged, 0b10);
}

TEST_F(TimingPageTest, PresetsByTranslatedName)
{
    // A name outside the preset table gives no number rather than a default.
    EXPECT_EQ(presetNumberByName(QStringLiteral("1920*1080@60Hz")), Word(8));
    EXPECT_EQ(presetNumberByName(QStringLiteral("Custom")), Word(1));
    EXPECT_EQ(presetNumberByName(QStringLiteral("640*480@60Hz")), std::nullopt);

    const QStringList items{QStringLiteral("Custom"), QStringLiteral("800*600@60Hz"), QStringLiteral("1920*1080@60Hz")};
    // Item index 5 lies past the three items and is pulled to the last one, number 8. Index -3 is
    // pulled to the first, Custom, number 1, which is the only choice here with the flag set. Each
    // choice also writes its number into the input's order in the edited set.
    EXPECT_EQ(choosePreset(TimingInput::DVI, 5, items, edited), (PresetChoice{2, 8, false}));
    EXPECT_EQ(edited.ResoIn_DVI_Ord, 8);
    EXPECT_EQ(choosePreset(TimingInput::HDMI, -3, items, edited), (PresetChoice{0, 1, true}));
    EXPECT_EQ(edited.ResoIn_HDMI_Ord, 1);
    EXPECT_EQ(choosePreset(TimingInput::DVI, 0, {}, edited), std::nullopt);

    // A listed number selects its item with no replacement; a number with no item (0, 3 or 17)
    // shows item 0 and carries 1, the Custom number, as its replacement.
    EXPECT_EQ(presetItemFor(8, items), (PresetShow{2, std::nullopt}));
    EXPECT_EQ(presetItemFor(0, items), (PresetShow{0, Word(1)}));
    EXPECT_EQ(presetItemFor(3, items), (PresetShow{0, Word(1)})) << "not listed";
    EXPECT_EQ(presetItemFor(17, items), (PresetShow{0, Word(1)}));
    EXPECT_EQ(presetItemFor(1, {}), PresetShow{});
}

} // namespace
