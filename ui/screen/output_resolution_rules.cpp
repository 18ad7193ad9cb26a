/*
 * Turns the pixel-clock budget (w + HTotal) x (h + VTotal) x f <= Range_ResolutionFull x 1,000,000
 * into a cap per axis, then commits edits by clamping. budgetChain settles the edited value first,
 * against the cap at the minima of the other two. It then settles the remaining two, each capped
 * by what is already settled. ledLimitsFromResolution turns a set's output resolution (preset,
 * custom or none) into LED maxima and chooses the minima by manual or automatic mode. The list
 * helpers map numbers to items by name, and outputResolutionSend decides whether a send may go
 * ahead.
 */
#include "ui/screen/output_resolution_rules.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/text_utils.h"
#include "model/translation.h"

#include <algorithm>

namespace {

// Range_ResolutionFull is in MHz; this scales it to pixels per second.
constexpr std::int64_t PixelsPerMHz = 1000000;

// x lowered to cap, then raised to lo: the minimum wins over a cap below it.
std::int64_t clampCap(std::int64_t x, std::int64_t lo, Bound cap)
{
    // Example: x 5000, lo 64 and cap 4096 give 4096; with cap 32 the result is 64.
    if (x > cap)
        x = cap;
    return std::max(x, lo);
}

Word word(std::int64_t v)
{
    // A negative value gives 0, and 70000 gives 65535.
    return static_cast<Word>(std::clamp<std::int64_t>(v, 0, 0xFFFF));
}

// The budget chain: the edited value within its cap at the minima of the
// other two, then the others in a fixed order.
ResolutionTiming budgetChain(TimingAxis axis, ResolutionTiming t, std::int64_t wMin, std::int64_t hMin,
                             const tag_KSMRange &r)
{
    const std::int64_t wMax = r.Range_LED_W_Max, hMax = r.Range_LED_H_Max;
    const std::int64_t fMin = r.Range_LED_Freq_Min, fMax = r.Range_LED_Freq_Max;
    const std::int64_t wi = r.Range_LED_W_Increment, hi = r.Range_LED_H_Increment;
    std::int64_t w = t.w, h = t.h, f = t.f;
    // Each lambda reads and writes the captured w, h and f, so a later cap sees the values already
    // settled.
    const auto width = [&](Bound cap) { w = floorTo(clampCap(w, wMin, minOf({cap, wMax})), wi); };
    const auto height = [&](Bound cap) { h = floorTo(clampCap(h, hMin, minOf({cap, hMax})), hi); };
    const auto refresh = [&](Bound cap) { f = clampCap(f, fMin, minOf({cap, fMax})); };
    switch (axis) {
    case TimingAxis::Width:
        // Width edit: the width is capped for the minimum height and refresh. The refresh is then
        // capped for that width at the minimum height, and the height for the settled width and
        // refresh.
        width(widest(hMin, fMin, r));
        refresh(fastest(w, hMin, r));
        height(tallest(w, f, r));
        break;
    case TimingAxis::Height:
        height(tallest(wMin, fMin, r));
        refresh(fastest(wMin, h, r));
        width(widest(h, f, r));
        break;
    case TimingAxis::Refresh:
        refresh(fastest(wMin, hMin, r));
        height(tallest(wMin, f, r));
        width(widest(h, f, r));
        break;
    }
    return ResolutionTiming{word(w), word(h), word(f)};
}

// A cap kept inside [lo, hi]: the maximum when above it, else the minimum
// when below.
std::int64_t keptInside(Bound cap, std::int64_t lo, std::int64_t hi)
{
    // Example: lo 24 and hi 120 turn cap 200 into 120 and cap 10 into 24, and leave cap 60 as 60.
    if (hi < cap)
        return hi;
    return lo > cap ? lo : cap;
}

} // namespace

Bound widest(std::int64_t h, std::int64_t f, const tag_KSMRange &range)
{
    return budgetW(h, range.Range_ResolutionFull, word(f), range);
}

Bound tallest(std::int64_t w, std::int64_t f, const tag_KSMRange &range)
{
    return budgetH(w, range.Range_ResolutionFull, word(f), range);
}

