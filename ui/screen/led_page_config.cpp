// The LED screen page fitted to a model: which sheet, which rows, outputs
// and send buttons it shows, the limits of its edits and the items of its
// lists. Every write is quiet; the values come later with the parameter
// display.

#include "ui/screen/led_page.h"

#include "model/model_range.h"
#include "model/tables.h"
#include "ui/screen/led_config_rules.h"
#include "ui/screen/led_fitting.h"
#include "ui/screen/resolution_list.h"
#include "ui/common/list_rules.h"
#include "ui/common/page_placement.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Gaps of the splice sheet, in pixels.
constexpr int RefreshRowGap = 9;  // group bottom below the refresh list
constexpr int HeightRowGap = 11;  // ... below the height edit without it
constexpr int SendButtonGap = 10; // ... below the send button
// Vertical space between stacked group boxes and panels, used by placeBelow and by the panel
// heights below.
constexpr int GroupGap = 5;

} // namespace

// Fits the page to a family-0 model: one output, no splice modes from the model and the M sheet
// current. The output-resolution and LED edits are bounded by the model's width, height and rate
// limits.
void LedScreenPage::configureFamily0(tag_KSMRange &range)
{
    // A family-0 model always counts as one LED output, whatever the range held.
    range.Range_LED_OutCount = 1;
    // Cleared so that a language switch does not rebuild the splice mode list from the model's
    // mask.
    m_splicModesFromModel = false;
    writeQuietly(rzpgcntrl_LED, [&] { rzpgcntrl_LED->setCurrentWidget(rztbsht_LED_M); });

    // The M sheet's edits are looked up by object name rather than through members.
    const auto edit = [this](const char *name) { return namedControl<SpinEdit>(this, name); };
    // Limits are passed maximum first, then minimum; the output-resolution horizontal and vertical
    // edits reuse the LED width and height limits.
    setLimitsQuietly(edit("RzSpinEditEx_M_Out_ResoL"), range.Range_LED_W_Max, range.Range_LED_W_Min);
    setLimitsQuietly(edit("RzSpinEditEx_M_Out_ResoV"), range.Range_LED_H_Max, range.Range_LED_H_Min);
    setLimitsQuietly(edit("RzSpinEditEx_M_Out_ResoFreq"), range.Range_LED_Freq_Max,
                     range.Range_LED_Freq_Min);
    SpinEdit *ledW = edit("RzSpinEditEx_M_LED_W");
    SpinEdit *ledH = edit("RzSpinEditEx_M_LED_H");
    setLimitsQuietly(ledW, range.Range_LED_W_Max, range.Range_LED_W_Min);
    setLimitsQuietly(ledH, range.Range_LED_H_Max, range.Range_LED_H_Min);
    // Only the two LED size edits get the model's step; the rate and output-resolution edits keep
    // the step they have.
    writeQuietly(ledW, [&] { ledW->setIncrement(range.Range_LED_W_Increment); });
    writeQuietly(ledH, [&] { ledH->setIncrement(range.Range_LED_H_Increment); });
    setLimitsQuietly(edit("RzSpinEditEx_M_LED_Freq"), range.Range_LED_Freq_Max,
                     range.Range_LED_Freq_Min);

    // The preset list is rebuilt from the model's resolution array.
    fillResolutionList(cbb_M_Out_ResoOrd, range.Reso_Array);
}

