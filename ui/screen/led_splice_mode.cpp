/*
 * Maps the splice-mode list to mode numbers 1 to 4: which modes a capability mask offers, which
 * list item and sheet show a mode, and the preset LED size of a newly chosen mode.
 * spliceModeChange and spliceTypeClick never modify the caller's set. Each copies it, changes the
 * mode or type, and hands the copy to revalidate. The returned acted flag tells the page whether
 * anything happened.
 */
#include "ui/screen/led_splice_mode.h"

#include "model/bits.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"

#include <algorithm>

std::vector<Word> spliceModeItems(Word spliceMask)
{
    std::vector<Word> items;
    // Only bits 0 to 3 count, and higher bits are ignored; for example, mask 0b1010 gives items
    // {2, 4}.
    for (int bit = 0; bit < 4; ++bit) {
        if (BitIsSet(spliceMask, bit))
            items.push_back(Word(bit + 1));
    }
    return items;
}

Word spliceModeOfName(const QString &shown)
{
    // Index i of SpliceModeNames names mode i + 1, and the first match wins; the match depends on
    // the current translation.
    for (std::size_t i = 0; i < SpliceModeNames.size(); ++i) {
        if (_(SpliceModeNames[i]) == shown)
            return Word(i + 1);
    }
    return 0;
}

int spliceModeSheet(Word mode)
{
    // For example, mode 3 gives sheet 2, while modes 0 and 5 give -1.
    return mode >= 1 && mode <= 4 ? int(mode) - 1 : -1;
}

SplicModeShown showSplicMode(Word mode, const std::vector<Word> &items)
{
    SplicModeShown shown;
    shown.mode = mode;
    const auto found = std::find(items.begin(), items.end(), mode);
    // Example: items {2, 4} and mode 3 give changed, item 0, mode 2 and sheet 1. With an empty
    // list, changed is set but item stays -1 and the mode is kept.
    if (mode >= 1 && mode <= 4 && found != items.end()) {
        shown.item = int(found - items.begin());
    } else {
        shown.changed = true;
        if (!items.empty()) {
            shown.item = 0;
            shown.mode = items.front();
        }
    }
    shown.sheet = spliceModeSheet(shown.mode);
    return shown;
}

bool spliceModePreset(Word mode, const tag_KSMRange &range, Word &width, Word &height)
{
    // For modes 2 and 3, the output count picks the size: mode 2 gives 2048 x 3840 with four
    // outputs, otherwise 1600 x 2560.
    const bool four = range.Splic_LED_OutCount == 4;
    switch (mode) {
    case 1:
        width = 4096;
        height = 2160;
        return true;
    case 2:
        width = four ? 2048 : 1600;
        height = four ? 3840 : 2560;
        return true;
    case 3:
        width = four ? 4096 : 2560;
        height = four ? 2000 : 1600;
        return true;
    case 4:
        width = 1920;
        height = 1080;
        return true;
    // width and height are left untouched.
    default:
        return false;
    }
}

namespace {

// Revalidated as a new set: every edit written, the canvas rebuilt.
LedCheck revalidate(const LedLayout &layout, const tag_KSMRange &range, const SpliceReload &reload)
{
    return checkLedSplicParas(layout, LedLayout{}, false, false, range, reload);
}

} // namespace

SpliceChange spliceModeChange(const LedLayout &para, Word selectedMode, const tag_KSMRange &range,
                              const SpliceReload &reload)
{
    SpliceChange change;
    // This early return leaves acted false. A set whose mode lies outside 1 to 4 is always
    // processed, even when selectedMode equals it.
    if (para.mode >= 1 && para.mode <= 4 && para.mode == selectedMode)
        return change;
    LedLayout layout = para;
    // selectedMode 0 keeps the set's old mode, but the type and size are still reset below.
    if (selectedMode >= 1 && selectedMode <= 4)
        layout.mode = selectedMode;
    layout.type = 0;
    // The limits of the new mode, for the width the set had before the preset.
    reload(layout.mode, layout.W, 1);
    // The result is ignored: for a mode outside 1 to 4, W and H stay as copied.
    spliceModePreset(layout.mode, range, layout.W, layout.H);
    change.acted = true;
    change.check = revalidate(layout, range, reload);
    change.showFixedMode = range.Enable_Fixmode;
    return change;
}

SpliceChange spliceTypeClick(const LedLayout &para, Word type, const tag_KSMRange &range,
                             const SpliceReload &reload)
{
    SpliceChange change;
    // Only equality is tested; type is not range-checked.
    if (para.type == type)
        return change;
    LedLayout layout = para;
    layout.type = type;
    change.acted = true;
    change.check = revalidate(layout, range, reload);
    return change;
}
