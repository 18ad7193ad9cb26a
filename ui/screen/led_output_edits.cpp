#include "ui/screen/led_output_edits.h"

#include "model/model_range.h"
#include "ui/screen/led_budget.h"
#include "ui/screen/led_work.h"

#include <algorithm>

using namespace ledwork;

namespace {

class Refit
{
public:
    Refit(PageEdits &page, const tag_KSMRange &r, const SpliceReload &reload)
        : m_page(page), m_w(page.work()), m_r(r), m_reload(reload), m_f(refreshInUse(m_w.freq, r))
    {
    }

    void stripEdit(Axis s, int i);
    void crossAxisEdit(Axis a);
    void crossFirst(Axis a);
    void crossLast(Axis a);

private:
    // A limit: the smallest term rounded down to the output step. A room term
    // below 0 (an output starting past the LED maximum) leaves no room.
    Bound limit(Axis a, std::initializer_list<Bound> terms) const
    {
        return std::max<Bound>(0, floorTo(minOf(terms), axisRange(m_r, a).outInc));
    }
    Bound budget(Axis a, std::int64_t other) const
    {
        return budgetAlong(a, other, m_r.Splic_Out_ResoFull, m_f, m_r);
    }
    Bound area(std::int64_t divisor) const { return areaOver(m_r.Splic_LED_Area_Max, divisor); }
    Bound areaRoom(std::int64_t divisor, std::int64_t start) const
    {
        const Bound a = area(divisor);
        return a == NoBound ? a : a - start;
    }
    // Capping never raises a size; fitting also empties an output that has
    // no room for its minimum. Both say whether they wrote.
    bool cap(Axis a, int i, Bound l)
    {
        if (l >= m_w.sizeOf(a, i))
            return false;
        m_page.setSize(a, i, l);
        return true;
    }
    bool fit(Axis a, int i, Bound l)
    {
        if (l < axisRange(m_r, a).outMin) {
            m_page.setSize(a, i, 0);
            return true;
        }
        return cap(a, i, l);
    }
    void chain(Axis s, int from, Bound l, std::int64_t ref, std::int64_t ledMax);
    void commonSize(Axis s);
    void spliceRefresh();

