/*
 * Maps a desktop locale to a 16-bit language identifier through LocaleIds, then maps that
 * identifier to a language index through LanguageIds; the two steps fall back to 0 and to 1. The
 * index then picks the language button's look, and tickedItem uses it to find the ticked item of
 * the language or theme menu. The remaining routines choose list items after a retranslation,
 * using the protocol family and a window's hot-spare source.
 */
#include "ui/common/language_rules.h"

#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/theme_palette.h"

#include <array>

namespace {

// The language table: the identifier that selects each index.
struct LanguageId {
    Word id;
    int index;
};
// Each identifier appears once, so the first match in LanguageIndexOfLangId is the only one.
constexpr std::array<LanguageId, 17> LanguageIds = {{
    {1033, 1},  {2052, 2},  {1028, 3},  {1042, 4},  {1041, 5},  {1036, 6},
    {1049, 7},  {1054, 8},  {14337, 9}, {1031, 10}, {1034, 11}, {1046, 12},
    {1066, 13}, {1087, 14}, {1050, 15}, {1055, 16}, {1037, 17},
}};

// Locales by name and their identifiers: the languages of the table in the
// countries the table names, and their neighbours, which the table leaves
// to English. Spain has one identifier here: the desktop does not tell the
// sort order the table's entry is named after.
struct LocaleId {
    const char *name;
    Word id;
};
// The lookup compares the whole locale name, so a locale that is absent here gets 0 even when a
// neighbour of its language is listed.
constexpr LocaleId LocaleIds[] = {
    {"en_US", 1033}, {"en_GB", 2057}, {"en_AU", 3081}, {"en_CA", 4105}, {"en_IE", 6153},
    {"en_NZ", 5129}, {"zh_CN", 2052}, {"zh_TW", 1028}, {"zh_HK", 3076}, {"zh_SG", 4100},
    {"zh_MO", 5124}, {"ko_KR", 1042}, {"ja_JP", 1041}, {"fr_FR", 1036}, {"fr_BE", 2060},
    {"fr_CA", 3084}, {"fr_CH", 4108}, {"ru_RU", 1049}, {"ru_UA", 8201}, {"th_TH", 1054},
    {"ar_AE", 14337}, {"ar_SA", 1025}, {"ar_EG", 3073}, {"de_DE", 1031}, {"de_AT", 3079},
    {"de_CH", 2055}, {"es_ES", 1034}, {"es_MX", 2058}, {"pt_BR", 1046}, {"pt_PT", 2070},
    {"vi_VN", 1066}, {"kk_KZ", 1087}, {"hr_HR", 1050}, {"tr_TR", 1055}, {"he_IL", 1037},
};

// Automatic is the only entry with tickable false, so tickedItem never returns it, even for value
// 0.
constexpr MenuChoice LanguageChoiceTable[] = {
    {"mni_Automatic", 0, false}, {"mni_English", 1}, {"mni_SigleChinese", 2},
    {"mni_ComplexChinese", 3}, {"mni_Russian", 7},
};

constexpr MenuChoice ThemeChoiceTable[] = {
    {"mni_UIColor_Classical", ThemeClassical},
    {"mni_UIColor_Dark", ThemeDark},
    {"mni_UIColor_Gray", ThemeGray},
};

} // namespace

const std::span<const MenuChoice> LanguageChoices(LanguageChoiceTable);
const std::span<const MenuChoice> ThemeChoices(ThemeChoiceTable);

Word WindowsLanguageId(const QLocale &locale)
{
    const QString name = locale.name();
    for (const LocaleId &l : LocaleIds) {
        if (name == QLatin1String(l.name))
            return l.id;
    }
    // A locale missing from LocaleIds gives 0, which no LanguageIds entry holds, so
    // LanguageIndexOfLangId turns it into 1.
    return 0;
}

int LanguageIndexOfLangId(Word langId)
{
    for (const LanguageId &l : LanguageIds) {
        if (l.id == langId)
            return l.index;
    }
    // Example: 2057 (en_GB) is not in LanguageIds, so it gives 1, English, like any other unlisted
    // identifier.
    return 1;
}

std::optional<LanguageButtonLook> languageButtonLook(int languageIndex)
{
    switch (languageIndex) {
    case 1: return LanguageButtonLook{QStringLiteral("English"), 0};
    case 2: return LanguageButtonLook{QString::fromUtf8("简体中文"), 1};
    case 3: return LanguageButtonLook{QString::fromUtf8("繁體中文"), 1};
    case 7: return LanguageButtonLook{QString::fromUtf8("русский язык"), 5};
    // Indexes 4 to 6 and 8 and up have no look here, so the caller leaves the button as it is.
    default: return std::nullopt;
    }
}

const char *tickedItem(std::span<const MenuChoice> choices, int value)
{
    for (const MenuChoice &c : choices) {
        // Both the value and tickable must match; a value with no match falls through to null.
        if (c.value == value && c.tickable)
            return c.item;
    }
    return nullptr;
}

PageFamily pageFamily(Word protocol)
{
    if (protocol == 0)
        return PageFamily::Family0;
    // Protocols 1 to 3 share the splicing page set; 4 and above get none.
    return protocol <= 3 ? PageFamily::Splice : PageFamily::None;
}

int onOffItem(bool on, int count)
{
    if (count <= 0)
        return -1;
    // Example: on with a one-item list gives item 0, since item 1 does not exist.
    return on && count >= 2 ? 1 : 0;
}

int hotSpareItem(Word winHotSpare, Word n, const tag_KSMRange &range, int count)
{
    if (count <= 0)
        return -1;
    // An id of 0 means no hot spare, and an image index past the window list has no hot-spare
    // sources to search.
    if (winHotSpare == 0 || n >= range.Range_Window.size())
        return 0;
    Word rank = 0;
    Word position = 0;
    // The window's id is one above the source id, so an id of 3 searches for source 2 in image n's
    // hot-spare mask; SourceIndexInMask reports the rank it finds there.
    if (!SourceIndexInMask(range, Word(winHotSpare - 1), range.Range_Window[n].Win_Hotspare_Source,
                           rank, position))
        return 0;
    // Rank r selects item r + 1, because item 0 is "none"; example: rank 1 with three items gives
    // item 2, and with two items gives item 0.
    return count > rank + 1 ? rank + 1 : 0;
}

