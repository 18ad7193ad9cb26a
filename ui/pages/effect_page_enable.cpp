// The picture and sound page's section rules.

#include "ui/pages/effect_page.h"

#include "model/ksm_data.h"
#include "ui/pages/effect_rules.h"
#include "ui/shell/current_device.h"
#include "ui/shell/enable_controls.h"

// Dynamic contrast has no track bar, so only its spin edit is named; the colour temperature gains
// then follow both this flag and the stored type.
void EffectPage::Init_EffectEnable(bool flag)
{
    setEnabledByName(this,
                     {"advtrckbr_Effect_Bright", "RzSpinEditEx_Effect_Bright", "advtrckbr_Effect_Sharpness",
                      "RzSpinEditEx_Effect_Sharpness", "advtrckbr_Effect_Contrast", "RzSpinEditEx_Effect_Contrast",
                      "advtrckbr_Effect_Saturation", "RzSpinEditEx_Effect_Saturation",
                      "RzSpinEditEx_Effect_Dycontrast", "cbb_Effect_ColorTemp_Type"},
                     flag);
    Init_ColorTempEnable(flag);
}

void EffectPage::Init_ColorTempEnable(bool flag)
{
    // Without a current device the gains are disabled whatever flag says; otherwise
    // colorTempGainsEnabled decides from the flag and the device file's ColorTemp_Type.
    const TKSM_Data *device = CurrentDevice();
    const bool on = device && colorTempGainsEnabled(flag, device->KSM_FilePara.ColorTemp_Type);
    setEnabledByName(this,
                     {"advtrckbr_Effect_ColorTemp_R", "RzSpinEditEx_Effect_ColorTemp_R", "advtrckbr_Effect_ColorTemp_G",
                      "RzSpinEditEx_Effect_ColorTemp_G", "advtrckbr_Effect_ColorTemp_B",
                      "RzSpinEditEx_Effect_ColorTemp_B"},
                     on);
}

void EffectPage::Init_AudioEnable(bool flag)
{
    // The status list follows flag alone; volume, bass and treble also need audioLevelsEnabled on
    // the stored Audio_Status, and they are off when there is no device.
    setEnabledByName(this, {"cbb_Effect_Audio_Status"}, flag);
    const TKSM_Data *device = CurrentDevice();
    const bool on = device && audioLevelsEnabled(flag, device->KSM_FilePara.Audio_Status);
    setEnabledByName(this,
                     {"advtrckbr_Effect_Audio_Volume", "RzSpinEditEx_Effect_Audio_Volume",
                      "advtrckbr_Effect_Audio_Volume_L", "RzSpinEditEx_Effect_Audio_Volume_L",
                      "advtrckbr_Effect_Audio_Volume_H", "RzSpinEditEx_Effect_Audio_Volume_H"},
                     on);
}
