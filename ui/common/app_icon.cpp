/*
 * Keeps the registered main window in a self-clearing static pointer, so AppIcon answers its icon
 * or a null icon once the window is gone.
 */
#include "ui/common/app_icon.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget> &iconWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

QIcon AppIcon()
{
    QWidget *window = iconWindow().data();
    return window ? window->windowIcon() : QIcon();
}

void SetAppIconWindow(QWidget *mainWindow)
{
    iconWindow() = mainWindow;
}
