#include "ui/shell/application_theme.h"

#include "model/theme_palette.h"
#include "ui/common/theme_colors.h"

#include <QApplication>
#include <QToolTip>

QPalette applicationThemePalette()
{
    QPalette p = themedPalette(desktopPalette());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, toQColor(ThemeSelectedStart));
        p.setColor(group, QPalette::HighlightedText, toQColor(ThemeTextColor));
    }
    return p;
}

void applyApplicationTheme()
{
    keepDesktopPalette();
    const QPalette p = applicationThemePalette();
    QApplication::setPalette(p);
    QToolTip::setPalette(p);
}