    PageEdits &m_page;
    LedWork &m_w;
    const tag_KSMRange &m_r;
    const SpliceReload &m_reload;
    Word m_f;
};

// The strips after `from` follow one another; each has the room the strips
// before it leave, under `ledMax` and the area for a cross size `ref`.
void Refit::chain(Axis s, int from, Bound l, std::int64_t ref, std::int64_t ledMax)
{
    const Word n = outputCount(m_r);
    for (int j = from + 1; j < 4; ++j) {
        m_page.setPos(s, j, m_w.endOf(s, j - 1));
        if (j >= n) {
            m_page.setSize(s, j, 0);
            continue;
        }
        const std::int64_t start = m_w.posOf(s, j);
        l = limit(s, {l, areaRoom(ref, start), ledMax - start});
        fit(s, j, l);
    }
}

// The size all strips share across axis s, capped by the longest strip's
// pixel clock, the area over the whole screen and the limits.
void Refit::commonSize(Axis s)
{
    const Axis c = otherAxis(s);
    const AxisRange C = axisRange(m_r, c);
    std::int64_t longest = 0;
    for (int i = 0; i < 4; ++i)
        longest = std::max(longest, m_w.sizeOf(s, i));
    const Bound l = limit(c, {budget(c, longest), area(m_w.endOf(s, 3)), C.spliceMax, C.outMax});
    if (l < m_w.sizeOf(c, 0))
        m_page.setAll(c, l);
}

void Refit::spliceRefresh()
{
    const std::int64_t total = m_w.endOf(Axis::Width, 3);
    if (total < m_r.Splic_LED_W_Min || total > m_r.Splic_LED_W_Max)
        m_reload(m_w.mode, Word(std::clamp<std::int64_t>(total, 0, 0xFFFF)), 1);
}

// A strip size typed in vertical (s height) or horizontal (s width) splicing.
// Vertical strips stay within the splice range's height; horizontal ones go
// up to the model's width and then take the splice range of their total.
void Refit::stripEdit(Axis s, int i)
{
    const Axis c = otherAxis(s);
    const AxisRange S = axisRange(m_r, s);
    const std::int64_t crossMin = axisRange(m_r, c).outMin;
    const std::int64_t ledMax = s == Axis::Height ? S.spliceMax : S.ledMax;

    m_page.setPos(c, 0, 0);
    for (int j = 1; j < 4; ++j)
        m_page.setPos(c, j, m_w.posOf(c, 0));
    m_page.setPos(s, i, i == 0 ? 0 : m_w.endOf(s, i - 1));
    const std::int64_t start = m_w.posOf(s, i);
    const Bound l = limit(s, {budget(s, crossMin), areaRoom(crossMin, start), S.outMax, ledMax - start});
    fit(s, i, l);
    chain(s, i, l, crossMin, ledMax);
    if (s == Axis::Width)
        spliceRefresh();
    commonSize(s);
    m_page.ledFromOutputs();
}

// OUT1's size across the strips: the common width of vertical splicing (a
// width) or the common height of horizontal splicing (a height), then the
// strips again for it.
void Refit::crossAxisEdit(Axis a)
{
    const Axis s = otherAxis(a);
    const AxisRange A = axisRange(m_r, a);
    const std::int64_t stripMin = axisRange(m_r, s).outMin;

    m_page.setPos(Axis::Width, 0, 0);
    m_page.setPos(Axis::Height, 0, 0);
    for (int j = 1; j < 4; ++j)
        m_page.setPos(a, j, m_w.posOf(a, 0));
    const std::int64_t ledCap = a == Axis::Width ? A.spliceMax : A.ledMax;
    const Bound l = limit(a, {budget(a, stripMin), area(stripMin), ledCap, A.outMax});
    if (a == Axis::Width) {
        cap(a, 0, l);
    } else {
        // Horizontal splicing may be as tall as the model allows: a height
        // above the splice range takes the range of that height first.
        const std::int64_t h = std::min<std::int64_t>(m_w.sizeOf(a, 0), l);
        if (h > A.spliceMax)
            m_reload(m_w.mode, Word(std::clamp<std::int64_t>(h, 0, 0xFFFF)), 2);
        m_page.setSize(a, 0, h);
    }
    m_page.setAll(a, m_w.sizeOf(a, 0));

    const std::int64_t ref = m_w.sizeOf(a, 0);
    const AxisRange S = axisRange(m_r, s);
    const Bound ls = limit(s, {budget(s, ref), area(ref), S.spliceMax, S.outMax});
    fit(s, 0, ls);
    chain(s, 0, ls, ref, S.spliceMax);
    m_page.ledFromOutputs();
}

// OUT1 of cross splicing: its size on axis a (shared with the output beside
// it), then OUT4's on a, then the sizes across, capped by the new total.
void Refit::crossFirst(Axis a)
{
    const Axis b = otherAxis(a);
    const AxisRange A = axisRange(m_r, a);
    const AxisRange B = axisRange(m_r, b);
    const int pa = sharesWithFirst(a);
    const int pb = besideFirst(a);

    m_page.setPos(Axis::Width, 0, 0);
    m_page.setPos(Axis::Height, 0, 0);
    m_page.setPos(a, pa, m_w.posOf(a, 0));
    m_page.setPos(b, pb, m_w.posOf(b, 0));

    cap(a, 0, limit(a, {budget(a, B.outMin), area(B.outMin), A.outMax, A.spliceMax}));
    m_page.setSize(a, pa, m_w.sizeOf(a, 0));
    m_page.setPos(a, 3, m_w.endOf(a, 0));
    m_page.setPos(a, pb, m_w.posOf(a, 3));

    const std::int64_t startA = m_w.posOf(a, 3);
    const Bound l4 =
        limit(a, {budget(a, B.outMin), areaRoom(B.outMin, startA), A.spliceMax - startA, A.outMax});
    if (fit(a, 3, l4))
        m_page.setSize(a, pb, m_w.sizeOf(a, 3));

    const std::int64_t longest = std::max(m_w.sizeOf(a, 0), m_w.sizeOf(a, 3));
    const std::int64_t total = m_w.endOf(a, 3);
    const Bound across = limit(b, {budget(b, longest), area(total), B.spliceMax, B.outMax});
    if (cap(b, 0, across))
        m_page.setSize(b, pb, m_w.sizeOf(b, 0));
    m_page.setPos(b, 3, m_w.endOf(b, 0));
    m_page.setPos(b, pa, m_w.posOf(b, 3));

    const std::int64_t startB = m_w.posOf(b, 3);
    const Bound rest = limit(b, {across, areaRoom(total, startB), B.spliceMax - startB});
    bool written = false;
    if (a == Axis::Width) {
        written = fit(b, 3, rest);
    } else if (rest < B.outMin) {
        m_page.setSize(b, 3, 0);
        written = true;
    } else if (rest < m_w.sizeOf(b, pa)) {
        // The right column is measured against OUT2, its top.
        m_page.setSize(b, 3, rest);
        written = true;
    }
    if (written)
        m_page.setSize(b, pa, m_w.sizeOf(b, 3));
    m_page.ledFromOutputs();
}

// OUT4 of cross splicing; positions stay where they are.
void Refit::crossLast(Axis a)
{
    const Axis b = otherAxis(a);
    const AxisRange A = axisRange(m_r, a);
    const AxisRange B = axisRange(m_r, b);
    const std::int64_t startA = m_w.posOf(a, 3);
    const std::int64_t startB = m_w.endOf(b, 0); // where OUT1 ends across

    const Bound l4 = limit(a, {budget(a, m_w.sizeOf(b, 0)), areaRoom(startB + B.outMin, startA),
                               A.spliceMax - startA, A.outMax});
    fit(a, 3, l4);
    m_page.setSize(a, besideFirst(a), m_w.sizeOf(a, 3));

    const std::int64_t longest = std::max(m_w.sizeOf(a, 0), m_w.sizeOf(a, 3));
    const Bound across = limit(b, {budget(b, longest), areaRoom(m_w.endOf(a, 3), startB), B.spliceMax - startB,
                                   B.outMax});
    if (fit(b, 3, across))
        m_page.setSize(b, sharesWithFirst(a), m_w.sizeOf(b, 3));
    m_page.ledFromOutputs();
}

} // namespace