Bound fastest(std::int64_t w, std::int64_t h, const tag_KSMRange &range)
{
    // The line and frame totals include blanking. Example: w 1920 + HTotal 280 = 2200 and h 1080 +
    // VTotal 45 = 1125. With a budget of 165 MHz this gives 165,000,000 / 2200 / 1125 = 66 Hz,
    // rounded down.
    const std::int64_t line = w + range.Range_LED_HTotal;
    const std::int64_t frame = h + range.Range_LED_VTotal;
    // Totals of zero or below would divide by zero or give a negative cap.
    if (line <= 0 || frame <= 0)
        return NoBound;
    return std::int64_t(range.Range_ResolutionFull) * PixelsPerMHz / line / frame;
}

bool customTimingFits(std::int64_t L, std::int64_t V, std::int64_t F, const tag_KSMRange &range)
{
    // Example: 2200 x 1125 x 60 = 148,500,000, which fits a budget of 165 MHz.
    return (L + range.Range_LED_HTotal) * (V + range.Range_LED_VTotal) * F <=
           std::int64_t(range.Range_ResolutionFull) * PixelsPerMHz;
}

ResolutionTiming commitCustomTiming(TimingAxis axis, ResolutionTiming t, const tag_KSMRange &range)
{
    return budgetChain(axis, t, range.Range_LED_W_Min, range.Range_LED_H_Min, range);
}

ResolutionTiming commitLedTiming(bool manual, TimingAxis axis, ResolutionTiming t, const LedLimits &led,
                                 const tag_KSMRange &range)
{
    // Automatic mode: the minima come from led and the maxima from the model's range, through the
    // caps.
    if (!manual)
        return budgetChain(axis, t, led.m_LED_W_Min, led.m_LED_H_Min, range);
    // Manual mode: only the edited axis is clamped, and the other two values return as passed.
    switch (axis) {
    case TimingAxis::Width:
        t.w = word(floorTo(clampCap(t.w, led.m_LED_W_Min, led.m_LED_W_Max), range.Range_LED_W_Increment));
        break;
    case TimingAxis::Height:
        t.h = word(floorTo(clampCap(t.h, led.m_LED_H_Min, led.m_LED_H_Max), range.Range_LED_H_Increment));
        break;
    case TimingAxis::Refresh:
        // The refresh floor is the model's minimum, not one taken from led.
        t.f = word(clampCap(t.f, range.Range_LED_Freq_Min, led.m_LED_Freq_Max));
        break;
    }
    return t;
}

ResolutionLimits ledLimitsFromResolution(const TKSM_para &para, const tag_KSMRange &r, const LedLimits &previous)
{
    ResolutionLimits out;
    // Starting from previous keeps the maxima when the custom timing has a zero part.
    out.led = previous;
    out.custom = ResolutionTiming{para.ResoOut_L, para.ResoOut_V, para.ResoOut_Freq};
    out.manual = para.ResoOut_Mode;

    if (para.ResoOut_Ord >= 2) {
        const ResolutionTiming preset = outputTiming(para);
        out.led.m_LED_W_Max = preset.w;
        out.led.m_LED_H_Max = preset.h;
        out.led.m_LED_Freq_Max = preset.f;
    } else if (para.ResoOut_Ord == 1) {
        ResolutionTiming &c = out.custom;
        // The refresh is settled first, at the minimum size, then the width at that refresh, then
        // the height at both.
        if (c.w != 0 && c.h != 0 && c.f != 0) {
            const std::int64_t wMin = r.Range_LED_W_Min, hMin = r.Range_LED_H_Min;
            // keptInside holds the budget cap within the model's refresh range, so a low cap
            // cannot push the refresh under Range_LED_Freq_Min.
            const std::int64_t capF = keptInside(fastest(wMin, hMin, r), r.Range_LED_Freq_Min, r.Range_LED_Freq_Max);
            c.f = word(clampCap(c.f, r.Range_LED_Freq_Min, capF));
            const std::int64_t capW = keptInside(widest(hMin, c.f, r), wMin, r.Range_LED_W_Max);
            c.w = word(floorTo(clampCap(c.w, wMin, capW), r.Range_LED_W_Increment));
            const std::int64_t capH = keptInside(tallest(c.w, c.f, r), hMin, r.Range_LED_H_Max);
            c.h = word(floorTo(clampCap(c.h, hMin, capH), r.Range_LED_H_Increment));
            out.led.m_LED_W_Max = c.w;
            out.led.m_LED_H_Max = c.h;
            out.led.m_LED_Freq_Max = c.f;
        }
    } else {
        // Number 0 forces automatic mode, whatever ResoOut_Mode holds.
        out.manual = false;
    }

    if (!out.manual) {
        // In automatic mode, the preset or custom maxima set above are replaced, so they last only
        // in manual mode.
        out.led = LedLimits{r.Range_LED_W_Min, r.Range_LED_H_Min, r.Range_LED_W_Max, r.Range_LED_H_Max,
                            r.Range_LED_Freq_Max};
    } else if (!r.Range_Window.empty()) {
        // Manual: the screen may be as small as image 1 may be.
        out.led.m_LED_W_Min = r.Range_Window.front().Win_W_Min;
        out.led.m_LED_H_Min = r.Range_Window.front().Win_H_Min;
    } else {
        out.led.m_LED_W_Min = r.Range_LED_W_Min;
        out.led.m_LED_H_Min = r.Range_LED_H_Min;
    }
    return out;
}

