#include "ui/common/theme_colors.h"

#include "model/theme_palette.h"
#include "ui/common/interface_color_table.h"
#include "ui/common/interface_colors.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

const struct {
    int id;
    const char *name;
} Themes[] = {{ThemeDark, "dark"}, {ThemeGray, "gray"}, {ThemeClassical, "classical"}};

// Puts a theme in force for one test and gives the palette back.
class ThemeInForce
{
public:
    explicit ThemeInForce(int id) : m_saved(CurrentTheme) { CurrentTheme = themePalette(id); }
    ~ThemeInForce() { CurrentTheme = m_saved; }

private:
    ThemePalette m_saved;
};

// The look of the first row of the theme table that names control.
const ControlLook &lookOf(const char *control)
{
    for (const ThemeRow &row : InterfaceColorTable())
        if (row.names.contains(QLatin1String(control)))
            return row.look;
    static const ControlLook none;
    ADD_FAILURE() << control << " is in no row";
    return none;
}

TEST(ThemeColors, RgbValuesAreBlueGreenRed)
{
    const struct {
        TColor value;
        const char *name;
    } cases[] = {
        {0x149BF0, "#f09b14"}, // the accent colour
        {0x000000, "#000000"},
        {0xFFFFFF, "#ffffff"},
        {0x0000FF, "#ff0000"},
        {0xFF0000, "#0000ff"},
        {0x3D3A3C, "#3c3a3d"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toQColor(c.value).name(), QString::fromLatin1(c.name)) << std::hex << c.value;
        EXPECT_EQ(fromQColor(toQColor(c.value)), c.value);
    }
}

TEST(ThemeColors, ContrastIsTheWcagRatioOfRelativeLuminances)
{
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::black), 0.0);
    EXPECT_DOUBLE_EQ(relativeLuminance(Qt::white), 1.0);
    const struct {
        const char *a, *b;
        double ratio;
    } cases[] = {
        {"#000000", "#ffffff", 21.0},
        {"#ffffff", "#000000", 21.0}, // either order
        {"#f09b14", "#f09b14", 1.0},
        {"#777777", "#ffffff", 4.48}, // the usual limit for body text, just missed
        {"#767676", "#ffffff", 4.54},
        {"#ff0000", "#ffffff", 4.0},
        {"#0000ff", "#ffffff", 8.59},
        {"#f09b14", "#84848c", 1.66}, // the accent on the Dark selection colour
    };
    for (const auto &c : cases)
        EXPECT_NEAR(contrastRatio(QColor(QLatin1String(c.a)), QColor(QLatin1String(c.b))), c.ratio, 0.01)
            << c.a << " on " << c.b;
}

// The selected group item and the selected ribbon button carry a mark that
// stands out from the selection fill it lies on by 3:1 in every theme; the
// accent colour of their text does not, so the mark takes another colour of
// the theme.
TEST(ThemeColors, TheSelectionMarkStandsOutFromItsFillInEveryTheme)
{
    for (const auto &theme : Themes) {
        const ThemePalette &p = themePalette(theme.id);
        // The group items lie on the group's selection colour, the ribbon
        // buttons' mark on the end of their selection gradient.
        const ThemeEntry fills[] = {lookOf("rzgrp_Funcset").selectionStart, lookOf("rztb_Source").selectionStop};
        for (ThemeEntry entry : fills) {
            ASSERT_NE(entry, nullptr);
            const QColor fill = toQColor(p.*entry);
            const QColor mark = selectionCueColor(p, fill);
            EXPECT_GE(contrastRatio(mark, fill), CueContrast) << theme.name << " mark " << mark.name().toStdString()
                                                             << " on " << fill.name().toStdString();
            // The Classical fill is the desktop's; Dark's and Gray's are fixed.
            if (!isSystemColor(p.*entry)) {
                EXPECT_LT(contrastRatio(toQColor(p.AccentColor), fill), CueContrast) << theme.name;
                EXPECT_EQ(mark, toQColor(p.TextColor)) << theme.name;
            }
        }
    }
    // Where the accent stands out, the mark is in the accent colour.
    EXPECT_EQ(selectionCueColor(themePalette(ThemeDark), Qt::black), toQColor(0x149BF0));
}

// A disabled control's text, and the fill where an enabled one shows the
// accent (a slider's groove), differ from the enabled colours and stand out
// less from the window; so do a disabled menu item's text from the menu.
TEST(ThemeColors, DisabledColoursStandOutLessThanEnabledOnesInEveryTheme)
{
    for (const auto &theme : Themes) {
        const ThemeInForce inForce(theme.id);
        const QPalette window = themedPalette(QPalette());
        const QColor background = window.color(QPalette::Active, QPalette::Window);
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::Highlight}) {
            const QColor enabled = window.color(QPalette::Active, role);
            const QColor disabled = window.color(QPalette::Disabled, role);
            EXPECT_NE(disabled, enabled) << theme.name << ' ' << role;
            EXPECT_LT(contrastRatio(disabled, background), contrastRatio(enabled, background))
                << theme.name << ' ' << role;
        }
        const QPalette menu = menuStylerPalette(CurrentTheme);
        const QColor menuBackground = menu.color(QPalette::Active, QPalette::Base);
        const QColor enabled = menu.color(QPalette::Active, QPalette::Text);
        const QColor disabled = menu.color(QPalette::Disabled, QPalette::Text);
        EXPECT_NE(disabled, enabled) << theme.name;
        EXPECT_LT(contrastRatio(disabled, menuBackground), contrastRatio(enabled, menuBackground)) << theme.name;
        // No lighter copy of a disabled item's text behind it.
        EXPECT_EQ(menu.color(QPalette::Disabled, QPalette::Light), menuBackground) << theme.name;
    }
}

TEST(ThemeColors, DesktopColoursComeFromTheDesktopPalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(toQColor(clBtnFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(toQColor(clWindow), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(toQColor(clHighlight), palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(toQColor(cl3DDkShadow), palette.color(QPalette::Active, QPalette::Shadow));
    EXPECT_EQ(toQColor(cl3DLight), palette.color(QPalette::Active, QPalette::Midlight));
    // An index without a colour of its own reads as the window colour.
    EXPECT_EQ(toQColor(SystemColorFlag | 99), palette.color(QPalette::Active, QPalette::Window));

    // Once a theme is on the application, desktop colours still resolve to
    // the desktop's, not to the theme's.
    keepDesktopPalette();
    QPalette themed = palette;
    themed.setColor(QPalette::Button, QColor(0x3c, 0x3a, 0x3d));
    themed.setColor(QPalette::Base, QColor(0x3c, 0x3a, 0x3d));
    QGuiApplication::setPalette(themed);
    EXPECT_EQ(toQColor(clBtnFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(toQColor(clWindow), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(desktopPalette().color(QPalette::Button), palette.color(QPalette::Button));
    QGuiApplication::setPalette(palette);
}

} // namespace
