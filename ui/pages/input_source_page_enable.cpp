// The input page's section rules: EDID (families 1 to 3), the DVI and HDMI
// input timings (family 0), VGA adjustment and the calibrations.

#include "ui/pages/input_source_page.h"

#include "model/ksm_data.h"
#include "ui/pages/vga_rules.h"
#include "ui/screen/led_enable_rules.h"
#include "ui/shell/current_device.h"
#include "ui/shell/enable_controls.h"

// Init_MEnable splits each input into two groups, the list with its Send button and the three
// custom edits, so the edits can stay off while the list is on. Without a current device the
// enables are worked out from a default-built parameter set.
void InputSourcePage::Init_MEnable(bool bEnable)
{
    const TKSM_Data *device = CurrentDevice();
    const OutputResolutionEnables e =
        outputResolutionEnables(bEnable, device ? device->KSM_FilePara : TKSM_para());
    setEnabledByName(this, {"cbb_M_HDMI_ResoOrd", "rzbtbtn_M_HDMI_Setup"}, e.hdmi.listAndSend);
    setEnabledByName(this, {"RzSpinEditEx_M_HDMI_W", "RzSpinEditEx_M_HDMI_H", "RzSpinEditEx_M_HDMI_Freq"},
                     e.hdmi.custom);
    setEnabledByName(this, {"cbb_M_DVI_ResoOrd", "rzbtbtn_M_DVI_Setup"}, e.dvi.listAndSend);
    setEnabledByName(this, {"RzSpinEditEx_M_DVI_W", "RzSpinEditEx_M_DVI_H", "RzSpinEditEx_M_DVI_Freq"},
                     e.dvi.custom);
}

// Each VgaEnables flag turns on one control by object name. The two offset edits share the one
// offsets flag.
void InputSourcePage::Init_VGAEnable(const VgaEnables &e)
{
    setEnabledByName(this, {"RzSpinEdit_VGA_X", "RzSpinEdit_VGA_Y"}, e.offsets);
    setEnabledByName(this, {"rzbtbtn_VGA_Adjust"}, e.autoAdjust);
    setEnabledByName(this, {"rzbtbtn_VGA_DDC"}, e.ddcWriting);
    setEnabledByName(this, {"rzbtbtn_VGA_ADC_Check"}, e.vgaAdc);
    setEnabledByName(this, {"rzbtbtn_ADC_Check"}, e.adc);
    setEnabledByName(this, {"rzbtbtn_CVBS_ADC_Check"}, e.cvAdc);
}

// A single switch covers the whole EDID panel: the source list, the three edits and Send go on or
// off together.
void InputSourcePage::Init_EDIDEnable(bool on)
{
    setEnabledByName(this,
                     {"cbb_EDID_Source", "RzSpinEditEx_EDID_All_W", "RzSpinEditEx_EDID_All_H",
                      "RzSpinEditEx_EDID_All_Freq", "rzbtbtn_EDID_All_Setup"},
                     on);
}
