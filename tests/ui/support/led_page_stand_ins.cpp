#include "ui/support/led_page_stand_ins.h"

#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/screen/led_fitting.h"
#include "ui/screen/led_page.h"
#include "ui/screen/led_splice_mode.h"
#include "ui/screen/output_resolution_rules.h"
#include "ui/shell/current_device.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// The edit shows the value within its limits; the set keeps what it shows.
Word shownWithin(SpinEdit *edit, Word value)
{
    setValueQuietly(edit, std::int64_t(value));
    return Word(edit->Value());
}

bool showFamily0(LedScreenPage &page, TKSM_para &para)
{
    setCheckedQuietly(para.ResoOut_Mode ? page.rzrdbtn_M_Reso_User : page.rzrdbtn_M_Reso_Auto, true);
    std::vector<Word> numbers;
    for (int i = 0; i < page.cbb_M_Out_ResoOrd->count(); ++i)
        numbers.push_back(resolutionNumberOfName(page.cbb_M_Out_ResoOrd->itemText(i)));
    const ResolutionItem shown = resolutionItemFor(para.ResoOut_Ord, numbers);
    if (shown.item >= 0)
        setIndexQuietly(page.cbb_M_Out_ResoOrd, shown.item);
    para.ResoOut_Ord = shown.ord;
    page.Init_ResoOutRange(para);
    para.ResoOut_L = shownWithin(page.RzSpinEditEx_M_Out_ResoL, para.ResoOut_L);
    para.ResoOut_V = shownWithin(page.RzSpinEditEx_M_Out_ResoV, para.ResoOut_V);
    para.ResoOut_Freq = shownWithin(page.RzSpinEditEx_M_Out_ResoFreq, para.ResoOut_Freq);
    para.LED_W = shownWithin(page.RzSpinEditEx_M_LED_W, para.LED_W);
    para.LED_H = shownWithin(page.RzSpinEditEx_M_LED_H, para.LED_H);
    para.LED_Freq = shownWithin(page.RzSpinEditEx_M_LED_Freq, para.LED_Freq);
    return true;
}

bool showSpliced(LedScreenPage &page, TKSM_para &para, const TKSM_para &old, bool compare)
{
    const tag_KSMRange &r = CurrentModelRange;
    const RefreshShown refresh = ledRefreshShown(para.LED_Freq, r);
    para.LED_Freq = refresh.freq;
    if (refresh.item >= 0)
        setIndexQuietly(page.cbb_LED_Freq, refresh.item);
    bool changed = false;
    const TKSM_Data *device = CurrentDevice();
    if (r.Range_Splic_Mode != 0) {
        bool replaced = false;
        page.Show_SplicMode(para, replaced);
        ApplySpliceLimits(device ? device->KSM_Type : Word(0), para.DeviceMode, para.LED_W, 1);
        page.Init_LEDSplicRange(para.DeviceMode);
        page.Check_LEDSplicParas(para, old, compare, changed);
    } else {
        para.DeviceMode = 0;
        page.Init_LEDSplicRange(0);
        if (r.Enable_Txc1 || r.Enable_Txc2)
            page.Check_LEDParas(para, old, compare, changed);
        else
            page.Check_LEDSplicParas(para, old, compare, changed);
    }
    return changed;
}

} // namespace

void configureLedPageForTest(LedScreenPage &page)
{
    // The page's own steps, in the order the shell's configuration runs them.
    tag_KSMRange &range = CurrentModelRange;
    if (range.KSM_Protocol == 0)
        page.configureFamily0(range);
    else
        page.configureSpliceSheet(range);
    page.configureLedSizeLimits(range);
}

bool showLedSetForTest(LedScreenPage &page, TKSM_para &para, const TKSM_para &old, bool compare)
{
    if (CurrentModelRange.KSM_Protocol == 0)
        return showFamily0(page, para);
    return showSpliced(page, para, old, compare);
}
