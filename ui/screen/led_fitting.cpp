#include "ui/screen/led_fitting.h"

#include "model/model_range.h"
#include "model/tables.h"
#include "ui/screen/led_budget.h"
#include "ui/screen/led_work.h"

#include <algorithm>
#include <limits>

using namespace ledwork;

namespace {

constexpr double TallAreaMargin = 0.996;

// The size limit on axis c for a given size of the other axis, by the row
// of a splice mode (0 is the single mode, which the models without splice
// modes and without sending cards use as well). `typedAxis` is the edit the
// operator changed.
Bound spliceLimit(Word mode, Axis c, Axis typedAxis, std::int64_t other, Word f, const tag_KSMRange &r)
{
    const Axis o = otherAxis(c);
    const AxisRange C = axisRange(r, c);
    const std::int64_t kc = outputsAlong(mode, c, r);
    const std::int64_t ko = outputsAlong(mode, o, r);
    const Word pc = mode == 0 ? r.Range_ResolutionFull : r.Splic_Out_ResoFull;
    const std::int64_t area = mode == 0 ? r.Range_LED_Area_Max : r.Splic_LED_Area_Max;
    // Copy splicing stays within the splice range; so does the width that a
    // height typed in horizontal splicing leaves.
    const bool spliceCap = mode == 4 || (mode == 3 && c == Axis::Width && typedAxis != c);
    const std::int64_t cap = spliceCap ? C.spliceMax : C.ledMax;
    return minOf({scaled(budgetAlong(c, other / ko, pc, f, r), kc), areaOver(area, other), cap,
                  mode == 0 ? NoBound : kc * C.outMax});
}

std::int64_t spliceStep(Word mode, Axis c, const tag_KSMRange &r)
{
    const AxisRange C = axisRange(r, c);
    if (mode == 0)
        return std::max<std::int64_t>(C.ledInc, 1);
    return commonStep(C.ledInc, outputsAlong(mode, c, r) * C.outInc);
}

void spliceFit(PageEdits &page, Axis a, Word mode, Word f, const tag_KSMRange &r, const SpliceReload &reload)
{
    LedWork &w = page.work();
    const Axis b = otherAxis(a);
    const std::int64_t minOther = axisRange(r, b).ledMin;
    const Bound limitA = floorTo(spliceLimit(mode, a, a, minOther, f, r), spliceStep(mode, a, r));
    page.setLed(a, std::min<std::int64_t>(w.ledOf(a), limitA));

    // Horizontal splicing takes the splice range of a width outside the
    // current one, or of a height above it, before the other limit.
    if (mode == 3) {
        const std::int64_t v = w.ledOf(a);
        const AxisRange A = axisRange(r, a);
        const bool outside = a == Axis::Width ? (v < A.spliceMin || v > A.spliceMax) : v > A.spliceMax;
        if (outside)
            reload(mode, Word(std::min<std::int64_t>(v, 0xFFFF)), a == Axis::Width ? 1 : 2);
    }

    const Bound limitB = floorTo(spliceLimit(mode, b, a, w.ledOf(a), f, r), spliceStep(mode, b, r));
    if (w.ledOf(b) > limitB)
        page.setLed(b, limitB);

    // The single row (also of models without splice modes) leaves the
    // outputs; copy splicing shows the whole screen on all four, whatever the
    // output count.
    if (mode != 0)
        page.evenLayout(outputCount(r), 4);
}

// Models that drive sending cards: no pixel clock, but the size limits, the
// area and a margin under it for tall screens.
void cardFit(PageEdits &page, Axis a, const tag_KSMRange &r)
{
    LedWork &w = page.work();
    const Axis b = otherAxis(a);
    const AxisRange A = axisRange(r, a);
    const AxisRange B = axisRange(r, b);
    const std::int64_t area = r.Range_LED_Area_Max;

    const Bound limitA = floorTo(minOf({A.ledMax, areaOver(area, B.ledMin)}), A.ledInc);
    if (w.ledOf(a) > limitA)
        page.setLed(a, limitA);
    const Bound limitB = floorTo(minOf({B.ledMax, areaOver(area, w.ledOf(a))}), B.ledInc);
    if (w.ledOf(b) > limitB)
        page.setLed(b, limitB);

    const std::int64_t wi = std::max<Word>(r.Range_LED_W_Increment, 1);
    const std::int64_t hi = std::max<Word>(r.Range_LED_H_Increment, 1);
    const std::int64_t W = floorTo(w.led[0], wi);
    const std::int64_t H = floorTo(w.led[1], hi);
    const double margin = double(area) * TallAreaMargin;
    if (W <= 0 || W >= H || !(margin < double(W) * double(H)))
        return;
    if (a == Axis::Width) {
        const std::int64_t cap = std::max(floorTo(std::int64_t(margin / double(W)), hi), W);
        if (H > cap)
            page.setLed(Axis::Height, cap);
    } else {
        const std::int64_t cap = floorTo(std::int64_t(margin / double(H)), wi);
        if (W > cap)
            page.setLed(Axis::Width, cap);
    }
}

LedFit fitLedSize(Axis a, const LedLayout &para, Word typed, const tag_KSMRange &r, const SpliceReload &reload)
{
    LedFit fit;
    fit.layout = para;
    if (typed == para.size(a) || !ledSheetFamily(r))
        return fit;
    // In unequal and free splicing the LED size follows the outputs; cross
    // splicing without four outputs cannot be laid out at all.
    if (para.type != 0 || (para.mode == 1 && outputCount(r) != 4)) {
        fit.act = LedTyping::SnapBack;
        return fit;
    }
    fit.act = LedTyping::Fitted;
    LedWork w = toWork(para);
    PageEdits page(w, r);
    page.setLed(a, typed);
    const Word f = refreshInUse(para.freq, r);
    if (hasSpliceModes(r)) {
        if (para.mode <= 4)
            spliceFit(page, a, para.mode, f, r, reload);
    } else if (r.Enable_Txc1 || r.Enable_Txc2) {
        cardFit(page, a, r);
    } else {
        spliceFit(page, a, 0, f, r, reload);
    }
    fit.layout = toLayout(w);
    return fit;
}

} // namespace

