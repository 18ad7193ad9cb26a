// The LED screen sheet's routines that the shell and the handlers share: the
// handler switch, the copy of the edits into the edited set, the splice mode
// shown, the edit ranges, the validation of a set and what a rule's result
// leaves the page to do.

#include "ui/screen/led_page.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "ui/screen/led_checks.h"
#include "ui/screen/led_splice_mode.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>

#include <algorithm>

namespace {

// What an edit shows, as the set keeps it (a 16-bit size or position).
Word editWord(const SpinEdit *edit)
{
    return static_cast<Word>(std::clamp<std::int64_t>(edit->Value(), 0, 0xFFFF));
}

void applyRange(SpinEdit *edit, const EditRange &range, bool withStep)
{
    writeQuietly(edit, [&] {
        edit->setLimits(double(range.min), double(range.max));
        if (withStep)
            edit->setIncrement(double(range.step));
    });
}

// The output edits of one output from a range table; the X and Y steps are
// left to the edits.
void applyOutputRanges(const std::array<SpinEdit *, LedEditCount> &edits, int k,
                       const LedEditRanges &ranges)
{
    for (const OutField field : {FieldX, FieldY, FieldW, FieldH}) {
        const int e = outEdit(k, field);
        applyRange(edits[std::size_t(e)], ranges.of(e), field == FieldW || field == FieldH);
    }
}

} // namespace

void LedScreenPage::Set_LEDOnChange(Byte enable, Word mask)
{
    const std::uint32_t edits = ledEditsOfMask(mask);
    if (enable == 1)
        m_ledDetached &= ~edits;
    else
        m_ledDetached |= edits;
}

bool LedScreenPage::handlerDetached(int edit) const
{
    return (m_ledDetached >> edit) & 1u;
}

void LedScreenPage::Save_LEDParas()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    LedLayout layout = ledLayoutOf(device->KSM_FilePara);
    for (int e = 0; e < LedEditCount; ++e)
        setLedEditValue(layout, e, editWord(ledEdits[std::size_t(e)]));
    storeLedLayout(layout, device->KSM_FilePara);
}

std::vector<Word> LedScreenPage::spliceListModes() const
{
    std::vector<Word> modes;
    for (int i = 0; i < cbb_Splic_mode->count(); ++i)
        modes.push_back(spliceModeOfName(cbb_Splic_mode->itemText(i)));
    return modes;
}

void LedScreenPage::Show_SplicMode(TKSM_para &para, bool &changed)
{
    const SplicModeShown shown = showSplicMode(para.DeviceMode, spliceListModes());
    if (shown.item >= 0)
        setIndexQuietly(cbb_Splic_mode, shown.item);
    para.DeviceMode = shown.mode;
    changed = changed || shown.changed;
    if (shown.sheet >= 0)
        rzpgcntrl_Splicing->setCurrentIndex(shown.sheet);
}

void LedScreenPage::Init_LEDRange()
{
    if (!ledSheetFamily(m_shell.session().CurrentModelRange))
        return;
    const LedEditRanges ranges = ledBaseEditRanges(m_shell.session().CurrentModelRange);
    applyRange(RzSpinEditEx_LED_W, ranges.ledW, true);
    applyRange(RzSpinEditEx_LED_H, ranges.ledH, true);
    // Hidden outputs (the model lacks them) keep their ranges.
    for (int k = 1; k <= 4; ++k) {
        if (!rzgrpbx_LED_Output[std::size_t(k - 1)]->isHidden())
            applyOutputRanges(ledEdits, k, ranges);
    }
    // Both range routines end with their edits' handlers attached.
    Set_LEDOnChange(1, 31);
}

void LedScreenPage::Init_LEDSplicRange(Word mode)
{
    if (!ledSheetFamily(m_shell.session().CurrentModelRange))
        return;
    const LedEditRanges ranges = ledEditRanges(mode, m_shell.session().CurrentModelRange);
    applyRange(RzSpinEditEx_LED_W, ranges.ledW, true);
    applyRange(RzSpinEditEx_LED_H, ranges.ledH, true);
    if (ranges.outputsSet) {
        for (int k = 1; k <= 4; ++k)
            applyOutputRanges(ledEdits, k, ranges);
    }
    Set_LEDOnChange(1, ranges.outputsSet ? 31 : 1);
}

