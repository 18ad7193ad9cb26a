/*
 * Checks the numeric rules behind parameter writes: clamping a typed value into fractional limits,
 * choosing a parameter's request number by device family, and the delay timer's write. That write
 * clamps the value, stores it into the edited copy and builds a request unless the device family,
 * a busy link or demo mode stops it. A refused request can be undone from the stored field the
 * write returns.
 */
#include "ui/pages/page_fixture.h"

#include "model/param_numbering.h"
#include "ui/pages/effect_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The largest signed 64-bit value, used to show that huge limits do not overflow.
constexpr std::int64_t Top = std::numeric_limits<std::int64_t>::max();

TEST(ClampAndMirror, LowerFirstUpperLastInSigned64Bit)
{
    // The lower limit, rounded up, is applied before the upper, rounded down, so with Min 60 and
    // Max 40 a value of 50 is raised to 60 and then cut to 40; NaN limits give 0.
    struct Case {
        std::int64_t value;
        double min, max;
        std::int64_t expected;
    } cases[] = {
        {0, 0.5, 99.5, 1},       // Ceil(Min)
        {100, 0.5, 99.5, 99},    // Floor(Max)
        {50, 0.5, 99.5, 50},
        {50, 60, 40, 40},        // Min > Max: the upper limit wins
        {-300, -255, 255, -255}, // negative limits
        {-1, -0.5, 10, 0},
        {Top, 0, 1e300, Top},    // a limit past 64 bits counts as its end
        {-5, -1e300, 1e300, -5},
        {7, std::nan(""), std::nan(""), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clampAndMirror(c.value, c.min, c.max), c.expected) << c.value << " in " << c.min << ".." << c.max;

    EXPECT_EQ(clampAbove(150, 99.5), 99);
    EXPECT_EQ(clampAbove(-5, 10), -5) << "typing below Min is kept until the timer";
    EXPECT_EQ(showClamp(5, 70000, 1e9), 0xFFFF) << "a shown Word never wraps";
}

TEST(ParamNumber, ColumnByFamilyAndNoneOutsideIt)
{
    // Family 0 takes the first number, families 1 and 2 the second, family 3 the third, and family
    // 4 none.
    const FamilyNumbers n{5, 6, 7};
    EXPECT_EQ(paramNumber(0, n), Byte(5));
    EXPECT_EQ(paramNumber(1, n), Byte(6));
    EXPECT_EQ(paramNumber(2, n), Byte(6));
    EXPECT_EQ(paramNumber(3, n), Byte(7));
    EXPECT_EQ(paramNumber(4, n), std::nullopt);
    EXPECT_EQ(paramNumber(0, NoNumber, 15, 14), std::nullopt);
    EXPECT_EQ(paramNumber(1, 0, 300, 0), std::nullopt) << "a number must fit the request's byte";
}

class DebouncedWriteTest : public PageRulesTest
{
};

// The delay timer's write, for several controls, families and situations.
TEST_F(DebouncedWriteTest, TimerWriteByFamilyDemoAndBusyLink)
{
    // number is checked only for Send. The unchanged values come from a default TKSM_para: 50 for
    // brightness, 5 for sharpness and 128 for the device's colour gains.
    struct Case {
        const char *name;
        ParamField field;
        Word family;
        bool demo, busy;
        std::int64_t value;
        double min, max;
        WriteAction action;
        int number;     // of the request, Send only
        Word stored;    // in the edited copy afterwards
        Word deviceAfter;
    } cases[] = {
        {"red gain, family 3", ParamField::ColorTemp_R, 3, false, false, 60, 0, 100, WriteAction::Send, 11, 60, 128},
        {"red gain, family 0", ParamField::ColorTemp_R, 0, false, false, 60, 0, 100, WriteAction::Send, 35, 60, 128},
        {"blue gain, family 0", ParamField::ColorTemp_B, 0, false, false, 60, 0, 100, WriteAction::Send, 36, 60, 128},
        {"typed 150 with Max 100", ParamField::ColorTemp_R, 0, false, false, 150, 0, 100, WriteAction::Send, 35, 100,
         128},
        {"fractional limits", ParamField::Brightness, 1, false, false, 0, 0.5, 99.5, WriteAction::Send, 6, 1, 50},
        {"sharpness has no family-0 number", ParamField::Sharpness, 0, false, false, 7, 0, 10, WriteAction::Nothing, 0,
         5, 5},
        {"family 4", ParamField::Brightness, 4, false, false, 70, 0, 100, WriteAction::Nothing, 0, 50, 50},
        {"busy link", ParamField::Brightness, 1, false, true, 70, 0, 100, WriteAction::Busy, 0, 50, 50},
        {"demo, any family", ParamField::Brightness, 4, true, false, 70, 0, 100, WriteAction::Demo, 0, 70, 70},
        {"demo clamps too", ParamField::Audio_Volume, 1, true, false, -3, 0, 100, WriteAction::Demo, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // Both copies are reset for each case so that a write from an earlier case cannot show up
        // in the next.
        edited = TKSM_para();
        device = TKSM_para();
        busy = c.busy;
        gateCalls = 0;
        const DebouncedParam *param = effectParam(c.field);
        ASSERT_NE(param, nullptr) << c.name;
        const DebouncedOutcome out =
            debouncedTimerWrite(*param, c.value, c.min, c.max, target(c.family, c.demo), gate());
        // In demo mode the clamped value goes into both copies with no request, while a Send
        // leaves the device copy untouched.
        EXPECT_EQ(out.action, c.action) << c.name;
        EXPECT_EQ(ReadParamField(edited, c.field), c.stored) << c.name;
        EXPECT_EQ(ReadParamField(device, c.field), c.deviceAfter) << c.name;
        // The gate, which reports the busy link, is asked once per write except in demo mode or
        // when the family has no number, so the number is looked up before the gate.
        EXPECT_EQ(gateCalls, c.demo || c.action == WriteAction::Nothing ? 0 : 1) << c.name;
        if (c.action == WriteAction::Send) {
            EXPECT_EQ(out.request.sendType, SendType_KSM_WriteComPara) << c.name;
            EXPECT_EQ(out.request.number, c.number) << c.name;
            EXPECT_EQ(out.request.value, c.stored) << c.name;
            EXPECT_EQ(out.request.specialSign, 0) << c.name;
            EXPECT_EQ(out.shown, c.stored) << c.name;
            EXPECT_TRUE(out.request.text().endsWith(QStringLiteral(" of the video processor"))) << c.name;
        }
    }
}

// A request the worker refuses to stage puts the field's previous value back.
TEST_F(DebouncedWriteTest, RefusedStagingPutsThePreviousValueBack)
{
    const DebouncedOutcome out =
        debouncedTimerWrite(*effectParam(ParamField::Contrast), 80, 0, 100, target(1), gate());
    ASSERT_EQ(out.action, WriteAction::Send);
    ASSERT_EQ(edited.Contrast, 80);
    ASSERT_TRUE(out.stored);
    // The stored field holds the previous value, 50 from the default copy, so undo brings Contrast
    // back from 80 to 50.
    undoStoredField(edited, *out.stored);
    EXPECT_EQ(edited.Contrast, 50);

    edited.GetWindow_Paras(0).Win_Cut_Switch = 0x12;
    // With ParamField::None the stored field names a window index and that window's previous cut
    // switch, here window 0.
    undoStoredField(edited, StoredField{ParamField::None, 0, 0x03});
    EXPECT_EQ(edited.GetWindow_Paras(0).Win_Cut_Switch, 0x03);
    undoStoredField(edited, StoredField{ParamField::None, 5, 0x07}); // no such window: nothing
}

TEST(FormatSD, NameThenNumberEachOnce)
{
    // The name fills %s and the number fills %d once each, so the %d inside the name stays as
    // text.
    EXPECT_EQ(formatSD(" the crop status of the %s signal source of image %d", QStringLiteral("%d HDMI"), 3),
              QStringLiteral(" the crop status of the %d HDMI signal source of image 3"));
}

} // namespace
