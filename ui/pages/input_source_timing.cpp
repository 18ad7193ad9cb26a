// The input page's custom input timing of protocol family 0: the DVI and HDMI
// preset lists, the width, height and rate commits and the sends.

#include "ui/pages/input_source_page.h"

#include "link/prompt_service.h"
#include "model/device_lookup.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/pages/page_write.h"
#include "ui/screen/led_enable_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/show_controls.h"
#include "ui/screen/resolution_list_rules.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The controls of one input, by the prefix of their names.
struct TimingControls {
    QComboBox *list;
    SpinEdit *w, *h, *rate;
    QPushButton *send;
};

// Each name is built from the input's prefix; DVI gives cbb_M_DVI_ResoOrd, RzSpinEditEx_M_DVI_W
// and so on. The callers in this file use all five pointers, so the page has to hold every one of
// these named children for both inputs.
TimingControls controlsOf(const QWidget *page, TimingInput input)
{
    const QString in = input == TimingInput::DVI ? QStringLiteral("DVI") : QStringLiteral("HDMI");
    return {page->findChild<QComboBox *>(QStringLiteral("cbb_M_%1_ResoOrd").arg(in)),
            page->findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_M_%1_W").arg(in)),
            page->findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_M_%1_H").arg(in)),
            page->findChild<SpinEdit *>(QStringLiteral("RzSpinEditEx_M_%1_Freq").arg(in)),
            page->findChild<QPushButton *>(QStringLiteral("rzbtbtn_M_%1_Setup").arg(in))};
}

// Item texts in list order, so the rules can match a preset by its name. An empty list gives an
// empty result, which choosePreset answers with nothing.
QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

// Puts the committed values back through setValueQuietly. A commit of one field can also lower the
// other two, so all three are rewritten.
void showTiming(const TimingControls &c, const EdidTiming &t)
{
    setValueQuietly(c.w, std::int64_t(t.w));
    setValueQuietly(c.h, std::int64_t(t.h));
    setValueQuietly(c.rate, std::int64_t(t.rate));
}

void setCustomEditsEnabled(const TimingControls &c, bool on)
{
    c.w->setEnabled(on);
    c.h->setEnabled(on);
    c.rate->setEnabled(on);
}

} // namespace

// Shared by both lists. Without a current target nothing changes. Otherwise the rule clamps the
// item, stores the preset number into the edited set and decides whether the custom edits open.
void InputSourcePage::choosePreset(TimingInput input, int item)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const TimingControls c = controlsOf(this, input);
    const std::optional<PresetChoice> choice = ::choosePreset(input, item, itemsOf(c.list), target->edited);
    if (!choice)
        return;
    setCustomEditsEnabled(c, choice->customEdits);
    // Only a non-custom choice updates m_ResoOrd_DVI or _HDMI, and it stores the clamped item
    // index rather than the preset number.
    if (!choice->customEdits)
        (input == TimingInput::DVI ? m_ResoOrd_DVI : m_ResoOrd_HDMI) = Word(choice->item);
}

void InputSourcePage::cbb_M_DVI_ResoOrdChange(int item)
{
    choosePreset(TimingInput::DVI, item);
}

void InputSourcePage::cbb_M_HDMI_ResoOrdChange(int item)
{
    choosePreset(TimingInput::HDMI, item);
}

// The rule needs all three edits, because the edited field is bounded by the other two. It stores
// the result in the edited set's entry for the input and sets that input's bit in m_EDID_Changed
// before the values are shown.
void InputSourcePage::checkTiming(TimingInput input, TimingField field)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const TimingControls c = controlsOf(this, input);
    const TimingEdits edits{c.w->Value(), c.h->Value(), c.rate->Value()};
    if (const std::optional<EdidTiming> t = checkCustomTiming(
            input, field, edits, target->edited, m_shell.state().m_EDID_Changed, m_shell.session().CurrentModelRange))
        showTiming(c, *t);
}

void InputSourcePage::Check_DVIW()
{
    checkTiming(TimingInput::DVI, TimingField::Width);
}

void InputSourcePage::Check_DVIH()
{
    checkTiming(TimingInput::DVI, TimingField::Height);
}

void InputSourcePage::Check_DVIFreq()
{
    checkTiming(TimingInput::DVI, TimingField::Rate);
}

void InputSourcePage::Check_HDMIW()
{
    checkTiming(TimingInput::HDMI, TimingField::Width);
}

void InputSourcePage::Check_HDMIH()
{
    checkTiming(TimingInput::HDMI, TimingField::Height);
}

void InputSourcePage::Check_HDMIFreq()
{
    checkTiming(TimingInput::HDMI, TimingField::Rate);
}

