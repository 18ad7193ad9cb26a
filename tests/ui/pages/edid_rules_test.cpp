/*
 * Checks the EDID rules in two layers: the plain commit functions that, given a range, turn a
 * typed width or height into a whole timing, and the page rules that map an index to a source,
 * store a checked entry, mark the source as changed and decide whether a write is sent, shown in
 * demo or dropped. The page tests share one model set up so that only some sources are EDID
 * sources and only one group has a range.
 */
#include "page_fixture.h"
#include "edid_ranges.h"

#include "model/device_lookup.h"
#include "ui/pages/edid_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(EdidCommit, RateAndOtherDimensionFromLevelsAndClock)
{
    // The same 300 MHz range three ways: with its two levels, with none (only the clock and the
    // rate bounds decide), and with one level that the 1920-wide cases never fall into.
    const tag_KSMRangeEDID r = range300();
    tag_KSMRangeEDID flat = r;
    flat.EDID_RangeLevel.clear();
    tag_KSMRangeEDID uncovered = r;
    uncovered.EDID_RangeLevel = {{3840, 3000, 2160, 2000, 30}};

    struct Case {
        const char *name;
        const tag_KSMRangeEDID &range;
        bool width; // width commit, else height commit
        TimingEdits in;
        EdidTiming out;
    } cases[] = {
        {"width 3840", r, true, {3840, 1080, 60}, {3840, 1080, 30}},
        {"1920 x 1080", r, true, {1920, 1080, 30}, {1920, 1080, 60}},
        {"first level matches on the height", r, true, {1920, 2000, 60}, {1920, 2000, 30}},
        {"level limit 1600, not the clock's 2604", r, true, {1920, 3000, 30}, {1920, 1600, 60}},
        {"width above the range", r, true, {9000, 1080, 60}, {3840, 1080, 30}},
        {"no levels: the highest rate", flat, true, {1920, 1080, 30}, {1920, 1080, 60}},
        {"no levels: the clock limits", flat, true, {3840, 2160, 30}, {3840, 1302, 60}},
        {"no level matches: rate kept", uncovered, true, {1920, 1080, 50}, {1920, 1080, 50}},
        {"height commit", r, false, {3000, 1080, 60}, {3000, 1080, 30}},
        {"height commit, width by the clock", flat, false, {3840, 2160, 30}, {2314, 2160, 60}},
    };
    for (const Case &c : cases) {
        // The name and the actual timing go into the message, so a failing row shows which case
        // broke and what came out.
        const EdidTiming t = c.width ? edidCommitWidth(c.range, c.in) : edidCommitHeight(c.range, c.in);
        EXPECT_EQ(t, c.out) << c.name << ": " << t.w << "x" << t.h << "@" << t.rate;
    }
}

TEST(EdidCommit, DegenerateRangesNeitherCrashNorWrap)
{
    // A default range gives an all-zero timing for both commits, whatever was typed.
    tag_KSMRangeEDID zero;
    EXPECT_EQ(edidCommitWidth(zero, {1920, 1080, 60}), (EdidTiming{0, 0, 0}));
    EXPECT_EQ(edidCommitHeight(zero, {1920, 1080, 60}), (EdidTiming{0, 0, 0}));

    tag_KSMRangeEDID full;
    full.EDID_W_Min = full.EDID_W_Max = full.EDID_H_Min = full.EDID_H_Max = 0xFFFF;
    full.EDID_Freq_Min = full.EDID_Freq_Max = full.EDID_ResoFull = 0xFFFF;
    full.EDID_HTotal = full.EDID_VTotal = 0xFFFF;
    // The clock leaves a negative height limit: it falls to the minimum
    // instead of wrapping into a huge one (the height is only ever lowered).
    EXPECT_EQ(edidCommitWidth(full, {1, 1, 1}), (EdidTiming{0xFFFF, 1, 0xFFFF}));

    // Minimum above maximum: the result must still be a usable width, and the expectation pins it
    // to the minimum.
    tag_KSMRangeEDID inverted = range300();
    inverted.EDID_W_Min = 3000;
    inverted.EDID_W_Max = 1000;
    inverted.EDID_RangeLevel.clear();
    EXPECT_EQ(edidCommitWidth(inverted, {1920, 1080, 60}).w, 3000) << "the minimum wins";
}

class EdidPageTest : public PageRulesTest
{
protected:
    // Sources 0..6; groups 0, 1, 1, 2, 3, 4, 5; the EDID mask holds 0..5.
    void SetUp() override
    {
        PageRulesTest::SetUp();
        useModel(2, 1);
        session().CurrentModelRange.Source_ImageArray = {0, 1, 1, 2, 3, 4, 5};
        session().CurrentModelRange.Range_EDID_Source = 0b101110; // sources 1, 2, 3, 5
        session().CurrentModelRange.Range_EDID = {range300()};
        ShapeParaToModel(session(), edited);
        ShapeParaToModel(session(), device);
    }
    Word edidChanged = 0;
};

