/*
 * Builds the picture-time dialog: a group box holding a spin edit and a track bar, a delay timer,
 * and a status bar underneath. Moving the track bar sets the spin edit. The spin edit's handler
 * clamps the value, moves the track bar and restarts the timer, so a run of edits ends in one
 * timer tick that writes the device's USB_PicTime. FormShow runs on non-spontaneous shows,
 * applying the model's limits and the current device's set. Results routed through WMCommunicate
 * reload the controls.
 */
#include "ui/pages/usb_dialog.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "ui/common/dialog_status.h"
#include "ui/common/param_writes.h"
#include "ui/pages/usb_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/slot_guard.h"
#include "ui/common/main_shell.h"
#include "ui/common/modal_launch.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/spin_edit.h"
#include "ui/common/theme_colors.h"
#include "ui/common/widget_factory.h"

#include <QGroupBox>
#include <QLabel>
#include <QShowEvent>
#include <QSlider>
#include <QTimer>

namespace {

// Dialog width. The group box is inset 8 pixels on each side (kWidth - 16), and the track bar
// spans kWidth - 40.
constexpr int kWidth = 400;
constexpr int kGroupHeight = 100;

} // namespace

TFKSM_USB::TFKSM_USB(MainShell &shell, QWidget *parent) : QDialog(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_USB"));
    setDesignedText(this, N_("USB setting"));
    rzpnl_USB_Setting = makeGroupBox(this, "rzpnl_USB_Setting", nullptr,
                                     QRect(8, 8, kWidth - 16, kGroupHeight));
    makeLabel(rzpnl_USB_Setting, "lbl_USB_PicTime", N_("Picture playback time"),
              QRect(12, 18, 184, 26));
    RzSpinEditEx_USB_PicTime =
        makeSpinEdit(rzpnl_USB_Setting, "RzSpinEditEx_USB_PicTime", 1, 99, QRect(200, 18, 110, 26));
    // The designed range 1–99 and value 5 only hold until FormShow applies the model's limits and
    // the device's value.
    setValueQuietly(RzSpinEditEx_USB_PicTime, 5);
    makeLabel(rzpnl_USB_Setting, "lbl_USB_PicTime_Unit", N_("S"), QRect(318, 18, 40, 26));
    advtrckbr_USB_PicTime =
        makeTrackBar(rzpnl_USB_Setting, "advtrckbr_USB_PicTime", 1, 99, QRect(12, 56, kWidth - 40, 26));
    setPositionQuietly(advtrckbr_USB_PicTime, 5);
    // FormShow sets the interval again, so a later change to the session's ParamSetInterval
    // applies on the next show.
    tmr_USB_PicTime = makeDelayTimer(this, "tmr_USB_PicTime", m_shell.session().Timing.ParamSetInterval);

    rzstsbr_Bottom = new DialogStatusBar(this, false);
    // The picture-time group alone, with the status bar below it.
    const int statusTop = kGroupHeight + 32;
    const int height = statusTop + rzstsbr_Bottom->height();
    rzstsbr_Bottom->setGeometry(0, statusTop, kWidth, rzstsbr_Bottom->height());
    setFixedSize(kWidth, height);

    // The track bar's handler writes into the spin edit with a plain setValue, not a quiet write.
    // Only the spin edit's handler restarts the timer.
    connect(advtrckbr_USB_PicTime, &QSlider::valueChanged, this,
            guarded("advtrckbr_USB_PicTimeChange", this, &TFKSM_USB::advtrckbr_USB_PicTimeChange));
    connect(RzSpinEditEx_USB_PicTime, &SpinEdit::changed, this,
            guarded("RzSpinEditEx_USB_PicTimeChange", this, &TFKSM_USB::RzSpinEditEx_USB_PicTimeChange));
    connect(tmr_USB_PicTime, &QTimer::timeout, this,
            guarded("tmr_USB_PicTimeTimer", this, &TFKSM_USB::tmr_USB_PicTimeTimer));
}

void TFKSM_USB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Shows that come from the window system, such as restoring a minimised window, keep the
    // controls as edited. Only shows made by the program reload them.
    if (!event->spontaneous())
        runGuarded("FormShow", [this] { FormShow(); });
}

void TFKSM_USB::FormShow()
{
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    // The limits are set before Refresh_FaceDatas writes the device's value, so that value goes
    // into the model's range rather than the designed 1–99.
    const UsbPicTimeLimits limits = usbPicTimeLimits(m_shell.session().CurrentModelRange);
    writeQuietly(advtrckbr_USB_PicTime, [&] { advtrckbr_USB_PicTime->setRange(limits.min, limits.max); });
    writeQuietly(RzSpinEditEx_USB_PicTime,
                 [&] { RzSpinEditEx_USB_PicTime->setLimits(limits.min, limits.max); });
    tmr_USB_PicTime->setInterval(m_shell.session().Timing.ParamSetInterval);
    // With no current device, the controls keep their values and only the enable rules run.
    if (const TKSM_Data *device = CurrentDevice(m_shell.session()))
        Refresh_FaceDatas(device->KSM_Para);
    Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
}

void TFKSM_USB::retranslateComponent()
{
    retranslateDesignedTexts(this);
}

void TFKSM_USB::Init_InterfaceColor()
{
    setPalette(themedPalette(palette()));
}

