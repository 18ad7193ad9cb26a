#pragma once

// Capability records and layouts for the LED screen rules, and a splice
// reload that records its calls and may load other limits, as the page's
// ApplySpliceLimits would.

#include "model/model_range.h"
#include "ui/screen/led_layout.h"

#include <array>
#include <functional>
#include <ostream>
#include <vector>

// A family-1 model with four outputs and every splice mode: pixel clock
// 165 MHz with blanking 160 x 45, 60 Hz, area 8,850,000, LED up to 8000 x
// 3840 (steps 16 and 2), one output 120 x 68 to 4000 x 2000 (steps 8 and 1).
inline tag_KSMRange spliceModel()
{
    tag_KSMRange r;
    r.KSM_Protocol = 1;
    r.Range_Splic_Mode = 15;
    r.Range_LED_OutCount = 4;
    r.Range_ResolutionFull = 165;
    r.Range_LED_HTotal = 160;
    r.Range_LED_VTotal = 45;
    r.Range_LED_Freq = 60;
    r.Range_LED_Freq_Min = 50;
    r.Range_LED_Freq_Max = 60;
    r.Range_LED_Area_Max = 8850000;
    r.Range_LED_W_Max = 8000;
    r.Range_LED_W_Min = 120;
    r.Range_LED_H_Max = 3840;
    r.Range_LED_H_Min = 68;
    r.Range_LED_W_Increment = 16;
    r.Range_LED_H_Increment = 2;
    r.Splic_Out_ResoFull = 165;
    r.Splic_LED_Area_Max = 8850000;
    r.Splic_LED_OutCount = 4;
    r.Splic_LED_W_Max = 8000;
    r.Splic_LED_W_Min = 120;
    r.Splic_LED_H_Max = 3840;
    r.Splic_LED_H_Min = 68;
    r.Splic_Out_W_Max = 4000;
    r.Splic_Out_W_Min = 120;
    r.Splic_Out_H_Max = 2000;
    r.Splic_Out_H_Min = 68;
    r.Splic_Out_W_Increment = 8;
    r.Splic_Out_H_Increment = 1;
    return r;
}

// The unequal-splicing figures: output clock 162 MHz with blanking 56 x 17.
inline tag_KSMRange unequalModel()
{
    tag_KSMRange r = spliceModel();
    r.Splic_Out_ResoFull = 162;
    r.Range_LED_HTotal = 56;
    r.Range_LED_VTotal = 17;
    return r;
}

inline LedRect rect(int x, int y, int w, int h)
{
    return LedRect{Word(x), Word(y), Word(w), Word(h)};
}

inline LedLayout layout(int W, int H, Word mode, Word type, std::array<LedRect, 4> out, Word freq = 60)
{
    LedLayout l;
    l.W = Word(W);
    l.H = Word(H);
    l.freq = freq;
    l.mode = mode;
    l.type = type;
    l.out = out;
    return l;
}

// The same rectangles in another splice mode and type.
inline LedLayout as(LedLayout l, Word mode, Word type)
{
    l.mode = mode;
    l.type = type;
    return l;
}

// Strips one after the other along axis a, each `across` wide (or high): a
// vertical (a height) or horizontal (a width) layout and its bounding box.
inline LedLayout stripsOf(Axis a, std::array<int, 4> sizes, int across, Word type = 1)
{
    std::array<LedRect, 4> out{};
    int at = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        out[i] = a == Axis::Height ? rect(0, at, across, sizes[i]) : rect(at, 0, sizes[i], across);
        at += sizes[i];
    }
    return a == Axis::Height ? layout(across, at, 2, type, out) : layout(at, across, 3, type, out);
}

inline std::ostream &operator<<(std::ostream &os, const LedRect &r)
{
    return os << "(" << r.x << "," << r.y << " " << r.w << "x" << r.h << ")";
}

inline std::ostream &operator<<(std::ostream &os, const LedLayout &l)
{
    os << l.W << "x" << l.H << "@" << l.freq << " mode " << l.mode << " type " << l.type;
    for (const LedRect &r : l.out)
        os << " " << r;
    return os;
}

struct ReloadCall {
    Word mode;
    Word size;
    Word axis;
    bool operator==(const ReloadCall &) const = default;
};

inline std::ostream &operator<<(std::ostream &os, const ReloadCall &c)
{
    return os << "reload(mode " << c.mode << ", " << c.size << ", axis " << c.axis << ")";
}

// Records the reloads; `load` may change the record the rules read, and
// `result` is what ApplySpliceLimits would return.
class FakeReload
{
public:
    std::vector<ReloadCall> calls;
    bool result = true;
    std::function<void(const ReloadCall &)> load;

    SpliceReload fn()
    {
        return [this](Word mode, Word size, Word axis) {
            calls.push_back({mode, size, axis});
            if (load)
                load(calls.back());
            return result;
        };
    }
};
