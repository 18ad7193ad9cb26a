#pragma once

// Puts a colour theme in force for a test as a theme switch of the program
// does: the palette in force and the application's palette (what dialogs,
// lists and tool tips take). The previous ones come back when it goes.
//
//   for (const CheckedTheme &theme : CheckedThemes) {
//       const ThemeInForce inForce(theme.id);
//       TFKSM_Schedule dialog(shell);
//       ...
//   }

#include "model/theme_palette.h"

#include <QPalette>

class ThemeInForce
{
public:
    explicit ThemeInForce(int colorId);
    ~ThemeInForce();
    ThemeInForce(const ThemeInForce &) = delete;
    ThemeInForce &operator=(const ThemeInForce &) = delete;

private:
    ThemePalette m_theme;
    QPalette m_application;
};

struct CheckedTheme {
    int id;
    const char *name;
};
inline constexpr CheckedTheme CheckedThemes[] = {
    {ThemeDark, "dark"}, {ThemeGray, "gray"}, {ThemeClassical, "classical"}};
