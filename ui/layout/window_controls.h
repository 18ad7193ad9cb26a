#pragma once

// Rules of the image controls of the layout and source pages: the image
// limit of the splice mode behind the status lists, which source and
// rotation button shows pressed, and the names the hot-spare lists offer.

#include "model/types.h"

#include <QString>
#include <QStringList>

#include <optional>

class TKSM_para;
struct tag_KSMRange;

// Whether image n + 1 may be opened from its status list: families 1 to 3
// count the images open on the device against the splice mode's limit (an
// image already open there passes); other families open image 2 only.
bool openAllowed(const TKSM_para &deviceSet, const tag_KSMRange &range, Word n);

// What a choice in image n + 1's status list (n = 1 to 3) leads to.
struct StatusChoice {
    enum Action { Nothing, Close, Open, Refuse };
    Action action = Nothing;
    QString message;                // Refuse: the splice-mode message ("Prompt", warning)
    std::optional<int> resetIndex;  // Refuse: put the list back on this item, quietly
};
StatusChoice windowStatusChoice(int itemIndex, Word n, const TKSM_para &deviceSet,
                                const tag_KSMRange &range);

// The on/off lists (output, static frame): item 1 is on; item 0 and no
// selection are off.
constexpr bool listItemOn(int itemIndex)
{
    return itemIndex == 1;
}

// The source button (0 to 6) of image n that shows source id, or none.
std::optional<int> sourceButtonIndex(Word n, Word sourceId, const tag_KSMRange &range);

// The rotation button (0 normal, 1 H, 2 V, 3 H+V) of a window word, or none.
std::optional<int> rotationButtonIndex(Word windowType);

// Names of image n's hot-spare sources in list order (untranslated), as far
// as the model names them; family 0 has its own two pairs.
QStringList hotSpareSourceNames(Word n, const tag_KSMRange &range);

// The item image n's hot-spare list shows for a set's Win_HotSpare (0 none,
// else source id + 1) and the value the set keeps: item 0 for none; else the
// source's place among the image's hot-spare sources plus 1, when the
// image's mask offers the source and the list has that item; otherwise item 0
// and the set's value becomes 0.
struct HotSpareShown {
    int item = 0;
    Word stored = 0;
    bool operator==(const HotSpareShown &) const = default;
};
HotSpareShown hotSpareShown(Word n, Word winHotSpare, int itemCount, const tag_KSMRange &range);