TEST_F(EdidPageTest, SourceLimitsAndCommitStore)
{
    // Index 2 in the mask's order 1, 2, 3, 5 is source 3; index 4 lies past the four set bits and
    // -1 before them, so both give no source.
    EXPECT_EQ(edidSourceAt(2, session().CurrentModelRange), (EdidSource{3, 3, 2}));
    EXPECT_EQ(edidSourceAt(4, session().CurrentModelRange), std::nullopt);
    EXPECT_EQ(edidSourceAt(-1, session().CurrentModelRange), std::nullopt);

    Word source = 0;
    SetEdidEntry(edited, 3, 2560, 1440, 60);
    // Switching to index 2 writes source 3 into `source` and returns the range's bounds together
    // with the entry stored for that source.
    const EdidSourceChange change = edidSourceChange(2, edited, source, session().CurrentModelRange);
    EXPECT_EQ(source, 3);
    EXPECT_EQ(change.limits, (EdidLimits{640, 3840, 480, 2160, 24, 60}));
    EXPECT_EQ(change.entry, (EdidTiming{2560, 1440, 60}));

    // 3840 wide falls in the first level (widths 2561..3840), so the rate drops from 60 to 30; the
    // entry is stored and bit 3 marks source 3 as changed.
    const std::optional<EdidTiming> t = checkEdid(EdidDimension::Width, 2, {3840, 1440, 60}, edited, edidChanged,
                                                  session().CurrentModelRange);
    EXPECT_EQ(t, (EdidTiming{3840, 1440, 30}));
    Word w = 0, h = 0, rate = 0;
    ASSERT_TRUE(GetEdidEntry(edited, 3, w, h, rate));
    EXPECT_EQ(rate, 30);
    EXPECT_EQ(edidChanged, 1u << 3);

    // Source 5 is in group 4, which no range covers: nothing changes.
    const TKSM_para before = edited;
    EXPECT_EQ(checkEdid(EdidDimension::Height, 3, {1920, 1080, 60}, edited, edidChanged, session().CurrentModelRange),
              std::nullopt);
    EXPECT_TRUE(edited == before);
    EXPECT_EQ(edidChanged, 1u << 3);
    EXPECT_EQ(edidSourceChange(3, edited, source, session().CurrentModelRange).limits, std::nullopt);
}

TEST_F(EdidPageTest, SendByFamilyAndInDemo)
{
    // Family 2 sends the EDID request with the parameter set and special sign 1; the source's name
    // goes into the message text.
    const WriteOutcome out = edidSendWrite(0, QStringLiteral("HDMI1"), {1920, 1080, 60}, target(2), edidChanged,
                                           session().CurrentModelRange, gate());
    ASSERT_EQ(out.action, WriteAction::Send);
    EXPECT_EQ(out.request.sendType, SendType_ZRA_EDIDparas);
    EXPECT_EQ(out.request.payload, RequestPayload::ParaSetSigned);
    EXPECT_EQ(out.request.specialSign, 1);
    EXPECT_EQ(out.request.text, QStringLiteral("Modify the EDID parameters of HDMI1"));
    // Family 0 gives no write, and neither does index 7, which is past the sources.
    EXPECT_EQ(edidSendWrite(0, QString(), {}, target(0), edidChanged, session().CurrentModelRange, gate()).action,
              WriteAction::Nothing);
    EXPECT_EQ(edidSendWrite(7, QString(), {}, target(2), edidChanged, session().CurrentModelRange, gate()).action,
              WriteAction::Nothing);

    // Bits 1 and 3 are set; the demo write for index 2 (source 3) clears only bit 3, leaving
    // 0b0010.
    edidChanged = 0b1010;
    const WriteOutcome demo = edidSendWrite(2, QString(), {1280, 720, 50}, target(2, true), edidChanged,
                                            session().CurrentModelRange, gate());
    EXPECT_EQ(demo.action, WriteAction::Demo);
    EXPECT_EQ(edidChanged, 0b0010);
    Word w = 0, h = 0, rate = 0;
    // In demo the device copy takes the entry at once, so showing index 2 reads back 1280 x 720 at
    // 50 Hz.
    ASSERT_TRUE(GetEdidEntry(device, 3, w, h, rate));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(showEdidParas(2, device, session().CurrentModelRange), (EdidTiming{1280, 720, 50}));
}

} // namespace
