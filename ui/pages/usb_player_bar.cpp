#include "ui/pages/usb_player_bar.h"

#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/pages/usb_mode_send.h"
#include "ui/pages/usb_player_icons.h"
#include "ui/shell/current_device.h"
#include "ui/shell/slot_guard.h"
#include "ui/shell/main_shell.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/designed_text.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/request_helper.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

UsbPlayerBar::UsbPlayerBar(MainShell &shell, QWidget *usbPanel, QMenu *playMenu)
    : QObject(usbPanel), m_shell(shell)
{
    rztlbr_USB = namedControl<QWidget>(usbPanel, "rztlbr_USB");
    rztb_USB_Last = namedControl<QToolButton>(usbPanel, "rztb_USB_Last");
    rztb_USB_Play = namedControl<QToolButton>(usbPanel, "rztb_USB_Play");
    rztb_USB_Next = namedControl<QToolButton>(usbPanel, "rztb_USB_Next");
    rztb_USB_Stop = namedControl<QToolButton>(usbPanel, "rztb_USB_Stop");
    rztb_USB_Circle = namedControl<QToolButton>(usbPanel, "rztb_USB_Circle");
    edt_USB_Status = namedControl<QLineEdit>(usbPanel, "edt_USB_Status");
    mni_USB_Normal = namedControl<QAction>(playMenu, "mni_USB_Normal");
    mni_USB_Single = namedControl<QAction>(playMenu, "mni_USB_Single");
    mni_USB_Full = namedControl<QAction>(playMenu, "mni_USB_Full");
    mni_USB_Random = namedControl<QAction>(playMenu, "mni_USB_Random");
    Q_ASSERT(rztlbr_USB && rztb_USB_Last && rztb_USB_Play && rztb_USB_Next && rztb_USB_Stop
             && rztb_USB_Circle && edt_USB_Status && mni_USB_Normal && mni_USB_Single
             && mni_USB_Full && mni_USB_Random);

    rztb_USB_Last->setIcon(usbIcon(rztb_USB_Last, UsbPicture::Last));
    rztb_USB_Play->setIcon(usbIcon(rztb_USB_Play, UsbPicture::Play));
    rztb_USB_Next->setIcon(usbIcon(rztb_USB_Next, UsbPicture::Next));
    rztb_USB_Stop->setIcon(usbIcon(rztb_USB_Stop, UsbPicture::Stop));
    rztb_USB_Circle->setIcon(usbIcon(rztb_USB_Circle, UsbPicture::Loop));
    mni_USB_Full->setChecked(true);

    connect(rztb_USB_Last, &QToolButton::clicked, this, guarded("rztb_USB_LastClick", this, &UsbPlayerBar::rztb_USB_LastClick));
    connect(rztb_USB_Play, &QToolButton::clicked, this, guarded("rztb_USB_PlayClick", this, &UsbPlayerBar::rztb_USB_PlayClick));
    connect(rztb_USB_Next, &QToolButton::clicked, this, guarded("rztb_USB_NextClick", this, &UsbPlayerBar::rztb_USB_NextClick));
    connect(rztb_USB_Stop, &QToolButton::clicked, this, guarded("rztb_USB_StopClick", this, &UsbPlayerBar::rztb_USB_StopClick));
    connect(mni_USB_Normal, &QAction::triggered, this, guarded("mni_USB_NormalClick", this, &UsbPlayerBar::mni_USB_NormalClick));
    connect(mni_USB_Single, &QAction::triggered, this, guarded("mni_USB_SingleClick", this, &UsbPlayerBar::mni_USB_SingleClick));
    connect(mni_USB_Full, &QAction::triggered, this, guarded("mni_USB_FullClick", this, &UsbPlayerBar::mni_USB_FullClick));
    connect(mni_USB_Random, &QAction::triggered, this, guarded("mni_USB_RandomClick", this, &UsbPlayerBar::mni_USB_RandomClick));
}

void UsbPlayerBar::tickMode(bool single)
{
    (single ? mni_USB_Single : mni_USB_Full)->setChecked(true);
    rztb_USB_Circle->setIcon(usbIcon(rztb_USB_Circle, single ? UsbPicture::Single : UsbPicture::Loop));
}

void UsbPlayerBar::Show_USBStatus(const TKSM_para &para)
{
    const UsbStatusView status = usbStatus(para.USB_Disk);
    // The status is composed again in the language of a later switch.
    writeQuietly(edt_USB_Status, [&] {
        setComposedText(edt_USB_Status, [word = para.USB_Disk] { return usbStatus(word).text; });
    });
    rztb_USB_Play->setIcon(
        usbIcon(rztb_USB_Play, status.pausePicture ? UsbPicture::Pause : UsbPicture::Play));
    tickMode(status.singleTicked);
}

void UsbPlayerBar::Init_USBEnable(bool usbEnabled, Word editedWord)
{
    rztlbr_USB->setEnabled(usbPlayerBarEnabled(usbEnabled, editedWord));
}

void UsbPlayerBar::playerButton(UsbButton button)
{
    // In demo mode the main window's player sends nothing and changes
    // nothing.
    TKSM_Data *device = CurrentDevice();
    if (DemoMode || !device)
        return;
    const std::optional<SendPlan> plan =
        usbButtonRequest(CurrentModelRange.KSM_Protocol, button, device->KSM_Para.USB_Disk);
    if (plan)
        m_shell.requests().sendPlan(*plan, *device, m_shell.state().m_ApplyAll, m_shell.hdl(),
                                    m_shell.hdl());
}

void UsbPlayerBar::rztb_USB_LastClick()
{
    playerButton(UsbButton::Last);
}

void UsbPlayerBar::rztb_USB_PlayClick()
{
    playerButton(UsbButton::Play);
}

void UsbPlayerBar::rztb_USB_NextClick()
{
    playerButton(UsbButton::Next);
}

void UsbPlayerBar::rztb_USB_StopClick()
{
    playerButton(UsbButton::Stop);
}

void UsbPlayerBar::modeItem(UsbMode mode, QAction *item)
{
    TKSM_Data *device = CurrentDevice();
    const std::optional<SendPlan> plan =
        usbModeRequest(CurrentModelRange.KSM_Protocol, mode, item->text());
    bool applied = false;
    if (device && plan) {
        TKSM_para &edited = device->KSM_FilePara;
        if (DemoMode) {
            edited.USB_Disk = usbModeWord(edited.USB_Disk, mode);
            device->KSM_Para.USB_Disk = edited.USB_Disk;
            m_shell.Refresh_AfterChange();
            // The player shows the new mode even when no page holds an
            // edit for the refresh to show.
            Show_USBStatus(device->KSM_Para);
            return;
        }
        applied = sendUsbMode(m_shell.requests(), *plan, *device, mode, m_shell.state().m_ApplyAll, m_shell.hdl(),
                              m_shell.hdl());
    }
    if (!applied && device)
        tickMode(usbStatus(device->KSM_Para.USB_Disk).singleTicked);
}

void UsbPlayerBar::mni_USB_NormalClick()
{
    modeItem(UsbMode::Normal, mni_USB_Normal);
}

void UsbPlayerBar::mni_USB_SingleClick()
{
    modeItem(UsbMode::Single, mni_USB_Single);
}

void UsbPlayerBar::mni_USB_FullClick()
{
    modeItem(UsbMode::Loop, mni_USB_Full);
}

void UsbPlayerBar::mni_USB_RandomClick()
{
    modeItem(UsbMode::Random, mni_USB_Random);
}
