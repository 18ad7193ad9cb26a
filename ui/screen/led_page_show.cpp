// The LED screen page's part of showing a parameter set: the refresh rate,
// the splice mode and LED size of families 1 to 3, and the output
// resolution sheet of family 0.

#include "ui/screen/led_page.h"

#include "model/globals.h"
#include "model/ksm_data.h"
#include "model/ksm_para.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/text_utils.h"
#include "model/translation.h"
#include "ui/pages/param_writes.h"
#include "ui/screen/led_fitting.h"
#include "ui/screen/led_layout.h"
#include "ui/screen/led_splice_mode.h"
#include "ui/shell/current_device.h"
#include "ui/shell/main_shell.h"
#include "ui/shell/page_placement.h"
#include "ui/shell/quiet_write.h"
#include "ui/shell/show_controls.h"
#include "ui/shell/show_rules.h"
#include "ui/shell/spin_edit.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTabWidget>

#include <cmath>

namespace {

QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// The text of the list's item for a splice mode (1 to 4), empty for others.
QString spliceModeText(Word mode)
{
    return mode >= 1 && mode <= SpliceModeNames.size() ? _(SpliceModeNames[mode - 1]) : QString();
}

Word deviceModelType()
{
    const TKSM_Data *device = CurrentDevice();
    return device ? device->KSM_Type : SelectedModelType;
}

} // namespace

void LedScreenPage::showRefreshRate(TKSM_para &para, const TKSM_para &old, bool compare)
{
    const tag_KSMRange &range = CurrentModelRange;
    const bool inRange = range.Enable_OutFreq && para.LED_Freq >= range.Range_LED_Freq_Min
                         && para.LED_Freq <= range.Range_LED_Freq_Max;
    if (inRange && compare && para.LED_Freq == old.LED_Freq
        && cbb_LED_Freq->currentText() == QString::number(para.LED_Freq))
        return;
    const RefreshShown shown = ledRefreshShown(para.LED_Freq, range, itemsOf(cbb_LED_Freq));
    para.LED_Freq = shown.freq;
    if (shown.item >= 0)
        showItem(cbb_LED_Freq, shown.item);
}

void LedScreenPage::showSpliceScreen(TKSM_para &para, const TKSM_para &old, bool compare,
                                     bool &changed)
{
    const tag_KSMRange &range = CurrentModelRange;
    if (range.Range_Splic_Mode != 0) {
        const bool modeShown = !(compare && para.DeviceMode == old.DeviceMode
                                 && cbb_Splic_mode->currentText() == spliceModeText(para.DeviceMode));
        if (modeShown)
            Show_SplicMode(para, changed);
        if (modeShown || para.LED_W != old.LED_W) {
            ApplySpliceLimits(deviceModelType(), para.DeviceMode, para.LED_W, 1);
            Init_LEDSplicRange(para.DeviceMode);
        }
        Check_LEDSplicParas(para, old, compare, changed);
        return;
    }
    para.DeviceMode = 0;
    Init_LEDSplicRange(0);
    if (range.Enable_Txc1 || range.Enable_Txc2)
        Check_LEDParas(para, old, compare, changed);
    else
        Check_LEDSplicParas(para, old, compare, changed);
}

void LedScreenPage::showOutputResolution(TKSM_para &para, const TKSM_para &old, bool compare,
                                         bool &changed)
{
    auto *autoMatch = namedControl<QRadioButton>(this, "rzrdbtn_M_Reso_Auto");
    auto *manual = namedControl<QRadioButton>(this, "rzrdbtn_M_Reso_User");
    // Checking one of the two releases the other.
    const QSignalBlocker autoQuiet(autoMatch);
    const QSignalBlocker manualQuiet(manual);
    (para.ResoOut_Mode ? manual : autoMatch)->setChecked(true);

    if (const std::optional<PresetShow> list =
            resolutionListShow(para.ResoOut_Ord, old.ResoOut_Ord, compare,
                               cbb_M_Out_ResoOrd->currentText(), itemsOf(cbb_M_Out_ResoOrd))) {
        if (list->item >= 0)
            showItem(cbb_M_Out_ResoOrd, list->item);
        if (list->storeNumber)
            para.ResoOut_Ord = *list->storeNumber;
        changed = true;
    }

    Init_ResoOutRange(para);

    const auto edit = [this](const char *name) { return namedControl<SpinEdit>(this, name); };
    changed |= showClampedValue(edit("RzSpinEditEx_M_Out_ResoL"), para.ResoOut_L, old.ResoOut_L, compare);
    changed |= showClampedValue(edit("RzSpinEditEx_M_Out_ResoV"), para.ResoOut_V, old.ResoOut_V, compare);
    changed |= showClampedValue(edit("RzSpinEditEx_M_Out_ResoFreq"), para.ResoOut_Freq,
                                old.ResoOut_Freq, compare);

    // The LED size: below the page's minimum it takes the minimum, above the
    // edit's maximum the maximum; the rate by the edit's limits.
    const LedLimits &limits = m_shell.state().led;
    SpinEdit *ledW = edit("RzSpinEditEx_M_LED_W");
    SpinEdit *ledH = edit("RzSpinEditEx_M_LED_H");
    const auto fitSize = [](Word value, std::uint32_t min, double max) -> Word {
        if (value < min)
            return saturatedWord(min);
        const double top = std::floor(max);
        return value > top ? saturatedWord(std::int64_t(top)) : value;
    };
    para.LED_W = fitSize(para.LED_W, limits.m_LED_W_Min, ledW->Max());
    para.LED_H = fitSize(para.LED_H, limits.m_LED_H_Min, ledH->Max());
    changed |= showClampedValue(ledW, para.LED_W, old.LED_W, compare);
    changed |= showClampedValue(ledH, para.LED_H, old.LED_H, compare);
    changed |= showClampedValue(edit("RzSpinEditEx_M_LED_Freq"), para.LED_Freq, old.LED_Freq,
                                compare);
}

