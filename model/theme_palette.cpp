/*
 * Holds the three theme palettes, picks one by theme id, and copies it into CurrentTheme when
 * ApplyTheme runs; ApplyTheme also passes the session on to ApplyTimingDefaults. The windows read
 * CurrentTheme through the references declared in theme_palette.h, so replacing the whole struct
 * updates every entry at once.
 */
#include "model/theme_palette.h"

#include "model/session.h"
#include "model/timing.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<ThemePalette, 3> Palettes = {{
    // Dark
    {0xFFFFFF, 0x3D3D3D, 0x6A6363, 0x8C8484, 0x584B4F, 0x565252, 0x584B4F,
     0x8C8484, 0x8C8484, 0x3D3D3D, 0x3D3D3D, 0xC8C8C8, 0x149BF0, 0x3D3A3C,
     cl3DDkShadow, 0x3D3A3C, 0xB59285, 0x3D3A3C, 0x3D3D3D, 0x6A6363, 0x565252,
     clHighlight, fsFlat, fsFlat, true},
    // Gray
    {0x000000, 0xD9CAC3, 0xFFFFFF, 0xD9CAC3, 0xFFFFFF, 0xE6E6E6, 0xCAD7E9,
     0xD9CAC3, 0xD9CAC3, clBtnFace, 0xD9CAC3, 0x3D3D3D, 0x149BF0, 0xFFFFFF,
     0xC4AFA4, 0xFFFFFF, 0xB59285, 0xE6E6E6, 0xD9CAC3, 0xFFFFFF, 0xE6E6E6,
     clHighlight, fsFlat, fsFlat, true},
    // Classical
    {0x000000, clBtnFace, clBtnFace, clWindow, clBtnFace, clBtnFace, 0xC0C0C0,
     cl3DLight, cl3DLight, cl3DLight, cl3DLight, 0x808080, 0x149BF0, clWindow,
     0xC0C0C0, clBtnFace, cl3DLight, clBtnFace, 0xC0C0C0, clBtnFace, clBtnFace,
     clHighlight, fsLowered, fsLowered, true},
}};
// clang-format on

} // namespace

// Palettes is stored Dark, Gray, Classical. Each initialiser lists the 22 colours in member order,
// followed by the two frame styles and the visible flag.
const ThemePalette &themePalette(std::int32_t colorId)
{
    switch (colorId) {
    case ThemeDark:
        return Palettes[0];
    case ThemeGray:
        return Palettes[1];
    default:
        return Palettes[2];
    }
}

ThemePalette CurrentTheme{};

// Settings is a copy, and only nColorID is read from it. ApplyTimingDefaults runs on every call
// but acts only on the session's first.
void ApplyTheme(TSession &session, tag_SysParameter Settings, bool bStartup)
{
    if (!(bStartup && session.TimingDefaultsSet)) {
        // The whole palette at once: nothing of the previous theme survives.
        CurrentTheme = themePalette(Settings.nColorID);
    }
    ApplyTimingDefaults(session);
}
