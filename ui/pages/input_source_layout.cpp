// The input page's panels for a model: the EDID group (families 1 to 3) or
// the DVI and HDMI timings (family 0) at the top, then the VGA adjustment,
// DDC writing and calibration panels the model has, stacked without gaps.

#include "ui/pages/input_source_page.h"

#include "model/model_range.h"

#include <QFrame>
#include <QLabel>

#include <initializer_list>

namespace {

// Puts w directly below the first shown panel of `above`, else below base.
void stackBelow(QWidget *w, std::initializer_list<QWidget *> above, QWidget *base)
{
    QWidget *anchor = base;
    for (QWidget *a : above) {
        if (!a->isHidden()) {
            anchor = a;
            break;
        }
    }
    w->move(w->x(), anchor->y() + anchor->height());
}

} // namespace

void InputSourcePage::showPanels(const tag_KSMRange &range)
{
    const std::optional<VgaPanels> shown = vgaPanelsFor(range);
    if (!shown)
        return; // a family outside 0 to 3 leaves the panels as they are
    const auto panel = [this](const char *name) { return findChild<QFrame *>(QString::fromLatin1(name)); };
    QFrame *edid = panel("rzpnl_EDID_Source"), *timings = panel("rzpnl_M_EDID_Source");
    QFrame *vga = panel("rzpnl_VGA_Adjust"), *ddc = panel("rzpnl_DDC"), *adc = panel("rzpnl_ADC");
    QFrame *vgaAdc = panel("rzpnl_VGA_ADC"), *cvbsAdc = panel("rzpnl_CVBS_ADC");

    const bool family0 = range.KSM_Protocol == 0;
    QFrame *base = family0 ? timings : edid;
    timings->setHidden(!family0);
    edid->setHidden(family0);

    vga->setHidden(!shown->vgaAdjust);
    stackBelow(vga, {}, base);
    ddc->setHidden(!shown->ddc);
    // Family 0 labels its DDC writing as the design does, so that a model
    // shown before does not leave its label behind.
    findChild<QLabel *>(QStringLiteral("lbl_DDC_Writing"))->setHidden(!shown->ddcGeneral || family0);
    findChild<QLabel *>(QStringLiteral("lbl_VGA_DDC"))->setHidden(shown->ddcGeneral && !family0);
    stackBelow(ddc, {vga}, base);

    adc->setHidden(!shown->adc);
    vgaAdc->setHidden(!shown->vgaAdc);
    cvbsAdc->setHidden(!shown->cvbsAdc);
    stackBelow(vgaAdc, {ddc, vga}, base);
    stackBelow(cvbsAdc, {vgaAdc, ddc, vga}, base);
    stackBelow(adc, {ddc, vga}, base);
}
