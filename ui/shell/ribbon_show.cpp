// The ribbon's part of showing a parameter set: the USB player of the
// signal-source page.

#include "ui/shell/ribbon.h"

#include "ui/pages/usb_rules.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/quiet_write.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

void Ribbon::showUsbPlayer(Word usbDisk)
{
    const UsbStatusView view = usbStatus(usbDisk);
    auto *status = namedControl<QLineEdit>(rzpnl_USB_Background, "edt_USB_Status");
    writeQuietly(status, [&] { status->setText(view.text); });
    // Play/Pause shows what a press does: pause while playing.
    if (auto *play = namedControl<QToolButton>(rzpnl_USB_Background, "rztb_USB_Play"))
        play->setIcon(style()->standardIcon(view.pausePicture ? QStyle::SP_MediaPause
                                                              : QStyle::SP_MediaPlay));
    auto *single = namedControl<QAction>(advpmn_USB_Play, "mni_USB_Single");
    auto *loop = namedControl<QAction>(advpmn_USB_Play, "mni_USB_Full");
    QAction *ticked = view.singleTicked ? single : loop;
    if (ticked)
        writeQuietly(ticked, [&] { ticked->setChecked(true); });
}
