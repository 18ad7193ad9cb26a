// The main window's part of the mode page, the custom-name and picture-time
// dialogs, the schedule clock and the USB player panel: the routines the
// shell calls are handed to the page or panel that owns the controls.

#include "ui/shell/main_window.h"

#include "model/ksm_data.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/usb_dialog.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/common/slot_guard.h"
#include "ui/common/page_placement.h"
#include "ui/common/show_controls.h"
#include "ui/shell/ribbon.h"

#include <QComboBox>
#include <QToolButton>

void TFKSM_Main::connectFunctionDialogs()
{
    m_usbPlayer = m_ribbon->makeUsbPlayer(*this);
    if (auto *picTime = namedControl<QToolButton>(m_ribbon, "rztb_USB_PicTime"))
        connect(picTime, &QToolButton::clicked, this,
                guarded("rztb_USB_PicTimeClick", this, &TFKSM_Main::rztb_USB_PicTimeClick));
    if (auto *timing = namedControl<QToolButton>(m_ribbon, "rztb_Schedule_Timing"))
        connect(timing, &QToolButton::clicked, this,
                guarded("rztb_Schedule_TimingClick", this, &TFKSM_Main::rztb_Schedule_TimingClick));
}

void TFKSM_Main::Show_FixedMode(Word spliceMode, Word modeWord)
{
    m_mode->Show_FixedMode(spliceMode, modeWord);
}

void TFKSM_Main::Show_UserMode(Word mode, bool show)
{
    m_mode->Show_UserMode(mode, show);
}

void TFKSM_Main::Reset_UserModeColor()
{
    m_mode->Reset_UserModeColor();
}

void TFKSM_Main::Reset_FixedModeColor(Word family)
{
    m_mode->Reset_FixedModeColor(family);
}

void TFKSM_Main::Show_UserModeInfo(const tag_UserParameters &reply)
{
    m_mode->Show_UserModeInfo(reply, m_effect->colourTempItems());
}

void TFKSM_Main::ShowCustomNameDialog(Word nameType, Word nameId)
{
    RunCustomNameDialog(*this, FKSM_CustomName, nameType, nameId, this);
}

void TFKSM_Main::rztb_USB_PicTimeClick()
{
    RunUsbPicTimeDialog(*this, FKSM_USB, this);
}

void TFKSM_Main::rztb_Schedule_TimingClick()
{
    SendScheduleTiming(*this);
}
