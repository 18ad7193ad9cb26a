/*
 * Moves an LED screen layout between the stored TKSM_para fields, the page's numbered edits and
 * the int64 working copy LedWork used while fitting. toLayout clamps each working value back into
 * a Word. PageEdits writes into its LedWork only through setLed, setSize and setPos, which clamp
 * to the current mode's edit ranges when m_clamp is set. Its layout helpers build cross, strip and
 * copy layouts on top of those setters.
 */
#include "ui/screen/led_layout.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/screen/led_work.h"

#include <algorithm>
#include <limits>

namespace {

Word &fieldOf(LedRect &r, int field)
{
    switch (field) {
    case FieldX:
        return r.x;
    case FieldY:
        return r.y;
    case FieldW:
        return r.w;
    default:
        return r.h;
    }
}

struct OutFields {
    Word TKSM_paraFields::*x, TKSM_paraFields::*y, TKSM_paraFields::*w, TKSM_paraFields::*h;
};

// One row per output, OUT1 first; ledLayoutOf and storeLedLayout walk it in the same order, so
// out[i] always pairs with the Out(i+1) fields.
constexpr std::array<OutFields, 4> paraOutputs = {{
    {&TKSM_paraFields::Out1_X, &TKSM_paraFields::Out1_Y, &TKSM_paraFields::Out1_W, &TKSM_paraFields::Out1_H},
    {&TKSM_paraFields::Out2_X, &TKSM_paraFields::Out2_Y, &TKSM_paraFields::Out2_W, &TKSM_paraFields::Out2_H},
    {&TKSM_paraFields::Out3_X, &TKSM_paraFields::Out3_Y, &TKSM_paraFields::Out3_W, &TKSM_paraFields::Out3_H},
    {&TKSM_paraFields::Out4_X, &TKSM_paraFields::Out4_Y, &TKSM_paraFields::Out4_W, &TKSM_paraFields::Out4_H},
}};

EditRange upTo(std::int64_t max, std::int64_t step = 1)
{
    return EditRange{0, max, step};
}

} // namespace

LedLayout ledLayoutOf(const TKSM_para &para)
{
    LedLayout l;
    l.W = para.LED_W;
    l.H = para.LED_H;
    l.freq = para.LED_Freq;
    l.mode = para.DeviceMode;
    l.type = para.Splic_Status;
    for (std::size_t i = 0; i < 4; ++i) {
        const OutFields &f = paraOutputs[i];
        l.out[i] = LedRect{para.*f.x, para.*f.y, para.*f.w, para.*f.h};
    }
    return l;
}

void storeLedLayout(const LedLayout &layout, TKSM_para &para)
{
    para.LED_W = layout.W;
    para.LED_H = layout.H;
    para.LED_Freq = layout.freq;
    para.DeviceMode = layout.mode;
    para.Splic_Status = layout.type;
    for (std::size_t i = 0; i < 4; ++i) {
        const OutFields &f = paraOutputs[i];
        para.*f.x = layout.out[i].x;
        para.*f.y = layout.out[i].y;
        para.*f.w = layout.out[i].w;
        para.*f.h = layout.out[i].h;
    }
}

bool ledSheetFamily(const tag_KSMRange &range)
{
    return range.KSM_Protocol >= 1 && range.KSM_Protocol <= 3;
}

bool hasSpliceModes(const tag_KSMRange &range)
{
    return range.Range_Splic_Mode != 0 && range.Range_LED_OutCount > 1;
}

// A record with 0 outputs still lays out one, and one with more than four is cut to four.
Word outputCount(const tag_KSMRange &range)
{
    return std::clamp<Word>(range.Range_LED_OutCount, 1, 4);
}

// Without a per-device refresh choice the model's own Range_LED_Freq is used, whatever the set
// holds.
Word refreshInUse(Word freq, const tag_KSMRange &range)
{
    return range.Enable_OutFreq ? freq : range.Range_LED_Freq;
}

Word ledEditValue(const LedLayout &layout, int edit)
{
    if (edit == EditLedW)
        return layout.W;
    if (edit == EditLedH)
        return layout.H;
    // Edits after the two LED sizes come in groups of four per output: edit e is output (e-2)/4,
    // field (e-2)%4; e.g. edit 9 gives output index 1, field index 3.
    LedRect r = layout.out[std::size_t((edit - 2) / 4)];
    return fieldOf(r, (edit - 2) % 4);
}

// Bit 0 selects both LED size edits; bit k (1 to 4) selects the four edits of output k starting at
// outEdit(k, FieldX). E.g. mask 0b101 gives the LED edits plus OUT2's four.
std::uint32_t ledEditsOfMask(Word mask)
{
    std::uint32_t edits = 0;
    if (mask & 1u)
        edits |= (1u << EditLedW) | (1u << EditLedH);
    for (int k = 1; k <= 4; ++k) {
        if (mask & (1u << k))
            edits |= 0xFu << outEdit(k, FieldX);
    }
    return edits;
}

