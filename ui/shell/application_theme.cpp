/*
 * Builds the themed palette from the desktop's and sets it on QApplication and on QToolTip, which
 * keeps its own palette.
 */
#include "ui/shell/application_theme.h"

#include "ui/common/theme_colors.h"

#include <QApplication>
#include <QToolTip>

QPalette applicationThemePalette()
{
    return applicationPalette(desktopPalette());
}

void applyApplicationTheme()
{
    keepDesktopPalette();
    const QPalette p = applicationThemePalette();
    QApplication::setPalette(p);
    QToolTip::setPalette(p);
}
