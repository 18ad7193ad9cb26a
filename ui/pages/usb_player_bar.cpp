/*
 * Binds the main window's player panel: finds its tool bar and status edit by name, then sets up
 * the shared player controls in the same panel with it as their owner. usbStatus and
 * usbPlayerBarEnabled supply the status and enable rules.
 */
#include "ui/pages/usb_player_bar.h"

#include "model/ksm_data.h"
#include "ui/common/main_shell.h"
#include "ui/common/page_placement.h"
#include "ui/common/designed_text.h"
#include "ui/common/quiet_write.h"

#include <QLineEdit>

UsbPlayerBar::UsbPlayerBar(MainShell &shell, QWidget *usbPanel, QMenu *playMenu)
    : QObject(usbPanel), UsbPlayerControls(shell, UsbButtonEffect::SendOnly), m_shell(shell)
{
    rztlbr_USB = namedControl<QWidget>(usbPanel, "rztlbr_USB");
    edt_USB_Status = namedControl<QLineEdit>(usbPanel, "edt_USB_Status");
    // A panel missing either control trips this assert in debug builds. Release builds go on with
    // null pointers.
    Q_ASSERT(rztlbr_USB && edt_USB_Status);
    setUpPlayer(this, usbPanel, playMenu);
}

void UsbPlayerBar::Show_USBStatus(const TKSM_para &para)
{
    const UsbStatusView status = usbStatus(para.USB_Disk);
    // The status is composed again in the language of a later switch.
    writeQuietly(edt_USB_Status, [&] {
        setComposedText(edt_USB_Status, [word = para.USB_Disk] { return usbStatus(word).text; });
    });
    // The play state comes from the same usbStatus result as the text.
    showPlayState(status.pausePicture, status.singleTicked);
}

void UsbPlayerBar::Init_USBEnable(bool usbEnabled, Word editedWord)
{
    rztlbr_USB->setEnabled(usbPlayerBarEnabled(usbEnabled, editedWord));
}

UsbPlayerTarget UsbPlayerBar::playerTarget() const
{
    // The main window's handle serves both as the result window and as the prompt owner.
    return {m_shell.state().m_ApplyAll, m_shell.hdl(), m_shell.hdl()};
}

void UsbPlayerBar::showPlayerDemoChange(TKSM_Data &device)
{
    m_shell.Refresh_AfterChange();
    Show_USBStatus(device.KSM_Para);
}
