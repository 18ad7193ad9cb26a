// The main window's enable rules: one plan for the whole window
// (enable_rules.h), carried out on the frame's own controls and, through
// their section rules, on the pages.

#include "ui/shell/main_window.h"

#include "model/session.h"
#include "model/theme_palette.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "ui/layout/source_bars.h"
#include "ui/pages/crop_page.h"
#include "ui/pages/effect_page.h"
#include "ui/pages/input_source_page.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/upgrade_page.h"
#include "ui/screen/led_page.h"
#include "ui/common/control_colors.h"
#include "ui/common/current_device.h"
#include "ui/common/enable_controls.h"
#include "ui/shell/enable_rules.h"
#include "ui/shell/group_bar.h"
#include "ui/shell/navigation_rules.h"
#include "ui/shell/ribbon.h"
#include "ui/shell/title_bar.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QTabWidget>
#include <QToolButton>

// Builds the inputs from the session, the link settings and the window's state, gets one plan from
// enablePlan, then applies it in order: the state flags, the ribbon and group controls, the source
// bars, the section rules, then the other and upgrade pages.
void TFKSM_Main::Init_Enablechange(bool bEnable, bool bSetupEnable)
{
    const TKSM_para blank;
    // With no current device, both the edited set and the device's set given to the plan are a
    // default-constructed para.
    const TKSM_Data *device = CurrentDevice(session());
    const TKSM_para &edited = device ? device->KSM_FilePara : blank;
    EnableInputs in;
    in.demo = session().DemoMode;
    in.bEnable = bEnable;
    in.bSetupEnable = bSetupEnable;
    const TCommunication *LinkSettings = m_core->linkSettings();
    // Null link settings leave afterConnection false; it is true only while the send type is
    // SendType_KSM_Connecting.
    in.afterConnection = LinkSettings && LinkSettings->FSendType == SendType_KSM_Connecting;
    in.usbEnabled = m_state.m_USBEnabled;
    in.currentImage = m_state.m_Current_WinNum;
    const EnablePlan plan = enablePlan(in, session().CurrentModelRange, edited, device ? device->KSM_Para : blank);

    m_state.m_Enabled = plan.enabled;
    // Each optional flag is written only when the plan sets it; otherwise the value from the last
    // call stays.
    if (plan.normalParaEnabled)
        m_state.m_NormalParaEnabled = *plan.normalParaEnabled;
    if (plan.usbEnabled)
        m_state.m_USBEnabled = *plan.usbEnabled;

    // This comes before the control flags below, so the Source button is coloured and pressed
    // before any of the ribbon's bars change state.
    if (plan.showSourceRibbon) {
        // After a connection the operator starts at the sources.
        Reset_ToolbarColor();
        m_title->colourRibbonButton(RibbonButton::Source, ThemeAccentColor);
        m_title->pressRibbonButton(RibbonButton::Source);
        m_ribbon->showSourcePage();
    }

    setEnabledByName(m_ribbon, {"rztlbr_Paras"}, plan.paras);
    setEnabledByName(m_ribbon, {"rztlbr_Config", "rztlbr_Schedule", "rztb_Switch_Fast"}, plan.commands);
    setEnabledByName(m_ribbon, {"rztb_Schedule_Timing"}, plan.scheduleTiming);
    setEnabledByName(m_groups, {"rzgrp_ParasSet", "rzgrp_ParasSetItems0"}, plan.commands);
    // An empty entry leaves that bar as it is; the entry's index is the bar number given to the
    // source bars.
    for (std::size_t n = 0; n < plan.sourceBars.size(); ++n) {
        if (plan.sourceBars[n])
            m_ribbon->sources().setSourceBarEnabled(Word(n), *plan.sourceBars[n]);
    }
    setEnabledByName(m_ribbon, {"rztlbr_USB"}, plan.usbBar);

    const SectionRules &s = plan.sections;
    // Every section rule is optional: a section the plan leaves unset keeps its current enable
    // state.
    if (s.win2Source)
        Init_Win2SourceEnable(edited);
    if (s.led)
        Init_LEDEnable(s.led->on, s.led->deviceMode, s.led->splicStatus);
    if (s.m)
        Init_MEnable(*s.m);
    if (s.window)
        Init_WindowEnable(*s.window);
    if (s.cut)
        Init_CutEnable(s.cut->on, s.cut->cropWord);
    if (s.effect)
        Init_EffectEnable(*s.effect);
    if (s.audio)
        m_effect->Init_AudioEnable(*s.audio);
    if (s.edid)
        m_input->Init_EDIDEnable(*s.edid);
    if (s.vga)
        m_input->Init_VGAEnable(*s.vga);
    if (s.mode)
        m_mode->Init_ModeEnable(*s.mode);

    OtherEnables other = plan.other;
    // The page's current flags are read back here, so applyEnables writes them again unchanged.
    if (!plan.otherFamilyControls) {
        // A family without sections keeps its output status and settings.
        other.outputStatus = m_other->outputStatusEnabled();
        other.normal = m_other->switchEffectEnabled();
    }
    m_other->applyEnables(other);
    m_upgrade->applyEnables(plan.firmwareUsable);

    // The upgrade page is made current, the group items are recoloured so only the firmware item
    // shows the accent colour, and the shown pages are marked.
    if (plan.showFirmwarePage) {
        // A device without set-up can only be brought up to date.
        // The pane keeps its visibility; its item is selected while it shows.
        rzpgcntrl_Settings->setCurrentWidget(m_upgrade);
        Reset_GroupItemColor();
        setFontColor(m_groups->funcItem(FirmwareItem), ThemeAccentColor);
        markShownPages();
    }
}

void TFKSM_Main::Init_LEDEnable(bool bEnable, Word deviceMode, Word splicStatus)
{
    m_led->Init_LEDEnable(bEnable, deviceMode, splicStatus);
}

// The LED page's controls and the input page's LED controls follow one flag; the input page also
// gets the edited set, or a default para without a device.
void TFKSM_Main::Init_MEnable(bool bEnable)
{
    m_led->Init_MEnable(bEnable);
    const TKSM_para blank;
    const TKSM_Data *device = CurrentDevice(session());
    m_input->Init_LEDMEnable(bEnable, device ? device->KSM_FilePara : blank);
}