LedFit fitLedWidth(const LedLayout &para, Word typed, const tag_KSMRange &range, const SpliceReload &reload)
{
    return fitLedSize(Axis::Width, para, typed, range, reload);
}

LedFit fitLedHeight(const LedLayout &para, Word typed, const tag_KSMRange &range, const SpliceReload &reload)
{
    return fitLedSize(Axis::Height, para, typed, range, reload);
}

namespace {

int frequencyItem(int freq)
{
    const auto found = std::find(FrequencyChoices.begin(), FrequencyChoices.end(), freq);
    return found == FrequencyChoices.end() ? -1 : int(found - FrequencyChoices.begin());
}

} // namespace

RefreshShown ledRefreshShown(Word freq, const tag_KSMRange &range, const QStringList &items)
{
    if (!range.Enable_OutFreq || freq < range.Range_LED_Freq_Min || freq > range.Range_LED_Freq_Max)
        return {range.Range_LED_Freq, -1};
    // The first item of the rate wins; failing that the last item of the
    // model's own rate, or the first item.
    int fallback = 0;
    for (int i = 0; i < int(items.size()); ++i) {
        bool ok = false;
        const int rate = items[i].trimmed().toInt(&ok);
        if (!ok)
            continue;
        if (rate == freq)
            return {freq, i};
        if (rate == range.Range_LED_Freq)
            fallback = i;
    }
    return {range.Range_LED_Freq, items.isEmpty() ? -1 : fallback};
}

RefreshShown ledRefreshShown(Word freq, const tag_KSMRange &range)
{
    QStringList items;
    for (const int rate : FrequencyChoices)
        items << QString::number(rate);
    return ledRefreshShown(freq, range, items);
}

int frequencyListIndex(const QString &previousText, const tag_KSMRange &range)
{
    bool ok = false;
    const int shown = previousText.trimmed().toInt(&ok);
    return std::max(frequencyItem(ok ? shown : range.Range_LED_Freq), 0);
}

RefreshChange refreshChange(Word storedFreq, const QString &text, const tag_KSMRange &range)
{
    bool ok = false;
    const int picked = text.trimmed().toInt(&ok);
    const bool number = ok && picked >= 0 && picked <= std::numeric_limits<Word>::max();
    RefreshChange change;
    if ((number && picked == storedFreq) || !range.Enable_OutFreq || !ledSheetFamily(range))
        return change;
    change.freq = number ? Word(picked) : range.Range_LED_Freq;
    change.act = range.Enable_Txc1 || range.Enable_Txc2 ? RefreshAct::Store : RefreshAct::StoreAndCheck;
    return change;
}