bool LedScreenPage::reloadSplice(Word mode, Word size, Word axis)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    const bool loaded =
        ApplySpliceLimits(m_shell.session().CurrentModelRange, device ? device->KSM_Type : Word(0), mode, size, axis);
    Init_LEDSplicRange(mode);
    return loaded;
}

SpliceReload LedScreenPage::spliceReload()
{
    return [this](Word mode, Word size, Word axis) { return reloadSplice(mode, size, axis); };
}

void LedScreenPage::writeLedEdits(const LedLayout &layout, std::uint32_t edits)
{
    for (int e = 0; e < LedEditCount; ++e) {
        if (!((edits >> e) & 1u))
            continue;
        SpinEdit *edit = ledEdits[std::size_t(e)];
        const Word value = ledEditValue(layout, e);
        // An edit that already shows the value keeps its text (and the
        // operator's cursor).
        if (edit->cleanText() != QString::number(value))
            setValueQuietly(edit, std::int64_t(value));
    }
}

void LedScreenPage::putLayout(const LedLayout &layout, TKSM_para &para, std::uint32_t edits)
{
    writeLedEdits(layout, edits);
    storeLedLayout(layout, para);
    // The set keeps what the edits show, as they clamp what is written.
    LedLayout shown = ledLayoutOf(para);
    for (int e = 0; e < LedEditCount; ++e) {
        if ((edits >> e) & 1u)
            setLedEditValue(shown, e, editWord(ledEdits[std::size_t(e)]));
    }
    storeLedLayout(shown, para);
}

std::uint32_t LedScreenPage::layoutEdits() const
{
    // Without splice modes the outputs are neither shown nor typed: their
    // fields stay as the set has them.
    return hasSpliceModes(m_shell.session().CurrentModelRange) ? (1u << LedEditCount) - 1
                                             : (1u << EditLedW) | (1u << EditLedH);
}

void LedScreenPage::refreshCanvas(TKSM_para &para)
{
    m_shell.Init_InputInfo(para);
    m_shell.rebuildCanvas();
}

void LedScreenPage::applyCheck(const LedCheck &check, TKSM_para &para, bool splice, bool &changed)
{
    writeLedEdits(check.layout, check.writes);
    LedLayout layout = check.layout;
    bool layoutChanged = check.changed;
    // An edit whose own range is narrower than the rule's shows less: the set
    // takes what it shows (the height only on the plain check).
    const auto takeBack = [&](int e) {
        const Word shown = editWord(ledEdits[std::size_t(e)]);
        if (shown != ledEditValue(layout, e)) {
            setLedEditValue(layout, e, shown);
            layoutChanged = true;
        }
    };
    takeBack(EditLedW);
    if (!splice)
        takeBack(EditLedH);
    storeLedLayout(layout, para);

    if (check.radio == SpliceRadio::Equal)
        setCheckedQuietly(rzrdbtn_Splic_Equal, true);
    else if (check.radio == SpliceRadio::Unequal)
        setCheckedQuietly(rzrdbtn_Splic_Unequal, true);
    if (check.modeChanged) {
        // Cross without four outputs became horizontal: the list and the
        // sheet follow the set's new mode.
        bool replaced = false;
        Show_SplicMode(para, replaced);
    }
    if (splice)
        m_shell.Init_LEDEnable(m_shell.state().m_Enabled, layout.mode, layout.type);
    changed = changed || layoutChanged;
    if (layoutChanged)
        refreshCanvas(para);
}

bool LedScreenPage::Check_LEDParas(TKSM_para &para, const TKSM_para &old, bool compare,
                                   bool &changed)
{
    const LedCheck check =
        checkLedParas(ledLayoutOf(para), ledLayoutOf(old), compare, changed, m_shell.session().CurrentModelRange);
    applyCheck(check, para, false, changed);
    return check.valid;
}

bool LedScreenPage::Check_LEDSplicParas(TKSM_para &para, const TKSM_para &old, bool compare,
                                        bool &changed)
{
    const LedCheck check = checkLedSplicParas(ledLayoutOf(para), ledLayoutOf(old), compare,
                                              changed, m_shell.session().CurrentModelRange, spliceReload());
    applyCheck(check, para, true, changed);
    return check.valid;
}
