#pragma once

// Working form of a LedLayout for the rules of the splice sheet: 64-bit values
// indexed by axis, so that a rule written once for the width serves the height
// with the axes exchanged. Shared by the rule files of this folder only.

#include "ui/screen/led_budget.h"
#include "ui/screen/led_layout.h"

#include <cstdint>

struct tag_KSMRange;

namespace ledwork {

constexpr int ax(Axis a)
{
    return a == Axis::Width ? 0 : 1;
}

// The splice mode whose strips run along an axis: vertical along the height,
// horizontal along the width.
constexpr Word stripMode(Axis a)
{
    return a == Axis::Height ? 2 : 3;
}

// Cross splicing, outputs 0 to 3: the output that shares OUT1's size on axis
// a (OUT2 shares the row height, OUT3 the column width), and the one that
// starts where OUT1 ends on a. OUT4 is the partner of the latter.
constexpr int sharesWithFirst(Axis a)
{
    return a == Axis::Height ? 1 : 2;
}
constexpr int besideFirst(Axis a)
{
    return a == Axis::Height ? 2 : 1;
}

// How many outputs share the LED screen along an axis in a splice mode.
std::int64_t outputsAlong(Word mode, Axis a, const tag_KSMRange &range);

// The limits of one axis of the capability record.
struct AxisRange {
    std::int64_t ledMax, ledMin, ledInc;   // Range_LED_x_Max, _Min, _Increment
    std::int64_t spliceMax, spliceMin;     // Splic_LED_x_Max, _Min
    std::int64_t outMax, outMin, outInc;   // Splic_Out_x_Max, _Min, _Increment
};
AxisRange axisRange(const tag_KSMRange &range, Axis a);

// Budget along axis a for a size `other` of the other axis.
Bound budgetAlong(Axis a, std::int64_t other, Word pc, Word f, const tag_KSMRange &range);

struct LedWork {
    std::int64_t led[2] = {0, 0};   // LED width, height
    std::int64_t pos[2][4] = {};    // x, y of OUT1..OUT4
    std::int64_t size[2][4] = {};   // w, h of OUT1..OUT4
    Word freq = 0;
    Word mode = 0;
    Word type = 0;

    std::int64_t &ledOf(Axis a) { return led[ax(a)]; }
    std::int64_t &posOf(Axis a, int i) { return pos[ax(a)][i]; }
    std::int64_t &sizeOf(Axis a, int i) { return size[ax(a)][i]; }
    // Where output i ends on axis a.
    std::int64_t endOf(Axis a, int i) const { return pos[ax(a)][i] + size[ax(a)][i]; }
};

LedWork toWork(const LedLayout &layout);
// Values outside 0..65535 are held at the nearer end rather than cut to 16 bits.
LedLayout toLayout(const LedWork &work);

// The page's edits over a LedWork: every write is clamped into the range of
// its edit for the current mode, as the spin edits do, and the ranges are
// taken from the capability record at the time of the write (a splice reload
// changes them).
//
// With clamp false the writes go straight into the work: the checks correct a
// parameter set, not the edits.
class PageEdits
{
public:
    PageEdits(LedWork &work, const tag_KSMRange &range, bool clamp = true)
        : m_work(work), m_range(range), m_clamp(clamp)
    {
    }

    LedWork &work() { return m_work; }
    void setLed(Axis a, std::int64_t v);
    void setSize(Axis a, int i, std::int64_t v);
    void setPos(Axis a, int i, std::int64_t v);
    // LED size := where OUT4 ends, on both axes.
    void ledFromOutputs();

    // Every output's size on axis a := v.
    void setAll(Axis a, std::int64_t v);
    // Outputs i (at least 1) to 4 start where the one before ends on axis a.
    void chainFrom(Axis a, int i);
    // Strips on axis a: the first n outputs total div n each, the others 0,
    // one after the other from OUT1's position.
    void strips(Axis a, std::int64_t total, Word n);
    // Cross: every size on axis a := total div 2; the output beside OUT1 on
    // that axis and OUT4 start where OUT1 ends.
    void quartersOn(Axis a, std::int64_t total);
    // The even layouts of a splice mode over the LED size, from the origin:
    // quarters (mode 1) and strips along axis a (modes 2 and 3) with the
    // other axis full size.
    void quarters();
    void stripLayout(Axis a, Word n);
    // Copy: every output at the origin, the first n the whole screen, the
    // others empty.
    void copyLayout(Word n);
    // The even layout of the work's splice mode with n outputs; copy
    // splicing fills `copies` of them. The single mode leaves the outputs.
    void evenLayout(Word n, Word copies);

private:
    LedEditRanges ranges() const;
    LedWork &m_work;
    const tag_KSMRange &m_range;
    bool m_clamp;
};

} // namespace ledwork
