// The LED screen sheet's handlers: typing the LED and output sizes, the
// refresh list, the splice mode list and the splice type buttons, and the
// wiring of the sheet's controls to them.

#include "ui/screen/led_page.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "ui/screen/led_checks.h"
#include "ui/screen/led_fitting.h"
#include "ui/screen/led_output_edits.h"
#include "ui/screen/led_splice_mode.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// Clamps the edit's value into a Word's range. Example: -5 becomes 0 and 70000 becomes 65535.
Word typedWord(const SpinEdit *edit)
{
    return static_cast<Word>(std::clamp<std::int64_t>(edit->Value(), 0, 0xFFFF));
}

int ledEditOf(Axis axis)
{
    return axis == Axis::Width ? EditLedW : EditLedH;
}

// k = 0 picks the LED size edit for the axis; k = 1 to 4 picks that output's W or H edit.
int sizeEdit(int k, Axis axis)
{
    return k == 0 ? ledEditOf(axis) : outEdit(k, axis == Axis::Width ? FieldW : FieldH);
}

} // namespace

// Fills ledEdits and connects the sheet's handlers, so it must run before any handler reads
// ledEdits. The LED width and height sit at EditLedW and EditLedH, and output fields at outEdit(k,
// field).
void LedScreenPage::wireLedSheet()
{
    ledEdits[EditLedW] = RzSpinEditEx_LED_W;
    ledEdits[EditLedH] = RzSpinEditEx_LED_H;
    // Indexed by the OutField value, so these texts must stay in the order FieldX, FieldY, FieldW,
    // FieldH.
    const char *fields[4] = {"X", "Y", "W", "H"};
    for (int k = 1; k <= 4; ++k) {
        for (const OutField field : {FieldX, FieldY, FieldW, FieldH}) {
            const QString name =
                QStringLiteral("RzSpinEditEx_LED_Out%1_%2").arg(k).arg(QLatin1String(fields[field]));
            ledEdits[std::size_t(outEdit(k, field))] = findChild<SpinEdit *>(name);
        }
    }
    // The splice type radios are looked up by name here, before the connects below use them.
    rzrdbtn_Splic_Equal = findChild<QRadioButton *>(QStringLiteral("rzrdbtn_Splic_Equal"));
    rzrdbtn_Splic_Unequal = findChild<QRadioButton *>(QStringLiteral("rzrdbtn_Splic_Unequal"));

    connect(RzSpinEditEx_LED_W, &SpinEdit::changed, this, &LedScreenPage::RzSpinEditEx_LED_WChange);
    connect(RzSpinEditEx_LED_H, &SpinEdit::changed, this, &LedScreenPage::RzSpinEditEx_LED_HChange);
    connect(RzSpinEditEx_LED_W, &SpinEdit::exited, this, &LedScreenPage::RzSpinEditEx_LED_WExit);
    connect(RzSpinEditEx_LED_H, &SpinEdit::exited, this, &LedScreenPage::RzSpinEditEx_LED_HExit);
    connect(RzSpinEditEx_LED_W, &SpinEdit::keyDown, this,
            [this](int key) { RzSpinEditEx_LED_WKeyDown(key); });
    connect(RzSpinEditEx_LED_H, &SpinEdit::keyDown, this,
            [this](int key) { RzSpinEditEx_LED_HKeyDown(key); });
    // The output W and H edits; their X and Y edits are derived and have no
    // handler that does anything.
    for (int k = 1; k <= 4; ++k) {
        // Each output size edit refits on every change, and commits on leaving the edit or on an
        // Enter key.
        for (const Axis axis : {Axis::Width, Axis::Height}) {
            SpinEdit *edit = ledEdits[std::size_t(sizeEdit(k, axis))];
            connect(edit, &SpinEdit::changed, this,
                    [this, k, axis] { RzSpinEditEx_LED_Out_Change(k, axis); });
            connect(edit, &SpinEdit::exited, this, [this, k, axis] { Commit_Out(k, axis); });
            connect(edit, &SpinEdit::keyDown, this, [this, k, axis](int key) {
                if (SpinEdit::isEnterKey(key))
                    Commit_Out(k, axis);
            });
        }
    }

    connect(cbb_LED_Freq, &QComboBox::currentIndexChanged, this, &LedScreenPage::cbb_LED_FreqChange);
    connect(cbb_Splic_mode, &QComboBox::currentIndexChanged, this,
            &LedScreenPage::cbb_Splic_modeChange);
    connect(rzrdbtn_Splic_Equal, &QRadioButton::clicked, this,
            &LedScreenPage::rzrdbtn_Splic_EqualClick);
    connect(rzrdbtn_Splic_Unequal, &QRadioButton::clicked, this,
            &LedScreenPage::rzrdbtn_Splic_UnequalClick);
    // Both send buttons share one click handler.
    connect(rzbtbtn_LEDscreen, &QPushButton::clicked, this, &LedScreenPage::rzbtbtn_LEDscreenClick);
    connect(rzbtbtn_LED_Setup, &QPushButton::clicked, this, &LedScreenPage::rzbtbtn_LEDscreenClick);
}

// --- Typing -----------------------------------------------------------------

