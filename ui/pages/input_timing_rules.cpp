/*
 * Pure rules for family 0's custom DVI and HDMI input timings, used by the page without touching
 * widgets. Width, height and rate are clamped so that (w + EDID_HTotal) × (h + EDID_VTotal) × rate
 * stays within the range's edidClock, with each dimension aligned down to the model's increment.
 * timingRange finds the EDID range through the family-0 source table row of the input.
 * checkCustomTiming commits an edit into the edited set and sets the input's changed bit.
 * customTimingSendWrite checks the stored entry, then either writes a demo device and clears the
 * bit or builds a gated request.
 */
#include "ui/pages/input_timing_rules.h"

#include "jobs/write_job_support.h"
#include "model/bits.h"
#include "model/device_lookup.h"
#include "model/ksm_para.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/screen/resolution_list_rules.h"

#include <algorithm>

namespace {

// a / b / c, or nothing when a divisor is 0 or below: such a step sets no
// limit.
std::optional<std::int64_t> quotient(std::int64_t a, std::int64_t b, std::int64_t c = 1)
{
    // A divisor of zero or below sets no limit, so the caller keeps its cap; quotient(1000, 10, 4)
    // gives 25.
    if (b <= 0 || c <= 0)
        return std::nullopt;
    return a / b / c;
}

// cap, lowered to q - blank when q exists.
std::int64_t limitBy(std::int64_t cap, std::optional<std::int64_t> q, std::int64_t blank)
{
    // For example, cap 1920, q 2000 and blank 160 give min(1920, 1840), which is 1840.
    return q ? std::min(cap, *q - blank) : cap;
}

std::int64_t aligned(std::int64_t v, Word increment)
{
    // Truncates down to a multiple, so 1366 with increment 8 becomes 1360. Increment 0 leaves the
    // value as it is.
    return increment == 0 ? v : v / increment * increment;
}

struct Timing {
    std::int64_t w, h, f;
};

struct RangeValues {
    std::int64_t clock, hb, vb, wMin, wMax, hMin, hMax, fMin, fMax;
};

RangeValues valuesOf(const tag_KSMRangeEDID &r)
{
    return {edidClock(r), r.EDID_HTotal, r.EDID_VTotal, r.EDID_W_Min, r.EDID_W_Max,
            r.EDID_H_Min, r.EDID_H_Max,  r.EDID_Freq_Min, r.EDID_Freq_Max};
}

EdidTiming result(const Timing &t)
{
    return {saturatedWord(t.w), saturatedWord(t.h), saturatedWord(t.f)};
}

// One dimension of a timing with its range bounds, blanking and alignment.
struct Dimension {
    std::int64_t value, min, max, blank;
    Word increment;
};

// The width commit, and with the dimensions swapped the height commit: the
// edited dimension within what the clock leaves at the smallest other
// dimension and the lowest rate; then the rate within what one line (or
// column) of it leaves; then the other dimension within what is left at
// that rate.
void commitDimension(Dimension &first, Dimension &other, std::int64_t &rate, const RangeValues &r)
{
    // The largest first dimension the clock allows at the smallest other dimension and the lowest
    // rate. With clock 6000000, other min 100 plus blank 20, and fMin 50, the quotient is 1000;
    // with first blank 100 the cap is at most 900.
    const std::int64_t firstMax = limitBy(first.max, quotient(r.clock, other.min + other.blank, r.fMin), first.blank);
    first.value = aligned(clampLowWins(first.value, first.min, firstMax), first.increment);
    // Lines (or columns) per second the clock gives at the committed dimension. Without it, the
    // rate and the other dimension keep only their range bounds.
    const std::optional<std::int64_t> line = quotient(r.clock, first.blank + first.value);
    const std::int64_t fmax = line ? limitBy(r.fMax, quotient(*line, other.min + other.blank), 0) : r.fMax;
    rate = clampLowWins(rate, r.fMin, fmax);
    // What one line leaves at the committed rate, less blanking, caps the other dimension.
    const std::int64_t otherMax = line ? limitBy(other.max, quotient(*line, rate), other.blank) : other.max;
    other.value = aligned(clampLowWins(other.value, other.min, otherMax), other.increment);
}

Dimension widthOf(const RangeValues &r, std::int64_t w, Word incW)
{
    return {w, r.wMin, r.wMax, r.hb, incW};
}

Dimension heightOf(const RangeValues &r, std::int64_t h, Word incH)
{
    return {h, r.hMin, r.hMax, r.vb, incH};
}

EdidTiming commitEdited(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH,
                        bool heightFirst)
{
    const RangeValues r = valuesOf(range);
    // The height commit runs the same steps with width and height swapped, so the dimension just
    // edited is fitted first.
    Dimension w = widthOf(r, edits.w, incW), h = heightOf(r, edits.h, incH);
    std::int64_t rate = edits.rate;
    if (heightFirst)
        commitDimension(h, w, rate, r);
    else
        commitDimension(w, h, rate, r);
    return result({w.value, h.value, rate});
}

} // namespace

// Source ids 0 and 1 are the keys of the EDID entries in a parameter set.
Word timingSourceId(TimingInput input)
{
    return input == TimingInput::DVI ? 0 : 1;
}

Word timingGroup(TimingInput input)
{
    // The "DVI" and "HDMI" rows of the family-0 source table.
    const std::size_t row = input == TimingInput::DVI ? 0 : 1;
    // Falls back to 0xFFFF when the table has no such row.
    return row < SourceTypes0.size() ? SourceTypes0[row].sourceImagenum : Word(0xFFFF);
}

Word timingSign(TimingInput input)
{
    return input == TimingInput::DVI ? 2 : 4;
}

