#pragma once

// Numeric colours (0x00BBGGRR, or a desktop colour by index when the high
// byte is 0xFF) as Qt colours, resolved against the current desktop palette
// each time, so a theme that names desktop colours follows the desktop.

#include "model/types.h"

#include <QColor>

QColor qColorOf(TColor color, int alpha = 255);
