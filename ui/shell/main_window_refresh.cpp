// After a local change: the pages show the device copy again while another
// page holds an edit that was not saved; the send buttons' captions.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/shell/refresh_rules.h"

#include <QAbstractButton>

void TFKSM_Main::Refresh_AfterChange()
{
    if (!holdsUnsavedEdits(m_state, session().CurrentModelRange.KSM_Protocol))
        return;
    if (TKSM_Data *device = CurrentDevice(session())) {
        const TKSM_para blank;
        Show_Paras(device->KSM_Para, blank, false);
        device->KSM_FilePara.Assign(device->KSM_Para);
    }
    Init_Enablechange(session().DemoMode, true);
}

void TFKSM_Main::Show_SendCaption()
{
    for (const char *name : SendButtonNames) {
        if (auto *button = findChild<QAbstractButton *>(QLatin1String(name)))
            setDesignedText(button, sendButtonCaption(session().DemoMode));
    }
}
