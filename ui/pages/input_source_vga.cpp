// The input page's VGA adjustment: the two offsets with their commit and
// delayed write, and the calibration and DDC buttons.

#include "ui/pages/input_source_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/pages/page_write.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QPushButton>
#include <QTimer>

// Both axes use the same delay. Each commit restarts its axis's timer, so the write comes one
// interval after the last change.
void InputSourcePage::setDelayInterval(int ms)
{
    tmr_VGA_X->setInterval(ms);
    tmr_VGA_Y->setInterval(ms);
}

void InputSourcePage::RzSpinEdit_VGA_XExit()
{
    vgaCommit(VgaAxis::X);
}

void InputSourcePage::RzSpinEdit_VGA_YExit()
{
    vgaCommit(VgaAxis::Y);
}

void InputSourcePage::tmr_VGA_XTimer()
{
    vgaTimer(VgaAxis::X);
}

void InputSourcePage::tmr_VGA_YTimer()
{
    vgaTimer(VgaAxis::Y);
}

// Without a current target the edit is left as typed. PutBack restores the value the rule reports.
// StoreRestart stops the timer, corrects the edit and starts the timer again, so repeated commits
// keep pushing the write back.
void InputSourcePage::vgaCommit(VgaAxis axis)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    SpinEdit *edit = axis == VgaAxis::X ? RzSpinEdit_VGA_X : RzSpinEdit_VGA_Y;
    QTimer *timer = axis == VgaAxis::X ? tmr_VGA_X : tmr_VGA_Y;
    const VgaCommit c = ::vgaCommit(axis, edit->cleanText(), edit->Value(), edit->Max(), target->edited);
    switch (c.kind) {
    case VgaCommit::PutBack:
        setValueQuietly(edit, c.shown);
        break;
    case VgaCommit::Unchanged:
        break;
    case VgaCommit::StoreRestart:
        timer->stop();
        // The value is rewritten only when it differs, so an edit already showing the stored value
        // is not touched.
        if (edit->Value() != c.shown)
            setValueQuietly(edit, c.shown);
        timer->start();
        break;
    }
}

// The timer is stopped first, so each start fires once. The rule gets the text, focus and limits
// and may ask to wait another interval, or put a value back, instead of writing.
void InputSourcePage::vgaTimer(VgaAxis axis)
{
    SpinEdit *edit = axis == VgaAxis::X ? RzSpinEdit_VGA_X : RzSpinEdit_VGA_Y;
    QTimer *timer = axis == VgaAxis::X ? tmr_VGA_X : tmr_VGA_Y;
    timer->stop();
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const VgaTimerOutcome out = vgaTimerWrite(axis, edit->cleanText(), edit->hasFocus(), edit->Value(), edit->Min(),
                                              edit->Max(), *target, shellLinkGate(m_shell));
    switch (out.kind) {
    case VgaTimerOutcome::RestartTimer:
        timer->start();
        return;
    case VgaTimerOutcome::PutBack:
        setValueQuietly(edit, out.shown);
        return;
    case VgaTimerOutcome::Write:
        break;
    }
    // Also a text typed below Min, which read Min, now shows what is written.
    setValueQuietly(edit, out.shown);
    // A demo target was changed by the rule itself and only needs a refresh; a real write is
    // staged on the shell.
    if (out.write.action == WriteAction::Demo)
        m_shell.Refresh_AfterChange();
    else
        stageWrite(m_shell, out.write);
}

// All four buttons go through the link gate as one request each. Without a current target nothing
// happens.
void InputSourcePage::vgaButton(VgaButton which)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    stageWrite(m_shell, vgaButtonWrite(which, *target, shellLinkGate(m_shell)));
}

void InputSourcePage::rzbtbtn_VGA_AdjustClick()
{
    vgaButton(VgaButton::AutoAdjust);
}

void InputSourcePage::rzbtbtn_ADC_CheckClick()
{
    vgaButton(VgaButton::Adc);
}

void InputSourcePage::rzbtbtn_CVBS_ADC_CheckClick()
{
    vgaButton(VgaButton::CvAdc);
}

void InputSourcePage::rzbtbtn_VGA_DDCClick()
{
    vgaButton(VgaButton::Ddc);
}

// Each offset is clamped into its edit's Min and Max and stored back into shown. Stopping the
// timer drops a pending write of the old value, which could otherwise land after the new set is
// shown.
void InputSourcePage::showVga(TKSM_para &shown, const TKSM_para &previous, bool forced)
{
    const auto show = [forced](SpinEdit *edit, QTimer *timer, std::int16_t &value, std::int16_t before) {
        value = vgaShowClamp(value, edit->Min(), edit->Max());
        if (forced || value != before) {
            timer->stop();
            setValueQuietly(edit, std::int64_t(value));
        }
    };
    show(RzSpinEdit_VGA_X, tmr_VGA_X, shown.VGA_X, previous.VGA_X);
    show(RzSpinEdit_VGA_Y, tmr_VGA_Y, shown.VGA_Y, previous.VGA_Y);
    // Set after the first shown set, and never cleared here.
    m_vgaCommitOnChange = true;
}

void InputSourcePage::Init_VGAEnable(const VgaEnables &e)
{
    RzSpinEdit_VGA_X->setEnabled(e.offsets);
    RzSpinEdit_VGA_Y->setEnabled(e.offsets);
    button("rzbtbtn_VGA_Adjust")->setEnabled(e.autoAdjust);
    button("rzbtbtn_VGA_DDC")->setEnabled(e.ddcWriting);
    button("rzbtbtn_VGA_ADC_Check")->setEnabled(e.vgaAdc);
    button("rzbtbtn_ADC_Check")->setEnabled(e.adc);
    button("rzbtbtn_CVBS_ADC_Check")->setEnabled(e.cvAdc);
}
