/*
 * Checks an LED screen layout against the model's capability record and corrects it in place. Each
 * rule works on a LedWork copy made by toWork and written back by toLayout. checkLedPlain bounds
 * size, steps and area for models without splice modes. Equal splicing takes each mode's limits
 * from equalAxes, then bounds the second axis by secondBudget and the area, and lays the outputs
 * out evenly. Unequal splicing fits output rectangles one after the other (crossRules, stripRules)
 * and derives the LED size from where they end. The two para entry points wrap these and mark
 * which edits the page must write.
 */
#include "ui/screen/led_checks.h"

#include "model/model_range.h"
#include "ui/screen/led_budget.h"
#include "ui/screen/led_work.h"

#include <algorithm>
#include <cstdint>

using namespace ledwork;

namespace {

// A tall screen (W < H) must stay under 99.6% of the largest area. Example: area 1,000,000 with W
// 500 and H 2000 passes the height bound (1,000,000 / 500 = 2000), but 500 × 2000 is over 996,000,
// so W becomes 996,000 / 2000 = 498, then floored to the width step.
constexpr double TallAreaMargin = 0.996;

// The room that an area leaves past a start: area div divisor - start. A
// start past that room bounds nothing here (the common size of the other
// axis then holds the area); a divisor of 0 bounds nothing either.
Bound areaPast(std::int64_t area, std::int64_t divisor, std::int64_t start)
{
    const Bound room = areaOver(area, divisor);
    if (room == NoBound || room < start)
        return NoBound;
    // Example: area 1,000,000, divisor 1000, start 200 gives a room of 1000 and returns 800.
    return room - start;
}

// ---------------------------------------------------------------------------
// Equal splicing and the single mode.

struct EqualAxes {
    // The axis whose limits are checked first; the other axis is bounded from its size.
    Axis first;
    // Limits of the first axis: maximum, minimum and the step every size is floored to.
    std::int64_t max1, min1, step1;
    // Step and minimum of the second axis; its maximum comes from secondBudget and the area.
    std::int64_t step2, min2;
    // Largest area of the mode, divided by the first-axis size to bound the second.
    std::int64_t area;
};

// Mode 0 uses the model's base LED limits. The splice modes combine the screen's splice limits
// with the outputs' limits times the outputs along the axis: 2 for cross, n for vertical and
// horizontal, 1 for copy. Each step is the common multiple of the LED step and that output step,
// so every output's share lands on its own step. Example: LED width step 8 and output width step 4
// in cross give lcm(8, 8) = 8.
EqualAxes equalAxes(Word mode, const tag_KSMRange &r)
{
    const std::int64_t n = outputCount(r);
    switch (mode) {
    case 0:
        // An increment of 0 counts as 1, so floorTo and the steps never divide by zero.
        return {Axis::Width, r.Range_LED_W_Max, r.Range_LED_W_Min, std::max<Word>(r.Range_LED_W_Increment, 1),
                std::max<Word>(r.Range_LED_H_Increment, 1), r.Range_LED_H_Min, r.Range_LED_Area_Max};
    case 1:
        return {Axis::Width,
                std::min<std::int64_t>(2 * r.Splic_Out_W_Max, r.Splic_LED_W_Max),
                std::max<std::int64_t>(2 * r.Splic_Out_W_Min, r.Splic_LED_W_Min),
                commonStep(r.Range_LED_W_Increment, 2 * r.Splic_Out_W_Increment),
                commonStep(r.Range_LED_H_Increment, 2 * r.Splic_Out_H_Increment),
                std::max<std::int64_t>(2 * r.Splic_Out_H_Min, r.Splic_LED_H_Min),
                r.Splic_LED_Area_Max};
    case 2:
        return {Axis::Height,
                std::min<std::int64_t>(n * r.Splic_Out_H_Max, r.Splic_LED_H_Max),
                std::max<std::int64_t>(n * r.Splic_Out_H_Min, r.Splic_LED_H_Min),
                commonStep(r.Range_LED_H_Increment, n * r.Splic_Out_H_Increment),
                commonStep(r.Range_LED_W_Increment, r.Splic_Out_W_Increment),
                r.Splic_Out_W_Min,
                r.Splic_LED_Area_Max};
    case 3:
        // The model's base width limits, not the splice range's: those only
        // decide when the range is reloaded.
        return {Axis::Width,
                std::min<std::int64_t>(n * r.Splic_Out_W_Max, r.Range_LED_W_Max),
                std::max<std::int64_t>(n * r.Splic_Out_W_Min, r.Range_LED_W_Min),
                commonStep(r.Range_LED_W_Increment, n * r.Splic_Out_W_Increment),
                commonStep(r.Range_LED_H_Increment, r.Splic_Out_H_Increment),
                r.Splic_Out_H_Min,
                r.Splic_LED_Area_Max};
    default: // 4, copy
        return {Axis::Width,
                std::min<std::int64_t>(r.Splic_LED_W_Max, r.Splic_Out_W_Max),
                std::max<std::int64_t>(r.Splic_LED_W_Min, r.Splic_Out_W_Min),
                commonStep(r.Range_LED_W_Increment, r.Splic_Out_W_Increment),
                commonStep(r.Range_LED_H_Increment, r.Splic_Out_H_Increment),
                std::max<std::int64_t>(r.Splic_LED_H_Min, r.Splic_Out_H_Min),
                r.Splic_LED_Area_Max};
    }
}

// The second-axis bound for a first-axis size, without the area term.
Bound secondBudget(Word mode, std::int64_t a1, Word f, const tag_KSMRange &r)
{
    // The first-axis size is split among the outputs along it before the clock budget is taken.
    // Cross halves it; vertical and horizontal divide it by n.
    const std::int64_t n = outputCount(r);
    const Word srf = r.Splic_Out_ResoFull;
    switch (mode) {
    case 0:
        // Only the single mode uses the model's own clock; every splice mode uses the per-output
        // clock Splic_Out_ResoFull.
        return minOf({budgetH(a1, r.Range_ResolutionFull, f, r), r.Range_LED_H_Max});
    case 1:
        // Each half of a cross screen carries half the width. Twice its height budget bounds the
        // screen height, next to the splice and doubled output maxima.
        return minOf({scaled(budgetH(a1 / 2, srf, f, r), 2), r.Splic_LED_H_Max, 2 * std::int64_t(r.Splic_Out_H_Max)});
    case 2:
        // Vertical splicing: a1 is the height, so each output's height a1 / n bounds the common
        // width.
        return minOf({budgetW(a1 / n, srf, f, r), r.Splic_Out_W_Max});
    case 3:
        return minOf({budgetH(a1 / n, srf, f, r), r.Splic_Out_H_Max});
    default:
        return minOf({budgetH(a1, srf, f, r), r.Splic_LED_H_Max, r.Splic_Out_H_Max});
    }
}

// The first-axis room that a second-axis size leaves, without the area term.
Bound fixUpBudget(Word mode, std::int64_t a2, Word f, const tag_KSMRange &r)
{
    // The inverse of secondBudget: the first-axis room that a second-axis size leaves, scaled by
    // the outputs along the first axis. Example: in horizontal splicing with n = 4, if one output
    // carries a width of 1920 at that height, the screen width room is 7680.
    const std::int64_t n = outputCount(r);
    const Word srf = r.Splic_Out_ResoFull;
    switch (mode) {
    case 0:
        return budgetW(a2, r.Range_ResolutionFull, f, r);
    case 1:
        return scaled(budgetW(a2 / 2, srf, f, r), 2);
    case 2:
        return scaled(budgetH(a2, srf, f, r), n);
    case 3:
        return scaled(budgetW(a2, srf, f, r), n);
    default:
        return budgetW(a2, srf, f, r);
    }
}

// Read by horizontal splicing (equal mode 3 and width strips) to decide when the splice range is
// reloaded.
bool outsideSpliceWidths(std::int64_t w, const tag_KSMRange &r)
{
    return w < r.Splic_LED_W_Min || w > r.Splic_LED_W_Max;
}

// ---------------------------------------------------------------------------
// Unequal splicing.

bool crossRules(LedWork &w, Word f, const tag_KSMRange &r)
{
    // Only OUT1 (top left) and OUT4 (bottom right) are fitted. OUT2 and OUT3 copy their positions
    // and sizes, so the four always tile one rectangle.
    bool valid = true;
    const std::int64_t swMax = r.Splic_LED_W_Max, shMax = r.Splic_LED_H_Max;
    const std::int64_t owMin = r.Splic_Out_W_Min, owMax = r.Splic_Out_W_Max;
    const std::int64_t ohMin = r.Splic_Out_H_Min, ohMax = r.Splic_Out_H_Max;
    const Word srf = r.Splic_Out_ResoFull;
    const std::int64_t sa = r.Splic_LED_Area_Max;
    std::int64_t &x1 = w.pos[0][0], &y1 = w.pos[1][0], &w1 = w.size[0][0], &h1 = w.size[1][0];
    std::int64_t &x4 = w.pos[0][3], &y4 = w.pos[1][3], &w4 = w.size[0][3], &h4 = w.size[1][3];

    // A size is first capped to its room, then a nonzero size under the minimum is raised to it.
    // The minimum wins when room < min; a size of 0 stays 0.
    const auto fitSize = [&valid](std::int64_t &v, Bound room, std::int64_t min) {
        if (v > room) {
            valid = false;
            v = room;
        }
        if (v > 0 && v < min) {
            valid = false;
            v = min;
        }
    };
    // A width room: the output maximum caps it, and a room under the output
    // minimum holds no output at all.
    const auto widthRoom = [&](Bound room) {
        // A NoBound room is below no owMax, so the output maximum caps it as well.
        if (owMax < room)
            room = owMax;
        else if (room < owMin)
            room = 0;
        return floorTo(room, r.Splic_Out_W_Increment);
    };
    const auto heightRoom = [&](Bound room) {
        room = std::min<Bound>(room, ohMax);
        if (room < ohMin)
            room = 0;
        return floorTo(room, r.Splic_Out_H_Increment);
    };
    // A start at or past the screen's edge is moved onto the edge with an empty size; the layout
    // is invalid.
    const auto atEdge = [&valid](std::int64_t &pos, std::int64_t &size, std::int64_t edge) {
        valid = false;
        pos = edge;
        size = 0;
    };

    // OUT1, top left. Its area bound divides by the model's smallest LED
    // height, the lowest screen OUT1 can be part of.
    if (x1 >= swMax) {
        atEdge(x1, w1, swMax);
    } else {
        // The room for OUT1's width is what is left of the screen width after x1, and the area
        // past x1 at the model's smallest LED height.
        fitSize(w1, widthRoom(minOf({swMax - x1, areaPast(sa, r.Range_LED_H_Min, x1)})), owMin);
    }
    if (y1 >= shMax) {
        atEdge(y1, h1, shMax);
    } else {
        // The height room is bounded by OUT1's clock budget at width w1, by the area past y1 for a
        // screen at least x1 + w1 wide, and by the screen height left.
        const Bound room = minOf({budgetH(w1, srf, f, r), x1 + w1 > 0 ? areaPast(sa, x1 + w1, y1) : NoBound,
                                  shMax - y1});
        fitSize(h1, heightRoom(room), ohMin);
    }

    // OUT4, bottom right, from where OUT1 ends; the narrowest and lowest
    // screen it allows bound its area.
    x4 = x1 + w1;
    // OUT4 starts exactly where OUT1 ends, so OUT1's corrected size moves it.
    y4 = y1 + h1;
    if (x4 >= swMax) {
        atEdge(x4, w4, swMax);
    } else {
        const Bound area = y1 + h1 > 0 ? areaPast(sa, y1 + h1 + ohMin, x4) : NoBound;
        fitSize(w4, widthRoom(minOf({swMax - x4, area})), owMin);
        // The screen must still reach the splice minimum width, so OUT4 grows to make up the rest.
        // Example: x4 1000 with a minimum of 1920 makes w4 920.
        if (x4 + w4 < r.Splic_LED_W_Min) {
            valid = false;
            w4 = r.Splic_LED_W_Min - x4;
        }
    }
    if (y4 >= shMax) {
        atEdge(y4, h4, shMax);
    } else {
        // The area room divides by the narrowest screen OUT4 allows: OUT1's end plus one minimal
        // output width.
        const Bound room =
            minOf({budgetH(w4, srf, f, r), areaPast(sa, x1 + w1 + owMin, y4), shMax - y4});
        fitSize(h4, heightRoom(room), ohMin);
        if (y4 + h4 < r.Splic_LED_H_Min) {
            valid = false;
            h4 = r.Splic_LED_H_Min - y4;
        }
    }

    // OUT2 top right, OUT3 bottom left.
    w.pos[0][1] = x4;
    w.pos[1][1] = y1;
    w.size[0][1] = w4;
    w.size[1][1] = h1;
    w.pos[0][2] = x1;
    w.pos[1][2] = y4;
    w.size[0][2] = w1;
    w.size[1][2] = h4;
    // The LED size is where OUT4 ends on each axis.
    w.led[0] = x4 + w4;
    w.led[1] = y4 + h4;
    return valid;
}

// Vertical (strips along the height) and horizontal (along the width)
// splicing: the strips are fitted from OUT1 on, each within the room the
// strips before it leave under the model's LED maximum, then the common size
// of the other axis.
bool stripRules(LedWork &w, Axis s, Word f, const tag_KSMRange &r, const SpliceReload &reload)
{
    // s is the axis the strips follow each other along; c is the axis they share one common size
    // on.
    bool valid = true;
    const Axis c = otherAxis(s);
    const AxisRange S = axisRange(r, s);
    const std::int64_t crossMin = axisRange(r, c).outMin;
    const std::int64_t ledMax = S.ledMax;
    const Word n = outputCount(r);
    std::int64_t *pos = w.pos[ax(s)];
    std::int64_t *size = w.size[ax(s)];

    // pos[0] is kept as given; each later strip starts where the one before ends.
    const auto follow = [&] {
        for (int i = 1; i < 4; ++i)
            pos[i] = pos[i - 1] + size[i - 1];
    };
    // Strip i is the last one: the others start where it ends, empty.
    const auto endAt = [&](int i) {
        for (int j = i + 1; j < 4; ++j) {
            pos[j] = pos[i] + size[i];
            size[j] = 0;
        }
        w.led[ax(s)] = pos[i] + size[i];
    };

    follow();
    // Only OUT1's start is taken from the layout; every later start is derived by follow.
    if (pos[0] >= ledMax) {
        // Starts past the screen: at its edge, empty, as cross splicing does.
        valid = false;
        pos[0] = ledMax;
        size[0] = 0;
        follow();
    }

    // The room is carried from strip to strip and only shrinks. It starts as the clock bound
    // budgetAlong gives for the cross axis's output minimum, capped by the output maximum.
    Bound room = minOf({budgetAlong(s, crossMin, r.Splic_Out_ResoFull, f, r), S.outMax});
    for (int i = 0; i < 4; ++i) {
        // Each strip's room is also bounded by the area past its start at the smallest cross size,
        // then floored to the output step.
        room = floorTo(minOf({room, areaPast(r.Splic_LED_Area_Max, crossMin, pos[i])}), S.outInc);
        const std::int64_t left = ledMax - pos[i]; // above 0: strip i starts on the screen
        if (i == 3) {
            // The last strip: under the minimum it becomes the minimum if that much screen is
            // left, else 0. Too large or past the screen, it takes the room, else what is left if
            // that reaches the minimum, else 0.
            if (size[3] > 0 && size[3] < S.outMin) {
                valid = false;
                size[3] = left >= S.outMin ? S.outMin : 0;
            } else if (size[3] > room || pos[3] + size[3] > ledMax) {
                valid = false;
                size[3] = room <= left ? room : (left >= S.outMin ? left : 0);
            }
            w.led[ax(s)] = pos[3] + size[3];
            break;
        }
        if (size[i] > 0 && size[i] < S.outMin) {
            valid = false;
            // OUT1 is always raised to the minimum; a later strip is raised only when that much
            // screen is left, otherwise emptied.
            size[i] = (i == 0 || left >= S.outMin) ? S.outMin : 0;
        } else if (size[i] > room) {
            valid = false;
            size[i] = room;
        }
        // The strips stay one after the other whatever was corrected.
        follow();
        // The next strip would start at or past the screen's end. Strip i is trimmed to what is
        // left (a later strip under the minimum is emptied) and becomes the last one.
        if (pos[i + 1] >= ledMax) {
            valid = false;
            if (pos[i + 1] > ledMax) {
                size[i] = left;
                if (i > 0 && size[i] < S.outMin)
                    size[i] = 0;
            }
            endAt(i);
            break;
        }
        // The model has only i + 1 outputs, so strip i is the last. Example: n = 2 ends at i = 1,
        // since 2 < 3.
        if (n < i + 2) {
            endAt(i);
            break;
        }
    }

    // The common size of the other axis. A horizontal screen whose width left
    // the splice range gets the range of its new width first.
    if (s == Axis::Width && outsideSpliceWidths(w.led[0], r)) {
        // The width is passed capped to 16 bits; a failed reload makes the layout invalid but the
        // check goes on.
        if (!reload(w.mode, Word(std::min<std::int64_t>(w.led[0], 0xFFFF)), 1))
            valid = false;
    }
    // Read only after the reload, as in checkLedEqual, which recomputes its limits after one.
    const AxisRange C = axisRange(r, c);
    // The longest strip gives the smallest clock room on the cross axis, so it bounds the common
    // size.
    const std::int64_t longest = *std::max_element(size, size + 4);
    const Bound common = floorTo(minOf({budgetAlong(c, longest, r.Splic_Out_ResoFull, f, r),
                                        areaOver(r.Splic_LED_Area_Max, w.led[ax(s)]), C.outMax}),
                                 C.outInc);
    std::int64_t *cpos = w.pos[ax(c)];
    std::int64_t *csize = w.size[ax(c)];
    // Only OUT1's cross size is checked; every other output then copies OUT1's cross start and
    // size, empty strips included.
    if (csize[0] > common) {
        valid = false;
        csize[0] = common;
    } else if (csize[0] < C.outMin) {
        valid = false;
        csize[0] = C.outMin;
    }
    for (int i = 1; i < 4; ++i) {
        cpos[i] = cpos[0];
        csize[i] = csize[0];
    }
    w.led[ax(c)] = cpos[0] + csize[0];
    return valid;
}

void putEdit(LedCheck &check, const LedLayout &old, bool compare, int edit)
{
    // With compare false every edit is marked; with compare true only values that differ from
    // old's. Either way changed is set.
    if (!compare || ledEditValue(check.layout, edit) != ledEditValue(old, edit)) {
        check.writes |= 1u << edit;
        check.changed = true;
    }
}

// A written LED edit shows the value within its range; the check takes that.
void readBack(LedCheck &check, int edit, const EditRange &range)
{
    // Only edits this check will write are read back; the others keep the layout's value.
    if (!(check.writes & (1u << edit)))
        return;
    const Word value = ledEditValue(check.layout, edit);
    const auto shown = static_cast<Word>(range.clamp(value));
    if (shown != value) {
        setLedEditValue(check.layout, edit, shown);
        check.changed = true;
    }
}

} // namespace

