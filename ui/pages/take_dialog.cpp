/*
 * Dialog for the device's fast mode: it shows whether quick cut is on, lets the user switch it on
 * or off, choose the fast-switch source, run the take between the current and pre-monitoring
 * sources, and read the parameters back. Each handler edits the device's KSM_FilePara. In demo
 * mode the change is copied straight into KSM_Para and shown. Otherwise a SendPlan from the take
 * rules is sent, and the edit is made in the callback handed to sendPlan and restored from a saved
 * copy when nothing was sent. Replies arrive through WMCommunicate and redraw the fields from
 * KSM_Para.
 */
#include "ui/pages/take_dialog.h"

#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "model/model_range.h"
#include "ui/common/dialog_status.h"
#include "ui/pages/take_rules.h"
#include "ui/common/current_device.h"
#include "ui/common/designed_text.h"
#include "ui/common/slot_guard.h"
#include "ui/common/main_shell.h"
#include "ui/common/quiet_write.h"
#include "ui/common/request_helper.h"
#include "ui/common/text_marker.h"
#include "ui/common/theme_colors.h"
#include "ui/common/widget_factory.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 460;
// Group boxes leave 8 pixels on each side of the dialog.
constexpr int kInner = kWidth - 16;
// Labels on the left, fields from kField.
constexpr int kLabel = 170;
// Field column: the label's left margin of 12, the label width, and a 4-pixel gap, that is 186.
constexpr int kField = 12 + kLabel + 4;

} // namespace

TFKSM_TAKE::TFKSM_TAKE(MainShell &shell, QWidget *parent) : QDialog(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("FKSM_TAKE"));
    setDesignedText(this, N_("Fast mode"));

    QGroupBox *mode = makeGroupBox(this, "rzgrpbx_Switch_Fast_Mode", N_("Fast mode"),
                                   QRect(8, 8, kInner, 64));
    makeLabel(mode, "lbl_Switch_Fast_Status", N_("Status"), QRect(12, 26, kLabel, 26));
    edt_Switch_Fast_Status = makeReadOnlyEdit(mode, "edt_Switch_Fast_Status", QRect(kField, 26, 110, 26));
    rzbtbtn_Switch_Fast_Open = makeButton(mode, "rzbtbtn_Switch_Fast_Open", N_("ON"),
                                          QRect(kField + 118, 24, kInner - kField - 130, 30));

    rzgrpbx_Switch_Fast = makeGroupBox(this, "rzgrpbx_Switch_Fast", N_("Fast switching"),
                                       QRect(8, 80, kInner, 168));
    makeLabel(rzgrpbx_Switch_Fast, "lbl_Switch_Fast_Source", N_("Fast switch source"),
              QRect(12, 26, kLabel, 26));
    cbb_Switch_Fast_Source = new QComboBox(rzgrpbx_Switch_Fast);
    cbb_Switch_Fast_Source->setObjectName(QStringLiteral("cbb_Switch_Fast_Source"));
    cbb_Switch_Fast_Source->setGeometry(kField, 26, kInner - kField - 12, 26);
    // Source names as the model's list gives them: shown as they stand.
    cbb_Switch_Fast_Source->addItems(
        {"DP1", "DP2", "HDMI1", "HDMI2", "DVI1", "DVI2", "VGA"});
    makeLabel(rzgrpbx_Switch_Fast, "lbl_Switch_Fast_Current", N_("Current display"),
              QRect(12, 60, kLabel, 26));
    edt_Switch_Fast_Current =
        makeReadOnlyEdit(rzgrpbx_Switch_Fast, "edt_Switch_Fast_Current", QRect(kField, 60, 100, 26));
    edt_Switch_Fast_CurInput = makeReadOnlyEdit(rzgrpbx_Switch_Fast, "edt_Switch_Fast_CurInput",
                                                QRect(kField + 106, 60, kInner - kField - 118, 26));
    makeLabel(rzgrpbx_Switch_Fast, "lbl_Switch_Fast_Premonitor", N_("Pre-monitoring source"),
              QRect(12, 94, kLabel, 26));
    edt_Switch_Fast_Premonitor = makeReadOnlyEdit(rzgrpbx_Switch_Fast, "edt_Switch_Fast_Premonitor",
                                                  QRect(kField, 94, 100, 26));
    edt_Switch_Fast_PreInput = makeReadOnlyEdit(rzgrpbx_Switch_Fast, "edt_Switch_Fast_PreInput",
                                                QRect(kField + 106, 94, kInner - kField - 118, 26));
    rzbtbtn_Switch_Fast_TASK =
        makeButton(rzgrpbx_Switch_Fast, "rzbtbtn_Switch_Fast_TASK", N_("TAKE"),
                   QRect(kField, 128, kInner - kField - 12, 30));

    rzbtbtn_Check_Paras =
        makeButton(this, "rzbtbtn_Check_Paras", N_("Check parameters"), QRect(kWidth - 8 - 180, 256, 180, 30));
    // With auto-default off, pressing Enter in the dialog does not click one of these buttons.
    for (QPushButton *b : {rzbtbtn_Switch_Fast_Open, rzbtbtn_Switch_Fast_TASK, rzbtbtn_Check_Paras})
        b->setAutoDefault(false);

    rzstsbr_Bottom = new DialogStatusBar(this, false);
    // The controls end at 286 (the check button at 256 plus 30); the status bar sits at 294 and
    // the dialog is fixed to fit it.
    const int height = 294 + rzstsbr_Bottom->height();
    rzstsbr_Bottom->setGeometry(0, 294, kWidth, rzstsbr_Bottom->height());
    setFixedSize(kWidth, height);

    connect(rzbtbtn_Switch_Fast_Open, &QPushButton::clicked, this,
            guarded("rzbtbtn_Switch_Fast_OpenClick", this, &TFKSM_TAKE::rzbtbtn_Switch_Fast_OpenClick));
    // activated fires only on a user's choice, so quiet index changes made by the code do not send
    // a request.
    connect(cbb_Switch_Fast_Source, &QComboBox::activated, this,
            [this](int item) {
                runGuarded("cbb_Switch_Fast_SourceChange", [&] { cbb_Switch_Fast_SourceChange(item); });
            });
    connect(rzbtbtn_Switch_Fast_TASK, &QPushButton::clicked, this,
            guarded("rzbtbtn_Switch_Fast_TASKClick", this, &TFKSM_TAKE::rzbtbtn_Switch_Fast_TASKClick));
    connect(rzbtbtn_Check_Paras, &QPushButton::clicked, this,
            guarded("rzbtbtn_Check_ParasClick", this, &TFKSM_TAKE::rzbtbtn_Check_ParasClick));
}

