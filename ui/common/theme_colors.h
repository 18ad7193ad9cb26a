#pragma once

// Theme colours as Qt colours. The palette globals hold TColor values
// (0x00BBGGRR, red in the lowest byte) or a desktop colour (0xFF000000 plus a
// system colour index), which is resolved from the application's palette at
// the moment of the call, as the desktop colour would have been when drawn.
// Plain rules (Qt Gui only), no widgets.

#include "model/types.h"

struct ThemePalette;

#include <QColor>
#include <QList>
#include <QPalette>

// The colour a TColor stands for now. Desktop colours resolve from the
// desktop's own palette (desktopPalette()), not from the themed palette the
// program puts on the application, so the Classical theme keeps the
// desktop's face and window colours after a darker theme was in force.
QColor toQColor(TColor color);

// The desktop's palette: the application's palette as it was before the
// program first put a theme on it (keepDesktopPalette), or the
// application's palette while no theme was put on it.
QPalette desktopPalette();
// Keeps the application's palette as the desktop's, once; call it before
// the first theme is put on the application.
void keepDesktopPalette();

// The palette entry that a desktop colour index stands for (clWindow 5 is
// Base, clHighlight 13 Highlight, clBtnFace 15 Button, cl3DDkShadow 21
// Shadow, cl3DLight 22 Midlight, ...); Window for an index without one.
QPalette::ColorRole systemColorRole(int index);

// The TColor of an RGB colour (what a test compares with a palette entry).
TColor fromQColor(const QColor &color);

// The palette of a window in the current theme (or in `theme`): panel,
// text, button, edit, selection colours over base, and a disabled group of
// its own, so that a disabled control looks disabled in every theme and
// never stands out more than an enabled one: dimmed text
// (disabledTextColor) on every control, the fill of a disabled edit sunk
// into the panel, a button's face kept, and a muted selection fill (what a
// slider's groove is filled with). A selected row's text reads on the
// accent it lies on.
QPalette themedPalette(QPalette base);
QPalette themedPalette(QPalette base, const ThemePalette &theme);

// The application's palette in the current theme (what message boxes, file
// dialogs, the lists of drop-down boxes and tool tips take): a window's
// themed palette over base, with the selection of the menus (the selected
// item colour and a text that reads on it).
QPalette applicationPalette(QPalette base);
QPalette applicationPalette(QPalette base, const ThemePalette &theme);

// The palette of a dialog's file lists: the edit colour with the theme's
// text, and a header of the button colour, as every header of the program.
QPalette fileListPalette(QPalette base);
QPalette fileListPalette(QPalette base, const ThemePalette &theme);

// What a control is drawn on, as far as its palette tells: the window
// colour, and the colours of the gradient a bar fills it with (interface
// colours put it in AlternateBase), which its children inherit.
QList<QColor> backdropOf(const QPalette &palette);

// The colour halfway (weight 0.5) or `weight` of the way from `from` to `to`.
QColor blendColors(const QColor &from, const QColor &to, double weight = 0.5);

// WCAG 2 relative luminance of a colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &color);
// WCAG 2 contrast ratio of two colours: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The one rule every colour of the program is chosen by: the contrast a
// text needs against the colour under it, as painted (no text of the
// program is large enough for the lower limit of large text), a non-text cue
// (a selection mark, a frame, an icon) and a disabled text, which stays
// readable while it stands out less than the enabled one.
inline constexpr double TextContrast = 4.5;
inline constexpr double CueContrast = 3.0;
inline constexpr double DisabledTextContrast = 3.0;

// The share of a pixel that the thinnest strokes of a text cover, as the
// program's fonts are painted at their smallest (9 points): the middle of a
// stem covers its pixels whole, but the tops of round letters and the thin
// strokes of a Chinese character leave rows whose fullest pixel is only
// about 96% of the way from the fill to the text colour. Such a pixel is
// what a reader sees of those strokes, so a colour is chosen to stand out
// from the fill by what a pixel this far from the fill shows: measured, a
// light text on a dark fill that reaches 4.5:1 exactly shows such pixels at
// about 4.3:1 (the accent on the dark ribbon: 4.72 became 4.46).
inline constexpr double StrokeCover = 0.96;

// How `fore` stands out from `fill` as painted: the contrast of a pixel
// StrokeCover of the way from the fill to it.
double paintedContrast(const QColor &fore, const QColor &fill);
// The lowest paintedContrast of `fore` against any of `fills`.
double leastContrast(const QColor &fore, const QList<QColor> &fills);

// `wanted` where it reaches `ratio` as painted against every fill; else the
// shade of it nearest to it, mixed with black or with white, that does. A
// colour that means something (the red of an alert, a caption without a
// signal against one with) keeps its hue and stays apart this way. Where no
// shade reaches the ratio on all fills (some light, some dark), or none can
// (a mid-tone fill, on which white and black stand out alike), white or
// black, whichever stands out more.
QColor readableShade(const QColor &wanted, const QList<QColor> &fills, double ratio = TextContrast);

// A failure's colour on `fills`: a red, or failing that an orange, that keeps
// its hue and enough of its saturation to look like a warning, and reaches
// `ratio` as painted against every fill. Hues from red (0 degrees) towards
// orange (AlertHueMax) are tried in turn; for each, full saturation darkened
// (for light fills), then full value lightened no further than
// AlertSaturation (for dark ones). An invalid colour where none reads: a
// shade of red pale enough for a mid-grey fill is no warning any more.
inline constexpr int AlertHueMax = 30;
inline constexpr double AlertSaturation = 0.5;
QColor alertShade(const QList<QColor> &fills, double ratio = TextContrast);

// The colour a text that asks for `wanted` (the accent of the current item,
// say) is drawn in on `fills`: `wanted` where it reads, else the theme's text
// colour `text` where that reads, else white or black, whichever stands out
// more.
QColor readableTextColor(const QColor &wanted, const QColor &text, const QList<QColor> &fills,
                         double ratio = TextContrast);

// A text on a fill that runs from `top` to `bottom` (a selection's gradient),
// as drawn: the fill keeps its gradient where `wanted`, or else the theme's
// `text`, reads on all of it; otherwise the end the text cannot be read on is
// drawn towards the other end just as far as the text needs (the whole way
// makes the fill flat), `wanted` tried first. Failing that, white or black
// on the whole gradient.
struct TextOnFill {
    QColor text;
    QColor top;
    QColor bottom;
};
TextOnFill readableOnFill(const QColor &wanted, const QColor &text, const QColor &top, const QColor &bottom,
                          double ratio = TextContrast);

// A disabled text on its fill (the first of `fills`; the others, the rest of
// a gradient, are checked as well): the enabled text dimmed towards the
// fill, halfway where that keeps DisabledTextContrast against every fill,
// less far where it would not.
QColor disabledTextColor(const QColor &text, const QList<QColor> &fills);

// A selected item as drawn: its text and fill (readableOnFill of the text
// it asks for, the theme's text and its selection fill) and the mark that
// shows the selection on that fill: `wantedMark` where it stands out from
// the whole fill by CueContrast, else the shade of the theme's text that
// does.
struct MarkedSelection {
    TextOnFill look;
    QColor mark;
};
MarkedSelection markedSelection(const QColor &wantedText, const QColor &text, const QColor &wantedMark,
                                const QColor &top, const QColor &bottom);
