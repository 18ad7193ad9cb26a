#pragma once

// Checks on the painted layout canvas (its widget grabbed to an image): what
// of a covered image's caption shows inside the areas above it or along the
// lines they reach, and on what and in what colour a caption is painted.

#include "ui/common/theme_colors.h"
#include "ui/layout/img_size_move.h"
#include "ui/support/painted_text.h"

#include <QImage>
#include <QList>
#include <QRegion>
#include <QString>

#include <algorithm>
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

// The grey whose least contrast, as painted, over fills is the highest:
// what reads best on all of them.
inline double bestGreyContrast(const QList<QColor> &fills)
{
    double best = 0;
    for (int level = 0; level <= 255; ++level)
        best = std::max(best, leastContrast(QColor(level, level, level), fills));
    return best;
}

// How the visible lines of the caption of the area at index are painted
// (but the pixels in `ignored`, the output labels and the outputs' frames).
// A line's pixels are grouped by the fill under them, read from the canvas
// painted without the caption; the pixel farthest from the fill in the
// line's largest group is taken for the line's colour, and every other pixel
// of the line must lie between its fill and that colour (`strays` counts
// those that do not): a line is painted in one colour. A line too little of
// which shows to hold whole strokes is checked group by group. `weakest` is
// the least contrast, as painted, of a line's colour on the fills under it,
// over the lines on which some colour reads 4.5:1; `notBest` counts the
// other lines whose colour some grey would beat there. `ink` counts the
// pixels of a text colour.
struct CaptionPaint {
    int pixels = 0;
    int ink = 0;
    int strays = 0;
    QPoint firstStray{-1, -1};
    double weakest = 21;
    QString weakestPair;
    int notBest = 0;
    QString notBestLine;
};

inline CaptionPaint captionPaint(const CaptionRenders &renders, const TImgSizeMove &canvas, int index,
                                 const QRegion &ignored = {})
{
    CaptionPaint paint;
    const CanvasTexts texts = canvas.drawnTexts();
    const auto lines = texts.captions.find(canvas.areas().at(index).id);
    if (lines == texts.captions.end())
        return paint;
    const QRegion hidden = captionHidden(canvas, index) + ignored + renders.labels + outputFrames(canvas);

    struct Group {
        QRgb text = 0;
        int distance = -1;
        int pixels = 0;
    };
    constexpr int WholeStrokes = 300;
    for (const QRect &line : lines->second) {
        const QRegion visible = QRegion(line) - hidden;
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
        std::map<QRgb, Group> groups;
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
        const Group *largest = nullptr;
        for (const auto &[fill, group] : groups) {
            if (!largest || group.pixels > largest->pixels)
                largest = &group;
        }
        const bool whole = largest && largest->pixels >= WholeStrokes && largest->distance > 0;
        forEachPixel([&](QPoint at, QRgb pixel, QRgb fill) {
            ++paint.pixels;
            double weight = 0;
            if (!blendOf(pixel, fill, whole ? largest->text : groups[fill].text, &weight)) {
                if (paint.strays++ == 0)
                    paint.firstStray = at;
            } else if (weight > 0.9 && pixel != fill) {
                ++paint.ink;
            }
        });
        if (!whole)
            continue;
        const QColor text = QColor::fromRgb(largest->text);
        QList<QColor> fills;
        for (const auto &[fill, group] : groups)
            fills.push_back(QColor::fromRgb(fill));
        const double contrast = leastContrast(text, fills);
        const double best = bestGreyContrast(fills);
        if (best >= TextContrast) {
            if (contrast < paint.weakest) {
                paint.weakest = contrast;
                paint.weakestPair = text.name() + QStringLiteral(" at line ") + QString::number(line.top());
            }
        } else if (contrast < best - 0.01) {
            ++paint.notBest;
            paint.notBestLine = text.name() + QStringLiteral(" at line ") + QString::number(line.top());
        }
    }
    return paint;
}

// How many glyphs of the caption of the area at index show in part where
// the areas above it cut its lines. The glyphs are the caption's ink
// painted with those areas taken away (and then put back as they were),
// split where it does not touch; each must show wholly (every pixel of its
// strokes) or not at all.
inline int partGlyphs(TImgSizeMove &canvas, int index, QPoint *first = nullptr)
{
    const CaptionRenders covered = renderCaption(canvas, index);
    std::vector<areainputrect> above;
    for (int j = index + 1; j < canvas.areas().count(); ++j)
        above.push_back(canvas.areas().at(j));
    for (const areainputrect &area : above)
        canvas.deletearea(area.id);
    const CaptionRenders free = renderCaption(canvas, index);
    for (const areainputrect &area : above) {
        const TRect &r = area.originalrect;
        canvas.addarea(area.id, r.Left, r.Top, r.width(), r.height(), area.mirrormode, area.msg, area.singalvisible,
                       area.backcolor);
    }
    const QRegion ignored = covered.labels + free.labels + outputFrames(canvas);
    const QRect bounds = canvasRect(canvas.areas().at(index).showrect) & covered.with.rect();
    const auto distance = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
    };
    const auto ink = [&](QPoint p) {
        return bounds.contains(p) && !ignored.contains(p) && free.with.pixel(p) != free.without.pixel(p);
    };
    std::vector<char> seen(std::size_t(bounds.width()) * std::size_t(bounds.height()), 0);
    const auto seenAt = [&](QPoint p) -> char & {
        return seen[std::size_t(p.y() - bounds.top()) * std::size_t(bounds.width()) + std::size_t(p.x() - bounds.left())];
    };
    int parts = 0;
    for (int y = bounds.top(); y <= bounds.bottom(); ++y) {
        for (int x = bounds.left(); x <= bounds.right(); ++x) {
            if (!ink({x, y}) || seenAt({x, y}))
                continue;
            // One glyph: the ink that touches, corners included.
            std::vector<QPoint> todo{{x, y}};
            seenAt({x, y}) = 1;
            int shown = 0, strongMissing = 0;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                if (covered.with.pixel(p) != covered.without.pixel(p))
                    ++shown;
                else if (distance(free.with.pixel(p), free.without.pixel(p)) >= 96)
                    ++strongMissing;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint n(p.x() + dx, p.y() + dy);
                        if (ink(n) && !seenAt(n)) {
                            seenAt(n) = 1;
                            todo.push_back(n);
                        }
                    }
                }
            }
            if (shown > 0 && strongMissing > 0) {
                if (parts++ == 0 && first)
                    *first = QPoint(x, y);
            }
        }
    }
    return parts;
}

// The squares of the handles of the area at index as painted, canvas pixels.
inline std::vector<QRect> handleSquares(const TImgSizeMove &canvas, int index)
{
    std::vector<QRect> squares;
    for (const TPoint &corner : handleCorners(canvas.areas().at(index).showrect))
        squares.push_back(QRect(corner.X, corner.Y, HandleSize + 1, HandleSize + 1));
    return squares;
}