bool checkLedPlain(LedLayout &l, const tag_KSMRange &r)
{
    bool valid = true;
    std::int64_t W = l.W, H = l.H;
    const std::int64_t area = r.Range_LED_Area_Max;
    const std::int64_t wi = std::max<Word>(r.Range_LED_W_Increment, 1);
    const std::int64_t hi = std::max<Word>(r.Range_LED_H_Increment, 1);

    // The maximum is floored to the step so a clamped width already lies on a step.
    const Bound wMax = floorTo(r.Range_LED_W_Max, wi);
    if (W > wMax) {
        valid = false;
        W = wMax;
    }
    if (W < r.Range_LED_W_Min) {
        valid = false;
        W = r.Range_LED_W_Min;
    }
    // The refresh falls back to the model's default when the model has no output refresh or it is
    // out of range; this alone never makes the layout invalid.
    if (!r.Enable_OutFreq || l.freq < r.Range_LED_Freq_Min || l.freq > r.Range_LED_Freq_Max)
        l.freq = r.Range_LED_Freq;

    // The height bound uses the width as already clamped, so the area holds.
    const Bound hMax = floorTo(minOf({areaOver(area, W), r.Range_LED_H_Max}), hi);
    if (H > hMax) {
        valid = false;
        H = hMax;
    }
    if (H < r.Range_LED_H_Min) {
        valid = false;
        H = r.Range_LED_H_Min;
        // The minimum height does not fit the area at this width, so the width gives way. Example:
        // area 1,000,000, W 1000, minimum height 1200 gives W = 833, floored to the step.
        if (r.Range_LED_H_Min > hMax)
            W = std::min(W, floorTo(areaOver(area, H), wi));
    }
    // A tall screen keeps a margin under the largest area.
    if (W > 0 && W < H && double(area) * TallAreaMargin < double(W) * double(H))
        W = std::min(W, floorTo(std::int64_t(double(area) * TallAreaMargin / double(H)), wi));

    // Both sizes end floored to their steps before narrowing to 16 bits.
    l.W = Word(floorTo(W, wi));
    l.H = Word(floorTo(H, hi));
    return valid;
}

