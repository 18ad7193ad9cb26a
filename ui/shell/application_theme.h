#pragma once

// The theme in force on everything the program opens, not only on the
// controls of its windows: the application's palette, which message boxes,
// file dialogs, the lists of drop-down boxes and every window without a
// palette of its own take, and the palette of tool tips. Switched with the
// theme, so nothing light stays over a dark window (or the other way round).

#include <QPalette>

// The application's palette in the current theme: a window's themed palette
// over the desktop's, with the selection of the menus (the selected-item
// colour and the text colour on it), so that a drop-down list's or a file
// dialog's selected row looks like a selected menu item.
QPalette applicationThemePalette();

// Puts applicationThemePalette() on the application and on tool tips. The
// desktop's own palette is kept first (theme_colors.h), so desktop colours
// of a theme still resolve to the desktop's.
void applyApplicationTheme();
