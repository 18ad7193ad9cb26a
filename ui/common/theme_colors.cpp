/*
 * Resolves theme TColors to Qt colours, builds the window, application and file list palettes from
 * a theme, and picks colours by painted contrast. The contrast helpers stack up: relativeLuminance
 * feeds contrastRatio, paintedContrast measures a fore colour blended StrokeCover of the way onto
 * a fill, and leastContrast takes the worst over several fills; every chooser tests candidates
 * with leastContrast and falls back to starkest. Desktop colours resolve through one shared, kept
 * copy of the application palette, which keepDesktopPalette must fill before the first theme
 * replaces that palette.
 */
#include "ui/common/theme_colors.h"

#include "model/theme_palette.h"

#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Empty until keepDesktopPalette stores a palette; once filled, it is never changed again.
std::optional<QPalette> &keptDesktopPalette()
{
    static std::optional<QPalette> kept;
    return kept;
}

// Takes a channel in 0..1; for example 0.5 gives ((0.555)/1.055)^2.4, about 0.214.
double linearChannel(double value)
{
    // The sRGB transfer curve, undone.
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

} // namespace

QPalette desktopPalette()
{
    // The kept palette wins once stored; before that the live application palette, or a default
    // QPalette when no QGuiApplication exists.
    if (const std::optional<QPalette> &kept = keptDesktopPalette())
        return *kept;
    return QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
}

void keepDesktopPalette()
{
    // Only the first call stores; here desktopPalette() still returns the live application
    // palette, since nothing is kept yet.
    if (!keptDesktopPalette())
        keptDesktopPalette() = desktopPalette();
}

QPalette::ColorRole systemColorRole(int index)
{
    // An index without a case (10 to 12, 19, above 24 or negative) falls to Window.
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
    // A desktop colour reads the Active group of the desktop palette at this moment. Otherwise one
    // byte per channel is unpacked: 0x00336699 gives red 0x99, green 0x66, blue 0x33. The top byte
    // is not read.
    if (isSystemColor(color))
        return desktopPalette().color(QPalette::Active, systemColorRole(systemColorIndex(color)));
    return QColor(int(color & 0xFFu), int((color >> 8) & 0xFFu), int((color >> 16) & 0xFFu));
}

TColor fromQColor(const QColor &color)
{
    // The reverse of the RGB branch above: alpha is dropped and the top byte stays zero.
    return TColor(color.red()) | (TColor(color.green()) << 8) | (TColor(color.blue()) << 16);
}

QPalette themedPalette(QPalette base)
{
    // The one-argument overloads read the global CurrentTheme at each call.
    return themedPalette(base, CurrentTheme);
}

QPalette themedPalette(QPalette p, const ThemePalette &theme)
{
    // Each toQColor call resolves desktop colours anew, so rebuilding the palette follows the
    // desktop palette as kept.
    const QColor text = toQColor(theme.TextColor);
    const QColor panel = toQColor(theme.PanelColor);
    const QColor button = toQColor(theme.ButtonColor);
    const QColor accent = toQColor(theme.AccentColor);
    p.setColor(QPalette::Window, panel);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Base, toQColor(theme.EditColor));
    p.setColor(QPalette::AlternateBase, panel);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Light, toQColor(theme.GradientStop));
    p.setColor(QPalette::Midlight, toQColor(theme.SelectedStart));
    p.setColor(QPalette::Dark, toQColor(theme.GradientStart));
    p.setColor(QPalette::Mid, toQColor(theme.FlatColor));
    p.setColor(QPalette::Highlight, accent);
    // The theme's text where it reads on the accent, else white or black.
    p.setColor(QPalette::HighlightedText, readableTextColor(text, text, {accent}));
    p.setColor(QPalette::ToolTipBase, panel);
    p.setColor(QPalette::ToolTipText, text);
    // A disabled button keeps its face: a lighter face would make it stand
    // out more than an enabled one in a dark theme. A disabled edit's fill
    // sinks into the panel (in every theme, where the palette's own
    // disabled colour is the edit colour in two of them).
    p.setColor(QPalette::Disabled, QPalette::Button, button);
    p.setColor(QPalette::Disabled, QPalette::Base, panel);
    // Each disabled text role is dimmed against the fill it is drawn on: panel, panel, then
    // button.
    p.setColor(QPalette::Disabled, QPalette::WindowText, disabledTextColor(text, {panel}));
    p.setColor(QPalette::Disabled, QPalette::Text, disabledTextColor(text, {panel}));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabledTextColor(text, {button}));
    // Where an enabled control shows the accent (a slider's groove up to its
    // handle, a selection) a disabled one shows a faint grey.
    const QColor mutedSelection = blendColors(panel, text, 0.15);
    // 15% of the way from panel to text: with a black panel and white text, 255 × 0.15 = 38.25,
    // which rounds to (38, 38, 38).
    p.setColor(QPalette::Disabled, QPalette::Highlight, mutedSelection);
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, disabledTextColor(text, {mutedSelection}));
    return p;
}