void TFKSM_TAKE::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only show events from show() itself run FormShow, not those the window system sends, for
    // example on restoring the window.
    if (!event->spontaneous())
        runGuarded("FormShow", [this] { FormShow(); });
}

void TFKSM_TAKE::FormShow()
{
    // Stays false until the list and fields are filled, so retranslateComponent leaves them alone
    // before then.
    m_formShown = false;
    SwitchLanguage(this, m_shell.session().SystemSettings.nLanguageID, false);
    Init_InterfaceColor();
    fillSourceList();
    if (TKSM_Data *device = CurrentDevice(m_shell.session()))
        Show_FastSwitch(device->KSM_Para);
    Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
    m_formShown = true;
}

void TFKSM_TAKE::retranslateComponent()
{
    retranslateDesignedTexts(this);
    if (!m_formShown)
        return;
    // The source names and the shown state are the code's texts.
    const int item = cbb_Switch_Fast_Source->currentIndex();
    fillSourceList();
    setIndexQuietly(cbb_Switch_Fast_Source, item);
    if (TKSM_Data *device = CurrentDevice(m_shell.session()))
        Show_FastSwitch(device->KSM_Para);
}

void TFKSM_TAKE::Init_InterfaceColor()
{
    setPalette(themedPalette(palette()));
}

void TFKSM_TAKE::fillSourceList()
{
    // A model without sources keeps the designed items.
    if (const std::optional<QStringList> items = fastSwitchSourceItems(m_shell.session().CurrentModelRange)) {
        writeQuietly(cbb_Switch_Fast_Source, [&] {
            cbb_Switch_Fast_Source->clear();
            cbb_Switch_Fast_Source->addItems(*items);
        });
    }
}

