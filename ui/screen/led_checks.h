#pragma once

// Validation of a whole LED screen layout against the model: when a parameter
// set is shown, and when the refresh, the splice mode or the splice type
// changes. The rules correct the layout in place and return whether it was
// valid as it came (no limit had to be applied).

#include "ui/screen/led_layout.h"

#include <cstdint>

struct tag_KSMRange;

// Models without splice modes that drive sending cards: LED size within the
// size limits, steps and area (with a margin for tall screens), refresh within
// the model's range.
bool checkLedPlain(LedLayout &layout, const tag_KSMRange &range);

// Equal splicing (and the single mode): the LED size within the pixel clock,
// area and size limits of the mode, then the outputs laid out evenly. In
// horizontal splicing a width outside the splice range reloads it.
bool checkLedEqual(LedLayout &layout, const tag_KSMRange &range, const SpliceReload &reload);

// Unequal splicing: cross (four outputs), vertical and horizontal. The output
// rectangles are fitted into the output limits one after the other and the
// LED size follows them. Tops (lefts) are first made to follow one another.
bool checkLedUnequal(LedLayout &layout, const tag_KSMRange &range, const SpliceReload &reload);

// The rules of a model with splice modes or without sending cards: cross
// without four outputs becomes equal horizontal splicing (invalid), then the
// equal rules for types 0 and 2 (free becomes equal, invalid) or the unequal
// rules for type 1. Other types leave the layout.
bool checkLedSplice(LedLayout &layout, const tag_KSMRange &range, const SpliceReload &reload);

enum class SpliceRadio { None, Equal, Unequal };

// What a check leaves the page to do.
struct LedCheck {
    LedLayout layout;          // store into the set
    bool valid = true;
    bool changed = false;      // rebuild the canvas when set
    std::uint32_t writes = 0;  // bit e: write edit e (LedEdit order) from layout
    SpliceRadio radio = SpliceRadio::None;
    // The check changed the splice mode (cross without four outputs): select
    // the list item and the sheet of layout.mode.
    bool modeChanged = false;
};

// Check of a set against the set shown before: with compare false every edit
// is written, with compare true only values that differ from old. changed
// comes in from the caller and is only ever set. The width edit is read back
// (its range may be narrower than the rule's).
LedCheck checkLedParas(const LedLayout &para, const LedLayout &old, bool compare, bool changed,
                       const tag_KSMRange &range);
// The same for checkLedSplice: also the output edits of the outputs the
// model has, and changed when the mode differs from old's or compare is false.
LedCheck checkLedSplicParas(const LedLayout &para, const LedLayout &old, bool compare, bool changed,
                            const tag_KSMRange &range, const SpliceReload &reload);
