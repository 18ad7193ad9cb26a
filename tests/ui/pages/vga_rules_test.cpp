/*
 * Tests the VGA page rules: how a typed offset is committed to the edited parameters, how the
 * timer clamps that offset and sends it as a 16-bit word, which write each button sends per
 * family, and which panels and controls each model shows. Commit takes only the upper limit and
 * may store a value below Min, so the timer clamps against both limits before anything reaches the
 * device. The fixture's target(family, demo) and gate() make up the write context, and gateCalls
 * counts gate checks.
 */
#include "page_fixture.h"

#include "ui/pages/vga_rules.h"

#include <gtest/gtest.h>

namespace {

class VgaRulesTest : public PageRulesTest
{
};

TEST_F(VgaRulesTest, NegativeOffsetIsSentAsItsTwosComplementWord)
{
    // A negative offset is sent as its two's complement in 16 bits: 65536 − 10 = 65526.
    EXPECT_EQ(vgaWord(-10), 65526);
    // Commit checks only the maximum, so −10 is stored as typed and the timer is restarted.
    ASSERT_EQ(vgaCommit(VgaAxis::X, QStringLiteral("-10"), -10, 255, edited).kind, VgaCommit::StoreRestart);
    EXPECT_EQ(edited.VGA_X, -10);

    const VgaTimerOutcome out =
        vgaTimerWrite(VgaAxis::X, QStringLiteral("-10"), false, -10, -255, 255, target(0), gate());
    ASSERT_EQ(out.write.action, WriteAction::Send);
    // X on family 0 writes number 46; Y on family 3 below writes 72.
    EXPECT_EQ(out.write.request.number, 46);
    EXPECT_EQ(out.write.request.value, 65526);
    EXPECT_EQ(out.write.request.text, QStringLiteral("Modify the VGA horizontal start of the video processor"));

    const VgaTimerOutcome y = vgaTimerWrite(VgaAxis::Y, QStringLiteral("20"), false, 20, 0, 300, target(3), gate());
    EXPECT_EQ(y.write.request.number, 72);
    EXPECT_EQ(y.write.request.text, QStringLiteral("Modify the VGA vertical start of the video processor"));
}

TEST_F(VgaRulesTest, CommitPutsBackALoneMinusAndNeverWraps)
{
    // The clamp keeps the shown value inside the given limits, and very wide limits leave −300 as
    // it is.
    EXPECT_EQ(vgaShowClamp(-300, -255, 255), -255);
    EXPECT_EQ(vgaShowClamp(-300, -1e9, 1e9), -300);

    edited.VGA_X = 12;
    const VgaCommit minus = vgaCommit(VgaAxis::X, QStringLiteral("-"), 0, 255, edited);
    // A lone minus is no number, so the edited value (12) is put back on screen.
    EXPECT_EQ(minus.kind, VgaCommit::PutBack);
    EXPECT_EQ(minus.shown, 12);
    // Typing the value already stored changes nothing.
    EXPECT_EQ(vgaCommit(VgaAxis::X, QStringLiteral("12"), 12, 255, edited).kind, VgaCommit::Unchanged);

    const VgaCommit high = vgaCommit(VgaAxis::X, QStringLiteral("300"), 300, 255, edited);
    // Above Max the commit clamps both the shown and the stored value to 255.
    EXPECT_EQ(high.shown, 255);
    EXPECT_EQ(edited.VGA_X, 255);

    vgaCommit(VgaAxis::Y, QStringLiteral("-70000"), -70000, 100, edited);
    // −70000 saturates at the int16 minimum instead of wrapping.
    EXPECT_EQ(edited.VGA_Y, -32768) << "a typed number is kept inside 16 bits, not wrapped";
}

TEST_F(VgaRulesTest, TimerClampsBeforeSendingAndKeepsTypingAlive)
{
    // While typing is still in progress (true), a lone minus only restarts the timer.
    EXPECT_EQ(vgaTimerWrite(VgaAxis::X, QStringLiteral("-"), true, 0, -255, 255, target(0), gate()).kind,
              VgaTimerOutcome::RestartTimer);
    edited.VGA_X = 7;
    const VgaTimerOutcome back = vgaTimerWrite(VgaAxis::X, QStringLiteral("-"), false, 0, -255, 255, target(0), gate());
    EXPECT_EQ(back.kind, VgaTimerOutcome::PutBack);
    EXPECT_EQ(back.shown, 7);

    // The commit has stored the typed value already; below Min it must still
    // not reach the device.
    vgaCommit(VgaAxis::X, QStringLiteral("-300"), -300, 255, edited);
    const VgaTimerOutcome low =
        vgaTimerWrite(VgaAxis::X, QStringLiteral("-300"), false, -300, -255, 255, target(0), gate());
    // The timer clamps to Min (−255) and writes the clamped value both to the device word and to
    // the edited parameters.
    EXPECT_EQ(low.shown, -255);
    EXPECT_EQ(low.write.request.value, vgaWord(-255));
    EXPECT_EQ(edited.VGA_X, -255);

    gateCalls = 0;
    // Family 4 has no VGA offset write, so even in demo mode nothing happens.
    EXPECT_EQ(vgaTimerWrite(VgaAxis::X, QStringLiteral("5"), false, 5, 0, 300, target(4, true), gate()).write.action,
              WriteAction::Nothing)
        << "the family test comes before the demo test";
    const VgaTimerOutcome demo =
        vgaTimerWrite(VgaAxis::Y, QStringLiteral("5"), false, 5, 0, 300, target(1, true), gate());
    EXPECT_EQ(demo.write.action, WriteAction::Demo);
    EXPECT_EQ(edited.VGA_Y, 5);
    EXPECT_EQ(device.VGA_Y, 5);
    // Demo mode stores the value on both sides locally and never consults the gate.
    EXPECT_EQ(gateCalls, 0);
}

TEST_F(VgaRulesTest, TimerLetsTheLowerLimitWinWhenTheLimitsCross)
{
    // A catalogue whose Min (20) lies above its Max (10): Max first, then Min.
    struct Case { std::int64_t value; double min, max; std::int64_t sent; };
    // Clamping to Max and then to the ceiling of Min lets Min win when the limits cross, e.g. 15
    // in 20..10 becomes 10 and then 20, and 15 in 10.5..9.5 becomes 9.5 and then 11.
    const Case cases[] = {
        {15, 20, 10, 20}, {5, 20, 10, 20}, {30, 20, 10, 20},
        {-50, -10, -40, -10},
        {15, 10.5, 9.5, 11}, // Ceil of the lower limit
        {15, 0, 10, 10},     // limits in order: unchanged rule
        {-5, 0, 10, 0},
    };
    for (const Case &c : cases) {
        const VgaTimerOutcome out =
            vgaTimerWrite(VgaAxis::X, QString::number(c.value), false, c.value, c.min, c.max, target(1), gate());
        EXPECT_EQ(out.shown, c.sent) << c.value << " in " << c.min << ".." << c.max;
        EXPECT_EQ(out.write.request.value, vgaWord(std::int16_t(c.sent))) << c.value;
        EXPECT_EQ(edited.VGA_X, c.sent) << c.value;
    }
}

TEST_F(VgaRulesTest, ButtonsByFamily)
{
    struct Case {
        VgaButton button;
        Word family;
        WriteAction action;
        TSendType kind;
        int number;
        const char *text;
    } cases[] = {
        {VgaButton::AutoAdjust, 0, WriteAction::Send, SendType_KSM_WriteComPara, 45, "VGA automatic adjustment"},
        {VgaButton::Adc, 0, WriteAction::Send, SendType_KSM_WriteComPara, 50, "Calibration ADC"},
        {VgaButton::Adc, 2, WriteAction::Send, SendType_KSM_WriteComPara, 69, "Calibration ADC"},
        {VgaButton::CvAdc, 1, WriteAction::Nothing, SendType_KSM_WriteComPara, 0, ""},
        {VgaButton::CvAdc, 3, WriteAction::Send, SendType_KSM_WriteComPara, 74, "Calibration ADC"},
        {VgaButton::Ddc, 1, WriteAction::Send, SendType_KSM_VGADDC, 84, "VGA-DDC writing"},
        {VgaButton::Ddc, 3, WriteAction::Send, SendType_KSM_WriteComPara, 75, "Writing DDC"},
        {VgaButton::Ddc, 4, WriteAction::Nothing, SendType_KSM_WriteComPara, 0, ""},
    };
    for (const Case &c : cases) {
        const WriteOutcome out = vgaButtonWrite(c.button, target(c.family), gate());
        EXPECT_EQ(out.action, c.action) << c.text << " family " << c.family;
        if (c.action != WriteAction::Send)
            continue;
        EXPECT_EQ(out.request.sendType, c.kind) << c.text;
        EXPECT_EQ(out.request.number, c.number) << c.text;
        // Only the family-1 DDC write uses the VGA-DDC send type; it carries an ordinal of 0,
        // while every other write carries the parameter value 1.
        EXPECT_EQ(out.request.payload,
                  c.kind == SendType_KSM_VGADDC ? RequestPayload::Ordinal : RequestPayload::Param);
        EXPECT_EQ(out.request.value, c.kind == SendType_KSM_VGADDC ? 0 : 1);
        EXPECT_EQ(out.request.text, QString::fromUtf8(c.text));
    }
    // In demo mode none of the buttons sends anything.
    for (VgaButton b : {VgaButton::AutoAdjust, VgaButton::Adc, VgaButton::CvAdc, VgaButton::Ddc})
        EXPECT_EQ(vgaButtonWrite(b, target(3, true), gate()).action, WriteAction::Nothing) << "demo";
    const PageTarget t = target(1);
    const TKSM_para before = edited;
    vgaButtonWrite(VgaButton::AutoAdjust, t, gate());
    // A button sends a command only; the edited parameters must stay equal.
    EXPECT_TRUE(edited == before) << "buttons store nothing";
}

TEST_F(VgaRulesTest, PanelsAndEnables)
{
    tag_KSMRange r;
    r.KSM_Protocol = 1;
    r.Enable_DDC = true;
    // The DDC panel can show on protocol 1 even when the model has no VGA source.
    EXPECT_EQ(vgaPanelsFor(r), (VgaPanels{false, true, true, false, false, false})) << "DDC without a VGA source";
    r.Enable_DDC = false;
    r.Enable_VGASource = r.Enable_VGADDC = r.Enable_CVBSADC = true;
    EXPECT_EQ(vgaPanelsFor(r), (VgaPanels{true, true, false, false, true, false}));
    r.KSM_Protocol = 0;
    r.Enable_VGASource = r.Enable_VGADDC = false;
    r.Enable_CVSource = true;
    EXPECT_EQ(vgaPanelsFor(r), (VgaPanels{false, false, false, true, false, false}));
    r.KSM_Protocol = 5;
    // An unknown protocol yields no panel set at all.
    EXPECT_EQ(vgaPanelsFor(r), std::nullopt);

    session().CurrentModelRange.KSM_Protocol = 0;
    TKSM_para shown;
    shown.GetWindow_Paras(0).Win_Source = 3; // CV1 on image 1
    EXPECT_EQ(vgaPageEnables(session().CurrentModelRange, true, false, true, 0, shown),
              (VgaEnables{false, false, false, false, true, false}));
    shown.GetWindow_Paras(0).Win_Source = 2; // VGA
    // In demo mode only the offset controls stay enabled, even with a VGA source shown.
    EXPECT_EQ(vgaPageEnables(session().CurrentModelRange, true, true, false, 0, shown),
              (VgaEnables{true, false, false, false, false, false}))
        << "demo: the offsets only";
    session().CurrentModelRange.KSM_Protocol = 3;
    EXPECT_EQ(vgaPageEnables(session().CurrentModelRange, true, false, true, 3, shown),
              (VgaEnables{true, true, true, true, true, true}));
    // With the first flag false, every control is off regardless of protocol.
    EXPECT_EQ(vgaPageEnables(session().CurrentModelRange, false, false, true, 3, shown), VgaEnables{});
}

} // namespace
