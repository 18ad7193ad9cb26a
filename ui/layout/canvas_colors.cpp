#include "ui/layout/canvas_colors.h"

#include "model/theme_palette.h"
#include "ui/common/theme_colors.h"

#include <QImage>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace {

// The desktop colour indices the themes use, and their nearest palette roles.
QPalette::ColorRole roleOf(int index)
{
    switch (index) {
    case 5: return QPalette::Base;             // window background
    case 8: return QPalette::Text;             // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;             // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // dark 3-D shadow
    case 22: return QPalette::Midlight;        // 3-D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;          // button face and the rest
    }
}

} // namespace

QColor qColorOf(TColor color, int alpha)
{
    QColor result;
    if (isSystemColor(color)) {
        // The desktop's colour, not the theme's that the application carries.
        result = desktopPalette().color(roleOf(systemColorIndex(color)));
    } else {
        result = QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                        static_cast<int>((color >> 16) & 0xFF));
    }
    result.setAlpha(alpha);
    return result;
}

QColor areaFill(const QColor &area, const QColor &under)
{
    // Painted, not computed, so the fill is the canvas's to the last bit of
    // rounding.
    QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
    QColor opaque = under;
    opaque.setAlpha(255);
    pixel.fill(opaque);
    QColor translucent = area;
    translucent.setAlpha(AreaAlpha);
    QPainter(&pixel).fillRect(pixel.rect(), translucent);
    return pixel.pixelColor(0, 0);
}

QColor stackFill(const QColor &screen, std::span<const QColor> areas)
{
    QColor fill = screen;
    fill.setAlpha(255);
    for (const QColor &area : areas)
        fill = areaFill(area, fill);
    return fill;
}

namespace {

// The grey that stands out most from the fill it stands out least from: on
// fills some light and some dark no colour reads on all, and a mid grey may
// then do better than white or black.
QColor greyStandingOutMost(const QList<QColor> &fills)
{
    QColor best(Qt::black);
    double bestContrast = -1;
    for (int level = 0; level <= 255; ++level) {
        const QColor grey(level, level, level);
        const double contrast = leastContrast(grey, fills);
        if (contrast > bestContrast) {
            best = grey;
            bestContrast = contrast;
        }
    }
    return best;
}

QColor oneColourOn(const QColor &wanted, const QList<QColor> &fills, double ratio)
{
    const QColor shade = readableShade(wanted, fills, ratio);
    return leastContrast(shade, fills) >= ratio ? shade : greyStandingOutMost(fills);
}

} // namespace

QColor lineColor(const QColor &preferred, const QList<QColor> &fills)
{
    return oneColourOn(preferred, fills, TextContrast);
}

QColor handleColor(const QColor &frame, const QList<QColor> &fills)
{
    return oneColourOn(frame, fills, CueContrast);
}

QColor outputLabelColor(TColor label, TColor screen)
{
    return readableShade(qColorOf(label), {qColorOf(screen)});
}
