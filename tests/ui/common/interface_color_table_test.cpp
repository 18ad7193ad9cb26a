#include "ui/common/interface_color_table.h"

#include "ui/common/theme_colors.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

TEST(InterfaceColorTable, EveryRowNamesItsControlsAndSetsSomething)
{
    for (const ThemeRow &row : InterfaceColorTable()) {
        EXPECT_EQ(row.scope == ThemeScope::Named, !row.names.isEmpty());
        const ControlLook &l = row.look;
        const bool sets = l.font || l.color || l.gradientStart || l.field || l.frame || l.selectionStart
                          || l.selectedText || l.readOnly || l.dropDownList || l.noBorder;
        EXPECT_TRUE(sets) << row.names.value(0).toStdString();
        // A gradient has both ends.
        EXPECT_EQ(l.gradientStart == nullptr, l.gradientStop == nullptr) << row.names.value(0).toStdString();
    }
    const QStringList choices = choiceButtonNames();
    EXPECT_EQ(choices.size(), 72);
    EXPECT_EQ(QSet<QString>(choices.begin(), choices.end()).size(), 72);
    EXPECT_TRUE(choices.contains(QStringLiteral("rztb_Win4_Source7")));
    EXPECT_TRUE(choices.contains(QStringLiteral("rztb_layout_Win1_rotation_HV")));
    EXPECT_TRUE(choices.contains(QStringLiteral("rztb_layout_Win3_Rotation_N")));
    EXPECT_TRUE(choices.contains(QStringLiteral("rztb_Mode_Fixed_Horizontal_4")));
    EXPECT_TRUE(choices.contains(QStringLiteral("rztb_Mode_User_16")));
}

// A look picks the entries of whatever theme is current: the same row gives
// the Dark and the Gray colours.
TEST(InterfaceColorTable, ARowTakesItsEntriesFromTheTheme)
{
    const ThemeRow *statusEdits = nullptr;
    for (const ThemeRow &row : InterfaceColorTable())
        if (row.names.contains(QStringLiteral("edt_USB_Status")))
            statusEdits = &row;
    ASSERT_NE(statusEdits, nullptr);
    const ControlLook &l = statusEdits->look;
    EXPECT_TRUE(l.readOnly);
    EXPECT_EQ(themePalette(ThemeDark).*l.field, 0x3D3A3Cu);
    EXPECT_EQ(themePalette(ThemeGray).*l.field, 0xFFFFFFu);
    EXPECT_EQ(themePalette(ThemeGray).*l.font, 0x000000u);
    EXPECT_EQ(menuStylerLook().color, &ThemePalette::GradientStart);
}

// A disabled input (of the window or of a dialog) is filled apart from an
// enabled one in every theme, the palette's disabled colour being the edit
// colour itself in the dark and gray themes.
TEST(InterfaceColorTable, ADisabledInputIsFilledApartFromAnEnabledOne)
{
    std::vector<const ControlLook *> inputs{&dialogLooks().field};
    for (const ThemeRow &row : InterfaceColorTable())
        if (row.look.field && row.look.disabled)
            inputs.push_back(&row.look);
    ASSERT_GT(inputs.size(), 3u);
    for (int theme : {ThemeDark, ThemeGray, ThemeClassical}) {
        const ThemePalette &p = themePalette(theme);
        for (const ControlLook *look : inputs)
            EXPECT_GT(contrastRatio(toQColor(p.*look->disabled), toQColor(p.*look->field)), 1.1) << theme;
    }
}

TEST(InterfaceColorTable, GroupBoxFontsAndWidths)
{
    EXPECT_TRUE(groupBoxTakesFont(QStringLiteral("rzgrpbx_Effect_Audio")));
    EXPECT_FALSE(groupBoxTakesFont(QStringLiteral("rzgrpbx_layout_Win2_Paras")));
    EXPECT_FALSE(groupBoxTakesFont(QStringLiteral("rzgrpbx_Cut_Paras")));
    EXPECT_EQ(fittedGroupWidth(380), 340);
    EXPECT_EQ(fittedGroupWidth(500), 460);
    EXPECT_EQ(fittedGroupWidth(20), 0);
}

} // namespace
