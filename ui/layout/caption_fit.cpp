/*
 * Sizes caption text to a room through a CaptionMeasure. fitCaption steps the pixel size down from
 * largest to smallest and takes the first size at which every line fits. Failing that, at the
 * smallest size it keeps the leading lines that fit, cutting one that is too wide to a start plus
 * an ellipsis when asked. placeOutputLabel uses fitCaption, without cutting, to find the largest
 * single-line size. It then tries nine places inside the inset output, shrinking the size until
 * one misses all the avoided rectangles.
 */
#include "ui/layout/caption_fit.h"

#include <algorithm>

namespace {

// The single ellipsis character appended to a cut line.
const QString Ellipsis(QChar(0x2026));

bool allFit(const QStringList &lines, QSize room, int px, const CaptionMeasure &measure)
{
    // The height of all the lines is checked before any width.
    if (measure.lineHeight(px) * lines.size() > room.height())
        return false;
    return std::all_of(lines.begin(), lines.end(),
                       [&](const QString &line) { return measure.width(line, px) <= room.width(); });
}

int widest(const QStringList &lines, int px, const CaptionMeasure &measure)
{
    int w = 0;
    for (const QString &line : lines)
        w = std::max(w, measure.width(line, px));
    return w;
}

// The longest start of line that, with the ellipsis, fits width; empty when
// not even one character does.
QString elided(const QString &line, int width, int px, const CaptionMeasure &measure)
{
    // The whole line already failed, so the loop starts one character shorter. trimmed drops
    // trailing spaces before the ellipsis. The size check rejects a start made only of spaces.
    for (qsizetype keep = line.size() - 1; keep > 0; --keep) {
        const QString shown = line.left(keep).trimmed() + Ellipsis;
        if (shown.size() > 1 && measure.width(shown, px) <= width)
            return shown;
    }
    return {};
}

} // namespace

CaptionFit fitCaption(const QStringList &lines, QSize room, int largestPx, int smallestPx,
                      const CaptionMeasure &measure, bool elide)
{
    CaptionFit fit;
    // With no lines, no room or a smallest size below 1, the fit stays empty with pixelSize 0.
    if (lines.isEmpty() || room.width() <= 0 || room.height() <= 0 || smallestPx <= 0)
        return fit;
    // One pixel at a time, largest first. When largestPx is below smallestPx this loop is skipped
    // and only the smallest-size path runs.
    for (int px = largestPx; px >= smallestPx; --px) {
        if (allFit(lines, room, px, measure)) {
            fit.pixelSize = px;
            fit.lines = lines;
            fit.size = QSize(widest(lines, px, measure), measure.lineHeight(px) * int(lines.size()));
            return fit;
        }
    }
    // Smallest size: the lines the height holds, cut to the width.
    const int px = smallestPx;
    // The max guards against a zero line height. Room height 30 with line height 12 holds 2 lines.
    const int roomLines = room.height() / std::max(1, measure.lineHeight(px));
    QStringList shown;
    for (const QString &line : lines) {
        if (shown.size() >= roomLines)
            break;
        if (measure.width(line, px) <= room.width()) {
            shown << line;
            continue;
        }
        const QString cut = elide ? elided(line, room.width(), px, measure) : QString();
        // A line that cannot be cut ends the list, so the shown lines are always the leading
        // lines, with no gaps.
        if (cut.isEmpty())
            break;
        shown << cut;
    }
    // If not even the first line fits, the result is empty.
    if (shown.isEmpty())
        return fit;
    fit.pixelSize = px;
    fit.lines = shown;
    fit.size = QSize(widest(shown, px, measure), measure.lineHeight(px) * int(shown.size()));
    return fit;
}

PlacedLabel placeOutputLabel(const QString &text, const QRect &output, const std::vector<QRect> &avoid,
                             int largestPx, int smallestPx, const CaptionMeasure &measure)
{
    constexpr int Inset = 2;
    // A 2-pixel margin on each side of the output.
    const QRect room = output.adjusted(Inset, Inset, -Inset, -Inset);
    const CaptionFit largest = fitCaption({text}, room.size(), largestPx, smallestPx, measure, false);
    // The label is placed only when the whole text fits on one line at some size.
    if (largest.pixelSize == 0 || largest.lines.size() != 1)
        return {};
    // Starts from the largest fitting size and shrinks only when every place hits something to
    // avoid.
    for (int px = largest.pixelSize; px >= smallestPx; --px) {
        const QSize size(measure.width(text, px), measure.lineHeight(px));
        if (size.width() > room.width() || size.height() > room.height())
            continue;
        const int left = room.left();
        const int right = room.left() + room.width() - size.width();
        const int top = room.top();
        const int bottom = room.top() + room.height() - size.height();
        const int midX = room.left() + (room.width() - size.width()) / 2;
        const int midY = room.top() + (room.height() - size.height()) / 2;
        // Tried in order: centre, bottom middle, top middle, right and left middle, then the four
        // corners. In a room at (2,2) of 40 x 20, a 10 x 8 label centres at (17,8).
        const QPoint places[] = {{midX, midY}, {midX, bottom}, {midX, top},     {right, midY}, {left, midY},
                                 {right, bottom}, {left, bottom}, {right, top}, {left, top}};
        for (const QPoint &at : places) {
            const QRect rect(at, size);
            if (std::none_of(avoid.begin(), avoid.end(), [&](const QRect &r) { return r.intersects(rect); }))
                return {rect, px};
        }
    }
    // No place works at any size, so the label is left unplaced.
    return {};
}