bool checkLedEqual(LedLayout &l, const tag_KSMRange &r, const SpliceReload &reload)
{
    // Modes above 4, and cross on a model without four outputs, are left as they are and count as
    // valid.
    if (l.mode > 4 || (l.mode == 1 && outputCount(r) != 4))
        return true;
    bool valid = true;
    LedWork w = toWork(l);
    const Word f = refreshInUse(l.freq, r);
    EqualAxes e = equalAxes(l.mode, r);
    const Axis first = e.first, second = otherAxis(first);
    // References into w.led, so the corrections below write straight into the LED size.
    std::int64_t &a1 = w.ledOf(first);
    std::int64_t &a2 = w.ledOf(second);
    const auto reloadWidth = [&] { return reload(w.mode, Word(std::min<std::int64_t>(w.led[0], 0xFFFF)), 1); };

    const Bound m1 = floorTo(e.max1, e.step1);
    if (a1 > m1) {
        valid = false;
        a1 = m1;
    }
    if (a1 < e.min1) {
        valid = false;
        a1 = e.min1;
    }
    // Horizontal splicing reloads the splice range for a width outside it and takes the mode's
    // limits again from the reloaded record.
    if (l.mode == 3 && outsideSpliceWidths(a1, r)) {
        if (!reloadWidth())
            valid = false;
        e = equalAxes(l.mode, r);
    }

    // The second axis is bounded by the mode's clock and size limits at the corrected first-axis
    // size, and by the area over it.
    const Bound m2 = floorTo(minOf({secondBudget(l.mode, a1, f, r), areaOver(e.area, a1)}), e.step2);
    if (a2 > m2) {
        valid = false;
        a2 = m2;
    }
    if (a2 < e.min2) {
        valid = false;
        a2 = e.min2;
        // The second-axis minimum cannot fit beside this first-axis size, so the first axis is cut
        // to the room that minimum leaves; a reload here does not change valid.
        if (e.min2 > m2) {
            const Bound room = floorTo(minOf({fixUpBudget(l.mode, a2, f, r), areaOver(e.area, a2)}), e.step1);
            if (a1 > room) {
                a1 = room;
                if (l.mode == 3 && outsideSpliceWidths(a1, r))
                    reloadWidth();
            }
        }
    }
    // The LED sizes end on the model's base increments whatever mode set them.
    w.led[0] = floorTo(w.led[0], r.Range_LED_W_Increment);
    w.led[1] = floorTo(w.led[1], r.Range_LED_H_Increment);

    // The outputs the model has share the screen evenly; in copy splicing
    // they show all of it and the others nothing.
    PageEdits page(w, r, false);
    page.evenLayout(outputCount(r), outputCount(r));
    l = toLayout(w);
    return valid;
}