bool outputEditRefused(int k, Axis axis, const LedLayout &para, Word outputs)
{
    if (para.type == 0)
        return true;
    const bool unequal = para.type == 1;
    const bool crossWithoutFour = para.mode == 1 && outputs != 4;
    switch (k) {
    case 1:
        return crossWithoutFour;
    case 2:
    case 3:
        return (unequal && para.mode != stripMode(axis)) || outputs < k;
    case 4:
        return (unequal && para.mode == stripMode(otherAxis(axis))) || crossWithoutFour || outputs < 4;
    default:
        return true;
    }
}

LedFit refitUnequal(const LedLayout &para, int k, Axis axis, Word typed, const tag_KSMRange &range,
                    const SpliceReload &reload)
{
    LedFit result;
    result.layout = para;
    if (k < 1 || k > 4 || typed == para.out[std::size_t(k - 1)].size(axis) || !ledSheetFamily(range))
        return result;
    if (outputEditRefused(k, axis, para, outputCount(range))) {
        result.act = LedTyping::SnapBack;
        return result;
    }
    result.act = LedTyping::Fitted;
    LedWork w = toWork(para);
    PageEdits page(w, range);
    page.setSize(axis, k - 1, typed);
    Refit refit(page, range, reload);
    if (para.mode == 1) {
        if (k == 1)
            refit.crossFirst(axis);
        else if (k == 4)
            refit.crossLast(axis);
    } else if (para.mode == stripMode(axis)) {
        refit.stripEdit(axis, k - 1);
    } else if (para.mode == stripMode(otherAxis(axis)) && k == 1) {
        refit.crossAxisEdit(axis);
    }
    result.layout = toLayout(w);
    return result;
}
