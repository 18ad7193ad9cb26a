#pragma once

// What the resolution lists (the LED screen page's output list, the input
// page's DVI and HDMI lists) show: the items are the translated names of
// resolution numbers 1 to 16, so a number is found by its name. Plain rules,
// no widgets.

#include "model/types.h"

#include <QString>
#include <QStringList>

#include <optional>

// The resolution number whose translated name is text: the first of 1 to 16.
std::optional<Word> presetNumberByName(const QString &text);

// Showing a set: the item whose text is the translated name of the number;
// a number of 0, above 16 or not listed selects item 0, whose number the
// handler stores into both copies (storeNumber). Item -1 for an empty list.
struct PresetShow {
    int item = -1;
    std::optional<Word> storeNumber;
    bool operator==(const PresetShow &) const = default;
};
PresetShow presetItemFor(Word number, const QStringList &items);

// A resolution list (output, DVI or HDMI input) showing a number. None when
// it is left alone: comparing, the number unchanged and the list still
// showing its name. Otherwise the item to select and the number to store
// when the list lacks the number (presetItemFor).
std::optional<PresetShow> resolutionListShow(Word number, Word oldNumber, bool compare,
                                             const QString &selectedText,
                                             const QStringList &items);
