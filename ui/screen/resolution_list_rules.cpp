/*
 * Matches resolution numbers and list items by their translated names rather than by position in
 * the list.
 */
#include "ui/screen/resolution_list_rules.h"

#include "model/tables.h"
#include "model/translation.h"

std::optional<Word> presetNumberByName(const QString &text)
{
    // The lowest matching number wins; text that names no resolution gives nullopt.
    for (int n = 1; n <= static_cast<int>(ResolutionNames.size()); ++n)
        if (_(resolutionName(n)) == text)
            return static_cast<Word>(n);
    return std::nullopt;
}

PresetShow presetItemFor(Word number, const QStringList &items)
{
    PresetShow s;
    if (items.isEmpty())
        return s;
    if (number >= 1 && number <= ResolutionNames.size()) {
        // indexOf returns the first occurrence, or -1 when the name is absent.
        const int at = static_cast<int>(items.indexOf(_(resolutionName(number))));
        if (at >= 0) {
            s.item = at;
            return s;
        }
    }
    s.item = 0;
    // storeNumber stays empty when item 0's text names no resolution.
    s.storeNumber = presetNumberByName(items[0]);
    return s;
}

std::optional<PresetShow> resolutionListShow(Word number, Word oldNumber, bool compare,
                                             const QString &selectedText,
                                             const QStringList &items)
{
    // All four conditions are needed to leave the list alone. For example, an unchanged number 3
    // while the list shows another name is reselected.
    if (compare && number == oldNumber && number >= 1 && number <= ResolutionNames.size()
        && selectedText == _(resolutionName(number)))
        return std::nullopt;
    return presetItemFor(number, items);
}
