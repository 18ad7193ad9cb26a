/*
 * Finds glyphs in a painted caption line as runs of inked columns, then widens each covered span
 * to whole runs. The caption then hides complete glyphs where areas above overlap it. inkRuns
 * scans the bitmap, and wholeGlyphCover takes its output together with the covered column spans.
 */
#include "ui/layout/caption_cut.h"

#include <algorithm>

std::vector<ColumnSpan> inkRuns(const QImage &caption, const QRect &band)
{
    std::vector<ColumnSpan> runs;
    // Clipping to the image keeps pixel() inside it. An empty band gives no runs.
    const QRect within = band & caption.rect();
    if (within.isEmpty())
        return runs;
    bool inRun = false;
    // One column past the right edge ink stays false, which closes a run that reaches the edge.
    // For example, ink in columns 3 to 5 with right edge 5 gives the run {3,6}.
    for (int x = within.left(); x <= within.right() + 1; ++x) {
        bool ink = false;
        // The inner loop stops at the first inked pixel of the column.
        for (int y = within.top(); x <= within.right() && y <= within.bottom() && !ink; ++y)
            ink = qAlpha(caption.pixel(x, y)) != 0;
        if (ink && !inRun)
            runs.push_back({x, x});
        if (!ink && inRun)
            runs.back().right = x;
        inRun = ink;
    }
    return runs;
}

std::vector<ColumnSpan> wholeGlyphCover(const std::vector<ColumnSpan> &runs, const std::vector<ColumnSpan> &covers)
{
    std::vector<ColumnSpan> hidden;
    for (ColumnSpan cover : covers) {
        // Empty or inverted covers hide nothing.
        if (cover.right <= cover.left)
            continue;
        for (const ColumnSpan &run : runs) {
            // Overlap is strict; a run that only touches the cover stays out. Widening happens
            // during the scan, so cover {5,7} with runs {2,6} and {6,9} grows to {2,7}, then to
            // {2,9}.
            if (run.left < cover.right && cover.left < run.right) {
                cover.left = std::min(cover.left, run.left);
                cover.right = std::max(cover.right, run.right);
            }
        }
        hidden.push_back(cover);
    }
    std::sort(hidden.begin(), hidden.end(), [](const ColumnSpan &a, const ColumnSpan &b) { return a.left < b.left; });
    std::vector<ColumnSpan> merged;
    for (const ColumnSpan &span : hidden) {
        // Touching spans merge as well: {2,9} and {9,12} become {2,12}.
        if (!merged.empty() && span.left <= merged.back().right)
            merged.back().right = std::max(merged.back().right, span.right);
        else
            merged.push_back(span);
    }
    return merged;
}
