#pragma once

// The colours of the layout canvas. Numeric colours (0x00BBGGRR, or a
// desktop colour by index when the high byte is 0xFF) as Qt colours,
// resolved against the current desktop palette each time, so a theme that
// names desktop colours follows the desktop; and the colours its texts are
// drawn in, chosen against the fill under them so that every text stays
// readable in every theme, however the translucent areas are stacked.

#include "model/types.h"

#include <QColor>
#include <QList>

#include <span>

QColor qColorOf(TColor color, int alpha = 255);

// Areas are filled at this alpha, so the LED screen (its outputs, their
// frames and labels) and the areas below show through them.
inline constexpr int AreaAlpha = 156;
// The colour an area of colour `area` shows over the opaque colour `under`
// (the LED screen, or the areas below over it), exactly as the canvas
// paints it.
QColor areaFill(const QColor &area, const QColor &under);
// The fill of areas stacked over the LED screen, listed from the bottom up.
QColor stackFill(const QColor &screen, std::span<const QColor> areas);

// The one colour a caption line meant in `preferred` is drawn in, over the
// fills under every part of it that shows: `preferred`, or the shade of it
// nearest to it, where that reads on all of them (readableShade); else the
// grey whose least contrast over them is the highest. A line that changed
// colour where the fills under it change would split its glyphs.
QColor lineColor(const QColor &preferred, const QList<QColor> &fills);

// The colour of a selection handle meant in `frame` over the fills under it:
// the frame colour, or its nearest shade, that stands out from all of them
// as a cue (CueContrast); else the grey that stands out most.
QColor handleColor(const QColor &frame, const QList<QColor> &fills);

// The colour of an output's label, drawn on the LED screen.
QColor outputLabelColor(TColor label, TColor screen);
