#pragma once

// For the theme tests: every text and cue the themes draw, with what it is
// drawn on, as the windows choose their colours: one list built from the
// same looks, palettes and derivations the painting code takes its colours
// from (the theme table and the dialogs' looks through lookColours, the
// window, application, menu and file-list palettes, the buttons that mark a
// selection, the choice buttons, the page controls' tabs, the status lines,
// the player's pictures), so that a colour a look or palette gains is
// checked against the contrast it needs in each theme. What the windows
// paint is measured on their pixels by the window tests.

#include "model/theme_palette.h"

#include <QColor>
#include <QList>
#include <QString>

#include <vector>

enum class DrawnState { Normal, Selected, Current, Hovered, Pressed, Disabled };
enum class DrawnKind { Text, Cue };

struct DrawnPair {
    QString where;
    DrawnState state = DrawnState::Normal;
    DrawnKind kind = DrawnKind::Text;
    QColor fore;
    // Every colour it lies on (both ends of a gradient).
    QList<QColor> back;
    // A disabled pair: the enabled pair it stands for, which it must stand
    // out from its fill less than.
    QColor enabledFore;
    QList<QColor> enabledBack;
};

// The contrast a pair needs (theme_colors.h): TextContrast for text,
// CueContrast for a cue, DisabledTextContrast for a disabled one.
double requiredContrast(const DrawnPair &pair);
const char *stateName(DrawnState state);

// The pairs of a theme.
std::vector<DrawnPair> drawnPairs(const ThemePalette &theme);