void LedScreenPage::applyFit(const LedFit &fit, int edit, Word stored)
{
    // Without a current device, nothing happens, not even a snap-back.
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    switch (fit.act) {
    case LedTyping::Ignore:
        break;
    // Written quietly, so the change handler does not run again for the restored value.
    case LedTyping::SnapBack:
        // The size follows the outputs (or the mode): the stored one stays.
        setValueQuietly(ledEdits[std::size_t(edit)], std::int64_t(stored));
        break;
    case LedTyping::Fitted:
        // Writes the fitted layout into the edits that layoutEdits selects, then stores in the
        // device's set what those edits show.
        putLayout(fit.layout, device->KSM_FilePara, layoutEdits());
        break;
    }
}

// Compares the typed LED size with the stored layout and lets fitLedWidth or fitLedHeight decide.
// stored.size(axis) is the value a snap-back restores.
void LedScreenPage::ledSizeChange(Axis axis)
{
    const int edit = ledEditOf(axis);
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    // Skipped while Set_LEDOnChange has detached this edit, as during the range writes.
    if (handlerDetached(edit) || !device)
        return;
    const LedLayout stored = ledLayoutOf(device->KSM_FilePara);
    const Word typed = typedWord(ledEdits[std::size_t(edit)]);
    // The callback lets the fit rule reload splice limits and reapply the edit ranges through
    // reloadSplice.
    const SpliceReload reload = spliceReload();
    applyFit(axis == Axis::Width ? fitLedWidth(stored, typed, m_shell.session().CurrentModelRange, reload)
                                 : fitLedHeight(stored, typed, m_shell.session().CurrentModelRange, reload),
             edit, stored.size(axis));
}

void LedScreenPage::RzSpinEditEx_LED_WChange()
{
    ledSizeChange(Axis::Width);
}

void LedScreenPage::RzSpinEditEx_LED_HChange()
{
    ledSizeChange(Axis::Height);
}

// k is 1-based, so the stored output for edit k is out[k - 1].
void LedScreenPage::RzSpinEditEx_LED_Out_Change(int k, Axis axis)
{
    const int edit = sizeEdit(k, axis);
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (handlerDetached(edit) || !device)
        return;
    const LedLayout stored = ledLayoutOf(device->KSM_FilePara);
    const Word typed = typedWord(ledEdits[std::size_t(edit)]);
    applyFit(refitUnequal(stored, k, axis, typed, m_shell.session().CurrentModelRange, spliceReload()), edit,
             stored.out[std::size_t(k - 1)].size(axis));
}

// Leaving the width edit commits the typed width.
void LedScreenPage::RzSpinEditEx_LED_WExit()
{
    Commit_LED_W();
}

void LedScreenPage::RzSpinEditEx_LED_HExit()
{
    Commit_LED_H();
}

void LedScreenPage::RzSpinEditEx_LED_WKeyDown(int key)
{
    if (SpinEdit::isEnterKey(key))
        Commit_LED_W();
}

void LedScreenPage::RzSpinEditEx_LED_HKeyDown(int key)
{
    if (SpinEdit::isEnterKey(key))
        Commit_LED_H();
}

// --- Refresh, splice mode and type ------------------------------------------

void LedScreenPage::cbb_LED_FreqChange()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &para = device->KSM_FilePara;
    // refreshChange compares the stored rate with the list's text. Ignore leaves the set
    // untouched; any other result stores the new rate.
    const RefreshChange change = refreshChange(para.LED_Freq, cbb_LED_Freq->currentText(),
                                               m_shell.session().CurrentModelRange);
    if (change.act == RefreshAct::Ignore)
        return;
    para.LED_Freq = change.freq;
    if (change.act == RefreshAct::StoreAndCheck) {
        // The size and the outputs fitted to the new rate, as a new set.
        const TKSM_para blank;
        bool changed = false;
        Check_LEDSplicParas(para, blank, false, changed);
    }
}

// Applies the rule's check as a splice check. For a mode choice it also switches the splicing tab
// to the mode's sheet when there is one, and may show the fixed mode.
void LedScreenPage::spliceChanged(const SpliceChange &change, bool modeChosen)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!change.acted || !device)
        return;
    TKSM_para &para = device->KSM_FilePara;
    bool changed = false;
    applyCheck(change.check, para, true, changed);
    if (modeChosen) {
        const int sheet = spliceModeSheet(para.DeviceMode);
        if (sheet >= 0)
            rzpgcntrl_Splicing->setCurrentIndex(sheet);
        if (change.showFixedMode)
            m_shell.Show_FixedMode(para.DeviceMode, para.Usermode);
    }
    // Set whenever a change acted on a current device, whether or not the check changed the
    // layout.
    m_shell.state().m_LED_Changed = true;
}

void LedScreenPage::cbb_Splic_modeChange()
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    const std::vector<Word> modes = spliceListModes();
    const int item = cbb_Splic_mode->currentIndex();
    // An index outside the list, such as -1 for an empty list, selects mode 0.
    const Word selected = item >= 0 && item < int(modes.size()) ? modes[std::size_t(item)] : 0;
    spliceChanged(spliceModeChange(ledLayoutOf(device->KSM_FilePara), selected, m_shell.session().CurrentModelRange,
                                   spliceReload()),
                  true);
}

void LedScreenPage::splicTypeChosen(Word type)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    spliceChanged(spliceTypeClick(ledLayoutOf(device->KSM_FilePara), type, m_shell.session().CurrentModelRange,
                                  spliceReload()),
                  false);
}

void LedScreenPage::rzrdbtn_Splic_EqualClick()
{
    // Type 0 is the equal split and type 1 the unequal one.
    splicTypeChosen(0);
}

void LedScreenPage::rzrdbtn_Splic_UnequalClick()
{
    splicTypeChosen(1);
}
