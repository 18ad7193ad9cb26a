#pragma once

// The output resolution sheet (protocol family 0): the pixel-clock budget of
// a timing, the commits of the custom timing and of the LED size and refresh,
// the LED limits that follow from the chosen output resolution, the preset
// list with its standard and non-standard items, and the checks before a send.

#include "model/types.h"
#include "ui/common/led_limits.h"
#include "ui/screen/led_budget.h"

#include <QString>

#include <cstdint>
#include <vector>

struct tag_KSMRange;
class TKSM_para;

// Caps of the budget (w + HTotal) x (h + VTotal) x f <= Range_ResolutionFull
// MHz. A cap that cannot bound (a zero divisor from a damaged record, or a
// subtraction that would go below 0) is NoBound.
Bound widest(std::int64_t h, std::int64_t f, const tag_KSMRange &range);  // for height h at f Hz
Bound tallest(std::int64_t w, std::int64_t f, const tag_KSMRange &range); // for width w at f Hz
Bound fastest(std::int64_t w, std::int64_t h, const tag_KSMRange &range); // refresh for w x h

// Whether a custom timing fits the budget (formed in 64 bits).
bool customTimingFits(std::int64_t L, std::int64_t V, std::int64_t F, const tag_KSMRange &range);

struct ResolutionTiming {
    Word w = 0;
    Word h = 0;
    Word f = 0;
    bool operator==(const ResolutionTiming &) const = default;
};

enum class TimingAxis { Width, Height, Refresh };

// The custom timing edits committed: the edited value within its cap at the
// minima of the other two, then the other two within theirs, in a fixed order.
// Sizes are rounded down to the model's increments after the clamp, so they
// may end under the minimum when it is not a multiple.
ResolutionTiming commitCustomTiming(TimingAxis axis, ResolutionTiming t, const tag_KSMRange &range);

// The LED edits committed. manual is the output resolution mode of the
// device-state set (what the processor runs). Manual: only the edited value,
// within the LED limits (the refresh from the model's minimum). Automatic:
// the budget chain of the custom timing with the LED minima. The page stores
// only t's `axis` value in manual mode and all three in automatic mode.
ResolutionTiming commitLedTiming(bool manual, TimingAxis axis, ResolutionTiming t, const LedLimits &led,
                                 const tag_KSMRange &range);

struct ResolutionLimits {
    LedLimits led; // the one LED limit record the pages share
    ResolutionTiming custom;      // the set's custom timing, brought into the budget
    bool manual = false; // the set's output resolution mode
};
// The LED limits that a set's output resolution leaves: a preset's size and
// rate, or the custom timing (brought into the budget first; with a zero part
// the maxima stay as in `previous`); automatic mode the model's limits. The
// page writes custom and manual back into the set and sets the LED edits'
// maxima and minima from led.
ResolutionLimits ledLimitsFromResolution(const TKSM_para &para, const tag_KSMRange &range,
                                         const LedLimits &previous);

// The output resolution numbers the list offers (1 to 16, in the model's
// order); its items are their translated names.
std::vector<Word> resolutionItems(const TWordArray &resoArray);

// The number a list item stands for: the list shows the translated names,
// so the item's text is compared with them. 0 when it names none.
Word resolutionNumberOfName(const QString &shown);

// Item 0 ("Custom") and every item past the model's standard count ask first.
bool isNonStandardItem(int index, Word standNum);

// The item taken (index kept inside the list) and the number it stands for;
// the custom edits are enabled for number 1. An empty list keeps `ord`.
struct ResolutionItem {
    int item = -1;
    Word ord = 0;
    bool customEdits = false;
};
ResolutionItem presetChoice(int index, const std::vector<Word> &items, Word ord);
// The item that shows a number: its first item, or item 0 (whose number the
// set then takes) when the list lacks it or it lies outside 1 to 16.
ResolutionItem resolutionItemFor(Word ord, const std::vector<Word> &items);

// The output size a set's resolution stands for: the custom timing for
// number 1, else the preset's (a number without a preset gives 1920 x 1080).
ResolutionTiming outputTiming(const TKSM_para &para);

struct OutputSend {
    bool refused = false; // the custom timing exceeds the clock: show the refusal, send nothing
    ResolutionTiming output;
    bool ledFits = false; // the LED screen lies within the output (demo: copy the fields only)
};
OutputSend outputResolutionSend(const TKSM_para &para, const tag_KSMRange &range);

// Copies the five output resolution fields (demo mode keeps them in the
// device-state set).
void copyOutputResolution(const TKSM_para &from, TKSM_para &to);
