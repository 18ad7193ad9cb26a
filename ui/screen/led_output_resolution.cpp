// The output resolution sheet (protocol family 0): the preset list with its
// non-standard question, the output resolution mode (written at once), the
// commits of the custom timing and of the LED size and refresh, the LED
// limits that the output resolution leaves, and the two send buttons.

#include "ui/screen/led_page.h"

#include "link/prompt_service.h"
#include "model/format_text.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "model/model_range.h"
#include "model/translation.h"
#include "ui/screen/output_resolution_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/spin_edit.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {

// The device parameter of the output resolution mode (0 automatic, 1 manual).
constexpr Byte OutputResolutionModeParam = 17;
// Groups of the whole-set write of family 0.
constexpr Word SetupOutputResolution = 1;
// Group number passed with the whole file set by the LED setup button; the output resolution send
// passes SetupOutputResolution instead, and the device takes only the fields of that group.
constexpr Word SetupLedScreen = 8;

// Keeps a spin edit's value within 0 to 0xFFFF before the cast: -5 gives 0 and 70000 gives 65535.
Word editWord(const SpinEdit *edit)
{
    return static_cast<Word>(std::clamp<std::int64_t>(edit->Value(), 0, 0xFFFF));
}

} // namespace

// Finds the sheet's widgets by their object names and wires their handlers. It does not look up
// cbb_M_Out_ResoOrd, which the connect below uses, so that pointer has to be set before this runs.
void LedScreenPage::wireOutputResolutionSheet()
{
    const auto spin = [this](const char *name) { return findChild<SpinEdit *>(QLatin1String(name)); };
    RzSpinEditEx_M_LED_W = spin("RzSpinEditEx_M_LED_W");
    RzSpinEditEx_M_LED_H = spin("RzSpinEditEx_M_LED_H");
    RzSpinEditEx_M_LED_Freq = spin("RzSpinEditEx_M_LED_Freq");
    RzSpinEditEx_M_Out_ResoL = spin("RzSpinEditEx_M_Out_ResoL");
    RzSpinEditEx_M_Out_ResoV = spin("RzSpinEditEx_M_Out_ResoV");
    RzSpinEditEx_M_Out_ResoFreq = spin("RzSpinEditEx_M_Out_ResoFreq");
    rzrdbtn_M_Reso_Auto = findChild<QRadioButton *>(QStringLiteral("rzrdbtn_M_Reso_Auto"));
    rzrdbtn_M_Reso_User = findChild<QRadioButton *>(QStringLiteral("rzrdbtn_M_Reso_User"));
    rzbtbtn_M_LED_Setup = findChild<QPushButton *>(QStringLiteral("rzbtbtn_M_LED_Setup"));
    rzbtbtn_M_Out_ResoSet = findChild<QPushButton *>(QStringLiteral("rzbtbtn_M_Out_ResoSet"));

    // None of the six edits acts while typed: leaving it or Enter commits.
    const struct {
        SpinEdit *edit;
        void (LedScreenPage::*commit)();
    } commits[] = {
        {RzSpinEditEx_M_Out_ResoL, &LedScreenPage::Commit_ResoOut_L},
        {RzSpinEditEx_M_Out_ResoV, &LedScreenPage::Commit_ResoOut_V},
        {RzSpinEditEx_M_Out_ResoFreq, &LedScreenPage::Commit_ResoOut_Freq},
        {RzSpinEditEx_M_LED_W, &LedScreenPage::Commit_M_LED_W},
        {RzSpinEditEx_M_LED_H, &LedScreenPage::Commit_M_LED_H},
        {RzSpinEditEx_M_LED_Freq, &LedScreenPage::Commit_M_LED_Freq},
    };
    // Each edit gets two paths to the same commit: leaving the edit, or a key press that is Enter;
    // any other key does nothing here.
    for (const auto &c : commits) {
        connect(c.edit, &SpinEdit::exited, this, c.commit);
        // The member pointer is captured by value, so each connection keeps its own commit after
        // the loop moves on.
        connect(c.edit, &SpinEdit::keyDown, this, [this, commit = c.commit](int key) {
            if (SpinEdit::isEnterKey(key))
                (this->*commit)();
        });
    }
    // activated fires on the operator's choice, not on a programmatic index change, so the quiet
    // index writes in the handler do not call it again.
    connect(cbb_M_Out_ResoOrd, &QComboBox::activated, this, &LedScreenPage::cbb_M_Out_ResoOrdChange);
    connect(rzrdbtn_M_Reso_Auto, &QRadioButton::clicked, this, &LedScreenPage::rzrdbtn_M_Reso_AutoClick);
    connect(rzrdbtn_M_Reso_User, &QRadioButton::clicked, this, &LedScreenPage::rzrdbtn_M_Reso_UserClick);
    connect(rzbtbtn_M_LED_Setup, &QPushButton::clicked, this, &LedScreenPage::rzbtbtn_M_LED_SetupClick);
    connect(rzbtbtn_M_Out_ResoSet, &QPushButton::clicked, this,
            &LedScreenPage::rzbtbtn_M_Out_ResoSetClick);
}

