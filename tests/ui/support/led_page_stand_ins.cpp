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

void limits(SpinEdit *edit, int min, int max)
{
    writeQuietly(edit, [&] { edit->setLimits(min, max); });
}

// The edit shows the value within its limits; the set keeps what it shows.
Word shownWithin(SpinEdit *edit, Word value)
{
    setValueQuietly(edit, std::int64_t(value));
    return Word(edit->Value());
}

void configureFamily0(LedScreenPage &page)
{
    const tag_KSMRange &r = CurrentModelRange;
    page.rzpgcntrl_LED->setCurrentWidget(page.rztbsht_LED_M);
    limits(page.RzSpinEditEx_M_Out_ResoL, r.Range_LED_W_Min, r.Range_LED_W_Max);
    limits(page.RzSpinEditEx_M_Out_ResoV, r.Range_LED_H_Min, r.Range_LED_H_Max);
    limits(page.RzSpinEditEx_M_Out_ResoFreq, r.Range_LED_Freq_Min, r.Range_LED_Freq_Max);
    limits(page.RzSpinEditEx_M_LED_W, r.Range_LED_W_Min, r.Range_LED_W_Max);
    limits(page.RzSpinEditEx_M_LED_H, r.Range_LED_H_Min, r.Range_LED_H_Max);
    limits(page.RzSpinEditEx_M_LED_Freq, r.Range_LED_Freq_Min, r.Range_LED_Freq_Max);
    page.RzSpinEditEx_M_LED_W->setIncrement(r.Range_LED_W_Increment);
    page.RzSpinEditEx_M_LED_H->setIncrement(r.Range_LED_H_Increment);
    writeQuietly(page.cbb_M_Out_ResoOrd, [&] {
        page.cbb_M_Out_ResoOrd->clear();
        for (const Word n : resolutionItems(r.Reso_Array))
            page.cbb_M_Out_ResoOrd->addItem(_(resolutionName(n)));
        page.cbb_M_Out_ResoOrd->setCurrentIndex(0);
    });
}

void configureSpliced(LedScreenPage &page)
{
    tag_KSMRange &r = CurrentModelRange;
    page.rzpgcntrl_LED->setCurrentWidget(page.rztbsht_LED_H);
    page.lbl_LED_Freq->setVisible(r.Enable_OutFreq);
    page.cbb_LED_Freq->setVisible(r.Enable_OutFreq);
    if (r.Enable_OutFreq) {
        writeQuietly(page.cbb_LED_Freq, [&] {
            const int item = frequencyListIndex(page.cbb_LED_Freq->currentText(), r);
            page.cbb_LED_Freq->clear();
            for (const int f : FrequencyChoices)
                page.cbb_LED_Freq->addItem(QString::number(f));
            page.cbb_LED_Freq->setCurrentIndex(item);
        });
    }
    const bool splicing = r.Range_Splic_Mode != 0 && r.Range_LED_OutCount > 1;
    if (splicing) {
        r.Range_LED_OutCount = std::min<Word>(r.Range_LED_OutCount, 4);
        writeQuietly(page.cbb_Splic_mode, [&] {
            page.cbb_Splic_mode->clear();
            for (const Word mode : spliceModeItems(r.Range_Splic_Mode))
                page.cbb_Splic_mode->addItem(_(SpliceModeNames[mode - 1]));
            page.cbb_Splic_mode->setCurrentIndex(0);
        });
    } else {
        r.Range_LED_OutCount = 1;
    }
    page.rzpnl_LED_Splic_Mode->setVisible(splicing);
    page.rzpnl_LED_Splic_Type->setVisible(splicing);
    page.rzpnl_LED_Setup->setVisible(splicing);
    page.rzbtbtn_LED_Setup->setVisible(!splicing);
    for (int k = 0; k < 4; ++k)
        page.rzgrpbx_LED_Output[std::size_t(k)]->setVisible(splicing && k < r.Range_LED_OutCount);
    // Only the splice pictures of the output count.
    const QString count = QString::number(r.Range_LED_OutCount);
    for (QLabel *picture : page.rzpgcntrl_Splicing->findChildren<QLabel *>()) {
        const QString name = picture->objectName();
        if (name.startsWith(QLatin1String("img_Splic_Vertical")) ||
            name.startsWith(QLatin1String("img_Splic_Horizontal")) ||
            name.startsWith(QLatin1String("img_Splic_Out_Copy")))
            picture->setVisible(name.endsWith(count));
    }
    page.Show_SplicLimit();
    writeQuietly(page.RzSpinEditEx_LED_W,
                 [&] { page.RzSpinEditEx_LED_W->setLimits(r.Range_LED_W_Min, r.Range_LED_W_Max); });
    writeQuietly(page.RzSpinEditEx_LED_H,
                 [&] { page.RzSpinEditEx_LED_H->setLimits(r.Range_LED_H_Min, r.Range_LED_H_Max); });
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
    if (CurrentModelRange.KSM_Protocol == 0)
        configureFamily0(page);
    else
        configureSpliced(page);
}

bool showLedSetForTest(LedScreenPage &page, TKSM_para &para, const TKSM_para &old, bool compare)
{
    if (CurrentModelRange.KSM_Protocol == 0)
        return showFamily0(page, para);
    return showSpliced(page, para, old, compare);
}
