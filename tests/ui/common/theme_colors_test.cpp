#include "ui/common/theme_colors.h"

#include "model/theme_palette.h"
#include "ui/common/interface_color_table.h"
#include "ui/common/interface_colors.h"
#include "ui/support/theme_pairs.h"

#include <QGuiApplication>
#include <QSet>
#include <QStringList>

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
// stands out from the selection fill it lies on, as drawn, by 3:1 in every
// theme, and their text reads on it. Where the accent can stand out from the
// fill (Dark, on the fill drawn towards its dark end), mark and text are
// in the accent; where it cannot (Gray's light fills) both take the theme's
// text colour.
TEST(ThemeColors, TheSelectionMarkStandsOutFromItsFillInEveryTheme)
{
    for (const auto &theme : Themes) {
        const ThemePalette &p = themePalette(theme.id);
        const QColor accent = toQColor(p.AccentColor), text = toQColor(p.TextColor);
        for (const char *control : {"rzgrp_Funcset", "rztb_Source"}) {
            const ControlLook &look = lookOf(control);
            ASSERT_TRUE(look.selectionStart && look.selectionStop) << control;
            const MarkedSelection m = markedSelection(accent, text, accent, toQColor(p.*look.selectionStart),
                                                      toQColor(p.*look.selectionStop));
            const QList<QColor> fill{m.look.top, m.look.bottom};
            EXPECT_GE(leastContrast(m.mark, fill), CueContrast) << theme.name << ' ' << control;
            EXPECT_GE(leastContrast(m.look.text, fill), TextContrast) << theme.name << ' ' << control;
            if (theme.id == ThemeDark) {
                EXPECT_EQ(m.mark, accent) << control;
                EXPECT_EQ(m.look.text, accent) << control;
            } else if (theme.id == ThemeGray) {
                EXPECT_EQ(m.mark, text) << control;
                EXPECT_EQ(m.look.text, text) << control;
            }
        }
    }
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

// How much less a disabled text or cue stands out from its fill than the
// enabled one, at least, for a person to see the difference.
constexpr double VisiblyWeaker = 1.25;

std::string described(const char *theme, const DrawnPair &pair)
{
    QStringList back;
    for (const QColor &c : pair.back)
        back << c.name();
    return std::string(theme) + ' ' + pair.where.toStdString() + " (" + stateName(pair.state) + "): "
           + pair.fore.name().toStdString() + " on " + back.join(QLatin1Char('/')).toStdString();
}

// Every text and cue the themes draw, in every state, stands out from what
// it is drawn on by the contrast it needs; a disabled one visibly less than
// the enabled one it stands for, yet still readable. The pairs come from the
// looks and palettes the painting code reads (drawnPairs), so a pair added
// there is checked here. In the dark theme a text lies light on a dark fill
// (a light list header or list with dark text on it is no dark theme).
TEST(ThemeColors, EveryTextAndCueOfEveryThemeReadsOnWhatItIsDrawnOn)
{
    for (const auto &theme : Themes) {
        const std::vector<DrawnPair> pairs = drawnPairs(themePalette(theme.id));
        QSet<QString> places;
        for (const DrawnPair &pair : pairs) {
            places << pair.where;
            ASSERT_TRUE(pair.fore.isValid()) << described(theme.name, pair);
            ASSERT_FALSE(pair.back.isEmpty()) << described(theme.name, pair);
            const double contrast = leastContrast(pair.fore, pair.back);
            EXPECT_GE(contrast, requiredContrast(pair)) << described(theme.name, pair) << ": " << contrast;
            if (pair.state == DrawnState::Disabled) {
                const double enabled = leastContrast(pair.enabledFore, pair.enabledBack);
                EXPECT_LE(contrast * VisiblyWeaker, enabled)
                    << described(theme.name, pair) << ": " << contrast << " against enabled " << enabled;
            }
            if (theme.id == ThemeDark && pair.state == DrawnState::Normal) {
                for (const QColor &back : pair.back)
                    EXPECT_GT(relativeLuminance(pair.fore), relativeLuminance(back)) << described(theme.name, pair);
            }
        }
        // The places an operator found unreadable are among them.
        for (const char *place :
             {"rzgrp_Funcset: selected", "rzgrp_Funcset: under the mouse", "rztb_Device: selected",
              "rztb_Device: selection mark", "dialog group bar item: selected", "window: selection",
              "file list: selection", "file list: button text", "rztb_Win1_Source1: chosen",
              "dialog field", "rztlbr_USB: player picture", "status line: alert"})
            EXPECT_TRUE(places.contains(QLatin1String(place))) << theme.name << ' ' << place;
    }
}

// The derived colours: a wanted colour that reads stays; one that does not
// gives way to the theme's text, or to a shade that keeps its hue; a fill's
// end the text cannot be read on is drawn towards the other end, no further
// than needed.
TEST(ThemeColors, ReadableColoursAreDerivedNoFurtherThanNeeded)
{
    const QColor accent(0xf0, 0x9b, 0x14), white(Qt::white), black(Qt::black);
    const QColor darkGrey(0x3d, 0x3d, 0x3d), midGrey(0x84, 0x84, 0x8c), light(0xc3, 0xca, 0xd9);
    EXPECT_EQ(readableTextColor(accent, white, {darkGrey}), accent);
    EXPECT_EQ(readableTextColor(accent, black, {light}), black);
    // Neither the accent nor white reads on mid grey (white 3.7:1): black.
    EXPECT_EQ(readableTextColor(accent, white, {midGrey}), black);

    // Red on a dark bar turns lighter, on a light one darker, and stays red.
    for (const QColor &bar : {darkGrey, light}) {
        const QColor red = readableShade(QColor(Qt::red), {bar});
        EXPECT_GE(contrastRatio(red, bar), TextContrast) << bar.name().toStdString();
        EXPECT_EQ(red.hue(), 0) << bar.name().toStdString();
        EXPECT_LT(contrastRatio(blendColors(red, QColor(Qt::red), 0.1), bar), TextContrast) << "no further than needed";
    }

    // The accent reads on the dark end of a grey gradient only: the light
    // end is drawn towards the dark one until it reads.
    const TextOnFill onFill = readableOnFill(accent, white, midGrey, darkGrey);
    EXPECT_EQ(onFill.text, accent);
    EXPECT_EQ(onFill.bottom, darkGrey);
    EXPECT_GE(leastContrast(accent, {onFill.top, onFill.bottom}), TextContrast);
    EXPECT_NE(onFill.top, midGrey);
    // Where the whole gradient reads, it stays.
    const TextOnFill whole = readableOnFill(accent, black, light, white);
    EXPECT_EQ(whole.text, black);
    EXPECT_EQ(whole.top, light);
    EXPECT_EQ(whole.bottom, white);

    // A disabled text: halfway to its fill where that keeps 3:1, less far
    // where it would not.
    EXPECT_EQ(disabledTextColor(black, {white}), blendColors(black, white, 0.5));
    const QColor dim = disabledTextColor(white, {midGrey});
    EXPECT_GE(contrastRatio(dim, midGrey), DisabledTextContrast);
    EXPECT_LT(contrastRatio(dim, midGrey), contrastRatio(white, midGrey));
}

// A failure on the status line reads in every theme and still looks like a
// warning: a red or orange hue, well away from grey. On the dark theme no
// such colour reads on the bars' light end, which is drawn darker for it;
// the theme's own text still reads there, and the status line's ordinary
// text keeps its colour.
TEST(ThemeColors, AFailureOnTheStatusLineReadsAndLooksLikeAWarningInEveryTheme)
{
    for (const auto &theme : Themes) {
        SCOPED_TRACE(theme.name);
        const ThemePalette &palette = themePalette(theme.id);
        const QList<QColor> fills = statusLineFills(palette);
        const QColor alert = statusTextColor(0x000000FF, palette);
        EXPECT_GE(leastContrast(alert, fills), TextContrast) << alert.name().toStdString();
        EXPECT_GE(alert.hsvHue(), 0) << alert.name().toStdString();
        EXPECT_LE(alert.hsvHue(), AlertHueMax) << alert.name().toStdString();
        EXPECT_GE(alert.hsvSaturationF(), AlertSaturation) << alert.name().toStdString();
        EXPECT_GE(leastContrast(statusTextColor(palette.TextColor, palette), fills), TextContrast);
        EXPECT_NE(alert, statusTextColor(palette.TextColor, palette));
        const LookColours bar = lookColours(statusBarLook(), palette);
        EXPECT_GE(leastContrast(bar.font, bar.fills), TextContrast);
    }
    // Red stays red where a shade of it reads; a mid-grey fill allows no
    // warning colour at all.
    const QColor onWhite = alertShade({QColor(Qt::white)});
    EXPECT_EQ(onWhite.hsvHue(), 0);
    EXPECT_EQ(onWhite.hsvSaturationF(), 1.0);
    EXPECT_FALSE(alertShade({QColor(0x80, 0x80, 0x80)}).isValid());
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
