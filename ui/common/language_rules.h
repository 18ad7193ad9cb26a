#pragma once

// Rules of the interface language: which language index the system's
// language gives, what the language button shows, which menu item a
// language or theme index ticks, and the choices the repair after a switch
// makes for the lists and texts that a retranslation disturbs. Plain rules,
// no widgets.
//
// The language of the system is known by the 16-bit language identifier of
// the settings' language table (the identifier the original platform
// reported for a user's language, primary and sub-language together). The
// desktop gives a locale; WindowsLanguageId turns it into that identifier.

#include "model/types.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <span>

struct tag_KSMRange;

// The language identifier of a locale (de_DE 1031, en_GB 2057, zh_CN 2052,
// zh_TW 1028, zh_HK 3076, ru_RU 1049, ...); 0 for a locale without one (the
// "C" locale), which the language table does not list either.
Word WindowsLanguageId(const QLocale &locale);

// The language index a detected identifier selects: the full identifier is
// looked up in the language table (1033 English, 2052 Simplified Chinese,
// 1028 Traditional Chinese, 1049 Russian, 1031 German, ...); every
// identifier the table does not list gives 1 (English).
int LanguageIndexOfLangId(Word langId);

// What the language button shows for a language index: its caption, as it
// stands in every language, and the picture index of the language menu.
// None for an index without a menu item of its own (the button keeps what
// it shows).
struct LanguageButtonLook {
    QString caption;
    int imageIndex = -1;
    bool operator==(const LanguageButtonLook &) const = default;
};
std::optional<LanguageButtonLook> languageButtonLook(int languageIndex);

// A menu item and the value it stands for (a language index, a theme id).
struct MenuChoice {
    const char *item;
    int value;
    bool tickable = true; // a drop-down may tick it
};
// The language items with the index each sets; "Automatic" sets 0 (then
// detected) and is never ticked: the index is never 0 once resolved.
extern const std::span<const MenuChoice> LanguageChoices;
// The theme items with the theme id each sets.
extern const std::span<const MenuChoice> ThemeChoices;
// The item a drop-down ticks for a value: null when no item stands for it
// (the ticks are then left as they are).
const char *tickedItem(std::span<const MenuChoice> choices, int value);

// --- The repair of the lists after a switch ------------------------------

// The page set a protocol family has: 0 the first (output resolution, input
// timings, device-wide hot spare), 1 to 3 the second (splicing, per-image
// output control), any other value neither.
enum class PageFamily { Family0, Splice, None };
PageFamily pageFamily(Word protocol);

// An on/off list that needs its second item: item 1 when on and the list has
// two items, else item 0 (-1 for an empty list).
int onOffItem(bool on, int count);

// Image n's hot-spare list from the window's Win_HotSpare: 0 (none) item 0;
// h >= 1 the source id h - 1, looked up among the image's hot-spare sources;
// found at position p and the list has more than p + 1 items: item p + 1,
// else item 0 (-1 for an empty list).
int hotSpareItem(Word winHotSpare, Word n, const tag_KSMRange &range, int count);

