#pragma once

// The colour theme on the controls of a window: the rows of the theme table
// (interface_color_table.h) turned into the controls' palettes. How a
// property shows depends on the kind of control:
//
// - Font.Color: the text roles (setFontColor, which keeps the entry for
//   tests); children without a colour of their own follow it. It is drawn
//   as it reads on what the control fills itself with (lookColours), and
//   a disabled control's text dims on its disabled fill no further than it
//   stays readable.
// - Color and gradients of bars, panels, sheets and group boxes: their
//   background, filled (a gradient from top to bottom, its ends drawn
//   towards each other where the text would not read on them; the children
//   see the gradient's first colour as the window colour, so that what the
//   style derives from it stays a plain colour). A panel of the panel colour
//   inside a group box shows the group box's face instead of a fill.
// - Color of push buttons: the face; of menus: the background.
// - Field colour of edits, spin edits, combo boxes and lists: their base
//   (and the face of a drop-down list or a spin edit's buttons), with the
//   disabled colour for the disabled state.
// - Selection colours of tool buttons and menu items: the face of a pressed
//   or hot button and the highlight, the text of a highlighted menu item
//   readable on it. Choice buttons are drawn by their own style from these
//   (choice_button_style.h); a button that marks its selection (the group
//   items, the ribbon buttons, a dialog's page items and medium buttons)
//   lies on the selection fill with a mark that stands out from it
//   (selection_mark_button.h).
// - Menus: a disabled item's text dimmed towards the menu's background.
// - Page controls: their pane, the colour of the tabs not selected, and the
//   selected tab's text, as it reads on the tabs, as the tab changes.
// - Frame colours stand for the style's shadow role; frame styles are left
//   to the style.

#include "ui/common/interface_color_table.h"

#include <QColor>
#include <QList>
#include <QPalette>

class QObject;
class QWidget;

// The colours a look paints with in a theme, derived where the palette's own
// would not read (theme_colors.h): the font as drawn; what it lies on (the
// field of an input, the two ends of a bar's gradient as drawn, drawn
// towards each other where the font needs it, or a plain colour; none for
// a control that shows what is behind it); a disabled control's fill (when
// the look has one) and its font dimmed on that fill or on the fills; and
// a page control's selected tab text and what the tabs lie on.
struct LookColours {
    QColor font;
    QList<QColor> fills;
    QColor disabledFill;
    QColor disabledFont;
    QColor selectedTabText;
    QList<QColor> tabFills;
};
LookColours lookColours(const ControlLook &look, const ThemePalette &palette);

// What a status line lies on (the status bars' gradients, or a dialog's
// panel) and the colour a status text asking for `colour` (the theme's
// text, the red of an alert) is drawn in there: a shade of it that reads.
// These are worked out once for a palette (and the desktop's palette its
// desktop colours resolve through) and kept until either changes, so a
// status message costs the window no search of shades.
QList<QColor> statusLineFills(const ThemePalette &palette);
QColor statusTextColor(TColor colour, const ThemePalette &palette);
// The colour a status line tells a failure in (what it shows for red): a red
// or orange that keeps its hue and reads on all of the status line
// (alertShade); where the light end of the status bars allows no such
// colour, those bars are drawn darker there so that it does.
QColor statusAlertColor(const ThemePalette &palette);

// One control (a widget or a menu) in a look.
void applyControlLook(QObject *control, const ControlLook &look, const ThemePalette &palette);

// The controls of root a row names (a name the window lacks is skipped);
// settingsPane holds the settings pages the kind rows look in.
QList<QObject *> controlsOfRow(const ThemeRow &row, QWidget *root, QWidget *settingsPane);

// Every row of the table on root, in order.
void applyInterfaceColors(QWidget *root, QWidget *settingsPane, const ThemePalette &palette);

// The palette of the window's menu styler: what every themed popup menu of
// the window shows, the layout canvas's menu among them.
QPalette menuStylerPalette(const ThemePalette &palette);
// The same over another palette than the application's.
QPalette menuStylerPalette(const ThemePalette &palette, const QPalette &base);