void TFKSM_TAKE::Show_FastSwitch(TKSM_para &para)
{
    const FastSwitchView view =
        fastSwitchView(m_shell.session().CurrentModelRange, para, cbb_Switch_Fast_Source->count());
    // Set quietly so no change handler runs.
    setIndexQuietly(cbb_Switch_Fast_Source, view.selectedItem);
    // No quick-cut source to show: the set keeps its own.
    if (view.fastCutSource)
        para.FastCut_Source = *view.fastCutSource;
    edt_Switch_Fast_Status->setText(view.status);
    rzbtbtn_Switch_Fast_Open->setText(view.buttonCaption);
    edt_Switch_Fast_Current->setText(view.current);
    edt_Switch_Fast_CurInput->setText(view.currentInput);
    edt_Switch_Fast_Premonitor->setText(view.premonitor);
    edt_Switch_Fast_PreInput->setText(view.premonitorInput);
}

void TFKSM_TAKE::reselectSource()
{
    // Puts the combo back on the source the edited parameters hold, after a choice that was not
    // applied.
    if (const TKSM_Data *device = CurrentDevice(m_shell.session()))
        setIndexQuietly(cbb_Switch_Fast_Source,
                        fastSwitchView(m_shell.session().CurrentModelRange, device->KSM_FilePara,
                                       cbb_Switch_Fast_Source->count())
                            .selectedItem);
}

void TFKSM_TAKE::rzbtbtn_Switch_Fast_OpenClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &edited = device->KSM_FilePara;
    if (m_shell.session().DemoMode) {
        // The toggle reports nothing when there is nothing to switch, and then no copy or redraw
        // happens.
        if (!fastSwitchToggle(edited, device->KSM_Para, m_Win2_Source))
            return;
        copyFastSwitchToDevice(FastSwitchAction::OnOff, edited, device->KSM_Para);
        Show_FastSwitch(device->KSM_Para);
        Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
        return;
    }
    // With fewer than two windows there is nothing to switch, so no request is sent.
    if (!hasTwoWindows(edited, device->KSM_Para))
        return;
    const std::optional<SendPlan> plan =
        fastSwitchRequest(m_shell.session().CurrentModelRange.KSM_Protocol, FastSwitchAction::OnOff,
                          device->KSM_Para.FastCut_Switch ? 0 : 1);
    if (!plan)
        return;
    TKSM_para before;
    // Both the edited parameters and m_Win2_Source are saved inside the callback, just before the
    // toggle, so a failed send can restore both.
    Word win2Source = m_Win2_Source;
    bool changed = false;
    const bool sent = m_shell.requests().sendPlan(*plan, *device, m_ApplyAll, m_Handle, hdl(), [&] {
        before = edited;
        win2Source = m_Win2_Source;
        changed = fastSwitchToggle(edited, device->KSM_Para, m_Win2_Source).has_value();
    });
    if (!sent && changed) {
        edited = before;
        m_Win2_Source = win2Source;
    }
}

void TFKSM_TAKE::cbb_Switch_Fast_SourceChange(int item)
{
    // The item position is mapped to a quick-cut source through the model range.
    const std::optional<Word> source = fastSwitchSourceOfItem(m_shell.session().CurrentModelRange, item);
    TKSM_Data *device = CurrentDevice(m_shell.session());
    // An item that names no quick-cut source changes nothing.
    if (!source || !device) {
        reselectSource();
        return;
    }
    TKSM_para &edited = device->KSM_FilePara;
    if (m_shell.session().DemoMode) {
        fastSwitchSourceEdit(edited, *source);
        copyFastSwitchToDevice(FastSwitchAction::Source, edited, device->KSM_Para);
        // Unlike the other demo paths, this one redraws from the edited parameters.
        Show_FastSwitch(edited);
        Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
        return;
    }
    const std::optional<SendPlan> plan =
        fastSwitchRequest(m_shell.session().CurrentModelRange.KSM_Protocol, FastSwitchAction::Source, *source,
                          cbb_Switch_Fast_Source->itemText(item));
    if (!plan) {
        reselectSource();
        return;
    }
    TKSM_para before;
    bool changed = false;
    const bool sent = m_shell.requests().sendPlan(*plan, *device, m_ApplyAll, m_Handle, hdl(), [&] {
        before = edited;
        fastSwitchSourceEdit(edited, *source);
        changed = true;
    });
    // The combo is put back even when the edit never ran, since the user's choice was not applied.
    if (!sent) {
        if (changed)
            edited = before;
        reselectSource();
    }
}

