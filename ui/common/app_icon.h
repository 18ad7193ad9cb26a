#pragma once

// The program's icon as dialogs and message boxes get it: the main window's
// icon, or a null icon while no main window exists. The main window
// registers itself when it is made and goes away with it.

#include <QIcon>

class QWidget;

QIcon AppIcon();

// The main window whose icon AppIcon answers (null: none).
void SetAppIconWindow(QWidget *mainWindow);
