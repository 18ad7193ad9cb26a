#pragma once

// Rules of the custom input timing of protocol family 0 (the DVI and HDMI
// groups of the input page): the preset lists, the width, height and rate
// commits that keep a custom timing inside the input's EDID range and its
// pixel clock, and the parameter-block request.
//
// Signed 64-bit throughout; a zero divisor (a minimum rate of 0, blanking
// and minimum adding up to 0, a rate of 0) sets no limit from its step, and
// an increment of 0 aligns nothing.

#include "ui/pages/edid_rules.h"

#include <QStringList>

#include <optional>

class TKSM_para;

enum class TimingInput : Byte { DVI, HDMI };

// Source id of the input's EDID entry (DVI 0, HDMI 1), its source group in
// the family-0 source table, the special sign of its request (2, 4) and its
// bit in the pending EDID flags.
Word timingSourceId(TimingInput input);
Word timingGroup(TimingInput input);
Word timingSign(TimingInput input);

// The range of the input; null when none covers its group.
const tag_KSMRangeEDID *timingRange(TimingInput input, const tag_KSMRange &range);

// Check_DVIW / _HDMIW, Check_DVIH / _HDMIH, Check_DVIFreq / _HDMIFreq
// without the store. incW, incH: Range_LED_W_Increment, Range_LED_H_Increment.
EdidTiming customTimingCommitW(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH);
EdidTiming customTimingCommitH(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH);
EdidTiming customTimingCommitF(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH);

// The timing, blanking included, fits the range's clock.
bool customTimingFits(const tag_KSMRangeEDID &range, std::int64_t w, std::int64_t h, std::int64_t rate);

enum class TimingField : Byte { Width, Height, Rate };

// A whole commit: nothing when no range covers the input; otherwise the
// commit's timing, stored into the input's entry of the edited set, and the
// input's bit of edidChanged set.
std::optional<EdidTiming> checkCustomTiming(TimingInput input, TimingField field, const TimingEdits &edits,
                                            TKSM_para &edited, Word &edidChanged, const tag_KSMRange &range);

// cbb_M_DVI_ResoOrdChange / _HDMI_: the item index brought into the list,
// the input's resolution number stored in the edited set (kept when no name
// matches), and whether the custom edits are enabled (number 1). With
// another number the handler remembers the item in m_ResoOrd_DVI / _HDMI.
// Nothing is sent. None for an empty list.
struct PresetChoice {
    int item = 0;
    Word number = 0;
    bool customEdits = false;
    bool operator==(const PresetChoice &) const = default;
};
std::optional<PresetChoice> choosePreset(TimingInput input, int item, const QStringList &items, TKSM_para &edited);

// rzbtbtn_M_DVI_SetupClick / _HDMI_. With the custom number (1) the stored
// entry must exist, a range must cover the input and the timing must fit
// its clock, else the warning text and nothing stored or sent. Demo: the
// device copy takes the number and the edits, the input's pending bit is
// cleared (action Demo). Otherwise (family 0): the link check and the
// parameter-block request with the input's sign.
struct TimingSend : WriteOutcome {
    const char *warning = nullptr; // caption "Prompt", warning icon
};
TimingSend customTimingSendWrite(TimingInput input, const EdidTiming &edits, const PageTarget &target,
                                 Word &edidChanged, const tag_KSMRange &range, const LinkGate &linkBusy);