const tag_KSMRangeEDID *timingRange(TimingInput input, const tag_KSMRange &range)
{
    return edidRangeFor(timingGroup(input), range.Range_EDID);
}

EdidTiming customTimingCommitW(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH)
{
    return commitEdited(range, edits, incW, incH, false);
}

EdidTiming customTimingCommitH(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH)
{
    return commitEdited(range, edits, incW, incH, true);
}

// The rate is fitted first, against the smallest width and height. Height is then fitted at that
// rate with the smallest width, and width last with the committed height.
EdidTiming customTimingCommitF(const tag_KSMRangeEDID &range, const TimingEdits &edits, Word incW, Word incH)
{
    const RangeValues r = valuesOf(range);
    Timing t{edits.w, edits.h, edits.rate};
    const std::int64_t fmax = limitBy(r.fMax, quotient(r.clock, r.hMin + r.vb, r.wMin + r.hb), 0);
    t.f = clampLowWins(t.f, r.fMin, fmax);
    const std::int64_t hmax = limitBy(r.hMax, quotient(r.clock, r.wMin + r.hb, t.f), r.vb);
    t.h = aligned(clampLowWins(t.h, r.hMin, hmax), incH);
    const std::int64_t wmax = limitBy(r.wMax, quotient(r.clock, r.vb + t.h, t.f), r.hb);
    t.w = aligned(clampLowWins(t.w, r.wMin, wmax), incW);
    return result(t);
}

// The check is not clamped, so a timing committed before a model change can fail it.
bool customTimingFits(const tag_KSMRangeEDID &range, std::int64_t w, std::int64_t h, std::int64_t rate)
{
    // Taken as the Word fields they are stored in, so the product stays far
    // inside 64 bits.
    const std::int64_t need = (std::int64_t(saturatedWord(w)) + range.EDID_HTotal)
                              * (std::int64_t(saturatedWord(h)) + range.EDID_VTotal)
                              * std::int64_t(saturatedWord(rate));
    return need <= edidClock(range);
}

// Without an EDID range for the input, nothing is stored and no bit is set.
std::optional<EdidTiming> checkCustomTiming(TimingInput input, TimingField field, const TimingEdits &edits,
                                            TKSM_para &edited, Word &edidChanged, const tag_KSMRange &range)
{
    const tag_KSMRangeEDID *r = timingRange(input, range);
    if (!r)
        return std::nullopt;
    const Word incW = range.Range_LED_W_Increment, incH = range.Range_LED_H_Increment;
    EdidTiming t;
    switch (field) {
    case TimingField::Width: t = customTimingCommitW(*r, edits, incW, incH); break;
    case TimingField::Height: t = customTimingCommitH(*r, edits, incW, incH); break;
    case TimingField::Rate: t = customTimingCommitF(*r, edits, incW, incH); break;
    }
    const Word source = timingSourceId(input);
    // Stored even when the commit changed nothing, and the changed bit is set each time.
    SetEdidEntry(edited, source, t.w, t.h, t.rate);
    SetBitWord(edidChanged, source, true);
    return t;
}

// The item is clamped into the list: -1 becomes 0, and 9 with five items becomes 4. A name that is
// no preset keeps the set's number. Preset number 1 opens the custom edits.
std::optional<PresetChoice> choosePreset(TimingInput input, int item, const QStringList &items, TKSM_para &edited)
{
    if (items.isEmpty())
        return std::nullopt;
    PresetChoice c;
    c.item = std::clamp(item, 0, static_cast<int>(items.size()) - 1);
    Word &number = input == TimingInput::DVI ? edited.ResoIn_DVI_Ord : edited.ResoIn_HDMI_Ord;
    if (const std::optional<Word> n = presetNumberByName(items[c.item]))
        number = *n;
    c.number = number;
    c.customEdits = number == 1;
    return c;
}

TimingSend customTimingSendWrite(TimingInput input, const EdidTiming &edits, const PageTarget &target,
                                 Word &edidChanged, const tag_KSMRange &range, const LinkGate &linkBusy)
{
    TimingSend out;
    const Word source = timingSourceId(input);
    const Word number = input == TimingInput::DVI ? target.edited.ResoIn_DVI_Ord : target.edited.ResoIn_HDMI_Ord;
    // Only the custom number is checked, and only against the entry stored in the edited set, not
    // against the edits passed in.
    if (number == 1) {
        Word w = 0, h = 0, rate = 0;
        const tag_KSMRangeEDID *r = timingRange(input, range);
        if (!GetEdidEntry(target.edited, source, w, h, rate) || !r || !customTimingFits(*r, w, h, rate)) {
            out.warning = N_("Custom input resolution beyond the available conditions!");
            return out;
        }
    }
    // A demo device takes the number and the passed edits directly and clears the input's changed
    // bit.
    if (target.demo) {
        (input == TimingInput::DVI ? target.device.ResoIn_DVI_Ord : target.device.ResoIn_HDMI_Ord) = number;
        SetEdidEntry(target.device, source, edits.w, edits.h, edits.rate);
        SetBitWord(edidChanged, source, false);
        out.action = WriteAction::Demo;
        return out;
    }
    // Outside family 0 the outcome is empty: no warning and no request.
    if (target.family != 0)
        return out;
    const TJobText text = DeviceText(input == TimingInput::DVI ? N_("Modify the DVI EDID parameters of the %s")
                                                               : N_("Modify the HDMI EDID parameters of the %s"));
    // Only the WriteOutcome part of out is filled by the gated request.
    static_cast<WriteOutcome &>(out) = gatedRequest(
        linkBusy, pageRequest(SendType_KSM_SetupParas, RequestPayload::ParaSetSigned, text, timingSign(input)));
    return out;
}