void setLedEditValue(LedLayout &layout, int edit, Word value)
{
    if (edit == EditLedW)
        layout.W = value;
    else if (edit == EditLedH)
        layout.H = value;
    else
        fieldOf(layout.out[std::size_t((edit - 2) / 4)], (edit - 2) % 4) = value;
}

std::int64_t EditRange::clamp(std::int64_t v) const
{
    // A Max below Min (a damaged record) leaves Min, as the spin edits do.
    return std::max(min, std::min(v, max));
}

const EditRange &LedEditRanges::of(int edit) const
{
    if (edit == EditLedW)
        return ledW;
    if (edit == EditLedH)
        return ledH;
    switch ((edit - 2) % 4) {
    case FieldX:
        return outX;
    case FieldY:
        return outY;
    case FieldW:
        return outW;
    default:
        return outH;
    }
}

// Mode 0 takes the base ranges with output ranges marked unset; in splice modes the output sizes
// get their own maxima, and in horizontal splicing (mode 3) the output height is bounded by the
// LED height maximum.
LedEditRanges ledEditRanges(Word mode, const tag_KSMRange &range)
{
    if (mode == 0) {
        LedEditRanges r = ledBaseEditRanges(range);
        r.outputsSet = false;
        return r;
    }
    LedEditRanges r;
    r.ledW = upTo(range.Range_LED_W_Max, range.Range_LED_W_Increment);
    r.ledH = upTo(range.Range_LED_H_Max, range.Range_LED_H_Increment);
    r.outX = upTo(range.Range_LED_W_Max);
    r.outY = upTo(range.Range_LED_H_Max);
    r.outW = upTo(range.Splic_Out_W_Max, range.Splic_Out_W_Increment);
    r.outH = upTo(mode == 3 ? range.Range_LED_H_Max : range.Splic_Out_H_Max, range.Splic_Out_H_Increment);
    return r;
}

LedEditRanges ledBaseEditRanges(const tag_KSMRange &range)
{
    LedEditRanges r;
    r.ledW = upTo(range.Range_LED_W_Max, range.Range_LED_W_Increment);
    r.ledH = upTo(range.Range_LED_H_Max, range.Range_LED_H_Increment);
    r.outX = upTo(range.Range_LED_W_Max);
    r.outY = upTo(range.Range_LED_H_Max);
    r.outW = upTo(std::min(range.Splic_Out_W_Max, range.Range_LED_W_Max), range.Splic_Out_W_Increment);
    r.outH = upTo(std::min(range.Splic_Out_H_Max, range.Range_LED_H_Max), range.Splic_Out_H_Increment);
    return r;
}

namespace ledwork {

AxisRange axisRange(const tag_KSMRange &r, Axis a)
{
    if (a == Axis::Width)
        return {r.Range_LED_W_Max, r.Range_LED_W_Min, r.Range_LED_W_Increment, r.Splic_LED_W_Max,
                r.Splic_LED_W_Min, r.Splic_Out_W_Max, r.Splic_Out_W_Min, r.Splic_Out_W_Increment};
    return {r.Range_LED_H_Max, r.Range_LED_H_Min, r.Range_LED_H_Increment, r.Splic_LED_H_Max,
            r.Splic_LED_H_Min, r.Splic_Out_H_Max, r.Splic_Out_H_Min, r.Splic_Out_H_Increment};
}

// Number of outputs side by side along axis a: cross splits each axis in two, vertical stacks
// outputs along the height, horizontal along the width, other modes take one. E.g. horizontal with
// 3 outputs gives 3 for width, 1 for height.
std::int64_t outputsAlong(Word mode, Axis a, const tag_KSMRange &r)
{
    switch (mode) {
    case 1:
        return 2;
    case 2:
        return a == Axis::Height ? outputCount(r) : 1;
    case 3:
        return a == Axis::Width ? outputCount(r) : 1;
    default:
        return 1;
    }
}

Bound budgetAlong(Axis a, std::int64_t other, Word pc, Word f, const tag_KSMRange &range)
{
    return a == Axis::Width ? budgetW(other, pc, f, range) : budgetH(other, pc, f, range);
}

LedWork toWork(const LedLayout &l)
{
    LedWork w;
    w.led[0] = l.W;
    w.led[1] = l.H;
    w.freq = l.freq;
    w.mode = l.mode;
    w.type = l.type;
    for (int i = 0; i < 4; ++i) {
        const LedRect &r = l.out[std::size_t(i)];
        w.pos[0][i] = r.x;
        w.pos[1][i] = r.y;
        w.size[0][i] = r.w;
        w.size[1][i] = r.h;
    }
    return w;
}

LedLayout toLayout(const LedWork &w)
{
    // Working values can go below 0 or above the Word range during fitting; each is clamped into
    // 0..max Word, e.g. -5 becomes 0.
    const auto word = [](std::int64_t v) {
        return static_cast<Word>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<Word>::max()));
    };
    LedLayout l;
    l.W = word(w.led[0]);
    l.H = word(w.led[1]);
    l.freq = w.freq;
    l.mode = w.mode;
    l.type = w.type;
    for (int i = 0; i < 4; ++i)
        l.out[std::size_t(i)] = LedRect{word(w.pos[0][i]), word(w.pos[1][i]), word(w.size[0][i]), word(w.size[1][i])};
    return l;
}

