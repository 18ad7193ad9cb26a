#include "ui/layout/canvas_colors.h"

#include "model/theme_palette.h"
#include "ui/common/theme_colors.h"

#include <QPalette>

namespace {

// The desktop colour indices the themes use, and their nearest palette roles.
QPalette::ColorRole roleOf(int index)
{
    switch (index) {
    case 5: return QPalette::Base;             // window background
    case 8: return QPalette::Text;             // window text
    case 13: return QPalette::Highlight;
    case 14: return QPalette::HighlightedText;
    case 16: return QPalette::Mid;             // button shadow
    case 18: return QPalette::ButtonText;
    case 20: return QPalette::Light;           // button highlight
    case 21: return QPalette::Shadow;          // dark 3-D shadow
    case 22: return QPalette::Midlight;        // 3-D light
    case 23: return QPalette::ToolTipText;
    case 24: return QPalette::ToolTipBase;
    default: return QPalette::Button;          // button face and the rest
    }
}

} // namespace

QColor qColorOf(TColor color, int alpha)
{
    QColor result;
    if (isSystemColor(color)) {
        // The desktop's colour, not the theme's that the application carries.
        result = desktopPalette().color(roleOf(systemColorIndex(color)));
    } else {
        result = QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                        static_cast<int>((color >> 16) & 0xFF));
    }
    result.setAlpha(alpha);
    return result;
}