void TFKSM_USB::Refresh_FaceDatas(const TKSM_para &para)
{
    // The track bar takes the spin edit's IntValue rather than the raw word, so both show whatever
    // the spin edit kept.
    setValueQuietly(RzSpinEditEx_USB_PicTime, std::int64_t(para.USB_PicTime));
    setPositionQuietly(advtrckbr_USB_PicTime, RzSpinEditEx_USB_PicTime->IntValue());
}

void TFKSM_USB::mirror(std::int64_t value)
{
    setValueQuietly(RzSpinEditEx_USB_PicTime, value);
    setPositionQuietly(advtrckbr_USB_PicTime, int(value));
}

void TFKSM_USB::advtrckbr_USB_PicTimeChange()
{
    RzSpinEditEx_USB_PicTime->setValue(advtrckbr_USB_PicTime->value());
}

void TFKSM_USB::RzSpinEditEx_USB_PicTimeChange()
{
    // Stopping before starting restarts the delay, so every edit pushes the write further out.
    tmr_USB_PicTime->stop();
    SpinEdit *edit = RzSpinEditEx_USB_PicTime;
    // A value changed by clampAbove is written back to the spin edit before the track bar follows
    // it.
    const std::int64_t value = clampAbove(edit->Value(), edit->Max());
    if (value != edit->Value())
        setValueQuietly(edit, value);
    setPositionQuietly(advtrckbr_USB_PicTime, int(value));
    tmr_USB_PicTime->start();
}

void TFKSM_USB::tmr_USB_PicTimeTimer()
{
    tmr_USB_PicTime->stop();
    TKSM_Data *device = CurrentDevice(m_shell.session());
    // Only protocol 3 takes this write. With any other protocol, or no current device, the run of
    // edits ends without a write.
    if (m_shell.session().CurrentModelRange.KSM_Protocol != 3 || !device)
        return;
    SpinEdit *edit = RzSpinEditEx_USB_PicTime;
    const std::int64_t value = clampAndMirror(edit->Value(), edit->Min(), edit->Max());
    const Word seconds = saturatedWord(value);
    // Demo mode writes both the edited set and the device set directly, with no request.
    if (m_shell.session().DemoMode) {
        mirror(value);
        device->KSM_FilePara.USB_PicTime = seconds;
        device->KSM_Para.USB_PicTime = seconds;
        return;
    }
    const std::optional<SendPlan> plan = usbPicTimeRequest(3, seconds);
    if (!plan)
        return;
    // The callback stores the new value in the edited set while sendPlan stages the request. If
    // sendPlan then reports nothing went out, the edited word gets its old value back. The stored
    // flag keeps the initial 0 in before from being written when the callback never ran.
    Word before = 0;
    bool stored = false;
    const bool sent = m_shell.requests().sendPlan(*plan, *device, m_ApplyAll, m_Handle, hdl(), [&] {
        mirror(value);
        before = device->KSM_FilePara.USB_PicTime;
        device->KSM_FilePara.USB_PicTime = seconds;
        stored = true;
    });
    if (!sent && stored)
        device->KSM_FilePara.USB_PicTime = before;
}

void TFKSM_USB::Init_Enablechange(bool bEnable, bool bSetupEnable)
{
    // In demo mode m_Enabled is always true. Whether the controls are usable is decided
    // separately, by usbPicTimeEnabled with Setup_Enable.
    m_Enabled = m_shell.session().DemoMode || bEnable;
    const bool on = usbPicTimeEnabled(m_shell.session().DemoMode, bEnable, bSetupEnable);
    RzSpinEditEx_USB_PicTime->setEnabled(on);
    advtrckbr_USB_PicTime->setEnabled(on);
}

void TFKSM_USB::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    runGuarded("WMCommunicate", [&] { RouteResult(status, record, *this); });
}

void TFKSM_USB::showStatus(const tag_SendStatus &status)
{
    rzstsbr_Bottom->showStatus(status, m_shell.link());
}

void TFKSM_USB::onFinalResult(TSendResult)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    // A final result reloads the value only when the answer is Show. ShowAndEnable is acted on in
    // onReadBackStatus, which also reapplies the enable rules.
    if (device
        && parameterDialogRefresh(m_shell.link().FSendType, true, ReadData_SendResult)
               == DialogRefresh::Show)
        Refresh_FaceDatas(device->KSM_Para);
}

void TFKSM_USB::onReadBackStatus(const tag_ReadBackStatus &)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (device
        && parameterDialogRefresh(m_shell.link().FSendType, true, ReadData_ReadBackStatus)
               == DialogRefresh::ShowAndEnable) {
        Refresh_FaceDatas(device->KSM_Para);
        Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
    }
}

void RunUsbPicTimeDialog(MainShell &shell, QPointer<TFKSM_USB> &slot, QWidget *owner)
{
    LaunchModalDialog(
        "rztb_USB_PicTimeClick", slot, [&] { return new TFKSM_USB(shell, owner); },
        [&](TFKSM_USB &dialog) { HandOverShellState(dialog, shell, owner); },
        [&] {
            // Every page shows the edited set again, whatever the dialog did.
            if (TKSM_Data *device = CurrentDevice(shell.session())) {
                // A default-constructed TKSM_para is passed as Show_Paras' second set.
                const TKSM_para blank;
                shell.Show_Paras(device->KSM_FilePara, blank, false);
            }
        });
}