LedEditRanges PageEdits::ranges() const
{
    return ledEditRanges(m_work.mode, m_range);
}

// ranges() is recomputed on each call, so the clamp follows the mode currently held in m_work.
void PageEdits::setLed(Axis a, std::int64_t v)
{
    if (m_clamp) {
        const LedEditRanges r = ranges();
        v = (a == Axis::Width ? r.ledW : r.ledH).clamp(v);
    }
    m_work.ledOf(a) = v;
}

void PageEdits::setSize(Axis a, int i, std::int64_t v)
{
    if (m_clamp) {
        const LedEditRanges r = ranges();
        v = (a == Axis::Width ? r.outW : r.outH).clamp(v);
    }
    m_work.sizeOf(a, i) = v;
}

void PageEdits::setPos(Axis a, int i, std::int64_t v)
{
    if (m_clamp) {
        const LedEditRanges r = ranges();
        v = (a == Axis::Width ? r.outX : r.outY).clamp(v);
    }
    m_work.posOf(a, i) = v;
}

void PageEdits::ledFromOutputs()
{
    setLed(Axis::Width, m_work.endOf(Axis::Width, 3));
    setLed(Axis::Height, m_work.endOf(Axis::Height, 3));
}

void PageEdits::setAll(Axis a, std::int64_t v)
{
    for (int i = 0; i < 4; ++i)
        setSize(a, i, v);
}

void PageEdits::chainFrom(Axis a, int i)
{
    // Each later output starts at endOf the one before it; starting at max(i, 1) keeps OUT1's
    // position, so chainFrom(a, 0) acts like chainFrom(a, 1).
    for (int j = std::max(i, 1); j < 4; ++j)
        setPos(a, j, m_work.endOf(a, j - 1));
}

void PageEdits::strips(Axis a, std::int64_t total, Word n)
{
    // The total is split evenly over the first n outputs (n cut to 1..4) by integer division, the
    // rest get 0; e.g. 1000 over 3 gives 333 each and 1 is dropped.
    const std::int64_t count = std::clamp<Word>(n, 1, 4);
    for (int i = 0; i < 4; ++i)
        setSize(a, i, i < count ? total / count : 0);
    chainFrom(a, 1);
}

void PageEdits::quartersOn(Axis a, std::int64_t total)
{
    // Integer halving: an odd total loses one, e.g. 1001 gives 500 per output.
    setAll(a, total / 2);
    // OUT2 starts right of OUT1 (and OUT3 below it); OUT4 on both.
    const int beside = a == Axis::Width ? 1 : 2;
    const std::int64_t start = m_work.endOf(a, 0);
    setPos(a, beside, start);
    setPos(a, 3, start);
}

// OUT1 goes to the origin first because quartersOn starts the other outputs from its end; the last
// two lines put OUT2 on OUT1's row and OUT3 on OUT1's column.
void PageEdits::quarters()
{
    setPos(Axis::Width, 0, 0);
    setPos(Axis::Height, 0, 0);
    quartersOn(Axis::Width, m_work.led[0]);
    quartersOn(Axis::Height, m_work.led[1]);
    setPos(Axis::Height, 1, m_work.pos[1][0]);
    setPos(Axis::Width, 2, m_work.pos[0][0]);
}

// The first n outputs each show the whole screen from the origin; the others get zero size.
void PageEdits::copyLayout(Word n)
{
    for (int i = 0; i < 4; ++i) {
        setPos(Axis::Width, i, 0);
        setPos(Axis::Height, i, 0);
        setSize(Axis::Width, i, i < n ? m_work.led[0] : 0);
        setSize(Axis::Height, i, i < n ? m_work.led[1] : 0);
    }
}

// n is used by the strip modes and copies by copy mode; mode 0 or any other value leaves the
// outputs as they are.
void PageEdits::evenLayout(Word n, Word copies)
{
    switch (m_work.mode) {
    case 1:
        quarters();
        break;
    case 2:
        stripLayout(Axis::Height, n);
        break;
    case 3:
        stripLayout(Axis::Width, n);
        break;
    case 4:
        copyLayout(copies);
        break;
    default:
        break;
    }
}

void PageEdits::stripLayout(Axis a, Word n)
{
    const Axis c = otherAxis(a);
    setPos(a, 0, 0);
    strips(a, m_work.ledOf(a), n);
    for (int i = 0; i < 4; ++i) {
        setPos(c, i, 0);
        setSize(c, i, m_work.ledOf(c));
    }
}

} // namespace ledwork
