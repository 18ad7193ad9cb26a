// The LED screen page's section rules: the splice sheet of protocol
// families 1 to 3 and the output-resolution sheet of family 0.

#include "ui/screen/led_page.h"

#include "model/ksm_data.h"
#include "ui/screen/led_enable_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/enable_controls.h"
#include "ui/common/main_shell.h"

// Enables the splice sheet's controls in the groups that ledEnables computes from the enable flag,
// the device mode and the splice status. Each control is found by its object name.
void LedScreenPage::Init_LEDEnable(bool bEnable, Word deviceMode, Word splicStatus)
{
    const LedEnables e = ledEnables(bEnable, deviceMode, splicStatus);
    setEnabledByName(this, {"rzbtbtn_LEDscreen", "rzbtbtn_LED_Setup", "cbb_LED_Freq"}, e.sendAndRefresh);
    setEnabledByName(this, {"cbb_Splic_mode"}, e.spliceMode);
    setEnabledByName(this, {"rzrdbtn_Splic_Equal", "rzrdbtn_Splic_Unequal"}, e.spliceType);
    setEnabledByName(this, {"RzSpinEditEx_LED_W", "RzSpinEditEx_LED_H"}, e.ledSize);
    // Four outputs, numbered 1 to 4 in the names. Example: k = 1 addresses RzSpinEditEx_LED_Out2_X
    // through RzSpinEditEx_LED_Out2_H, each with its own flag.
    for (int k = 0; k < 4; ++k) {
        const OutputEditEnables &out = e.outputs[std::size_t(k)];
        const QString prefix = QStringLiteral("RzSpinEditEx_LED_Out%1_").arg(k + 1);
        setEnabledByName(this, prefix + QLatin1Char('X'), out.x);
        setEnabledByName(this, prefix + QLatin1Char('Y'), out.y);
        setEnabledByName(this, prefix + QLatin1Char('W'), out.w);
        setEnabledByName(this, prefix + QLatin1Char('H'), out.h);
    }
}

// Enables the output-resolution sheet in three groups: mode and LED size, preset and send, and
// custom resolution.
void LedScreenPage::Init_MEnable(bool bEnable)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    // The rule reads the current device's file parameters; with no current device, a
    // default-constructed TKSM_para is used instead.
    const OutputResolutionEnables e = outputResolutionEnables(m_shell.session().CurrentModelRange, bEnable,
                                                              device ? device->KSM_FilePara : TKSM_para());
    setEnabledByName(this,
                     {"rzrdbtn_M_Reso_Auto", "rzrdbtn_M_Reso_User", "RzSpinEditEx_M_LED_W",
                      "RzSpinEditEx_M_LED_H", "RzSpinEditEx_M_LED_Freq", "rzbtbtn_M_LED_Setup"},
                     e.modeAndSize);
    setEnabledByName(this, {"cbb_M_Out_ResoOrd", "rzbtbtn_M_Out_ResoSet"}, e.presetAndSend);
    setEnabledByName(this, {"RzSpinEditEx_M_Out_ResoL", "RzSpinEditEx_M_Out_ResoV", "RzSpinEditEx_M_Out_ResoFreq"},
                     e.custom);
}
