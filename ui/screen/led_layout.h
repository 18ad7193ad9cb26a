#pragma once

// The LED screen and its four output rectangles as the splice sheet edits
// them, apart from the rest of a parameter set, and the ranges of the sheet's
// eighteen size edits.
//
// The rules of the sheet work on a LedLayout and the capability record and
// hand back a LedLayout; the page reads its controls into one, calls a rule
// and writes the result back into its edits with their signals blocked.

#include "model/types.h"

#include <array>
#include <cstdint>
#include <functional>

struct tag_KSMRange;
class TKSM_para;

enum class Axis { Width = 0, Height = 1 };

constexpr Axis otherAxis(Axis a)
{
    return a == Axis::Width ? Axis::Height : Axis::Width;
}

struct LedRect {
    Word x = 0;
    Word y = 0;
    Word w = 0;
    Word h = 0;
    Word size(Axis a) const { return a == Axis::Width ? w : h; }
    Word pos(Axis a) const { return a == Axis::Width ? x : y; }
    bool operator==(const LedRect &) const = default;
};

// Splice mode: 0 single, 1 cross (2 x 2), 2 vertical, 3 horizontal, 4 copy.
// Splice type: 0 equal, 1 unequal, 2 free.
struct LedLayout {
    Word W = 0;
    Word H = 0;
    Word freq = 0;
    Word mode = 0;
    Word type = 0;
    std::array<LedRect, 4> out{}; // OUT1 to OUT4
    Word size(Axis a) const { return a == Axis::Width ? W : H; }
    bool operator==(const LedLayout &) const = default;
};

LedLayout ledLayoutOf(const TKSM_para &para);
// Stores the LED size, refresh, splice mode and type and the four rectangles.
void storeLedLayout(const LedLayout &layout, TKSM_para &para);

// Reloads the splice limits of CurrentModelRange for a mode and an LED size
// on an axis (1 width, 2 height) and sets the ranges of the size edits for
// the mode: on the page, ApplySpliceLimits with the device's model type and
// then the per-mode edit ranges. Returns what ApplySpliceLimits returned.
// The rules read the capability record again after calling it.
using SpliceReload = std::function<bool(Word mode, Word size, Word axis)>;

// Protocol families 1 to 3 use the splice sheet; the rules do nothing for 0.
bool ledSheetFamily(const tag_KSMRange &range);
// Splice modes exist: Range_Splic_Mode not 0 and more than one output.
bool hasSpliceModes(const tag_KSMRange &range);
// Range_LED_OutCount as a count of outputs, 1 to 4 (the sheet has four).
Word outputCount(const tag_KSMRange &range);
// The refresh the size rules use: the set's own with Enable_OutFreq, else
// the model's Range_LED_Freq.
Word refreshInUse(Word freq, const tag_KSMRange &range);

// The eighteen size edits, in the order a check writes them: the LED width and
// height, then X, Y, W, H of OUT1 to OUT4.
enum LedEdit : int { EditLedW = 0, EditLedH = 1, LedEditCount = 18 };
enum OutField : int { FieldX = 0, FieldY = 1, FieldW = 2, FieldH = 3 };
// k is the output, 1 to 4.
constexpr int outEdit(int k, OutField field)
{
    return 2 + 4 * (k - 1) + field;
}
Word ledEditValue(const LedLayout &layout, int edit);
// The edits whose change handlers a handler mask selects (bit e for edit e):
// bit 0 the two LED edits, bits 1 to 4 the four edits of OUT1 to OUT4; higher
// bits select nothing. Only the switch value 1 attaches; any other detaches.
std::uint32_t ledEditsOfMask(Word mask);
void setLedEditValue(LedLayout &layout, int edit, Word value);

// Min, Max and Increment of a spin edit. Writing a value clamps it into
// Min..Max; the increment only steps the spin buttons.
struct EditRange {
    std::int64_t min = 0;
    std::int64_t max = 0;
    std::int64_t step = 1;
    std::int64_t clamp(std::int64_t v) const;
};

struct LedEditRanges {
    EditRange ledW, ledH;
    EditRange outX, outY, outW, outH; // the same for all four outputs
    // False in single mode: the output edits keep the ranges they had (the
    // base ranges below, until a splice mode set others).
    bool outputsSet = true;
    const EditRange &of(int edit) const;
};

// The ranges of the splice sheet's edits for a splice mode: the LED edits up
// to the model's maxima; in modes other than 0 the X and Y edits up to the LED
// maxima, W up to one output's width, H up to the LED height in horizontal
// splicing and up to one output's height in the others. Every minimum is 0.
LedEditRanges ledEditRanges(Word mode, const tag_KSMRange &range);
// The ranges from the model's base limits (after a connection reported other
// LED maxima): outputs no wider or taller than the LED screen may be. The X
// and Y increments are left to the edits.
LedEditRanges ledBaseEditRanges(const tag_KSMRange &range);
