/*
 * Converts between the program's TColor values and Qt colours and builds a palette from the theme
 * colours. A TColor is either a system colour, resolved through the application's palette by
 * systemColorRole, or a packed RGB value with red in the low byte. themedPalette reads the Theme
 * colour globals through toQColor.
 */
#include "ui/shell/theme_colors.h"

#include "model/globals.h"
#include "model/theme_palette.h"

#include <QGuiApplication>

QPalette::ColorRole systemColorRole(int index)
{
    switch (index) {
    case 0: return QPalette::Button;          // scroll bar
    case 1: return QPalette::Window;          // desktop
    case 2: return QPalette::Highlight;       // active caption
    case 3: return QPalette::Mid;             // inactive caption
    case 4: return QPalette::Window;          // menu
    case 5: return QPalette::Base;            // window
    case 6: return QPalette::Shadow;          // window frame
    case 7: return QPalette::WindowText;      // menu text
    case 8: return QPalette::Text;            // window text
    case 9: return QPalette::HighlightedText; // caption text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 15: return QPalette::Button;         // button face
    case 16: return QPalette::Dark;           // button shadow
    case 17: return QPalette::PlaceholderText; // grey text
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;          // 3D highlight
    case 21: return QPalette::Shadow;         // 3D dark shadow
    case 22: return QPalette::Midlight;       // 3D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    // Indices not listed, such as 10 to 12 and 19, fall back to the window colour.
    default: return QPalette::Window;
    }
}

QColor toQColor(TColor color)
{
    if (isSystemColor(color)) {
        // Before a QGuiApplication exists, a default-constructed palette is used instead.
        const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
        return palette.color(QPalette::Active, systemColorRole(systemColorIndex(color)));
    }
    // Red is the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128 and blue 255.
    // Bits above the third byte are not read.
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

TColor fromQColor(const QColor &color)
{
    // The inverse packing, without alpha. A colour that came from a system colour comes back as
    // its current RGB value, not as the system colour.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

QPalette themedPalette(QPalette p)
{
    const QColor text = toQColor(ThemeTextColor);
    const QColor panel = toQColor(ThemePanelColor);
    // Disabled text is the per-channel average of the text and panel colours: black text on a
    // (240, 240, 240) panel gives (120, 120, 120).
    const QColor disabled((text.red() + panel.red()) / 2, (text.green() + panel.green()) / 2,
                          (text.blue() + panel.blue()) / 2);
    // setColor without a group sets the role in every colour group; the loop below then overrides
    // only the disabled group of the three text roles.
    p.setColor(QPalette::Window, panel);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, toQColor(ThemeButtonColor));
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, toQColor(ThemeEditColor));
    p.setColor(QPalette::AlternateBase, panel);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Light, toQColor(ThemeGradientStop));
    p.setColor(QPalette::Midlight, toQColor(ThemeSelectedStart));
    p.setColor(QPalette::Dark, toQColor(ThemeGradientStart));
    p.setColor(QPalette::Mid, toQColor(ThemeFlatColor));
    p.setColor(QPalette::Highlight, toQColor(ThemeAccentColor));
    p.setColor(QPalette::ToolTipBase, panel);
    p.setColor(QPalette::ToolTipText, text);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}
