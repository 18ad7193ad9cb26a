#pragma once

// The three colour themes and the palette in force. Colours stay numeric
// here; the windows turn them into Qt colours when they paint, resolving
// system colours at that moment.

#include "model/types.h"

// A colour with the high byte 0xFF names a desktop colour by index; the
// windows resolve it to the current desktop palette whenever they draw.
inline constexpr TColor SystemColorFlag = 0xFF000000;
inline constexpr TColor clWindow = SystemColorFlag | 5;
inline constexpr TColor clHighlight = SystemColorFlag | 13;
inline constexpr TColor clBtnFace = SystemColorFlag | 15;
inline constexpr TColor cl3DDkShadow = SystemColorFlag | 21;
inline constexpr TColor cl3DLight = SystemColorFlag | 22;

inline constexpr bool isSystemColor(TColor c) { return (c & 0xFF000000u) == SystemColorFlag; }
inline constexpr int systemColorIndex(TColor c) { return static_cast<int>(c & 0x00FFFFFFu); }

// Frame styles of framed edits, combo boxes and list boxes.
inline constexpr Byte fsFlat = 1;
inline constexpr Byte fsLowered = 4;

enum ThemeId : std::int32_t { ThemeDark = 0, ThemeGray = 1, ThemeClassical = 2 };

// One complete theme: 22 colours (0x00BBGGRR or a desktop colour) and the
// frame styles of framed controls. Entry X is the theme colour ThemeX.
struct ThemePalette {
    TColor TextColor;
    TColor GradientStart;
    TColor GradientStop;
    TColor CaptionStart;
    TColor CaptionStop;
    TColor PanelColor;
    TColor PanelFlatColor;
    TColor SelectedStart;
    TColor ButtonSelectStart;
    TColor ButtonSelectStop;
    TColor SelectedStop;
    TColor FlatColor;
    TColor AccentColor;
    TColor EditColor;
    TColor FrameColor;
    TColor DisabledColor;
    TColor GridSelectColor;
    TColor ButtonColor;
    TColor ToolbarStart;
    TColor ToolbarStop;
    TColor CanvasColor;
    TColor InfoTextColor;
    Byte FrameStyle;
    Byte FrameHotStyle;
    bool FrameVisible;
    bool operator==(const ThemePalette &) const = default;
};

// The palette of a theme id; any id but Dark and Gray gets Classical, so a
// stored id from elsewhere never leaves the palette unset.
const ThemePalette &themePalette(std::int32_t colorId);

// The palette in force: all zero until the first theme switch. Written by
// ApplyTheme, read by the windows when they paint; user-interface thread
// only.
extern ThemePalette CurrentTheme;

// The palette's entries under the names the windows know them by.
inline TColor &ThemeTextColor = CurrentTheme.TextColor;
inline TColor &ThemeGradientStart = CurrentTheme.GradientStart;
inline TColor &ThemeGradientStop = CurrentTheme.GradientStop;
inline TColor &ThemeCaptionStart = CurrentTheme.CaptionStart;
inline TColor &ThemeCaptionStop = CurrentTheme.CaptionStop;
inline TColor &ThemePanelColor = CurrentTheme.PanelColor;
inline TColor &ThemePanelFlatColor = CurrentTheme.PanelFlatColor;
inline TColor &ThemeSelectedStart = CurrentTheme.SelectedStart;
inline TColor &ThemeButtonSelectStart = CurrentTheme.ButtonSelectStart;
inline TColor &ThemeButtonSelectStop = CurrentTheme.ButtonSelectStop;
inline TColor &ThemeSelectedStop = CurrentTheme.SelectedStop;
inline TColor &ThemeFlatColor = CurrentTheme.FlatColor;
inline TColor &ThemeAccentColor = CurrentTheme.AccentColor;
inline TColor &ThemeEditColor = CurrentTheme.EditColor;
inline TColor &ThemeFrameColor = CurrentTheme.FrameColor;
inline TColor &ThemeDisabledColor = CurrentTheme.DisabledColor;
inline TColor &ThemeGridSelectColor = CurrentTheme.GridSelectColor;
inline TColor &ThemeButtonColor = CurrentTheme.ButtonColor;
inline TColor &ThemeToolbarStart = CurrentTheme.ToolbarStart;
inline TColor &ThemeToolbarStop = CurrentTheme.ToolbarStop;
inline TColor &ThemeCanvasColor = CurrentTheme.CanvasColor;
inline TColor &ThemeInfoTextColor = CurrentTheme.InfoTextColor;
inline Byte &ThemeFrameStyle = CurrentTheme.FrameStyle;
inline Byte &ThemeFrameHotStyle = CurrentTheme.FrameHotStyle;
inline bool &ThemeFrameVisible = CurrentTheme.FrameVisible;

struct TSession;

// Puts the palette of Settings.nColorID in force and, on the first call of
// the session, gives the session's link timing settings their defaults. A
// start-up call after the first call of the session leaves the palette as it
// is, so the window's show handler running again does not undo a theme the
// operator chose since.
void ApplyTheme(TSession &session, tag_SysParameter Settings, bool bStartup);