void TFKSM_TAKE::rzbtbtn_Switch_Fast_TASKClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    TKSM_para &edited = device->KSM_FilePara;
    if (m_shell.session().DemoMode) {
        // Nothing is copied or redrawn when the take changes nothing.
        if (!takeExchange(edited, device->KSM_Para))
            return;
        copyFastSwitchToDevice(FastSwitchAction::Take, edited, device->KSM_Para);
        Show_FastSwitch(edited);
        Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
        return;
    }
    if (!hasTwoWindows(edited, device->KSM_Para))
        return;
    const std::optional<SendPlan> plan =
        fastSwitchRequest(m_shell.session().CurrentModelRange.KSM_Protocol, FastSwitchAction::Take);
    if (!plan)
        return;
    TKSM_para before;
    bool changed = false;
    const bool sent = m_shell.requests().sendPlan(*plan, *device, m_ApplyAll, m_Handle, hdl(), [&] {
        before = edited;
        changed = takeExchange(edited, device->KSM_Para);
    });
    if (!sent && changed)
        edited = before;
}

void TFKSM_TAKE::rzbtbtn_Check_ParasClick()
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    if (!device)
        return;
    if (m_shell.session().DemoMode) {
        Show_FastSwitch(device->KSM_Para);
        // In demo mode the shown device parameters become the edited ones and every control is
        // enabled.
        device->KSM_FilePara.Assign(device->KSM_Para);
        Init_Enablechange(true, true);
        return;
    }
    // The reply is shown through onFinalResult or onReadBackStatus.
    m_shell.requests().sendPlan(fastSwitchReadRequest(), *device, m_ApplyAll, m_Handle, hdl());
}

void TFKSM_TAKE::Init_Enablechange(bool bEnable, bool bSetupEnable)
{
    const TKSM_Data *device = CurrentDevice(m_shell.session());
    // The group's controls depend on whether quick cut is on in the device's parameters; with no
    // device it counts as off.
    const FastSwitchEnable e = fastSwitchEnable(m_shell.session().DemoMode, bEnable, bSetupEnable,
                                                device && device->KSM_Para.FastCut_Switch);
    m_Enabled = e.enabled;
    rzbtbtn_Switch_Fast_Open->setEnabled(e.onOff);
    edt_Switch_Fast_Status->setEnabled(e.onOff);
    rzbtbtn_Check_Paras->setEnabled(e.check);
    for (QWidget *w : std::initializer_list<QWidget *>{
             cbb_Switch_Fast_Source, rzbtbtn_Switch_Fast_TASK, edt_Switch_Fast_Current,
             edt_Switch_Fast_CurInput, edt_Switch_Fast_Premonitor, edt_Switch_Fast_PreInput})
        w->setEnabled(e.group);
}

void TFKSM_TAKE::WMCommunicate(const tag_SendStatus &status, const TJobRecord &record)
{
    // RouteResult passes the result on to this dialog's handlers.
    runGuarded("WMCommunicate", [&] { RouteResult(status, record, *this); });
}

void TFKSM_TAKE::showStatus(const tag_SendStatus &status)
{
    rzstsbr_Bottom->showStatus(status, m_shell.link());
}

void TFKSM_TAKE::onFinalResult(TSendResult)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    // A final result only redraws the fields, when the send type calls for it.
    if (device
        && parameterDialogRefresh(m_shell.link().FSendType, true, ReadData_SendResult)
               == DialogRefresh::Show)
        Show_FastSwitch(device->KSM_Para);
}

void TFKSM_TAKE::onReadBackStatus(const tag_ReadBackStatus &)
{
    TKSM_Data *device = CurrentDevice(m_shell.session());
    // A read-back status also reapplies the enables, since quick cut may have changed state.
    if (device
        && parameterDialogRefresh(m_shell.link().FSendType, true, ReadData_ReadBackStatus)
               == DialogRefresh::ShowAndEnable) {
        Show_FastSwitch(device->KSM_Para);
        Init_Enablechange(m_Enabled, m_shell.session().CurrentModelRange.Setup_Enable);
    }
}
