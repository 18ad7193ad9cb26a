#include "ui/support/theme_in_force.h"

#include "ui/shell/application_theme.h"

#include <QApplication>
#include <QToolTip>

ThemeInForce::ThemeInForce(int colorId) : m_theme(CurrentTheme), m_application(QApplication::palette())
{
    CurrentTheme = themePalette(colorId);
    applyApplicationTheme();
}

ThemeInForce::~ThemeInForce()
{
    CurrentTheme = m_theme;
    QApplication::setPalette(m_application);
    QToolTip::setPalette(m_application);
}
