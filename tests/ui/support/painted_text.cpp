/*
 * Measures how a text reads as painted, from two grabs of one place: a pixel that differs between
 * them belongs to the text, and the pixel under it in the plain grab is its fill. paintedText
 * keeps for each fill the pixel that stands out most from it, takes the strongest pixel of all as
 * the text's colour, and uses shareOfText to keep only the fills the text really strokes.
 */
#include "ui/support/painted_text.h"

#include "ui/common/theme_colors.h"

#include <QColor>

#include <cstdlib>
#include <map>

std::optional<double> shareOfText(QRgb pixel, QRgb fill, QRgb text)
{
    const int f[3] = {qRed(fill), qGreen(fill), qBlue(fill)};
    const int t[3] = {qRed(text), qGreen(text), qBlue(text)};
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    int widest = 0;
    // Example: fill (0,0,0) and text (255,128,0) differ most in red, so a pixel with red 230 lies
    // 230/255, about 0.9, of the way to the text.
    for (int c = 1; c < 3; ++c) {
        if (std::abs(t[c] - f[c]) > std::abs(t[widest] - f[widest]))
            widest = c;
    }
    if (t[widest] == f[widest])
        return std::nullopt;
    return double(p[widest] - f[widest]) / (t[widest] - f[widest]);
}

PaintedText paintedText(const QImage &with, const QImage &without)
{
    PaintedText result;
    if (with.size() != without.size())
        return result;
    struct Fill {
        QRgb strongest = 0;
        double contrast = 1.0;
    };
    std::map<QRgb, Fill> fills;
    QRgb text = 0;
    double textContrast = 1.0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            // Alpha is forced opaque in both grabs, so pixels that differ only in alpha count as
            // equal.
            const QRgb pixel = with.pixel(x, y) | 0xFF000000;
            const QRgb fill = without.pixel(x, y) | 0xFF000000;
            if (pixel == fill)
                continue;
            const double contrast = contrastRatio(QColor::fromRgb(pixel), QColor::fromRgb(fill));
            Fill &group = fills[fill];
            if (contrast > group.contrast)
                group = {pixel, contrast};
            if (contrast > textContrast) {
                text = pixel;
                textContrast = contrast;
            }
        }
    }
    constexpr double Stroke = 0.9;
    for (const auto &[fill, group] : fills) {
        // A fill of the text's own colour gives no share and is skipped, as is a fill touched only
        // by blurred glyph edges.
        if (shareOfText(group.strongest, fill, text).value_or(0.0) < Stroke)
            continue;
        ++result.fills;
        if (group.contrast < result.weakest) {
            result.weakest = group.contrast;
            result.weakestPair =
                QColor::fromRgb(group.strongest).name() + QStringLiteral(" on ") + QColor::fromRgb(fill).name();
        }
    }
    return result;
}
