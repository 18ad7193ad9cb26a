#pragma once

// Font colours of controls from the theme palette: the active tool button
// or group item asks for the accent by its font colour. The colour is set on
// the control's own palette (text, window text and button text roles) and
// kept as its TColor, so that a test compares it with a palette entry; the
// buttons that mark a selection draw it where it reads on their fill.

#include "model/types.h"

#include <QColor>

class QWidget;

void setFontColor(QWidget *control, TColor color);
// The same, drawn in another colour than the one kept: a colour derived
// from it that reads on what the control lies on.
void setFontColor(QWidget *control, TColor color, const QColor &drawn);
// The TColor last set with setFontColor; 0xFFFFFFFF when none was set.
TColor fontColorOf(const QWidget *control);
