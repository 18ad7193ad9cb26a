/*
 * Tests the enable rules of the LED screen page. ledEnables turns a page flag, a splice mode and a
 * splice status into on, off or left-alone states for the send button, the splice lists, the LED
 * size and each output's size and position edits. outputResolutionEnables opens the output
 * resolution and input timing groups from the manual mode, the chosen number and the windows the
 * set shows. The helpers write the per-output states as a short string, so one table row can state
 * a whole expected layout.
 */
#include "model/model_state_guard.h"

#include "model/ksm_para.h"
#include "ui/screen/led_enable_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The sizes of OUT1 .. OUT4 as "WH" pairs: W or H when on, "-" when off,
// "?" when the rule leaves them.
std::string outputSizes(const LedEnables &e)
{
    std::string s;
    // An unset optional means the rule leaves that edit as it is, and it is shown as '?'.
    const auto mark = [](std::optional<bool> on, char c) { return !on ? '?' : (*on ? c : '-'); };
    for (const OutputEditEnables &out : e.outputs) {
        s += mark(out.w, 'W');
        s += mark(out.h, 'H');
        s += ' ';
    }
    // Drops the space written after the last output.
    s.pop_back();
    return s;
}

bool positionsOff(const LedEnables &e)
{
    // nullopt compares unequal to false, so a position the rule leaves alone also fails this
    // check. Only an explicit false on every x and y passes.
    for (const OutputEditEnables &out : e.outputs)
        if (out.x != false || out.y != false)
            return false;
    return true;
}

TEST(LedEnableRules, SpliceTableByModeAndStatus)
{
    struct Case {
        Word mode, status;
        bool spliceMode, spliceType;
        std::optional<bool> ledSize;
        const char *outputs;
    };
    const Case cases[] = {
        {0, 0, false, false, true, "-- -- -- --"},  // single screen
        {4, 1, true, false, true, "-- -- -- --"},   // copy keeps the mode list
        {1, 0, true, true, true, "-- -- -- --"},    // equal splicing: the LED size
        {1, 1, true, true, false, "WH -- -- WH"},   // cross: OUT1 and OUT4
        {2, 1, true, true, false, "WH -H -H -H"},   // vertical: the heights
        {3, 1, true, true, false, "WH W- W- W-"},   // horizontal: the widths
        {5, 1, true, true, false, "WH ?? ?? ??"},   // an unknown mode: only OUT1
        {2, 2, true, true, std::nullopt, "?? ?? ?? ??"}, // free: sizes as they are
    };
    for (const Case &c : cases) {
        const LedEnables e = ledEnables(true, c.mode, c.status);
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " status " << c.status);
        EXPECT_TRUE(e.sendAndRefresh);
        EXPECT_EQ(e.spliceMode, c.spliceMode);
        EXPECT_EQ(e.spliceType, c.spliceType);
        EXPECT_EQ(e.ledSize, c.ledSize);
        EXPECT_EQ(outputSizes(e), c.outputs);
        // Free splicing (status 2) may leave positions as they are, so the all-off check is made
        // only for the other statuses.
        if (c.status < 2) {
            EXPECT_TRUE(positionsOff(e));
        }
    }
}

TEST(LedEnableRules, WithoutTheFlagEverythingIsOff)
{
    // Status 2 would leave edits alone if the flag were set. Without the flag, even the LED size
    // is an explicit false rather than left alone.
    const LedEnables e = ledEnables(false, 2, 2);
    EXPECT_FALSE(e.sendAndRefresh || e.spliceMode || e.spliceType);
    EXPECT_EQ(e.ledSize, false);
    EXPECT_EQ(outputSizes(e), "-- -- -- --");
    EXPECT_TRUE(positionsOff(e));
}

class OutputResolutionEnableRules : public ModelStateTest
{
protected:
    void SetUp() override
    {
        ModelStateTest::SetUp();
        session().CurrentModelRange.KSM_Protocol = 0;
        // The windows are rebuilt so every case starts from exactly two open images. Win_Type 1 is
        // open and 0 is closed, which the second test relies on.
        set.ClearWindow_Paras();
        for (Word source : {Word(2), Word(1)}) { // image 1 VGA, image 2 HDMI
            TKSM_para_Window w;
            w.Win_Source = source;
            w.Win_Type = 1;
            set.AddWindow_Para(w);
        }
    }
    TKSM_para set;
};

TEST_F(OutputResolutionEnableRules, ManualModeAndCustomResolutionOpenTheirEdits)
{
    struct Case {
        bool manual;
        Word ord;
        bool preset, custom;
    };
    // Only manual mode opens the preset list and the send button. The custom timing opens only for
    // number 1, so number 8 keeps it closed.
    for (const Case c : {Case{true, 1, true, true}, Case{true, 8, true, false}, Case{false, 1, false, false}}) {
        set.ResoOut_Mode = c.manual;
        set.ResoOut_Ord = c.ord;
        const OutputResolutionEnables e = outputResolutionEnables(session().CurrentModelRange, true, set);
        EXPECT_TRUE(e.modeAndSize);
        EXPECT_EQ(e.presetAndSend, c.preset) << c.manual << " " << c.ord;
        EXPECT_EQ(e.custom, c.custom) << c.manual << " " << c.ord;
    }
    // With the flag off, every group is off, which equals the default-constructed value.
    EXPECT_EQ(outputResolutionEnables(session().CurrentModelRange, false, set), OutputResolutionEnables{});
}

TEST_F(OutputResolutionEnableRules, InputTimingGroupsFollowTheShownSources)
{
    // Number 1 on both inputs is the custom timing, so a group is fully on whenever some open
    // image shows that input.
    set.ResoIn_HDMI_Ord = 1;
    set.ResoIn_DVI_Ord = 1;
    OutputResolutionEnables e = outputResolutionEnables(session().CurrentModelRange, true, set);
    EXPECT_EQ(e.hdmi, (TimingGroupEnables{true, true})) << "open image 2 shows HDMI";
    EXPECT_EQ(e.dvi, (TimingGroupEnables{false, false})) << "no image shows DVI";

    set.ResoIn_HDMI_Ord = 3; // a preset: the custom timing is off
    set.GetWindow_Paras(1).Win_Type = 0; // image 2 closed
    set.GetWindow_Paras(0).Win_Source = 0; // image 1 DVI
    // Three changes at once. HDMI loses its open image, so its group is off whatever number it
    // has. Image 1 now shows DVI, which still has number 1 and opens both DVI edits.
    e = outputResolutionEnables(session().CurrentModelRange, true, set);
    EXPECT_EQ(e.hdmi, (TimingGroupEnables{false, false})) << "a closed image shows nothing";
    EXPECT_EQ(e.dvi, (TimingGroupEnables{true, true}));
}

} // namespace
