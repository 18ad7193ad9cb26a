/*
 * Sends one play-mode request. The edited set's USB_Disk takes usbModeWord of its old value while
 * sendPlan stages the request, and gets that value back when nothing went out.
 */
#include "ui/pages/usb_mode_send.h"

#include "model/ksm_data.h"
#include "ui/shell/request_helper.h"

bool sendUsbMode(RequestHelper &requests, const SendPlan &plan, TKSM_Data &device, UsbMode mode, bool applyAll,
                 TWindowHandle resultWindow, TWindowHandle promptOwner)
{
    TKSM_para &edited = device.KSM_FilePara;
    Word before = 0;
    bool stored = false;
    const bool applied = requests.sendPlan(plan, device, applyAll, resultWindow, promptOwner, [&] {
        before = edited.USB_Disk;
        edited.USB_Disk = usbModeWord(edited.USB_Disk, mode);
        stored = true;
    });
    if (!applied && stored)
        edited.USB_Disk = before;
    return applied;
}
