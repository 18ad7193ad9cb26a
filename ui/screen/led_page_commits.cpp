// The LED screen sheet's commits (leaving a size edit, or Enter in it) and its
// send buttons, with the local apply of demo mode that the output resolution
// sheet shares.

#include "ui/screen/led_page.h"

#include "model/factory_defaults.h"
#include "model/format_text.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/screen/led_commits.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/request_helper.h"
#include "ui/common/spin_edit.h"

#include <algorithm>

void LedScreenPage::Commit_LED_W()
{
    Commit_Out(0, Axis::Width);
}

void LedScreenPage::Commit_LED_H()
{
    Commit_Out(0, Axis::Height);
}

void LedScreenPage::Commit_Out(int k, Axis axis)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device || k < 0 || k > 4)
        return;
    TKSM_para &para = device->KSM_FilePara;
    const int edit = k == 0 ? (axis == Axis::Width ? EditLedW : EditLedH)
                            : outEdit(k, axis == Axis::Width ? FieldW : FieldH);
    // An empty edit reads its Min.
    const Word v = static_cast<Word>(
        std::clamp<std::int64_t>(ledEdits[std::size_t(edit)]->Value(), 0, 0xFFFF));
    const LedLayout stored = ledLayoutOf(para);
    const LedCommit commit =
        k == 0 ? commitLedSize(axis, stored, v, m_shell.session().CurrentModelRange)
               : commitOutputSize(k, axis, stored, v, m_shell.session().CurrentModelRange, spliceReload());
    if (!commit.acted)
        return;
    // Output commits act only in unequal splicing, which lays out all of them.
    putLayout(commit.layout, para, k == 0 ? layoutEdits() : (1u << LedEditCount) - 1);
    // The canvas follows the new screen (without image areas), also when no
    // value moved.
    refreshCanvas(para);
    m_shell.state().m_LED_Changed = true;
}

// --- Sends ------------------------------------------------------------------

void LedScreenPage::applyLocally()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    // What the device would reset on taking the screen, then every page
    // shows (and validates) the set, which becomes the device's state.
    ApplyFactoryPartial(m_shell.session(), device->KSM_FilePara);
    const TKSM_para blank;
    m_shell.Show_Paras(device->KSM_FilePara, blank, false);
    device->KSM_Para.Assign(device->KSM_FilePara);
    m_shell.Init_Enablechange(true, true);
}

TKSM_Data *LedScreenPage::sendTarget()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (device && m_shell.session().DemoMode) {
        applyLocally();
        return nullptr;
    }
    return device;
}

void LedScreenPage::rzbtbtn_LEDscreenClick()
{
    TKSM_Data *device = sendTarget();
    if (!device)
        return;
    const TJobText text = DeviceText(N_("Modify the LED screen parameters of the %s"));
    m_shell.requests().sendParaSet(SendType_ZRA_LEDscreen, text, m_shell.hdl(), *device,
                                   device->KSM_FilePara, m_shell.state().m_ApplyAll);
}
