#pragma once

// How the LED screen page follows a model: whether the splice sheet offers
// splicing and how many outputs, the texts of an output-resolution list.
// Plain rules, no widgets.

#include "model/types.h"

#include <QStringList>

struct tag_KSMRange;

inline constexpr int MaxLedOutputs = 4;

// Families 1 to 3: splicing is offered when the model has a splice mode
// (Range_Splic_Mode above 0) and more than one output; outputs is then the
// output count cut to 4, else 1. Range_LED_OutCount takes outputs.
struct LedSheetConfig {
    bool splicing = false;
    Word outputs = 1;
    bool operator==(const LedSheetConfig &) const = default;
};
LedSheetConfig ledSheetConfig(const tag_KSMRange &range);

// The translated names of the resolution numbers 1 to 16 of a number list,
// in its order; other numbers add nothing.
QStringList resolutionListTexts(const TWordArray &numbers);

// The translated names of the splice modes of a mask (bits 0 to 3), in bit
// order.
QStringList spliceModeTexts(Word spliceMask);