// Index i of the result belongs to item i of the list, which is how resolutionItemFor and
// presetChoice map between items and resolution numbers.
std::vector<Word> LedScreenPage::resolutionListNumbers() const
{
    std::vector<Word> numbers;
    for (int i = 0; i < cbb_M_Out_ResoOrd->count(); ++i)
        numbers.push_back(resolutionNumberOfName(cbb_M_Out_ResoOrd->itemText(i)));
    return numbers;
}

// --- Output resolution ------------------------------------------------------

void LedScreenPage::cbb_M_Out_ResoOrdChange()
{
    // Without a current device the choice changes nothing, and the list keeps showing the new
    // item.
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &para = device->KSM_FilePara;
    const std::vector<Word> numbers = resolutionListNumbers();
    const int item = cbb_M_Out_ResoOrd->currentIndex();
    // Items that isNonStandardItem flags against the model's Reso_StandNum ask for confirmation
    // first; the others go straight to presetChoice.
    if (isNonStandardItem(item, m_shell.session().CurrentModelRange.Reso_StandNum)) {
        const PromptAnswer answer = ShowPrompt(
            m_shell.hdl(),
            _("Non-standard signal may not be displayed on an ordinary monitor, the proposed use "
              "of the recommended liquid crystal display! whether or not to continue?"),
            _("Prompt"), PromptIcon::Question, PromptButtons::OkCancel);
        if (answer != PromptAnswer::Ok) {
            // The list shows the set's resolution again; nothing else changes.
            const ResolutionItem shown = resolutionItemFor(para.ResoOut_Ord, numbers);
            // A negative item means the set's resolution is not in the list, so the list is left
            // on the item the operator picked.
            if (shown.item >= 0)
                setIndexQuietly(cbb_M_Out_ResoOrd, shown.item);
            return;
        }
    }
    // The rule may settle on another item than the one clicked; the list is then moved to it
    // without a signal.
    const ResolutionItem chosen = presetChoice(item, numbers, para.ResoOut_Ord);
    if (chosen.item >= 0 && chosen.item != item)
        setIndexQuietly(cbb_M_Out_ResoOrd, chosen.item);
    // Only the file set changes and m_Reso_Changed is raised; the send button writes the set to
    // the device.
    para.ResoOut_Ord = chosen.ord;
    for (SpinEdit *edit : {RzSpinEditEx_M_Out_ResoL, RzSpinEditEx_M_Out_ResoV, RzSpinEditEx_M_Out_ResoFreq})
        edit->setEnabled(chosen.customEdits);
    m_shell.state().m_Reso_Changed = true;
}

// Automatic mode disables the list, the send button and the custom edits. Manual mode enables the
// first two, and the custom edits only while item 0 is selected.
void LedScreenPage::enableResolutionChoice(bool manual)
{
    cbb_M_Out_ResoOrd->setEnabled(manual);
    rzbtbtn_M_Out_ResoSet->setEnabled(manual);
    // The custom timing belongs to the first item ("Custom").
    const bool custom = manual && cbb_M_Out_ResoOrd->currentIndex() == 0;
    for (SpinEdit *edit : {RzSpinEditEx_M_Out_ResoL, RzSpinEditEx_M_Out_ResoV, RzSpinEditEx_M_Out_ResoFreq})
        edit->setEnabled(custom);
}