// Lays out the splice sheet from the top down. The refresh row sets the LED group's height, and
// that height places the plain send button. The output groups stack below it. The sheet's splicing
// flag then picks either the splice panels with their visible output groups, or the plain send
// button alone.
void LedScreenPage::configureSpliceSheet(tag_KSMRange &range)
{
    // The refresh row, and where the plain send button goes.
    if (range.Enable_OutFreq) {
        lbl_LED_Freq->show();
        cbb_LED_Freq->show();
        rzgrpbx_LEDscreen->resize(rzgrpbx_LEDscreen->width(),
                                  bottomOf(cbb_LED_Freq) + RefreshRowGap);
        // The index is read from the current text before the list is refilled, so the choice can
        // be held across the refill.
        const int shown = frequencyListIndex(cbb_LED_Freq->currentText(), range);
        QStringList rates;
        for (const int rate : FrequencyChoices)
            rates << QString::number(rate);
        // The earlier index and the new item count go to heldItem, which picks the item shown
        // after the quiet refill.
        fillListQuietly(cbb_LED_Freq, rates, heldItem(shown, int(rates.size())));
    } else {
        lbl_LED_Freq->hide();
        cbb_LED_Freq->hide();
        rzgrpbx_LEDscreen->resize(rzgrpbx_LEDscreen->width(),
                                  bottomOf(RzSpinEditEx_LED_H) + HeightRowGap);
    }
    // The plain send button sits at the group's new bottom edge, so it must move after the resize
    // above.
    rzbtbtn_LED_Setup->move(rzbtbtn_LED_Setup->x(), rzgrpbx_LEDscreen->height());

    // Output groups are chained GroupGap apart: the first below the LED group, each next below the
    // one before. Positions are set even for groups hidden later.
    placeBelow(rzgrpbx_LED_Output[0], rzgrpbx_LEDscreen, GroupGap);
    for (size_t k = 1; k < rzgrpbx_LED_Output.size(); ++k)
        placeBelow(rzgrpbx_LED_Output[k], rzgrpbx_LED_Output[k - 1], GroupGap);

    const LedSheetConfig sheet = ledSheetConfig(range);
    // The sheet rule's output count overwrites the range's count, which is why range is taken by
    // non-const reference.
    range.Range_LED_OutCount = sheet.outputs;
    m_splicModesFromModel = sheet.splicing;
    if (sheet.splicing) {
        // false keeps the list's former selection, held against the new item count, instead of
        // leaving it unset.
        Init_SplicModeItems(range.Range_Splic_Mode, false);
        rzpnl_LED_Setup->show();
        rzbtbtn_LED_Setup->hide();
        rzpnl_LED_Splic_Mode->show();
        rzpnl_LED_Splic_Type->show();
        // last tracks the lowest visible output group, so the screen panel ends GroupGap below it.
        // Example: with 2 outputs, groups 0 and 1 show and the panel ends below group 1.
        QGroupBox *last = nullptr;
        for (size_t k = 0; k < rzgrpbx_LED_Output.size(); ++k) {
            const bool shown = k < sheet.outputs;
            rzgrpbx_LED_Output[k]->setVisible(shown);
            if (shown)
                last = rzgrpbx_LED_Output[k];
        }
        rzpnl_LED_Screen->resize(rzpnl_LED_Screen->width(), bottomOf(last) + GroupGap);

        // The pictures of the output count.
        for (const char *kind : {"img_Splic_Vertical_%1", "img_Splic_Horizontal_%1",
                                 "img_Splic_Out_Copy%1"}) {
            // Each picture kind has one label per count, and only the label matching the output
            // count shows; a missing label is skipped. Example: with 3 outputs,
            // img_Splic_Vertical_3 shows and the other counts of that kind hide.
            for (int count = 1; count <= MaxLedOutputs; ++count) {
                const QString name = QString::fromLatin1(kind).arg(count);
                if (auto *picture = findChild<QLabel *>(name))
                    picture->setVisible(count == sheet.outputs);
            }
        }
        Show_SplicLimit();
    } else {
        // Without splicing, the LED group grows to hold the send button and the screen panel ends
        // just below the group.
        rzpnl_LED_Setup->hide();
        rzbtbtn_LED_Setup->show();
        rzgrpbx_LEDscreen->resize(rzgrpbx_LEDscreen->width(),
                                  bottomOf(rzbtbtn_LED_Setup) + SendButtonGap);
        rzpnl_LED_Screen->resize(rzpnl_LED_Screen->width(), bottomOf(rzgrpbx_LEDscreen) + GroupGap);
        rzpnl_LED_Splic_Mode->hide();
        rzpnl_LED_Splic_Type->hide();
        for (QGroupBox *output : rzgrpbx_LED_Output)
            output->hide();
    }
    // Stacks the four panels in this order, starting from the splice-mode panel's current top;
    // hidden panels are passed as well.
    stackColumn({rzpnl_LED_Splic_Mode, rzpnl_LED_Splic_Type, rzpnl_LED_Screen, rzpnl_LED_Setup},
                rzpnl_LED_Splic_Mode->y(), 0);
    // Written quietly and last, so the H sheet becomes current without firing the tab control's
    // change handler.
    writeQuietly(rzpgcntrl_LED, [&] { rzpgcntrl_LED->setCurrentWidget(rztbsht_LED_H); });
}

void LedScreenPage::configureLedSizeLimits(const tag_KSMRange &range)
{
    Set_LEDOnChange(false, 1);
    setLimitsQuietly(RzSpinEditEx_LED_W, range.Range_LED_W_Max, range.Range_LED_W_Min);
    setLimitsQuietly(RzSpinEditEx_LED_H, range.Range_LED_H_Max, range.Range_LED_H_Min);
    Set_LEDOnChange(true, 1);
}

void LedScreenPage::Init_SplicModeItems(Word mask, bool leaveSelection)
{
    const int former = cbb_Splic_mode->currentIndex();
    const QStringList modes = spliceModeTexts(mask);
    fillListQuietly(cbb_Splic_mode, modes, leaveSelection ? -1 : heldItem(former, int(modes.size())));
}
