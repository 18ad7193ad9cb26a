#pragma once

// The pictures of the USB player buttons, shared by the main window's player
// panel and the USB file-list panel.

#include <QIcon>

class QWidget;

enum class UsbPicture { Last, Play, Pause, Next, Stop, Loop, Single, Video, Picture, Current };

QIcon usbIcon(const QWidget *widget, UsbPicture picture);
