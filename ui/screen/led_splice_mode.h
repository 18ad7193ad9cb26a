#pragma once

// The splice mode list and the splice type buttons of the LED screen sheet:
// which modes the list offers, which item and sheet show a set's mode, and
// what choosing a mode or a type does to the layout.

#include "ui/screen/led_checks.h"
#include "ui/screen/led_layout.h"

#include <QString>

#include <vector>

struct tag_KSMRange;

// The modes the list offers, in list order: mode b + 1 for each of bits 0 to
// 3 of Range_Splic_Mode that is set.
std::vector<Word> spliceModeItems(Word spliceMask);

// The mode a list item stands for: the list shows the translated names of
// the modes, so the item's text is compared with them. 0 when it names none.
Word spliceModeOfName(const QString &shown);

// The sheet of rzpgcntrl_Splicing that shows a mode: 0 field (cross),
// 1 vertical, 2 horizontal, 3 copy; -1 for any other mode (the sheet stays).
int spliceModeSheet(Word mode);

struct SplicModeShown {
    int item = -1;        // list item to select (-1: the list is empty)
    Word mode = 0;        // the set's mode afterwards
    bool changed = false; // the set's mode was replaced
    int sheet = -1;       // spliceModeSheet(mode)
};
// Shows a set's mode in a list of `items` (spliceModeItems): its item, or,
// when the list lacks it (mode 0 included), the first item, whose mode then
// replaces the set's.
SplicModeShown showSplicMode(Word mode, const std::vector<Word> &items);

// The LED size a newly chosen mode starts from; vertical and horizontal
// splicing take the output count of the mode's splice limits. False for a
// mode without one.
bool spliceModePreset(Word mode, const tag_KSMRange &range, Word &width, Word &height);

struct SpliceChange {
    bool acted = false;        // false: nothing to do at all
    LedCheck check;            // the revalidated set: write, store, refresh
    bool showFixedMode = false; // the model has fixed modes: show the mode's family
};

// The operator chose `selectedMode` in the list (0 when the item matches no
// mode). A new mode starts as equal splicing with the mode's splice limits
// and preset size, fitted and laid out evenly. Nothing happens when the mode
// is the set's already. The page then shows the sheet (and, when the check
// replaced the mode, the item) of check.layout.mode and sets m_LED_Changed.
SpliceChange spliceModeChange(const LedLayout &para, Word selectedMode, const tag_KSMRange &range,
                              const SpliceReload &reload);

// "Equal splicing" (type 0) or "Unequal splicing" (type 1) clicked: nothing
// when the set has that type already; otherwise the set takes the type and is
// revalidated (equal lays the outputs out evenly, unequal keeps them within
// the output limits). The page then sets m_LED_Changed.
SpliceChange spliceTypeClick(const LedLayout &para, Word type, const tag_KSMRange &range,
                             const SpliceReload &reload);
