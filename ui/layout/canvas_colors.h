#pragma once

// The colours of the layout canvas. Numeric colours (0x00BBGGRR, or a
// desktop colour by index when the high byte is 0xFF) as Qt colours,
// resolved against the current desktop palette each time, so a theme that
// names desktop colours follows the desktop; and the colours its texts are
// drawn in, chosen against the fill under them so that every text stays
// readable in every theme, however the translucent areas are stacked.

#include "model/types.h"

#include <QColor>
#include <QString>

#include <span>
#include <vector>

struct tinputinfo;

QColor qColorOf(TColor color, int alpha = 255);

// Areas are filled at this alpha, so the LED screen (its outputs, their
// frames and labels) and the areas below show through them.
inline constexpr int AreaAlpha = 156;
// The least contrast (WCAG 2) of a canvas text against the fill under it.
inline constexpr double CanvasTextContrast = 4.5;

// The colour an area of colour `area` shows over the opaque colour `under`
// (the LED screen, or the areas below over it), exactly as the canvas
// paints it.
QColor areaFill(const QColor &area, const QColor &under);
// The fill of areas stacked over the LED screen, listed from the bottom up.
QColor stackFill(const QColor &screen, std::span<const QColor> areas);

// The colour a text meant to be `preferred` is drawn in on every one of
// fills: preferred itself where it reaches CanvasTextContrast on all of
// them, else preferred moved the least way toward black or white that does;
// an invalid colour where no one colour does (some fills light, some dark).
QColor readableTextColor(const QColor &preferred, std::span<const QColor> fills);
// On a single fill there always is one: black or white reaches at least
// 4.58:1 on any colour.
QColor readableTextColor(const QColor &preferred, const QColor &fill);

// The colours of a caption meant in `preferred` whose parts lie on the given
// fills, one per fill: the same colour for all where one reads on all, else
// each part's own.
std::vector<QColor> captionColors(const QColor &preferred, std::span<const QColor> fills);

// A text as the canvas paints it: its colour and the fill it lies on.
struct CanvasTextPair {
    QColor text;
    QColor fill;
};

// An output's label, drawn on the LED screen.
CanvasTextPair outputLabelPair(TColor label, TColor screen);

// Every text the canvas paints from the colours of a description, with the
// fill under it: the output labels; and the caption of an area of each of
// areaColors, with a signal and without, lying on its area over the LED
// screen or over any stack of the other areas, and lying across two of
// these at once (where one colour may serve both).
struct NamedCanvasTextPair {
    QString what;
    CanvasTextPair pair;
};
std::vector<NamedCanvasTextPair> canvasTextPairs(const tinputinfo &info, std::span<const TColor> areaColors);
