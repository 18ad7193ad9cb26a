// The picture and sound page's writes: the two lists and the enable routines
// of its groups (the debounced values write through their own controls).

#include "ui/pages/effect_page.h"

#include "model/ksm_data.h"
#include "ui/pages/debounced_param_control.h"
#include "ui/pages/effect_rules.h"
#include "ui/pages/page_write.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QTimer>

#include <cstring>

namespace {

// The current device's edited copy, or null.
const TKSM_para *edited()
{
    // The same KSM_FilePara that the enable rules test, so gains and levels follow the stored
    // values, not the lists' current picks.
    const TKSM_Data *device = CurrentDevice();
    return device ? &device->KSM_FilePara : nullptr;
}

// Compares by string content, not by pointer.
bool isOneOf(const char *name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (std::strcmp(name, n) == 0)
            return true;
    return false;
}

} // namespace

// A linear search by parameter name that skips empty slots; it returns null when no name matches,
// and the enable routines below dereference the result directly, so the names they pass must be in
// EffectParams.
TDebouncedParamControl *EffectPage::control(const char *name) const
{
    for (TDebouncedParamControl *c : controls)
        if (c && std::strcmp(c->param().name, name) == 0)
            return c;
    return nullptr;
}

// delayTimers is filled in row order by the constructor, one timer per row.
void EffectPage::setDelayInterval(int ms)
{
    for (QTimer *timer : delayTimers)
        timer->setInterval(ms);
}

void EffectPage::cbb_Effect_ColorTemp_TypeChange(int item)
{
    // Without a page target nothing is written.
    const std::optional<PageTarget> target = currentPageTarget(m_shell.session());
    if (!target)
        return;
    const WriteOutcome out = colorTempTypeWrite(item, cbb_Effect_ColorTemp_Type->itemText(item), *target,
                                                shellLinkGate(m_shell));
    // Demo: the gains are evaluated again from the list's enabled state, then the shell refreshes.
    if (out.action == WriteAction::Demo) {
        Init_ColorTempEnable(cbb_Effect_ColorTemp_Type->isEnabled());
        m_shell.Refresh_AfterChange();
    } else if (out.action == WriteAction::Send) {
        // Evaluated before staging, so the gains follow the type just picked.
        Init_ColorTempEnable(cbb_Effect_ColorTemp_Type->isEnabled());
        // A refused request puts the type back: the gains follow it again.
        if (!stageWrite(m_shell, out))
            Init_ColorTempEnable(cbb_Effect_ColorTemp_Type->isEnabled());
    }
}

void EffectPage::cbb_Effect_Audio_StatusChange(int item)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell.session());
    if (!target)
        return;
    const WriteOutcome out =
        audioStatusWrite(item, cbb_Effect_Audio_Status->itemText(item), *target, shellLinkGate(m_shell));
    if (out.action == WriteAction::Demo) {
        // In demo the status list is enabled and the levels are evaluated again with flag true;
        // every other outcome goes to stageWrite.
        Init_AudioEnable(true);
        m_shell.Refresh_AfterChange();
    } else {
        // Volume, treble and bass follow the new status when the job ends and
        // the enable rules run again.
        stageWrite(m_shell, out);
    }
}

void EffectPage::Init_EffectEnable(bool flag)
{
    // Works on the debounced controls rather than on widget names; only the five image-quality
    // parameters are matched.
    for (TDebouncedParamControl *c : controls)
        if (isOneOf(c->param().name, {"Bright", "Sharpness", "Contrast", "Saturation", "Dycontrast"}))
            c->setEnabled(flag);
    cbb_Effect_ColorTemp_Type->setEnabled(flag);
    Init_ColorTempEnable(flag);
}

void EffectPage::Init_ColorTempEnable(bool flag)
{
    // No current device leaves the three gains disabled.
    const TKSM_para *set = edited();
    const bool on = set && colorTempGainsEnabled(flag, set->ColorTemp_Type);
    for (const char *name : {"ColorTemp_R", "ColorTemp_G", "ColorTemp_B"})
        control(name)->setEnabled(on);
}

void EffectPage::Init_AudioEnable(bool flag)
{
    cbb_Effect_Audio_Status->setEnabled(flag);
    const TKSM_para *set = edited();
    const bool on = set && audioLevelsEnabled(flag, set->Audio_Status);
    // All three level controls take the same state; the list order has no effect.
    for (const char *name : {"Audio_Volume", "Audio_Volume_H", "Audio_Volume_L"})
        control(name)->setEnabled(on);
}
