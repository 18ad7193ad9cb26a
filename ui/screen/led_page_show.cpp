// The LED screen page's part of showing a parameter set: the refresh rate,
// the splice mode and LED size of families 1 to 3, and the output
// resolution sheet of family 0.

#include "ui/screen/led_page.h"

#include "model/ksm_para.h"
#include "model/model_range.h"
#include "model/tables.h"
#include "model/translation.h"
#include "ui/common/param_writes.h"
#include "ui/screen/led_fitting.h"
#include "ui/common/main_shell.h"
#include "ui/common/show_controls.h"
#include "ui/screen/resolution_list_rules.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalBlocker>

#include <cmath>

namespace {

// The text of the list's item for a splice mode (1 to 4), empty for others.
QString spliceModeText(Word mode)
{
    // Example: mode 2 gives the translated second name, and mode 0 gives an empty string.
    return mode >= 1 && mode <= SpliceModeNames.size() ? _(SpliceModeNames[mode - 1]) : QString();
}

} // namespace

// Leaves the list alone when the rate is within the model's range, unchanged from old and already
// shown. Otherwise ledRefreshShown picks the rate to store and the item to show.
void LedScreenPage::showRefreshRate(TKSM_para &para, const TKSM_para &old, bool compare)
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    const bool inRange = range.Enable_OutFreq && para.LED_Freq >= range.Range_LED_Freq_Min
                         && para.LED_Freq <= range.Range_LED_Freq_Max;
    if (inRange && compare && para.LED_Freq == old.LED_Freq
        && cbb_LED_Freq->currentText() == QString::number(para.LED_Freq))
        return;
    const RefreshShown shown = ledRefreshShown(para.LED_Freq, range, listItems(cbb_LED_Freq));
    // The stored rate may be replaced by one the list can show.
    para.LED_Freq = shown.freq;
    if (shown.item >= 0)
        showItem(cbb_LED_Freq, shown.item);
}

void LedScreenPage::showSpliceScreen(TKSM_para &para, const TKSM_para &old, bool compare,
                                     bool &changed)
{
    const tag_KSMRange &range = m_shell.session().CurrentModelRange;
    if (range.Range_Splic_Mode != 0) {
        // The mode is shown again unless a comparison finds the same mode already displayed as the
        // list's text.
        const bool modeShown = !(compare && para.DeviceMode == old.DeviceMode
                                 && cbb_Splic_mode->currentText() == spliceModeText(para.DeviceMode));
        if (modeShown)
            Show_SplicMode(para, changed);
        // Splice limits reload when the mode was shown again or the LED width changed; 1 is passed
        // as the axis argument.
        if (modeShown || para.LED_W != old.LED_W)
            reloadSplice(para.DeviceMode, para.LED_W, 1);
        Check_LEDSplicParas(para, old, compare, changed);
        return;
    }
    // A model without splice modes keeps mode 0 and the edit ranges for mode 0.
    para.DeviceMode = 0;
    Init_LEDSplicRange(0);
    // Models with either Txc enable take the plain check; the others take the splice check.
    if (range.Enable_Txc1 || range.Enable_Txc2)
        Check_LEDParas(para, old, compare, changed);
    else
        Check_LEDSplicParas(para, old, compare, changed);
}

void LedScreenPage::showOutputResolution(TKSM_para &para, const TKSM_para &old, bool compare,
                                         bool &changed)
{
    // Checking one of the two releases the other.
    const QSignalBlocker autoQuiet(rzrdbtn_M_Reso_Auto);
    const QSignalBlocker manualQuiet(rzrdbtn_M_Reso_User);
    (para.ResoOut_Mode ? rzrdbtn_M_Reso_User : rzrdbtn_M_Reso_Auto)->setChecked(true);

    // Any preset result marks the set changed, even when only the shown item moved.
    if (const std::optional<PresetShow> list =
            resolutionListShow(para.ResoOut_Ord, old.ResoOut_Ord, compare,
                               cbb_M_Out_ResoOrd->currentText(), listItems(cbb_M_Out_ResoOrd))) {
        if (list->item >= 0)
            showItem(cbb_M_Out_ResoOrd, list->item);
        if (list->storeNumber)
            para.ResoOut_Ord = *list->storeNumber;
        changed = true;
    }

    // The ranges are set before the values below are shown, so they are shown against this set's
    // limits.
    Init_ResoOutRange(para);

    changed |= showClampedValue(RzSpinEditEx_M_Out_ResoL, para.ResoOut_L, old.ResoOut_L, compare);
    changed |= showClampedValue(RzSpinEditEx_M_Out_ResoV, para.ResoOut_V, old.ResoOut_V, compare);
    changed |= showClampedValue(RzSpinEditEx_M_Out_ResoFreq, para.ResoOut_Freq, old.ResoOut_Freq,
                                compare);

    // The LED size: below the page's minimum it takes the minimum, above the
    // edit's maximum the maximum; the rate by the edit's limits.
    const LedLimits &limits = m_shell.state().led;
    SpinEdit *ledW = RzSpinEditEx_M_LED_W;
    SpinEdit *ledH = RzSpinEditEx_M_LED_H;
    // Example: with a minimum of 64 and an edit maximum of 1920.7, 32 becomes 64, 2000 becomes
    // 1920 and 800 stays.
    const auto fitSize = [](Word value, std::uint32_t min, double max) -> Word {
        if (value < min)
            return saturatedWord(min);
        const double top = std::floor(max);
        return value > top ? saturatedWord(std::int64_t(top)) : value;
    };
    // The LED size is fitted in the set first, so the edits then show the fitted values.
    para.LED_W = fitSize(para.LED_W, limits.m_LED_W_Min, ledW->Max());
    para.LED_H = fitSize(para.LED_H, limits.m_LED_H_Min, ledH->Max());
    changed |= showClampedValue(ledW, para.LED_W, old.LED_W, compare);
    changed |= showClampedValue(ledH, para.LED_H, old.LED_H, compare);
    changed |= showClampedValue(RzSpinEditEx_M_LED_Freq, para.LED_Freq, old.LED_Freq, compare);
}