// Cross needs four outputs; vertical splicing runs the strips along the height, horizontal along
// the width. Any other mode is left unchanged and counts as valid.
bool checkLedUnequal(LedLayout &l, const tag_KSMRange &r, const SpliceReload &reload)
{
    LedWork w = toWork(l);
    const Word f = refreshInUse(l.freq, r);
    bool valid = true;
    switch (l.mode) {
    case 1:
        if (outputCount(r) != 4)
            return true;
        valid = crossRules(w, f, r);
        break;
    case 2:
        valid = stripRules(w, Axis::Height, f, r, reload);
        break;
    case 3:
        valid = stripRules(w, Axis::Width, f, r, reload);
        break;
    default:
        return true;
    }
    l = toLayout(w);
    return valid;
}

namespace {

bool spliceRules(LedLayout &l, const tag_KSMRange &r, const SpliceReload &reload, SpliceRadio &radio)
{
    bool valid = true;
    // Cross without four outputs becomes equal horizontal splicing and is invalid.
    if (l.mode == 1 && outputCount(r) != 4) {
        // Cross needs four outputs: the screen is split side by side instead.
        valid = false;
        l.type = 0;
        l.mode = 3;
    }
    switch (l.type) {
    case 0:
    case 2:
        radio = SpliceRadio::Equal;
        // The rule is called before && so it runs even when valid is already false.
        valid = checkLedEqual(l, r, reload) && valid;
        // Free splicing (type 2) is checked by the equal rules, then stored as equal.
        if (l.type == 2) {
            valid = false;
            l.type = 0;
        }
        break;
    case 1:
        radio = SpliceRadio::Unequal;
        valid = checkLedUnequal(l, r, reload) && valid;
        break;
    default:
        // Any other type leaves the layout unchecked, and no radio is selected.
        radio = SpliceRadio::None;
        break;
    }
    return valid;
}

} // namespace

