// The input source page's part of showing a parameter set: family 0's DVI
// and HDMI input resolutions and custom timings.

#include "ui/pages/input_source_page.h"

#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_range.h"
#include "ui/pages/edid_rules.h"
#include "ui/shell/current_device.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/show_controls.h"
#include "ui/shell/show_rules.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QTimer>

#include <tuple>
#include <utility>

namespace {

struct TimingInputShow {
    Word sourceId;
    Word TKSM_paraFields::*number;
    QComboBox *InputSourcePage::*list;
    const char *width, *height, *rate;
};

TKSM_para_EDID *edidOf(TKSM_para &para, Word sourceId)
{
    int index = 0;
    return FindEdidIndex(para, sourceId, index) ? &para.GetEDID_Paras(index) : nullptr;
}

const TKSM_para_EDID *edidOf(const TKSM_para &para, Word sourceId)
{
    int index = 0;
    return FindEdidIndex(para, sourceId, index) ? &para.GetEDID_Paras(index) : nullptr;
}

} // namespace

void InputSourcePage::showInputTimings(TKSM_para &para, const TKSM_para &old, bool compare)
{
    const TimingInputShow inputs[] = {
        {0, &TKSM_paraFields::ResoIn_DVI_Ord, &InputSourcePage::cbb_M_DVI_ResoOrd,
         "RzSpinEditEx_M_DVI_W", "RzSpinEditEx_M_DVI_H", "RzSpinEditEx_M_DVI_Freq"},
        {1, &TKSM_paraFields::ResoIn_HDMI_Ord, &InputSourcePage::cbb_M_HDMI_ResoOrd,
         "RzSpinEditEx_M_HDMI_W", "RzSpinEditEx_M_HDMI_H", "RzSpinEditEx_M_HDMI_Freq"},
    };
    TKSM_Data *device = CurrentDevice();

    // The resolution lists; a number a list lacks takes the first item's,
    // in both sets of the current device.
    for (const TimingInputShow &input : inputs) {
        QComboBox *list = this->*input.list;
        const std::optional<PresetShow> shown =
            resolutionListShow(para.*input.number, old.*input.number, compare,
                               list->currentText(), listItems(list));
        if (!shown)
            continue;
        if (shown->item >= 0)
            showItem(list, shown->item);
        if (shown->storeNumber && device) {
            device->KSM_FilePara.*input.number = *shown->storeNumber;
            device->KSM_Para.*input.number = *shown->storeNumber;
        }
    }

    // The custom timings, when the current device keeps one for the input
    // and the set has it; an entry the previous set lacks counts as changed.
    for (const TimingInputShow &input : inputs) {
        if (!device || !edidOf(std::as_const(device->KSM_FilePara), input.sourceId))
            continue;
        TKSM_para_EDID *entry = edidOf(para, input.sourceId);
        if (!entry)
            continue;
        const TKSM_para_EDID *before = edidOf(old, input.sourceId);
        const bool all = !compare || !before;
        showClampedValue(namedControl<SpinEdit>(this, input.width), entry->EDID_W,
                         before ? before->EDID_W : Word(0), !all);
        showClampedValue(namedControl<SpinEdit>(this, input.height), entry->EDID_H,
                         before ? before->EDID_H : Word(0), !all);
        showClampedValue(namedControl<SpinEdit>(this, input.rate), entry->EDID_Freq,
                         before ? before->EDID_Freq : Word(0), !all);
    }
}

// --- Routines of the input settings work, called by the display --------------

void InputSourcePage::showVga(TKSM_para &shown, const TKSM_para &previous, bool forced)
{
    // stub: the VGA offsets as signed values.
    const std::tuple<const char *, std::int16_t TKSM_paraFields::*, QTimer *> offsets[] = {
        {"RzSpinEdit_VGA_X", &TKSM_paraFields::VGA_X, tmr_VGA_X},
        {"RzSpinEdit_VGA_Y", &TKSM_paraFields::VGA_Y, tmr_VGA_Y},
    };
    for (const auto &[name, field, timer] : offsets) {
        if (showClampedValue(namedControl<SpinEdit>(this, name), shown.*field, previous.*field,
                             !forced))
            timer->stop();
    }
}

void InputSourcePage::Show_EDIDParas()
{
    // stub: the EDID edits of the listed source.
    const TKSM_Data *device = CurrentDevice();
    const Word family = CurrentModelRange.KSM_Protocol;
    if (!device || family < 1 || family > 3)
        return;
    const std::optional<EdidTiming> timing =
        showEdidParas(cbb_EDID_Source->currentIndex(), device->KSM_FilePara, CurrentModelRange);
    if (!timing)
        return;
    setValueQuietly(namedControl<SpinEdit>(this, "RzSpinEditEx_EDID_All_W"), std::int64_t(timing->w));
    setValueQuietly(namedControl<SpinEdit>(this, "RzSpinEditEx_EDID_All_H"), std::int64_t(timing->h));
    setValueQuietly(namedControl<SpinEdit>(this, "RzSpinEditEx_EDID_All_Freq"),
                    std::int64_t(timing->rate));
}
