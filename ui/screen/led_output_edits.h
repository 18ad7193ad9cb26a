#pragma once

// Typing the output widths and heights in unequal splicing: the typed size is
// fitted into the output limits, the outputs are placed again so that they
// tile the LED screen in the mode's arrangement, outputs left without room
// shrink (to 0 when not even the output minimum fits), and the LED screen
// becomes the outputs' bounding box.

#include "ui/screen/led_fitting.h"
#include "ui/screen/led_layout.h"

struct tag_KSMRange;

// An output edit (k 1 to 4, axis) that the splice mode and type do not let
// the operator type into; `outputs` is the model's output count.
bool outputEditRefused(int k, Axis axis, const LedLayout &para, Word outputs);

// para is the edited set, typed the new value of output k's edit on `axis`.
// Ignore: the stored value again, or not a family of this sheet. SnapBack: the
// edit is refused. Fitted: write the layout into the edits and store it (in
// single and copy splicing the typed value is only stored). In horizontal
// splicing an OUT1 height above the splice range, or a width whose total
// leaves it, reloads the splice range before the other axis is fitted.
LedFit refitUnequal(const LedLayout &para, int k, Axis axis, Word typed, const tag_KSMRange &range,
                    const SpliceReload &reload);
