/*
 * Checks the language tables: mapping a system language identifier or a desktop locale to an index
 * of the language table, the look of the language button, and which menu item is ticked for a
 * language or theme. It also covers small list rules for on/off lists, page families and hot-spare
 * sources. Identifiers the table lacks fall back to index 1.
 */
#include "ui/common/language_rules.h"

#include "model/model_range.h"
#include "model/translation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(LanguageRules, TheSystemsLanguageIdentifierSelectsAnIndexOfTheTable)
{
    // Zero, 0xFFFF and any identifier without an entry give index 1, the same index that 1033
    // gets.
    const struct {
        Word id;
        int index;
    } cases[] = {
        {1031, 10}, {2057, 1}, {3076, 1}, {2052, 2}, {1028, 3}, {1049, 7}, {1033, 1},
        {14337, 9}, {1037, 17}, {1025, 1}, {0, 1}, {0xFFFF, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LanguageIndexOfLangId(c.id), c.index) << c.id;
}

TEST(LanguageRules, ALocaleOfTheDesktopGivesItsLanguageIdentifier)
{
    const struct {
        const char *locale;
        Word id;
        int index;
    } cases[] = {
        {"de_DE", 1031, 10}, {"en_GB", 2057, 1},  {"zh_CN", 2052, 2},  {"zh_TW", 1028, 3},
        {"zh_HK", 3076, 1},  {"ru_RU", 1049, 7},  {"en_US", 1033, 1},  {"ko_KR", 1042, 4},
        {"ja_JP", 1041, 5},  {"fr_FR", 1036, 6},  {"th_TH", 1054, 8},  {"ar_AE", 14337, 9},
        {"es_ES", 1034, 11}, {"pt_BR", 1046, 12}, {"vi_VN", 1066, 13}, {"kk_KZ", 1087, 14},
        {"hr_HR", 1050, 15}, {"tr_TR", 1055, 16}, {"he_IL", 1037, 17}, {"de_AT", 3079, 1},
        {"pt_PT", 2070, 1},  {"C", 0, 1},
    };
    // The locale passes through its identifier, so de_AT ends at index 1 although de_DE has index
    // 10: 3079 has no entry of its own.
    for (const auto &c : cases) {
        const Word id = WindowsLanguageId(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(id, c.id) << c.locale;
        EXPECT_EQ(LanguageIndexOfLangId(id), c.index) << c.locale;
    }
}

TEST(LanguageRules, TheButtonAndTheMenusShowOnlyTheLanguagesAndThemesTheyHave)
{
    EXPECT_EQ(languageButtonLook(1), (LanguageButtonLook{QStringLiteral("English"), 0}));
    EXPECT_EQ(languageButtonLook(2), (LanguageButtonLook{QString::fromUtf8("简体中文"), 1}));
    EXPECT_EQ(languageButtonLook(3), (LanguageButtonLook{QString::fromUtf8("繁體中文"), 1}));
    EXPECT_EQ(languageButtonLook(7), (LanguageButtonLook{QString::fromUtf8("русский язык"), 5}));
    // Indexes with no button look, including those past the table and -1, give a false result.
    for (int index : {0, 4, 10, 17, 18, -1})
        EXPECT_FALSE(languageButtonLook(index)) << index;

    const struct {
        std::span<const MenuChoice> table;
        int value;
        const char *item;
    } ticks[] = {
        {LanguageChoices, 1, "mni_English"},  {LanguageChoices, 2, "mni_SigleChinese"},
        {LanguageChoices, 3, "mni_ComplexChinese"}, {LanguageChoices, 7, "mni_Russian"},
        {LanguageChoices, 0, nullptr},        {LanguageChoices, 10, nullptr},
        {ThemeChoices, 0, "mni_UIColor_Dark"}, {ThemeChoices, 1, "mni_UIColor_Gray"},
        {ThemeChoices, 2, "mni_UIColor_Classical"}, {ThemeChoices, 3, nullptr},
        {ThemeChoices, -1, nullptr},
    };
    // tickedItem gives the object name of the item holding the value, or null when no item in the
    // table holds it.
    for (const auto &t : ticks) {
        const char *item = tickedItem(t.table, t.value);
        if (t.item)
            EXPECT_STREQ(item, t.item) << t.value;
        else
            EXPECT_EQ(item, nullptr) << t.value;
    }
}

TEST(LanguageRules, AnOnOffListNeedsItsSecondItem)
{
    const struct {
        bool on;
        int count, item;
    } onOff[] = {{true, 2, 1}, {true, 1, 0}, {false, 2, 0}, {true, 0, -1}};
    // The second item is picked only when the flag is on and the list has two items; a one-item
    // list falls to 0 and an empty one to -1.
    for (const auto &c : onOff)
        EXPECT_EQ(onOffItem(c.on, c.count), c.item) << c.on << ' ' << c.count;

    // Family 0 has its own pages, families 1 to 3 share the splice pages, and anything else up to
    // 0xFFFF has none.
    EXPECT_EQ(pageFamily(0), PageFamily::Family0);
    for (Word family : {1, 2, 3})
        EXPECT_EQ(pageFamily(family), PageFamily::Splice) << family;
    for (Word family : {4, 5, 0xFFFF})
        EXPECT_EQ(pageFamily(family), PageFamily::None) << family;
}

TEST(LanguageRules, AHotSpareSourceIsFoundAmongTheImagesHotSpareSources)
{
    tag_KSMRange range;
    range.Source_Array = {0, 1, 2, 3};
    range.Range_Window.resize(2);
    range.Range_Window[1].Win_Hotspare_Source = 0b0101; // the sources at positions 0 and 2
    // A hot-spare value counts source ids from 1, so 3 means source id 2. That source sits at
    // position 2 of Source_Array, whose bit is set, and as the second set bit of 0b0101 it becomes
    // item 2; a value of 0 means no item.
    const struct {
        Word hotSpare, image;
        int count, item;
    } cases[] = {
        {3, 1, 3, 2},  // source id 2, second of the mask
        {1, 1, 3, 1},  // source id 0, first
        {2, 1, 3, 0},  // source id 1 is not a hot-spare source of the image
        {3, 1, 2, 0},  // the list lacks the item
        {0, 1, 3, 0},  // none
        {3, 0, 3, 0},  // image 1 has no hot-spare sources
        {3, 2, 3, 0},  // the model has no image 3
        {3, 1, 0, -1}, // an empty list selects nothing
    };
    for (const auto &c : cases)
        EXPECT_EQ(hotSpareItem(c.hotSpare, c.image, range, c.count), c.item)
            << c.hotSpare << ' ' << c.image << ' ' << c.count;
}

} // namespace
