#pragma once

// How the texts of the layout canvas fit what they describe: an image's
// caption its area, an output's label ("OUT1") its output, without an output
// label ever lying on an image's caption. Plain arithmetic over a text
// measure, so that tests hand in a measure of their own.

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// The font the canvas draws with, at a pixel size.
struct CaptionMeasure {
    std::function<int(const QString &line, int pixelSize)> width; // advance of one line
    std::function<int(int pixelSize)> lineHeight;                  // from one line to the next
};

// A caption as it is drawn: its pixel size (0: nothing is drawn), its lines
// and the block they take from the top-left corner.
struct CaptionFit {
    int pixelSize = 0;
    QStringList lines;
    QSize size;
};

// The largest pixel size from largestPx down to smallestPx at which every
// line fits room whole. Where none does, the caption keeps smallestPx and
// the first lines that fit the height, each cut to the width with an
// ellipsis when elide is set; a line that would keep none of its text, or
// any line too wide without elide, ends the caption there. Nothing is drawn
// when not even the first line fits.
CaptionFit fitCaption(const QStringList &lines, QSize room, int largestPx, int smallestPx,
                      const CaptionMeasure &measure, bool elide = true);

// An output's label: the largest size at which it fits the output whole, in
// the first place that covers none of the rectangles to avoid: the centre,
// then the middle of the bottom, top, right and left edges, then the corners.
// A smaller size is tried where no place is free; pixelSize 0 when the label
// fits nowhere.
struct PlacedLabel {
    QRect rect;
    int pixelSize = 0;
};
PlacedLabel placeOutputLabel(const QString &text, const QRect &output, const std::vector<QRect> &avoid,
                             int largestPx, int smallestPx, const CaptionMeasure &measure);
