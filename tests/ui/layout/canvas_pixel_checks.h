#pragma once

// Checks on the painted layout canvas (its widget grabbed to an image): what
// of a covered image's caption shows inside the areas above it or along the
// lines they reach, and on what and in what colour a caption is painted.

#include "ui/common/theme_colors.h"
#include "ui/layout/img_size_move.h"
#include "ui/support/painted_text.h"

#include <QImage>
#include <QRegion>
#include <QString>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

inline QRect canvasRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.width(), r.height());
}

// The frames of the outputs: lines of the LED screen, not a fill.
inline QRegion outputFrames(const TImgSizeMove &canvas)
{
    QRegion frames;
    for (const TRect &output : canvas.finputinfo().inputrect) {
        const QRect shown = canvasRect(canvas.lptodprect(output));
        frames += QRegion(shown) - QRegion(shown.adjusted(1, 1, -1, -1));
    }
    return frames;
}

// What the areas above the one at index cover, canvas pixels.
inline QRegion coveredAbove(const TImgSizeMove &canvas, int index)
{
    QRegion covered;
    for (int j = index + 1; j < canvas.areas().count(); ++j)
        covered += canvasRect(canvas.areas().at(j).showrect);
    return covered;
}

// The canvas painted without the caption of the area at index and with it
// again (so left as it was, without the handles of the selected area), and
// where the output labels stood in either: they lie on the LED screen,
// which shows through every area, and keep clear of the captions, so they
// move when one goes.
struct CaptionRenders {
    QImage with;
    QImage without;
    QRegion labels;
};

inline CaptionRenders renderCaption(TImgSizeMove &canvas, int index)
{
    const areainputrect area = canvas.areas().at(index);
    const TRect &r = area.originalrect;
    CaptionRenders renders;
    const auto paintWith = [&](const QString &caption) {
        canvas.setarea(area.id, r.Left, r.Top, r.width(), r.height(), area.mirrormode, caption, area.singalvisible);
        for (const QRect &label : canvas.drawnTexts().outputLabels)
            renders.labels += label;
        return canvas.grab().toImage();
    };
    renders.without = paintWith(QString());
    renders.with = paintWith(area.msg);
    return renders;
}

// Where nothing of the caption of the area at index may show: inside the
// areas above it, and along each of its lines that such an area reaches,
// over that area's whole width (cut at the area's edge, a line would leave
// the tops or the feet of its glyphs showing beside it).
inline QRegion captionHidden(const TImgSizeMove &canvas, int index)
{
    QRegion hidden = coveredAbove(canvas, index);
    const CanvasTexts texts = canvas.drawnTexts();
    const auto lines = texts.captions.find(canvas.areas().at(index).id);
    if (lines == texts.captions.end())
        return hidden;
    for (const QRect &line : lines->second) {
        for (int j = index + 1; j < canvas.areas().count(); ++j) {
            const QRect above = canvasRect(canvas.areas().at(j).showrect);
            if (above.intersects(line))
                hidden += QRect(above.left(), line.top(), above.width(), line.height());
        }
    }
    return hidden;
}

// For each area with another above it: how many pixels of its caption show
// where they may not (captionHidden; the output labels left out).
struct CaptionLeak {
    int id = -1;
    int pixels = 0;
};

// How many pixels of the caption of the area at index, painted with and
// without it, show where they may not.
inline int captionLeak(const CaptionRenders &renders, const TImgSizeMove &canvas, int index)
{
    int pixels = 0;
    for (const QRect &rect : captionHidden(canvas, index) - renders.labels) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (renders.with.pixel(x, y) != renders.without.pixel(x, y))
                    ++pixels;
            }
        }
    }
    return pixels;
}

inline std::vector<CaptionLeak> coveredCaptionLeaks(TImgSizeMove &canvas)
{
    std::vector<CaptionLeak> leaks;
    for (int i = 0; i + 1 < canvas.areas().count(); ++i)
        leaks.push_back({canvas.areas().at(i).id, captionLeak(renderCaption(canvas, i), canvas, i)});
    return leaks;
}