// Three paths. In demo mode the mode goes into both the file set and KSM_Para, then the shell
// refreshes. The mode already held is only shown again. Any other choice is sent as parameter 17,
// and the file set takes it only after the send succeeds. KSM_Para is not touched outside demo
// mode.
void LedScreenPage::resolutionModeClick(bool manual)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &para = device->KSM_FilePara;
    const auto showMode = [this](bool userMode) {
        // The two buttons exclude each other: checking one unchecks the other.
        setCheckedQuietly(userMode ? rzrdbtn_M_Reso_User : rzrdbtn_M_Reso_Auto, true);
        enableResolutionChoice(userMode);
    };
    // No device to write to: the running set is changed directly, which is what commitLed later
    // reads.
    if (m_shell.session().DemoMode) {
        para.ResoOut_Mode = manual;
        showMode(manual);
        device->KSM_Para.ResoOut_Mode = manual;
        m_shell.Refresh_AfterChange();
        return;
    }
    if (para.ResoOut_Mode == manual) {
        // The mode in force chosen again: nothing to write.
        showMode(manual);
        return;
    }
    // The new mode is shown before sending; a failed send reverts the display below.
    showMode(manual);
    // The job text is a callable, so the format runs only when it is called.
    const TJobText text = [manual] {
        return Format(_("Modify the output resolution mode of the %s for %s"),
                      {_("video processor"), manual ? _("user manual settings") : _("automatic system matching")});
    };
    if (!m_shell.requests().sendParamValue(SendType_KSM_WriteComPara, text, m_shell.hdl(), *device,
                                           OutputResolutionModeParam, manual ? 1 : 0,
                                           m_shell.state().m_ApplyAll, 0)) {
        // Not sent (the operator has been told): the page shows the mode the
        // set still holds.
        showMode(para.ResoOut_Mode);
        return;
    }
    // Reached only when sendParamValue returned true.
    para.ResoOut_Mode = manual;
}

void LedScreenPage::rzrdbtn_M_Reso_AutoClick()
{
    resolutionModeClick(false);
}

void LedScreenPage::rzrdbtn_M_Reso_UserClick()
{
    resolutionModeClick(true);
}

// --- Commits ----------------------------------------------------------------

void LedScreenPage::commitCustom(TimingAxis axis)
{
    // Reads all three custom edits whichever one was committed; the axis tells the rule which
    // value the operator set.
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &para = device->KSM_FilePara;
    const ResolutionTiming t = commitCustomTiming(axis,
                                        ResolutionTiming{editWord(RzSpinEditEx_M_Out_ResoL),
                                               editWord(RzSpinEditEx_M_Out_ResoV),
                                               editWord(RzSpinEditEx_M_Out_ResoFreq)},
                                        m_shell.session().CurrentModelRange);
    // All three edits are written back because the rule may have changed the other two values as
    // well as the committed one.
    setValueQuietly(RzSpinEditEx_M_Out_ResoL, std::int64_t(t.w));
    setValueQuietly(RzSpinEditEx_M_Out_ResoV, std::int64_t(t.h));
    setValueQuietly(RzSpinEditEx_M_Out_ResoFreq, std::int64_t(t.f));
    para.ResoOut_L = t.w;
    para.ResoOut_V = t.h;
    para.ResoOut_Freq = t.f;
    m_shell.state().m_Reso_Changed = true;
}

void LedScreenPage::Commit_ResoOut_L()
{
    commitCustom(TimingAxis::Width);
}

void LedScreenPage::Commit_ResoOut_V()
{
    commitCustom(TimingAxis::Height);
}

void LedScreenPage::Commit_ResoOut_Freq()
{
    commitCustom(TimingAxis::Refresh);
}

void LedScreenPage::commitLed(TimingAxis axis)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    // The edits are read into the file set, while the mode that decides the rule comes from the
    // running set.
    TKSM_para &para = device->KSM_FilePara;
    // The rule follows the mode the processor runs, not the edited one.
    const bool manual = device->KSM_Para.ResoOut_Mode;
    const ResolutionTiming t = commitLedTiming(manual, axis,
                                     ResolutionTiming{editWord(RzSpinEditEx_M_LED_W), editWord(RzSpinEditEx_M_LED_H),
                                            editWord(RzSpinEditEx_M_LED_Freq)},
                                     m_shell.state().led, m_shell.session().CurrentModelRange);
    // Manual: only the committed value; automatic: the whole chain.
    if (!manual || axis == TimingAxis::Width) {
        setValueQuietly(RzSpinEditEx_M_LED_W, std::int64_t(t.w));
        para.LED_W = t.w;
    }
    if (!manual || axis == TimingAxis::Height) {
        setValueQuietly(RzSpinEditEx_M_LED_H, std::int64_t(t.h));
        para.LED_H = t.h;
    }
    if (!manual || axis == TimingAxis::Refresh) {
        setValueQuietly(RzSpinEditEx_M_LED_Freq, std::int64_t(t.f));
        para.LED_Freq = t.f;
    }
    // Redraws from the file set after the stores above, so the canvas shows the committed values.
    refreshCanvas(para);
    // A width commit only marks the LED size changed. Height and refresh commits copy the output
    // fields to the running set, and SyncOutputResolution does that only in demo mode.
    if (axis == TimingAxis::Width)
        m_shell.state().m_LED_Changed = true;
    else
        SyncOutputResolution();
}