// The three edits are saturated into Word. A warning from the rule is shown translated, and
// nothing is written. In demo the rule has already written into the target device, so the shell
// only refreshes; any other outcome goes to stageWrite.
void InputSourcePage::sendTiming(TimingInput input)
{
    const std::optional<PageTarget> target = currentPageTarget(m_shell);
    if (!target)
        return;
    const TimingControls c = controlsOf(this, input);
    const EdidTiming edits{saturatedWord(c.w->Value()), saturatedWord(c.h->Value()), saturatedWord(c.rate->Value())};
    const TimingSend out = customTimingSendWrite(input, edits, *target, m_shell.state().m_EDID_Changed,
                                                 m_shell.session().CurrentModelRange, shellLinkGate(m_shell));
    if (out.warning) {
        ShowPrompt(m_shell.hdl(), _(out.warning), _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    if (out.action == WriteAction::Demo)
        m_shell.Refresh_AfterChange();
    else
        stageWrite(m_shell, out);
}

void InputSourcePage::rzbtbtn_M_DVI_SetupClick()
{
    sendTiming(TimingInput::DVI);
}

void InputSourcePage::rzbtbtn_M_HDMI_SetupClick()
{
    sendTiming(TimingInput::HDMI);
}

// The first pass handles the preset lists, the second the custom edits. The second pass must come
// after the first, because the lists may first store a corrected number into shown.
void InputSourcePage::showTimings(TKSM_para &shown, const TKSM_para &previous, bool compare)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    for (const TimingInput input : {TimingInput::DVI, TimingInput::HDMI}) {
        const TimingControls c = controlsOf(this, input);
        // A member pointer picks the DVI or HDMI number, so one loop body serves both inputs.
        Word TKSM_para::*number = input == TimingInput::DVI ? &TKSM_para::ResoIn_DVI_Ord : &TKSM_para::ResoIn_HDMI_Ord;
        // Left alone while it shows the number it showed before.
        const std::optional<PresetShow> s =
            resolutionListShow(shown.*number, previous.*number, compare, c.list->currentText(), itemsOf(c.list));
        if (!s)
            continue;
        setIndexQuietly(c.list, s->item);
        // A number the list lacks is replaced by item 0's number. The replacement is written into
        // shown and both of the current device's copies, so a later compare sees the same number
        // everywhere.
        if (s->storeNumber) {
            shown.*number = *s->storeNumber;
            if (device) {
                device->KSM_Para.*number = *s->storeNumber;
                device->KSM_FilePara.*number = *s->storeNumber;
            }
        }
    }

    // The custom timing, when the current device keeps one for the input and
    // the set has it; an entry the previous set lacks counts as changed.
    for (const TimingInput input : {TimingInput::DVI, TimingInput::HDMI}) {
        const Word source = timingSourceId(input);
        int index = 0;
        // The current device's file set must keep an entry for the source. After that, index is
        // the one found in shown, which is the entry edited below.
        if (!device || !FindEdidIndex(device->KSM_FilePara, source, index) || !FindEdidIndex(shown, source, index))
            continue;
        TKSM_para_EDID &entry = shown.GetEDID_Paras(index);
        // This reuses index for previous. entry is already bound, so overwriting index does not
        // move it.
        const bool before = FindEdidIndex(previous, source, index);
        const TKSM_para_EDID *old = before ? &previous.GetEDID_Paras(index) : nullptr;
        // Without compare, or when previous has no entry, all three values are shown. Otherwise
        // showClampedValue compares each one with the old entry's.
        const bool all = !compare || !old;
        const TimingControls c = controlsOf(this, input);
        showClampedValue(c.w, entry.EDID_W, old ? old->EDID_W : Word(0), !all);
        showClampedValue(c.h, entry.EDID_H, old ? old->EDID_H : Word(0), !all);
        showClampedValue(c.rate, entry.EDID_Freq, old ? old->EDID_Freq : Word(0), !all);
    }
}

// The enables come from the model range, bEnable and the shown set. List and Send share one flag,
// and the three custom edits share another.
void InputSourcePage::Init_LEDMEnable(bool bEnable, const TKSM_para &shown)
{
    const OutputResolutionEnables e = outputResolutionEnables(m_shell.session().CurrentModelRange, bEnable, shown);
    for (const TimingInput input : {TimingInput::DVI, TimingInput::HDMI}) {
        const TimingControls c = controlsOf(this, input);
        const TimingGroupEnables &g = input == TimingInput::DVI ? e.dvi : e.hdmi;
        c.list->setEnabled(g.listAndSend);
        c.send->setEnabled(g.listAndSend);
        setCustomEditsEnabled(c, g.custom);
    }
}