// Whether pixel lies between from and to (a glyph's edge), and how far.
inline bool blendOf(QRgb pixel, QRgb from, QRgb to, double *weight)
{
    const std::optional<double> share = shareOfText(pixel, from, to);
    if (!share)
        return (pixel & 0xFFFFFF) == (from & 0xFFFFFF);
    const double w = *share;
    if (w < -0.02 || w > 1.02)
        return false;
    const int f[3] = {qRed(from), qGreen(from), qBlue(from)};
    const int t[3] = {qRed(to), qGreen(to), qBlue(to)};
    const int p[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
    for (int c = 0; c < 3; ++c) {
        if (std::abs(f[c] + w * (t[c] - f[c]) - p[c]) > 3.0)
            return false;
    }
    *weight = w;
    return true;
}

// How the visible lines of the caption of the area at index are painted
// (but the pixels in `ignored`). Its pixels are grouped by the fill under
// them, read from the canvas painted without the caption; in each group the
// pixel farthest from the fill is taken for the text colour, and every
// other pixel must lie between the two (`strays` counts those that do not).
// `weakest` is the least contrast of a text colour on its fill, over the
// groups large enough to hold whole glyph strokes; `ink` counts the pixels
// of a text colour.
struct CaptionPaint {
    int pixels = 0;
    int ink = 0;
    int strays = 0;
    QPoint firstStray{-1, -1};
    double weakest = 21;
    QString weakestPair;
};

inline CaptionPaint captionPaint(const CaptionRenders &renders, const TImgSizeMove &canvas, int index,
                                 const QRegion &ignored = {})
{
    CaptionPaint paint;
    const CanvasTexts texts = canvas.drawnTexts();
    const auto lines = texts.captions.find(canvas.areas().at(index).id);
    if (lines == texts.captions.end())
        return paint;
    QRegion visible;
    for (const QRect &line : lines->second)
        visible += line;
    visible -= captionHidden(canvas, index) + ignored + renders.labels;

    struct Group {
        QRgb text = 0;
        int distance = -1;
        int pixels = 0;
    };
    std::map<QRgb, Group> groups;
    const auto forEachPixel = [&](auto &&visit) {
        for (const QRect &rect : visible) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    visit(QPoint(x, y), renders.with.pixel(x, y) | 0xFF000000,
                          renders.without.pixel(x, y) | 0xFF000000);
                }
            }
        }
    };
    forEachPixel([&](QPoint, QRgb pixel, QRgb fill) {
        Group &group = groups[fill];
        ++group.pixels;
        const int distance = std::abs(qRed(pixel) - qRed(fill)) + std::abs(qGreen(pixel) - qGreen(fill)) +
                             std::abs(qBlue(pixel) - qBlue(fill));
        if (distance > group.distance) {
            group.distance = distance;
            group.text = pixel;
        }
    });
    forEachPixel([&](QPoint at, QRgb pixel, QRgb fill) {
        ++paint.pixels;
        double weight = 0;
        if (!blendOf(pixel, fill, groups[fill].text, &weight)) {
            if (paint.strays++ == 0)
                paint.firstStray = at;
        } else if (weight > 0.9 && pixel != fill) {
            ++paint.ink;
        }
    });
    constexpr int WholeStrokes = 300;
    for (const auto &[fill, group] : groups) {
        if (group.pixels < WholeStrokes || group.distance <= 0)
            continue;
        const double contrast = contrastRatio(QColor::fromRgb(group.text), QColor::fromRgb(fill));
        if (contrast < paint.weakest) {
            paint.weakest = contrast;
            paint.weakestPair = QColor::fromRgb(group.text).name() + QStringLiteral(" on ") +
                                QColor::fromRgb(fill).name();
        }
    }
    return paint;
}
