#include "ui/screen/led_commits.h"

#include "model/model_range.h"
#include "ui/screen/led_budget.h"
#include "ui/screen/led_work.h"

#include <algorithm>

using namespace ledwork;

bool commitActs(int k, Axis axis, const LedLayout &para, const tag_KSMRange &range)
{
    if (!ledSheetFamily(range))
        return false;
    const Word n = outputCount(range);
    const bool crossWithoutFour = para.mode == 1 && n != 4;
    if (k == 0)
        return para.type == 0 && !crossWithoutFour;
    if (para.type == 0)
        return false;
    // Free splicing skips the mode test of the outputs after OUT1.
    const bool unequal = para.type == 1;
    switch (k) {
    case 1:
        return para.mode != 4 && !crossWithoutFour;
    case 2:
    case 3:
        return (!unequal || para.mode == stripMode(axis)) && n >= k;
    case 4:
        return (!unequal || para.mode != stripMode(otherAxis(axis))) && n >= 4 && !crossWithoutFour;
    default:
        return false;
    }
}

std::int64_t roomBound(std::int64_t S, std::int64_t v, std::int64_t ledMin, std::int64_t outMin,
                       std::int64_t outInc)
{
    const std::int64_t others = std::max<std::int64_t>(S - v, 0);
    if (others >= ledMin)
        return v < outMin ? 0 : v;
    const std::int64_t step = std::max<std::int64_t>(outInc, 1);
    const std::int64_t lacking = ledMin - others;
    const std::int64_t least = std::max((lacking + step - 1) / step * step, outMin);
    return std::max(v, least);
}

LedCommit commitLedSize(Axis a, const LedLayout &para, Word v, const tag_KSMRange &range)
{
    LedCommit commit;
    commit.layout = para;
    if (!commitActs(0, a, para, range))
        return commit;
    commit.acted = true;
    LedWork w = toWork(para);
    PageEdits page(w, range);
    const AxisRange A = axisRange(range, a);

    if (!hasSpliceModes(range)) {
        // Without splice modes only a single screen commits: the model's
        // minimum and step, nothing laid out. Any other mode keeps the set.
        if (para.mode == 0)
            page.setLed(a, floorTo(std::max<std::int64_t>(v, A.ledMin), A.ledInc));
        commit.layout = toLayout(w);
        return commit;
    }
    page.setLed(a, v);
    if (para.mode < 1 || para.mode > 4) {
        commit.layout = toLayout(w);
        return commit;
    }

    const std::int64_t k = outputsAlong(para.mode, a, range);
    const std::int64_t step = commonStep(A.ledInc, k * A.outInc);
    const std::int64_t least = std::max(A.ledMin, k * A.outMin);
    if (w.ledOf(a) < least)
        page.setLed(a, least);
    // Each output takes the size div k: a larger size would leave the outputs
    // held at their own maximum while the screen kept the whole, so the size
    // stays within k outputs, on the step, as typing keeps it.
    const std::int64_t most = floorTo(k * A.outMax, step);
    if (w.ledOf(a) > most)
        page.setLed(a, most);
    // The minimum comes first, so the rounding down may leave the size under it.
    page.setLed(a, floorTo(w.ledOf(a), step));

    const std::int64_t size = w.ledOf(a);
    if (size != para.size(a)) {
        const Word n = outputCount(range);
        switch (para.mode) {
        case 1:
            page.quartersOn(a, size);
            break;
        case 2:
            if (a == Axis::Width)
                page.setAll(a, size);
            else
                page.strips(a, size, n);
            break;
        case 3:
            if (a == Axis::Width)
                page.strips(a, size, n);
            else
                page.setAll(a, size);
            break;
        default: // copy
            page.setAll(a, size);
            break;
        }
    }
    commit.layout = toLayout(w);
    return commit;
}

LedCommit commitOutputSize(int k, Axis a, const LedLayout &para, Word v, const tag_KSMRange &range,
                           const SpliceReload &reload)
{
    LedCommit commit;
    commit.layout = para;
    if (!commitActs(k, a, para, range))
        return commit;
    commit.acted = true;
    LedWork w = toWork(para);
    PageEdits page(w, range);
    const int i = k - 1;
    page.setSize(a, i, v);

    const Word mode = para.mode;
    const bool cross = mode == 1 && (k == 1 || k == 4);
    const bool strip = mode == stripMode(a);
    const bool common = mode == stripMode(otherAxis(a)) && k == 1;
    if (cross || strip || common) {
        const AxisRange A = axisRange(range, a);
        if (common)
            page.setSize(a, i, std::max({w.sizeOf(a, i), A.ledMin, A.outMin}));
        else
            page.setSize(a, i, roomBound(w.ledOf(a), w.sizeOf(a, i), A.ledMin, A.outMin, A.outInc));
        page.setSize(a, i, floorTo(w.sizeOf(a, i), A.outInc));

        if (w.sizeOf(a, i) != para.out[std::size_t(i)].size(a)) {
            if (common) {
                page.setAll(a, w.sizeOf(a, 0));
                page.setLed(a, w.endOf(a, 0));
            } else {
                if (cross && k == 1) {
                    page.setSize(a, sharesWithFirst(a), w.sizeOf(a, 0));
                    page.setPos(a, besideFirst(a), w.endOf(a, 0));
                    page.setPos(a, 3, w.endOf(a, 0));
                } else if (cross) {
                    page.setSize(a, besideFirst(a), w.sizeOf(a, 3));
                } else {
                    page.chainFrom(a, k);
                }
                page.setLed(a, w.endOf(a, 3));
                // A horizontal screen whose width left the splice range takes
                // the range of its new width.
                const std::int64_t width = w.led[0];
                if (strip && a == Axis::Width &&
                    (width < range.Splic_LED_W_Min || width > range.Splic_LED_W_Max))
                    reload(mode, Word(std::clamp<std::int64_t>(width, 0, 0xFFFF)), 1);
            }
        }
    }
    commit.layout = toLayout(w);
    return commit;
}
