#pragma once

// Which palette entries the themed controls of the main window take: one
// table, from top to bottom of the window (title bar, ribbon, group bar,
// settings pages, client area, status bar), each row naming its controls
// (or a kind of control) and the entries each property takes. The window
// turns a row into palettes (interface_colors.h); nothing here draws.
// Controls the table does not name keep their design (labels, track bars,
// pictures follow the panel, scroll box or group box that holds them).
//
// Also the layout corrections the colouring makes each time. Plain rules,
// no widgets.

#include "model/theme_palette.h"

#include <QString>
#include <QStringList>

#include <vector>

// A palette entry, e.g. &ThemePalette::TextColor; null: not set.
using ThemeEntry = TColor ThemePalette::*;

// What a control takes of the palette. How a property shows on a control of
// a kind is the window's business (a panel's Color is its background, a push
// button's its face, a menu's its background).
struct ControlLook {
    ThemeEntry font = nullptr;           // Font.Color
    ThemeEntry color = nullptr;          // Color (background, face)
    ThemeEntry gradientStart = nullptr;  // gradient of bars and panels (top)
    ThemeEntry gradientStop = nullptr;   // (bottom)
    ThemeEntry field = nullptr;          // background of an edit, spin edit, list
    ThemeEntry frame = nullptr;          // FrameColor, BorderColor, FlatColor
    ThemeEntry disabled = nullptr;       // background when disabled
    ThemeEntry selectionStart = nullptr; // tool buttons and menu items: selected or hot
    ThemeEntry selectionStop = nullptr;
    ThemeEntry selectionFrame = nullptr;
    ThemeEntry selectedText = nullptr;   // the text the selected tab, item or button asks for
    ThemeEntry unselectedTab = nullptr;  // page controls: background of the other tabs
    bool readOnly = false;               // edits: read only
    bool dropDownList = false;           // combo boxes: no typed text
    bool noBorder = false;               // scroll boxes: no border
    bool frameVisible = false;           // framed inputs draw their frame (ThemeFrameVisible)
    bool choice = false;                 // choice buttons: drawn chosen or pointed at (choice_button_style.h)
    bool alerts = false;                 // status bars: failures show on them (statusAlertColor)
};

// The menu styler of the window: what its popup menus show.
ControlLook menuStylerLook();

// The looks of the function groups of the group bar (and of the items of a
// dialog's own group bar) and of the status bars.
ControlLook groupLook();
ControlLook statusBarLook();

// The looks a dialog's controls take (applyDialogTheme): edits, spin edits
// and lists; push buttons; panels and group boxes; the status bar; the
// items of its group bar and the buttons that mark a choice like them.
struct DialogLooks {
    ControlLook field;
    ControlLook button;
    ControlLook panel;
    ControlLook statusBar;
    ControlLook markedItems;
};
const DialogLooks &dialogLooks();

// Which controls a row names.
enum class ThemeScope {
    Named,              // the controls of `names`
    SettingsSpinEdits,  // every spin edit of the settings pages
    ComboBoxes,         // every combo box of the window
    SettingsGroupBoxes, // every group box of the settings pages
};

struct ThemeRow {
    ThemeScope scope = ThemeScope::Named;
    QStringList names;
    ControlLook look;
};

// The rows in the order they are applied (a later row wins for a property
// both set).
const std::vector<ThemeRow> &InterfaceColorTable();

// Group boxes of the settings pages take the font colour, but those of the
// window-layout pages and the crop parameters keep their design's.
bool groupBoxTakesFont(const QString &name);

// The names of the 72 choice buttons (image sources, rotations, fixed and
// user modes): their font colour is set by their pages' reset operations.
QStringList choiceButtonNames();

// The layout corrections: group boxes of the settings pages (and the
// upgrade version list) as wide as the page that holds them less 24 pixels
// and the page's vertical scroll bar; the status bar 24 high.
inline constexpr int StatusBarHeight = 24;
inline constexpr int ScrollBarAllowance = 16;
int fittedGroupWidth(int pageWidth);
