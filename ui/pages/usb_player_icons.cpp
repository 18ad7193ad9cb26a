#include "ui/pages/usb_player_icons.h"

#include <QStyle>
#include <QWidget>

QIcon usbIcon(const QWidget *widget, UsbPicture picture)
{
    QStyle *style = widget->style();
    switch (picture) {
    case UsbPicture::Last: return style->standardIcon(QStyle::SP_MediaSkipBackward, nullptr, widget);
    case UsbPicture::Play: return style->standardIcon(QStyle::SP_MediaPlay, nullptr, widget);
    case UsbPicture::Pause: return style->standardIcon(QStyle::SP_MediaPause, nullptr, widget);
    case UsbPicture::Next: return style->standardIcon(QStyle::SP_MediaSkipForward, nullptr, widget);
    case UsbPicture::Stop: return style->standardIcon(QStyle::SP_MediaStop, nullptr, widget);
    case UsbPicture::Loop: return style->standardIcon(QStyle::SP_BrowserReload, nullptr, widget);
    case UsbPicture::Single: return style->standardIcon(QStyle::SP_MediaSeekForward, nullptr, widget);
    case UsbPicture::Video: return style->standardIcon(QStyle::SP_FileIcon, nullptr, widget);
    case UsbPicture::Picture: return style->standardIcon(QStyle::SP_FileDialogContentsView, nullptr, widget);
    case UsbPicture::Current: return style->standardIcon(QStyle::SP_ArrowRight, nullptr, widget);
    }
    return QIcon();
}
