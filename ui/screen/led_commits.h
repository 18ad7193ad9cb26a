#pragma once

// Committing an LED or output size when its edit is left or Enter is pressed:
// the value is raised to its lower limit and rounded down to the step, what
// depends on it is laid out again, and everything is stored. A commit that
// acts is followed by the page's common tail: canvas rebuilt, scale shown,
// m_LED_Changed set (also when no value changed).

#include "ui/screen/led_layout.h"

struct tag_KSMRange;

// Whether a commit acts at all: k 0 is the LED size edit of the axis, 1 to 4
// the output edit. LED sizes commit in equal splicing only, output sizes in
// unequal and free splicing where the mode lets the operator type them.
bool commitActs(int k, Axis axis, const LedLayout &para, const tag_KSMRange &range);

struct LedCommit {
    bool acted = false; // false: no store, no canvas rebuild, no flag
    LedLayout layout;   // write into the edits and store it
};

// v is the value of the committed edit (its Min, 0, when the text is empty).
LedCommit commitLedSize(Axis axis, const LedLayout &para, Word v, const tag_KSMRange &range);
// In horizontal splicing a width commit whose LED width leaves the splice
// range reloads it for the new width.
LedCommit commitOutputSize(int k, Axis axis, const LedLayout &para, Word v, const tag_KSMRange &range,
                           const SpliceReload &reload);

// The lower bound of an output size v on an LED of size S (S includes v) whose
// own minimum is ledMin: when the other outputs alone reach ledMin, a v under
// the output minimum becomes 0 (the output is dropped); otherwise v is raised
// to what the LED still lacks, rounded up to the output step and at least the
// output minimum, so that the commit's rounding down keeps the LED at ledMin.
std::int64_t roomBound(std::int64_t S, std::int64_t v, std::int64_t ledMin, std::int64_t outMin,
                       std::int64_t outInc);
