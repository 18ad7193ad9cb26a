// What a resolution list shows for a number, without widgets.

#include "ui/screen/resolution_list_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ResolutionListShow, AResolutionListShowsTheNumberOrItsFirstItem)
{
    const QStringList items{"Custom", "1024*768@60Hz", "1920*1080@60Hz"};
    struct Case {
        const char *what;
        Word number, old;
        bool compare;
        QString selected;
        std::optional<PresetShow> shown;
    };
    // A listed number shows its item with no correction. 0, 17 or an unlisted number shows item 0
    // and corrects the number to 1. With compare set, an unchanged number whose item is already
    // selected gives nullopt, so nothing is shown again.
    const Case cases[] = {
        {"a listed number", 8, 1, false, "Custom", PresetShow{2, std::nullopt}},
        {"number 0", 0, 0, false, "Custom", PresetShow{0, Word(1)}},
        {"number 17", 17, 8, false, "Custom", PresetShow{0, Word(1)}},
        {"not in the list", 5, 8, false, "Custom", PresetShow{0, Word(1)}},
        {"unchanged and still shown", 8, 8, true, "1920*1080@60Hz", std::nullopt},
        {"unchanged but another item shown", 8, 8, true, "Custom", PresetShow{2, std::nullopt}},
        {"changed", 3, 8, true, "1920*1080@60Hz", PresetShow{1, std::nullopt}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(resolutionListShow(c.number, c.old, c.compare, c.selected, items), c.shown) << c.what;
    // Empty items give a default PresetShow rather than nullopt.
    EXPECT_EQ(resolutionListShow(8, 8, false, QString(), {}), PresetShow{})
        << "an empty list selects nothing";
}

} // namespace