QPalette applicationPalette(QPalette base)
{
    return applicationPalette(base, CurrentTheme);
}

QPalette applicationPalette(QPalette base, const ThemePalette &theme)
{
    // Only Active and Inactive highlights are replaced, so the Disabled group keeps
    // themedPalette's muted selection.
    QPalette p = themedPalette(base, theme);
    const QColor selection = toQColor(theme.SelectedStart);
    const QColor text = toQColor(theme.TextColor);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, selection);
        p.setColor(group, QPalette::HighlightedText, readableTextColor(text, text, {selection}));
    }
    return p;
}

QPalette fileListPalette(QPalette base)
{
    return fileListPalette(base, CurrentTheme);
}

QPalette fileListPalette(QPalette p, const ThemePalette &theme)
{
    const QColor text = toQColor(theme.TextColor);
    const QColor edit = toQColor(theme.EditColor);
    const QColor button = toQColor(theme.ButtonColor);
    // The Disabled group and every other role of the given palette are left as they are.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Base, edit);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, button);
        p.setColor(group, QPalette::ButtonText, text);
    }
    return p;
}

QList<QColor> backdropOf(const QPalette &palette)
{
    // The window colour always comes first; a solid AlternateBase brush adds nothing.
    QList<QColor> colours{palette.color(QPalette::Window)};
    if (const QGradient *gradient = palette.brush(QPalette::AlternateBase).gradient()) {
        for (const QGradientStop &stop : gradient->stops())
            colours << stop.second;
    }
    return colours;
}

QColor blendColors(const QColor &from, const QColor &to, double weight)
{
    // Each channel rounds on its own; the result is opaque. Black to white at 0.5 gives 127.5,
    // which rounds to 128.
    const auto mix = [weight](int a, int b) { return int(std::lround(a + (b - a) * weight)); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue()));
}