void LedScreenPage::Commit_M_LED_W()
{
    commitLed(TimingAxis::Width);
}

void LedScreenPage::Commit_M_LED_H()
{
    commitLed(TimingAxis::Height);
}

void LedScreenPage::Commit_M_LED_Freq()
{
    commitLed(TimingAxis::Refresh);
}

// --- Limits -----------------------------------------------------------------

void LedScreenPage::Init_ResoOutRange(TKSM_para &para)
{
    // led is a reference into the shell state. It must take limits.led before the lambdas below
    // read it, or the edits would get the old limits.
    LedLimits &led = m_shell.state().led;
    const ResolutionLimits limits = ledLimitsFromResolution(para, m_shell.session().CurrentModelRange, led);
    // The rule returns the custom timing and mode that fit the current resolution, and they
    // overwrite the set's own.
    para.ResoOut_L = limits.custom.w;
    para.ResoOut_V = limits.custom.h;
    para.ResoOut_Freq = limits.custom.f;
    para.ResoOut_Mode = limits.manual;
    led = limits.led;
    writeQuietly(RzSpinEditEx_M_LED_W,
                 [&] { RzSpinEditEx_M_LED_W->setLimits(led.m_LED_W_Min, led.m_LED_W_Max); });
    writeQuietly(RzSpinEditEx_M_LED_H,
                 [&] { RzSpinEditEx_M_LED_H->setLimits(led.m_LED_H_Min, led.m_LED_H_Max); });
    // The refresh keeps the model's minimum from the configuration.
    writeQuietly(RzSpinEditEx_M_LED_Freq, [&] { RzSpinEditEx_M_LED_Freq->setMax(led.m_LED_Freq_Max); });
    // The window ranges follow the new LED maxima.
    m_shell.Init_WindowOutRange(para, led.m_LED_W_Max, led.m_LED_H_Max);
}

void LedScreenPage::SyncOutputResolution()
{
    // Outside demo mode the running set comes from the device, so nothing is copied.
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!m_shell.session().DemoMode || !device)
        return;
    copyOutputResolution(device->KSM_FilePara, device->KSM_Para);
}

// --- Sends ------------------------------------------------------------------

void LedScreenPage::rzbtbtn_M_LED_SetupClick()
{
    TKSM_Data *device = sendTarget();
    if (!device)
        return;
    // Sends the whole file set to sendTarget's device; the group number selects the LED screen
    // fields.
    const TJobText text = DeviceText(N_("Modify the LED screen parameters of the %s"));
    m_shell.requests().sendParaSet(SendType_KSM_SetupParas, text, m_shell.hdl(), *device, device->KSM_FilePara,
                                   m_shell.state().m_ApplyAll, SetupLedScreen);
}

void LedScreenPage::rzbtbtn_M_Out_ResoSetClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &para = device->KSM_FilePara;
    // The rule checks the set against the model range before anything is sent.
    const OutputSend send = outputResolutionSend(para, m_shell.session().CurrentModelRange);
    if (send.refused) {
        ShowPrompt(m_shell.hdl(), _("Custom output resolution beyond the available conditions!"),
                   _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
        return;
    }
    if (m_shell.session().DemoMode) {
        // In demo mode there is no device. When the LED screen still fits, only the output fields
        // are copied; otherwise applyLocally takes over.
        if (send.ledFits) {
            // The screen fits the new output: only the output fields change.
            SyncOutputResolution();
            m_shell.Refresh_AfterChange();
        } else {
            applyLocally();
        }
        return;
    }
    const TJobText text = DeviceText(N_("Set %s output resolution"));
    // Sends the whole file set with the output resolution group, covering the mode, the preset and
    // the custom timing.
    m_shell.requests().sendParaSet(SendType_KSM_SetupParas, text, m_shell.hdl(), *device, para,
                                   m_shell.state().m_ApplyAll, SetupOutputResolution);
}
