#include "ui/layout/canvas_colors.h"

#include "model/theme_palette.h"
#include "ui/common/theme_colors.h"
#include "ui/layout/input_info.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QStringList>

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

// The least contrast of text on any of fills.
double worstContrast(const QColor &text, std::span<const QColor> fills)
{
    double worst = 21;
    for (const QColor &fill : fills)
        worst = std::min(worst, contrastRatio(text, fill));
    return worst;
}

// The ordered stacks of the areas in pool: every choice of them in every
// order, the empty one first.
void addStacks(std::vector<std::vector<std::size_t>> &stacks, std::vector<std::size_t> stack,
               const std::vector<std::size_t> &pool)
{
    stacks.push_back(stack);
    for (const std::size_t n : pool) {
        if (std::find(stack.begin(), stack.end(), n) != stack.end())
            continue;
        stack.push_back(n);
        addStacks(stacks, stack, pool);
        stack.pop_back();
    }
}

QString stackName(const std::vector<std::size_t> &stack)
{
    if (stack.empty())
        return QStringLiteral("the screen");
    QStringList images;
    for (const std::size_t n : stack)
        images << QString::number(n + 1);
    return QStringLiteral("images ") + images.join(QLatin1Char('/'));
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

QColor readableTextColor(const QColor &preferred, std::span<const QColor> fills)
{
    QColor wanted = preferred;
    wanted.setAlpha(255);
    if (worstContrast(wanted, fills) >= CanvasTextContrast)
        return wanted;
    // A theme's colour kept as near as it can be, so a caption without a
    // signal still differs from one with a signal wherever the fill allows.
    constexpr int Steps = 32;
    for (int step = 1; step <= Steps; ++step) {
        QColor best;
        double bestContrast = CanvasTextContrast;
        for (const QColor &end : {QColor(Qt::black), QColor(Qt::white)}) {
            const QColor moved = blendColors(wanted, end, double(step) / Steps);
            const double contrast = worstContrast(moved, fills);
            if (contrast >= bestContrast) {
                best = moved;
                bestContrast = contrast;
            }
        }
        if (best.isValid())
            return best;
    }
    return {};
}

QColor readableTextColor(const QColor &preferred, const QColor &fill)
{
    return readableTextColor(preferred, std::span<const QColor>(&fill, 1));
}

std::vector<QColor> captionColors(const QColor &preferred, std::span<const QColor> fills)
{
    const QColor one = readableTextColor(preferred, fills);
    std::vector<QColor> colors;
    for (const QColor &fill : fills)
        colors.push_back(one.isValid() ? one : readableTextColor(preferred, fill));
    return colors;
}

CanvasTextPair outputLabelPair(TColor label, TColor screen)
{
    const QColor fill = qColorOf(screen);
    return {readableTextColor(qColorOf(label), fill), fill};
}

std::vector<NamedCanvasTextPair> canvasTextPairs(const tinputinfo &info, std::span<const TColor> areaColors)
{
    std::vector<NamedCanvasTextPair> pairs;
    pairs.push_back({QStringLiteral("output label"), outputLabelPair(info.fareafontcolor, info.backcolor)});
    const QColor screen = qColorOf(info.backcolor);
    for (std::size_t n = 0; n < areaColors.size(); ++n) {
        std::vector<std::size_t> others;
        for (std::size_t k = 0; k < areaColors.size(); ++k) {
            if (k != n)
                others.push_back(k);
        }
        std::vector<std::vector<std::size_t>> stacks;
        addStacks(stacks, {}, others);
        std::vector<QColor> fills;
        for (const std::vector<std::size_t> &stack : stacks) {
            std::vector<QColor> colors;
            for (const std::size_t k : stack)
                colors.push_back(qColorOf(areaColors[k]));
            colors.push_back(qColorOf(areaColors[n]));
            fills.push_back(stackFill(screen, colors));
        }
        // An area takes its caption colours from the description when it is
        // added.
        for (const bool signal : {true, false}) {
            const QColor wanted = qColorOf(signal ? info.fareafontcolor : info.fareafontnosignalcolor);
            const QString caption =
                QStringLiteral("image %1 caption, %2").arg(n + 1).arg(signal ? "signal" : "no signal");
            for (std::size_t a = 0; a < stacks.size(); ++a) {
                const QString over = caption + QStringLiteral(" over ") + stackName(stacks[a]);
                pairs.push_back({over, {captionColors(wanted, std::span(&fills[a], 1)).front(), fills[a]}});
                for (std::size_t b = a + 1; b < stacks.size(); ++b) {
                    const QColor both[] = {fills[a], fills[b]};
                    const std::vector<QColor> colors = captionColors(wanted, both);
                    const QString across = over + QStringLiteral(" and ") + stackName(stacks[b]);
                    pairs.push_back({across, {colors[0], fills[a]}});
                    pairs.push_back({across, {colors[1], fills[b]}});
                }
            }
        }
    }
    return pairs;
}
