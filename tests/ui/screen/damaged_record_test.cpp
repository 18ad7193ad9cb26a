// A capability record with zero refresh, steps, minima, clocks and output
// count (a damaged catalogue entry or settings file) must never make a rule
// divide by zero or throw: each still gives a layout.

#include "model/ksm_para.h"
#include "ui/screen/led_checks.h"
#include "ui/screen/led_commits.h"
#include "ui/screen/led_fitting.h"
#include "ui/screen/led_output_edits.h"
#include "ui/screen/led_splice_mode.h"
#include "ui/screen/output_resolution_rules.h"

#include "led_fixture.h"

#include <gtest/gtest.h>

namespace {

// Builds a record with only the protocol, a nonzero splice-mode range, output frequency and the
// LED maximum size set, so each rule meets zero steps, minima, clocks, blanking and refresh on its
// division paths.
tag_KSMRange damaged()
{
    tag_KSMRange r; // every limit, step, clock and count 0
    r.KSM_Protocol = 1;
    r.Range_Splic_Mode = 15;
    r.Enable_OutFreq = true;
    r.Range_LED_W_Max = 8000;
    r.Range_LED_H_Max = 4000;
    return r;
}

TEST(DamagedRecord, EveryRuleStillAnswers)
{
    // A 1920 x 1080 cross split into four 960 x 540 quarters; as() forces each mode and type onto
    // it, so even combinations the record may not offer reach the rules.
    const LedLayout base = layout(1920, 1080, 1, 0,
                                  {rect(0, 0, 960, 540), rect(960, 0, 960, 540), rect(0, 540, 960, 540),
                                   rect(960, 540, 960, 540)},
                                  0);
    // No outputs, too few for a cross, and a full set of four.
    for (const Word outputs : {Word(0), Word(2), Word(4)}) {
        tag_KSMRange r = damaged();
        r.Range_LED_OutCount = outputs;
        FakeReload reload;
        // Every combination of modes 0 to 5 and types 0 to 2 is tried; the per-output rules also
        // get each index from 1 to 4 on both axes.
        for (Word mode = 0; mode <= 5; ++mode) {
            for (Word type = 0; type <= 2; ++type) {
                const LedLayout para = as(base, mode, type);
                SCOPED_TRACE(testing::Message() << "outputs " << outputs << " mode " << mode << " type " << type);
                EXPECT_NO_THROW(checkLedSplicParas(para, para, false, false, r, reload.fn()));
                EXPECT_NO_THROW(spliceModeChange(para, 3, r, reload.fn()));
                for (const Axis axis : {Axis::Width, Axis::Height}) {
                    EXPECT_NO_THROW(fitLedWidth(para, 3000, r, reload.fn()));
                    EXPECT_NO_THROW(fitLedHeight(para, 3000, r, reload.fn()));
                    EXPECT_NO_THROW(commitLedSize(axis, para, 0, r));
                    for (int k = 1; k <= 4; ++k) {
                        EXPECT_NO_THROW(refitUnequal(para, k, axis, 700, r, reload.fn()));
                        EXPECT_NO_THROW(commitOutputSize(k, axis, para, 700, r, reload.fn()));
                    }
                }
            }
        }
        // Clearing the splice modes and setting Txc1 sends the plain check and the width fit down
        // the sending-card path, with the same zero limits.
        LedLayout plain = base;
        tag_KSMRange cards = r;
        cards.Range_Splic_Mode = 0;
        cards.Enable_Txc1 = true;
        EXPECT_NO_THROW(checkLedParas(plain, plain, false, false, cards));
        EXPECT_NO_THROW(fitLedWidth(as(plain, 0, 0), 3000, cards, reload.fn()));
    }

    // Protocol 0 reaches the resolution and timing rules; each timing carries a refresh of 0, and
    // the LED limits are default-built.
    tag_KSMRange family0 = damaged();
    family0.KSM_Protocol = 0;
    TKSM_para p;
    p.ResoOut_Mode = true;
    for (const TimingAxis axis : {TimingAxis::Width, TimingAxis::Height, TimingAxis::Refresh}) {
        EXPECT_NO_THROW(commitCustomTiming(axis, ResolutionTiming{3840, 1080, 0}, family0));
        EXPECT_NO_THROW(commitLedTiming(false, axis, ResolutionTiming{3840, 1080, 0}, LedLimits{}, family0));
    }
    EXPECT_NO_THROW(ledLimitsFromResolution(p, family0, LedLimits{}));
}

} // namespace