// --- Routines of the LED screen work, called by the display ------------------

void LedScreenPage::Show_SplicMode(TKSM_para &para, bool &changed)
{
    // stub: the item and sheet of the set's mode; a mode the list lacks
    // becomes the first item's.
    const SplicModeShown shown =
        showSplicMode(para.DeviceMode, spliceModeItems(CurrentModelRange.Range_Splic_Mode));
    if (shown.item >= 0)
        showItem(cbb_Splic_mode, shown.item);
    para.DeviceMode = shown.mode;
    changed |= shown.changed;
    if (shown.sheet >= 0)
        writeQuietly(rzpgcntrl_Splicing, [&] { rzpgcntrl_Splicing->setCurrentIndex(shown.sheet); });
}

void LedScreenPage::Init_LEDSplicRange(Word mode)
{
    // stub: the limits of the LED size edits for the splice mode.
    if (!ledSheetFamily(CurrentModelRange))
        return;
    const LedEditRanges ranges = ledEditRanges(mode, CurrentModelRange);
    setLimitsQuietly(RzSpinEditEx_LED_W, double(ranges.ledW.max), double(ranges.ledW.min));
    setLimitsQuietly(RzSpinEditEx_LED_H, double(ranges.ledH.max), double(ranges.ledH.min));
}

bool LedScreenPage::Check_LEDParas(TKSM_para &para, const TKSM_para &old, bool compare,
                                   bool &changed)
{
    // stub: the LED size clamped into its edits and shown; the canvas
    // rebuilt when a screen control was rewritten.
    const Word width = para.LED_W;
    const Word height = para.LED_H;
    changed |= showClampedValue(RzSpinEditEx_LED_W, para.LED_W, old.LED_W, compare);
    changed |= showClampedValue(RzSpinEditEx_LED_H, para.LED_H, old.LED_H, compare);
    if (changed) {
        m_shell.Init_InputInfo(para);
        m_shell.rebuildCanvas();
    }
    return width == para.LED_W && height == para.LED_H;
}

bool LedScreenPage::Check_LEDSplicParas(TKSM_para &para, const TKSM_para &old, bool compare,
                                        bool &changed)
{
    // stub: as Check_LEDParas, the mode counting as a screen change.
    changed |= !compare || para.DeviceMode != old.DeviceMode;
    return Check_LEDParas(para, old, compare, changed);
}

void LedScreenPage::Init_ResoOutRange(TKSM_para &para)
{
    // stub: the LED maxima the output resolution leaves (a preset's size and
    // rate, or the custom timing as it stands), on the page's edits.
    Word width = para.ResoOut_L;
    Word height = para.ResoOut_V;
    Word rate = para.ResoOut_Freq;
    if (para.ResoOut_Ord >= 2)
        ParseResolutionText(resolutionName(para.ResoOut_Ord), width, height, rate);
    LedLimits &limits = m_shell.state().led;
    limits.m_LED_W_Max = width;
    limits.m_LED_H_Max = height;
    limits.m_LED_Freq_Max = rate;
    const auto edit = [this](const char *name) { return namedControl<SpinEdit>(this, name); };
    setLimitsQuietly(edit("RzSpinEditEx_M_LED_W"), limits.m_LED_W_Max, limits.m_LED_W_Min);
    setLimitsQuietly(edit("RzSpinEditEx_M_LED_H"), limits.m_LED_H_Max, limits.m_LED_H_Min);
    SpinEdit *freq = edit("RzSpinEditEx_M_LED_Freq");
    setLimitsQuietly(freq, limits.m_LED_Freq_Max, freq->Min());
}