bool checkLedSplice(LedLayout &layout, const tag_KSMRange &range, const SpliceReload &reload)
{
    SpliceRadio radio = SpliceRadio::None;
    // The radio choice is not passed on; only the corrected layout and validity are.
    return spliceRules(layout, range, reload, radio);
}

LedCheck checkLedParas(const LedLayout &para, const LedLayout &old, bool compare, bool changed,
                       const tag_KSMRange &range)
{
    LedCheck check;
    check.layout = para;
    check.changed = changed;
    // Only the plain rules run here, so LED width and height are the only edits marked.
    check.valid = checkLedPlain(check.layout, range);
    putEdit(check, old, compare, EditLedW);
    putEdit(check, old, compare, EditLedH);
    // Mode 0 ranges: a set without splice modes uses the single-mode edit limits.
    const LedEditRanges edits = ledEditRanges(0, range);
    readBack(check, EditLedW, edits.ledW);
    readBack(check, EditLedH, edits.ledH);
    return check;
}

LedCheck checkLedSplicParas(const LedLayout &para, const LedLayout &old, bool compare, bool changed,
                            const tag_KSMRange &range, const SpliceReload &reload)
{
    LedCheck check;
    check.layout = para;
    check.changed = changed;
    check.valid = spliceRules(check.layout, range, reload, check.radio);

    putEdit(check, old, compare, EditLedW);
    putEdit(check, old, compare, EditLedH);
    // Only the width edit is read back, with the ranges of the mode the rules left, which can
    // differ from para's.
    readBack(check, EditLedW, ledEditRanges(check.layout.mode, range).ledW);
    const Word n = outputCount(range);
    // Output edits of outputs 1 to n are marked; the model's other outputs get no write.
    for (int k = 1; k <= n; ++k) {
        for (const OutField field : {FieldX, FieldY, FieldW, FieldH})
            putEdit(check, old, compare, outEdit(k, field));
    }
    if (!compare || check.layout.mode != old.mode)
        check.changed = true;
    // Compared with the incoming set's mode, not old's: only a mode the check itself changed asks
    // for a new selection.
    check.modeChanged = check.layout.mode != para.mode;
    return check;
}
