#pragma once

// The colours of the layout canvas. Numeric colours (0x00BBGGRR, or a
// desktop colour by index when the high byte is 0xFF) as Qt colours,
// resolved against the current desktop palette each time, so a theme that
// names desktop colours follows the desktop; and the colours its texts are
// drawn in, chosen against the fill under them so that every text stays
// readable in every theme, however the translucent areas are stacked.

#include "model/types.h"

#include <QColor>

#include <span>
#include <vector>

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

// The colours of a caption meant in `preferred` whose parts lie on the given
// fills, one per fill (readableShade, theme_colors.h): the same colour for
// all where one reads on all, else each part's own.
std::vector<QColor> captionColors(const QColor &preferred, const std::vector<QColor> &fills);

// The colour of an output's label, drawn on the LED screen.
QColor outputLabelColor(TColor label, TColor screen);
