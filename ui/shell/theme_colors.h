#pragma once

// Theme colours as Qt colours. The palette globals hold TColor values
// (0x00BBGGRR, red in the lowest byte) or a desktop colour (0xFF000000 plus a
// system colour index), which is resolved from the application's palette at
// the moment of the call, as the desktop colour would have been when drawn.
// Plain rules (Qt Gui only), no widgets.

#include "model/types.h"

#include <QColor>
#include <QPalette>

// The colour a TColor stands for now.
QColor toQColor(TColor color);

// The palette entry that a desktop colour index stands for (clWindow 5 is
// Base, clHighlight 13 Highlight, clBtnFace 15 Button, cl3DDkShadow 21
// Shadow, cl3DLight 22 Midlight, ...); Window for an index without one.
QPalette::ColorRole systemColorRole(int index);

// The TColor of an RGB colour (what a test compares with a palette entry).
TColor fromQColor(const QColor &color);

// The palette of a window in the current theme: panel, text, button, edit,
// selection and disabled-text colours over base.
QPalette themedPalette(QPalette base);
