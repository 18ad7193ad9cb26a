#pragma once

// Where an area above cuts through the lines of a caption below it: the
// caption hides whole glyphs there, never halves. A glyph is found in the
// painted line itself, as a run of columns that hold its ink, so whatever
// the font, the language or the mirroring, what is hidden ends where a
// glyph does. Plain arithmetic over a caption bitmap (Qt Gui only).

#include <QImage>
#include <QRect>

#include <vector>

// The columns from left up to, not including, right.
struct ColumnSpan {
    int left = 0;
    int right = 0;
    bool operator==(const ColumnSpan &) const = default;
};

// The runs of columns of `band` (within `caption`) that hold ink, a pixel
// not wholly transparent, from left to right. Glyphs whose ink touches make
// one run.
std::vector<ColumnSpan> inkRuns(const QImage &caption, const QRect &band);

// What to hide of a line whose glyphs are `runs` where areas above cover the
// columns `covers` of it: each cover widened to the whole of every run it
// reaches, sorted and merged.
std::vector<ColumnSpan> wholeGlyphCover(const std::vector<ColumnSpan> &runs, const std::vector<ColumnSpan> &covers);
