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

// The splice mode's limit on open images, which every way of opening image
// n + 1 applies (its status list, "New image", a band drawn on the canvas).
// Families 1 to 3: the image may be opened while fewer images are open than
// the mode allows (Splic_WinCount), or when it is open already. An image
// counts as open when the device-state set or the edited set has it open, so
// that images opened on the canvas and not yet sent take their place too.
// Other families know no such limit. Empty when the image may be opened;
// otherwise the refusal ("Prompt", warning).
QString spliceLimitRefusal(const TKSM_para &deviceSet, const TKSM_para &edited,
                           const tag_KSMRange &range, Word n);

// What a choice in image n + 1's status list (n = 1 to 3) leads to.
struct StatusChoice {
    enum Action { Nothing, Close, Open, Refuse };
    Action action = Nothing;
    QString message;                // Refuse: the splice-mode message ("Prompt", warning)
    std::optional<int> resetIndex;  // Refuse: put the list back on this item, quietly
};
// Families other than 1 to 3 open image 2 only.
StatusChoice windowStatusChoice(int itemIndex, Word n, const TKSM_para &deviceSet,
                                const TKSM_para &edited, const tag_KSMRange &range);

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

// The lists of the layout page that choose an image property.
enum class ImageList {
    Status,           // image n + 1's "Close" / "Open" (n = 1 to 3)
    Output,           // "Display signal" / "Black screen"
    Static,           // freeze "Close" / "Open"
    HotSpare,         // "None" and the image's hot-spare sources
    DeviceHotSpare,   // family 0: "None", "DVI & HDMI", "CV1 & CV2" (image 1's field)
    GraphicSwitch,    // family 0: overlay "Close" / "Open"
    GraphicBackColor, // family 0: "Blue", "White", "Black"
};

// The item a list shows for what the set holds, so that a list whose choice
// was not carried out goes back to the set's value; none when the set lacks
// the image (the list is left as it is). A value without an item of its own
// shows item 0 ("None", "Close", "Blue").
std::optional<int> imageListIndex(ImageList list, Word n, const TKSM_para &para,
                                  const tag_KSMRange &range);

// Names of image n's hot-spare sources in list order (untranslated), as far
// as the model names them; family 0 has its own two pairs.
QStringList hotSpareSourceNames(Word n, const tag_KSMRange &range);

// Showing a set: the item image n's hot-spare list shows (imageListIndex)
// and the value the set keeps: a source the image's mask does not offer, or
// whose item the list lacks, shows item 0 ("None") and becomes 0.
struct HotSpareShown {
    int item = 0;
    Word stored = 0;
    bool operator==(const HotSpareShown &) const = default;
};
HotSpareShown hotSpareShown(Word n, const TKSM_para &para, int itemCount, const tag_KSMRange &range);
