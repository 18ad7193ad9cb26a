// The main window's parameter display, device options, client area and
// parameter files: it hands its parts to the classes that do the work.

#include "ui/shell/main_window.h"

#include "model/model_range.h"
#include "ui/pages/mode_page.h"
#include "ui/pages/other_page.h"
#include "ui/pages/other_settings_rules.h"
#include "ui/pages/usb_player_bar.h"
#include "ui/shell/client_area.h"
#include "ui/shell/client_area_layout.h"
#include "ui/shell/client_area_rules.h"
#include "ui/common/current_device.h"
#include "ui/shell/group_bar.h"
#include "ui/common/page_placement.h"
#include "ui/shell/parameter_display.h"
#include "ui/shell/parameter_files.h"
#include "ui/shell/ribbon.h"
#include "ui/common/slot_guard.h"

#include <QTabWidget>
#include <QToolButton>

// Builds the parts that the forwarders below use without a null check, so this must run before any
// of them and after the pages, ribbon, client area and group bar exist.
void TFKSM_Main::buildShowParts()
{
    m_display = std::make_unique<ParameterDisplay>(
        *this, ConfiguredPages{*m_led, *m_layout, *m_crop, *m_effect, *m_mode, *m_input, *m_other,
                               *m_ribbon, *m_client});
    m_clientLayout = std::make_unique<ClientAreaLayout>(
        *this, ClientAreaParts{*this, *m_ribbon, *m_client, *rzpgcntrl_Settings, *m_groups});
    m_parameterFiles = std::make_unique<ParameterFiles>(*this);

    const std::pair<const char *, void (ParameterFiles::*)()> buttons[] = {
        {"rztb_Config_Export", &ParameterFiles::rztb_Config_ExportClick},
        {"rztb_Config_Import", &ParameterFiles::rztb_Config_ImportClick},
        {"rztb_Paras_Send", &ParameterFiles::rztb_Paras_SendClick},
    };
    // Each button's click runs its handler on the ParameterFiles object, guarded under the
    // button's own name.
    for (const auto &[name, handler] : buttons) {
        auto *button = namedControl<QToolButton>(m_ribbon, name);
        connect(button, &QToolButton::clicked, this,
                guarded(name, m_parameterFiles.get(), handler));
    }
}

TFKSM_USBList *TFKSM_Main::usbListForm() const
{
    // Gives null until buildShowParts has created the client area layout.
    return m_clientLayout ? m_clientLayout->usbList() : nullptr;
}

void TFKSM_Main::Show_Paras(TKSM_para &ksm_para, const TKSM_para &old_para, bool bCompare)
{
    m_display->Show_Paras(ksm_para, old_para, bCompare);
}

void TFKSM_Main::Init_DeviceOptions(Word deviceIndex)
{
    // The entry of another device (a list rebuilt since) is not used.
    tag_KSM_Info *entry = DeviceInfoOf(session(), deviceIndex);
    // Without an entry nothing is completed, the LCD languages are listed for type 0 and the mode
    // page gets a null entry.
    if (entry)
        completeDeviceInfo(*entry, session().CurrentModelRange);
    m_other->showLanguages(lcdLanguageItems(entry ? entry->LCD_LanType : 0, 0));
    m_mode->showUserModeCount(entry);
}

void TFKSM_Main::Refresh_ClientArea(bool settingsVisible, bool themeChanged, bool languageChanged)
{
    // The three flags pass unchanged: whether the settings pane is visible and whether the theme
    // or the language has just changed.
    m_clientLayout->Refresh_ClientArea(settingsVisible, themeChanged, languageChanged);
}

void TFKSM_Main::Show_ModePrompt(const TKSM_para &para)
{
    m_clientLayout->Show_ModePrompt(para);
}

void TFKSM_Main::Show_USBList(bool usbShown, const TKSM_para &para)
{
    m_clientLayout->Show_USBList(usbShown, para);
}

void TFKSM_Main::Show_USBStatus(const TKSM_para &para)
{
    // The USB status goes to the player bar, not to the client area layout.
    m_usbPlayer->Show_USBStatus(para);
}
