#pragma once

// How a text reads as it is painted: the same place drawn with the text and
// without it, compared pixel by pixel, so that what counts is the colour
// really under each pixel of the text (a gradient, a translucent fill over
// something else) and what the glyphs really show of the text's colour
// (their thin strokes blend into the fill).

#include <QImage>
#include <QString>

#include <optional>

// How far pixel lies from fill towards text (0: the fill, 1: the text), by
// the channel that differs most between them; none where fill and text are
// one colour.
std::optional<double> shareOfText(QRgb pixel, QRgb fill, QRgb text);

struct PaintedText {
    // The least contrast of the text on a fill it lies on, and that pair.
    double weakest = 21.0;
    QString weakestPair;
    // How many fills the text has strokes on (none: no text was painted).
    int fills = 0;
};

// `with` and `without`: the same place, the same size. The text's colour is
// its pixel that stands out most from the fill under it; the text has a
// stroke on a fill (the pixels with the same colour under them: a row of a
// vertical gradient, say) where one of its pixels there lies at least 90% of
// the way from the fill to that colour, and it reads there by the pixel
// that stands out most from that fill. A fill the text only touches with
// the blurred edges of its glyphs does not count.
PaintedText paintedText(const QImage &with, const QImage &without);
