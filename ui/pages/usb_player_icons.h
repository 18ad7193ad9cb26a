#pragma once

// The pictures of the USB player buttons, shared by the main window's player
// panel and the USB file-list panel. The player's pictures (Last, Play,
// Pause, Next, Stop, Loop, Single) are shapes drawn in the text colour of
// the button that shows them, taken each time they are drawn: they stand
// out from the bar as its texts do in every theme, and dim as a disabled
// button's text does. The file lists' pictures keep their own colours.

#include <QIcon>

class QWidget;

enum class UsbPicture { Last, Play, Pause, Next, Stop, Loop, Single, Video, Picture, Current };

QIcon usbIcon(const QWidget *widget, UsbPicture picture);