double relativeLuminance(const QColor &color)
{
    // Weighted sum of the linearised channels: white gives 0.2126 + 0.7152 + 0.0722 = 1.
    return 0.2126 * linearChannel(color.redF()) + 0.7152 * linearChannel(color.greenF())
           + 0.0722 * linearChannel(color.blueF());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // Lighter over darker, each plus 0.05; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double paintedContrast(const QColor &fore, const QColor &fill)
{
    // The fill moved 96% of the way to the fore colour: white on black becomes 245 (244.8
    // rounded), measured against black.
    return contrastRatio(blendColors(fill, fore, StrokeCover), fill);
}

double leastContrast(const QColor &fore, const QList<QColor> &fills)
{
    // Starts at 21, the highest ratio, so an empty fill list passes any colour.
    double least = 21.0;
    for (const QColor &fill : fills)
        least = std::min(least, paintedContrast(fore, fill));
    return least;
}

namespace {

// White on dark fills, black on light ones: whichever stands out more.
QColor starkest(const QList<QColor> &fills)
{
    // On a tie, white is chosen.
    return leastContrast(Qt::white, fills) >= leastContrast(Qt::black, fills) ? QColor(Qt::white)
                                                                             : QColor(Qt::black);
}

} // namespace

QColor readableShade(const QColor &wanted, const QList<QColor> &fills, double ratio)
{
    // Alpha is dropped, since blending and contrast use only red, green and blue.
    QColor opaque = wanted;
    opaque.setAlpha(255);
    if (leastContrast(opaque, fills) >= ratio)
        return opaque;
    // Towards black or white, in steps small enough to stay near the wanted
    // colour; on a fill where both ends reach, the one reached first.
    constexpr int Steps = 40;
    // Step 1 to 40 blends 2.5% more each time; step 40 is pure black or white, so when both fail,
    // no blend reaches the ratio.
    for (int step = 1; step <= Steps; ++step) {
        QColor best;
        // Starts at ratio, so only a shade that reaches it counts. Black is tried first and white
        // replaces it at equal or higher contrast, so on a tie at the same step white wins.
        double bestContrast = ratio;
        for (const QColor &end : {QColor(Qt::black), QColor(Qt::white)}) {
            const QColor shade = blendColors(opaque, end, double(step) / Steps);
            const double contrast = leastContrast(shade, fills);
            if (contrast >= bestContrast) {
                best = shade;
                bestContrast = contrast;
            }
        }
        if (best.isValid())
            return best;
    }
    return starkest(fills);
}

QColor alertShade(const QList<QColor> &fills, double ratio)
{
    constexpr int HueStep = 5;
    constexpr int Steps = 20;
    // Hues 0, 5, …, 30; for each hue, 21 darker shades, then 20 lighter tints, and the first to
    // reach ratio is returned.
    for (int hue = 0; hue <= AlertHueMax; hue += HueStep) {
        for (int step = 0; step <= Steps; ++step) {
            // Darker: value from 1 down to 0.3.
            const QColor shade = QColor::fromHsvF(hue / 360.0, 1.0, 1.0 - 0.7 * step / Steps);
            if (leastContrast(shade, fills) >= ratio)
                return shade;
        }
        for (int step = 1; step <= Steps; ++step) {
            // Lighter: saturation from 1 down to AlertSaturation.
            const QColor tint = QColor::fromHsvF(hue / 360.0, 1.0 - (1.0 - AlertSaturation) * step / Steps, 1.0);
            if (leastContrast(tint, fills) >= ratio)
                return tint;
        }
    }
    // A caller must test isValid before drawing with this.
    return QColor();
}

QColor readableTextColor(const QColor &wanted, const QColor &text, const QList<QColor> &fills, double ratio)
{
    // wanted is tried before the theme text, and starkest is used only when neither reads.
    for (const QColor &candidate : {wanted, text}) {
        if (leastContrast(candidate, fills) >= ratio)
            return candidate;
    }
    return starkest(fills);
}

TextOnFill readableOnFill(const QColor &wanted, const QColor &text, const QColor &top, const QColor &bottom,
                          double ratio)
{
    // The gradient as given, for both candidates, before any end is moved.
    for (const QColor &candidate : {wanted, text}) {
        if (leastContrast(candidate, {top, bottom}) >= ratio)
            return {candidate, top, bottom};
    }
    constexpr int Steps = 20;
    for (const QColor &candidate : {wanted, text}) {
        const bool topReads = paintedContrast(candidate, top) >= ratio;
        const bool bottomReads = paintedContrast(candidate, bottom) >= ratio;
        if (topReads == bottomReads) // both fail: the ends meet halfway at best
            continue;
        for (int step = 1; step <= Steps; ++step) {
            const double weight = double(step) / Steps;
            // Only the failing end moves towards the other, 5% per step; at step 20 it equals the
            // other end and the fill is flat.
            const QColor newTop = topReads ? top : blendColors(top, bottom, weight);
            const QColor newBottom = bottomReads ? bottom : blendColors(bottom, top, weight);
            if (leastContrast(candidate, {newTop, newBottom}) >= ratio)
                return {candidate, newTop, newBottom};
        }
    }
    // The fallback is measured against the ends as given, and the gradient is kept.
    return {starkest({top, bottom}), top, bottom};
}

QColor disabledTextColor(const QColor &text, const QList<QColor> &fills)
{
    // With no fill to dim towards, the text stays unchanged.
    if (fills.isEmpty())
        return text;
    constexpr int Steps = 10; // halfway in tenths of the way
    // Weights 0.5, 0.4, …, 0.1 in turn; the first one that keeps DisabledTextContrast against
    // every fill is used, and if none does the text stays undimmed.
    for (int step = Steps / 2; step > 0; --step) {
        const QColor dimmed = blendColors(text, fills.front(), double(step) / Steps);
        if (leastContrast(dimmed, fills) >= DisabledTextContrast)
            return dimmed;
    }
    return text;
}

MarkedSelection markedSelection(const QColor &wantedText, const QColor &text, const QColor &wantedMark,
                                const QColor &top, const QColor &bottom)
{
    // The mark is measured against the ends readableOnFill may have moved, not the requested top
    // and bottom.
    MarkedSelection m{readableOnFill(wantedText, text, top, bottom), wantedMark};
    const QList<QColor> fill{m.look.top, m.look.bottom};
    // The fallback shades the theme's text, not wantedMark.
    if (leastContrast(wantedMark, fill) < CueContrast)
        m.mark = readableShade(text, fill, CueContrast);
    return m;
}
