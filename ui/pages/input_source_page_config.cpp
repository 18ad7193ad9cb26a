// The input-source page fitted to a model: which panels show, packed from
// the top, the DVI and HDMI timing limits and lists of family 0, and the
// limits of the VGA offsets.

#include "ui/pages/input_source_page.h"

#include "model/model_range.h"
#include "ui/pages/page_config_rules.h"
#include "ui/pages/vga_rules.h"
#include "ui/screen/resolution_list.h"
#include "ui/common/page_placement.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>

namespace {

// The W, H and rate edits of one timing input take an EDID range's limits.
void setTimingLimits(QWidget *page, const char *input, const EdidLimits &limits)
{
    const auto edit = [page, input](const char *field) {
        return page->findChild<SpinEdit *>(
            QStringLiteral("RzSpinEditEx_M_%1_%2").arg(QLatin1String(input), QLatin1String(field)));
    };
    setLimitsQuietly(edit("W"), limits.wMax, limits.wMin);
    setLimitsQuietly(edit("H"), limits.hMax, limits.hMin);
    setLimitsQuietly(edit("Freq"), limits.rateMax, limits.rateMin);
}

} // namespace

void InputSourcePage::configurePanels(const tag_KSMRange &range)
{
    const std::optional<VgaPanels> panels = vgaPanelsFor(range);
    if (!panels)
        return;
    const auto panel = [this](const char *name) { return namedControl(this, name); };
    const bool family0 = range.KSM_Protocol == 0;
    QWidget *edid = panel("rzpnl_EDID_Source");
    QWidget *timings = panel("rzpnl_M_EDID_Source");
    QWidget *vga = panel("rzpnl_VGA_Adjust");
    QWidget *ddc = panel("rzpnl_DDC");
    QWidget *vgaAdc = panel("rzpnl_VGA_ADC");
    QWidget *cvbsAdc = panel("rzpnl_CVBS_ADC");
    QWidget *adc = panel("rzpnl_ADC");
    edid->setVisible(!family0);
    timings->setVisible(family0);
    vga->setVisible(panels->vgaAdjust);
    ddc->setVisible(panels->ddc);
    // Family 0 names the DDC writing as the other families do, so a former
    // model's label never stays.
    if (panels->ddc) {
        namedControl(this, "lbl_DDC_Writing")->setVisible(panels->ddcGeneral);
        namedControl(this, "lbl_VGA_DDC")->setVisible(!panels->ddcGeneral);
    }
    vgaAdc->setVisible(panels->vgaAdc);
    cvbsAdc->setVisible(panels->cvbsAdc);
    adc->setVisible(panels->adc);
    stackColumn({edid, timings, vga, ddc, vgaAdc, cvbsAdc, adc}, edid->y(), 0);

    if (!family0)
        return;
    const InputTimingLimits limits = inputTimingLimits(range);
    if (limits.dvi)
        setTimingLimits(this, "DVI", *limits.dvi);
    if (limits.hdmi)
        setTimingLimits(this, "HDMI", *limits.hdmi);
    fillResolutionList(cbb_M_DVI_ResoOrd, range.Reso_In_DVI_Array);
    fillResolutionList(cbb_M_HDMI_ResoOrd, range.Reso_In_HDMI_Array);
}

void InputSourcePage::configureVgaLimits(const tag_KSMRange &range)
{
    setLimitsQuietly(namedControl<SpinEdit>(this, "RzSpinEdit_VGA_X"), range.Range_VGA_X_Max,
                     range.Range_VGA_X_Min);
    setLimitsQuietly(namedControl<SpinEdit>(this, "RzSpinEdit_VGA_Y"), range.Range_VGA_Y_Max,
                     range.Range_VGA_Y_Min);
}
