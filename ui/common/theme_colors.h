#pragma once

// Theme colours as Qt colours. The palette globals hold TColor values
// (0x00BBGGRR, red in the lowest byte) or a desktop colour (0xFF000000 plus a
// system colour index), which is resolved from the application's palette at
// the moment of the call, as the desktop colour would have been when drawn.
// Plain rules (Qt Gui only), no widgets.

#include "model/types.h"

struct ThemePalette;

#include <QColor>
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

// The palette of a window in the current theme: panel, text, button, edit,
// selection colours over base, and a disabled group of its own: dimmed text
// and a muted selection fill (what a slider's groove is filled with), so
// that a disabled control looks disabled in every theme.
QPalette themedPalette(QPalette base);

// The colour halfway (weight 0.5) or `weight` of the way from `from` to `to`.
QColor blendColors(const QColor &from, const QColor &to, double weight = 0.5);

// WCAG 2 relative luminance of a colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &color);
// WCAG 2 contrast ratio of two colours: 1 (the same) to 21 (black on white).
double contrastRatio(const QColor &a, const QColor &b);

// The contrast a non-text cue (a selection mark, a frame) needs against the
// colour it is drawn on.
inline constexpr double CueContrast = 3.0;

// The colour of the mark that shows a selected item drawn on `fill`: the
// accent colour where it stands out from the fill by CueContrast, else the
// theme's text colour, which every theme keeps readable on its selection
// fills.
QColor selectionCueColor(const ThemePalette &palette, const QColor &fill);
