#include "ui/common/theme_colors.h"

#include "model/theme_palette.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

std::optional<QPalette> &keptDesktopPalette()
{
    static std::optional<QPalette> kept;
    return kept;
}

double linearChannel(double value)
{
    // The sRGB transfer curve, undone.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

QPalette desktopPalette()
{
    if (const std::optional<QPalette> &kept = keptDesktopPalette())
        return *kept;
    return QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
}

void keepDesktopPalette()
{
    if (!keptDesktopPalette())
        keptDesktopPalette() = desktopPalette();
}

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
    default: return QPalette::Window;
    }
}

QColor toQColor(TColor color)
{
    if (isSystemColor(color))
        return desktopPalette().color(QPalette::Active, systemColorRole(systemColorIndex(color)));
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

TColor fromQColor(const QColor &color)
{
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

QPalette themedPalette(QPalette p)
{
    const QColor text = toQColor(ThemeTextColor);
    const QColor panel = toQColor(ThemePanelColor);
    const QColor disabled = blendColors(text, panel);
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
    // Where an enabled control shows the accent (a slider's groove up to its
    // handle, a selection) a disabled one shows a faint grey, and its face
    // sinks into the panel.
    p.setColor(QPalette::Disabled, QPalette::Highlight, blendColors(panel, text, 0.15));
    p.setColor(QPalette::Disabled, QPalette::Button, panel);
    return p;
}

QColor blendColors(const QColor &from, const QColor &to, double weight)
{
    const auto mix = [weight](int a, int b) { return int(std::lround(a + (b - a) * weight)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

double relativeLuminance(const QColor &color)
{
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF())
           + 0.0722 * linearChannel(color.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor selectionCueColor(const ThemePalette &palette, const QColor &fill)
{
    const QColor accent = toQColor(palette.AccentColor);
    return contrastRatio(accent, fill) >= CueContrast ? accent : toQColor(palette.TextColor);
}