std::vector<Word> resolutionItems(const TWordArray &resoArray)
{
    std::vector<Word> items;
    for (const Word n : resoArray) {
        // Numbers without a name row are dropped; order and duplicates stay as in resoArray.
        if (n >= 1 && n <= ResolutionNames.size())
            items.push_back(n);
    }
    return items;
}

Word resolutionNumberOfName(const QString &shown)
{
    for (int n = 1; n <= int(ResolutionNames.size()); ++n) {
        if (_(resolutionName(n)) == shown)
            return Word(n);
    }
    return 0;
}

bool isNonStandardItem(int index, Word standNum)
{
    // Example: with standNum 5, items 0 and 6 onward are non-standard, and items 1 to 5 are
    // standard.
    return index == 0 || index > int(standNum);
}

ResolutionItem presetChoice(int index, const std::vector<Word> &items, Word ord)
{
    ResolutionItem chosen;
    chosen.ord = ord;
    if (!items.empty()) {
        // Example: index 9 in a list of 4 gives item 3, and index -1 gives item 0.
        chosen.item = std::clamp(index, 0, int(items.size()) - 1);
        chosen.ord = items[std::size_t(chosen.item)];
    }
    // The test uses the final ord, so an empty list with ord 1 still enables the custom edits.
    chosen.customEdits = chosen.ord == 1;
    return chosen;
}

ResolutionItem resolutionItemFor(Word ord, const std::vector<Word> &items)
{
    const auto found = std::find(items.begin(), items.end(), ord);
    // When the number is missing or out of range, item 0's number replaces ord.
    if (ord >= 1 && ord <= ResolutionNames.size() && found != items.end())
        return presetChoice(int(found - items.begin()), items, ord);
    return presetChoice(0, items, ord);
}

ResolutionTiming outputTiming(const TKSM_para &para)
{
    // A custom timing comes from the stored fields; no name is parsed.
    if (para.ResoOut_Ord == 1)
        return ResolutionTiming{para.ResoOut_L, para.ResoOut_V, para.ResoOut_Freq};
    ResolutionTiming t;
    // A number without a row has no name, which parses as 1920 x 1080 at 60.
    ParseResolutionText(resolutionName(para.ResoOut_Ord), t.w, t.h, t.f);
    return t;
}

OutputSend outputResolutionSend(const TKSM_para &para, const tag_KSMRange &range)
{
    OutputSend send;
    send.output = outputTiming(para);
    // Only a custom timing can be refused; on refusal ledFits stays false.
    if (para.ResoOut_Ord == 1 && !customTimingFits(para.ResoOut_L, para.ResoOut_V, para.ResoOut_Freq, range)) {
        send.refused = true;
        return send;
    }
    // Example: an LED of 1920 x 1200 does not fit an output of 1920 x 1080.
    send.ledFits = para.LED_W <= send.output.w && para.LED_H <= send.output.h;
    return send;
}

void copyOutputResolution(const TKSM_para &from, TKSM_para &to)
{
    to.ResoOut_Mode = from.ResoOut_Mode;
    to.ResoOut_Ord = from.ResoOut_Ord;
    to.ResoOut_L = from.ResoOut_L;
    to.ResoOut_V = from.ResoOut_V;
    to.ResoOut_Freq = from.ResoOut_Freq;
}
