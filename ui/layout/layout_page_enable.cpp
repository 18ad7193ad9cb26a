// The layout page's section rule: each image's controls by the model and
// the image's open state, and the device-wide groups of family 0.

#include "ui/layout/layout_page.h"

#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/layout/window_enable_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/enable_controls.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QPushButton>

// Computes every flag at once through windowEnables, using the current device's file parameters,
// or a default parameter set when there is no device. It then applies the flags to each of the
// four images and to the device-wide lists.
void LayoutPage::Init_WindowEnable(bool bEnable)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    const WindowEnables e =
        windowEnables(bEnable, m_shell.session().CurrentModelRange, device ? device->KSM_FilePara : TKSM_para());
    for (std::size_t i = 0; i < 4; ++i) {
        const ImageControlEnables &image = e.images[i];
        const int n = int(i) + 1;
        // Image 1's status is a named edit; images 2 to 4 use statusLists[i-1].
        if (i == 0)
            setEnabledByName(this, {"edt_layout_Win1_Status"}, image.status);
        else
            setEnabledIf(statusLists[i - 1], image.status);
        for (SpinEdit *edit : geometryEdits[i])
            setEnabledIf(edit, image.geometry);
        setEnabledIf(outputLists[i], image.output);
        // The toolbar name uses lower-case "rotation" for image 1 only.
        setEnabledByName(this, i == 0 ? QStringLiteral("rztlbr_layout_Win1_rotation")
                                      : QStringLiteral("rztlbr_layout_Win%1_Rotation").arg(n),
                         image.rotation);
        setEnabledIf(staticLists[i], image.freeze);
        setEnabledIf(hotSpareLists[i], image.hotSpare);
        setEnabledIf(sendButtons[i], image.send);
    }
    // The device-wide lists follow their own flags, not any one image's flags.
    setEnabledIf(cbb_layout_Hotspare, e.deviceHotSpare);
    setEnabledIf(cbb_layout_Graphic_Switch, e.graphicSwitch);
    setEnabledIf(cbb_layout_Graphic_BackColor, e.graphicBackColor);
}
