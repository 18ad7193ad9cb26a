/*
 * Checks the conversion between TColor values and QColor in both directions. A plain value holds
 * red in its low byte and blue in its high byte, so the two outer bytes swap on the way to a
 * QColor and swap back on return. A value carrying SystemColorFlag stands instead for a colour of
 * the application's active palette.
 */
#include "ui/shell/theme_colors.h"

#include "model/theme_palette.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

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
        // The conversion must also come back unchanged, so no byte may be lost or reordered on the
        // way back.
        EXPECT_EQ(fromQColor(toQColor(c.value)), c.value);
    }
}

TEST(ThemeColors, DesktopColoursComeFromTheApplicationPalette)
{
    const QPalette palette = QGuiApplication::palette();
    EXPECT_EQ(toQColor(clBtnFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(toQColor(clWindow), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(toQColor(clHighlight), palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(toQColor(cl3DDkShadow), palette.color(QPalette::Active, QPalette::Shadow));
    EXPECT_EQ(toQColor(cl3DLight), palette.color(QPalette::Active, QPalette::Midlight));
    // An index without a colour of its own reads as the window colour.
    EXPECT_EQ(toQColor(SystemColorFlag | 99), palette.color(QPalette::Active, QPalette::Window));
}

} // namespace
