// The main window's side of the result messages (status bar, version list)
// and the connection dialog's launcher.

#include "ui/shell/main_window.h"

#include "ui/connection/communication_dialog.h"

#include "link/link_settings.h"
#include "link/link_shared.h"
#include "model/session.h"
#include "model/model_range.h"
#include "model/theme_palette.h"
#include "ui/pages/custom_name_dialog.h"
#include "ui/pages/schedule_dialog.h"
#include "ui/pages/take_dialog.h"
#include "ui/pages/upgrade_page.h"
#include "ui/pages/usb_dialog.h"
#include "ui/common/app_icon.h"
#include "ui/common/caption.h"
#include "ui/common/control_colors.h"
#include "ui/common/result_rules.h"
#include "ui/common/shell_worker.h"
#include "ui/shell/status_bar.h"
#include "ui/common/theme_colors.h"
#include "ui/shell/title_bar.h"
#include "ui/shell/version_lines.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

// Gives the dialog slots held by the core; connectConnectionDialog binds the window's form
// variables into these same slots.
DialogSlots &TFKSM_Main::dialogs()
{
    return m_core->dialogs();
}

// --- Status bar -------------------------------------------------------------------

void TFKSM_Main::showStatus(const StatusView &view)
{
    // Theme and Alert set the message colour before the text is written; Unchanged keeps whatever
    // colour an earlier message left.
    switch (view.colour) {
    case StatusColour::Theme:
        m_status->setMessageColour(ThemeTextColor);
        break;
    case StatusColour::Alert:
        m_status->setMessageColour(clRed);
        break;
    case StatusColour::Unchanged:
        break;
    }
    m_status->setMessage(view.text);

    // The percent pane and the progress bar are shown or hidden each on its own flag, so a view
    // may show either one, both or neither.
    if (view.percentShown)
        m_status->showPercent(view.percentText);
    else
        m_status->hidePercent();
    if (view.progressShown)
        m_status->showProgressBar(view.progress);
    else
        m_status->hideProgressBar();
    // The bar follows the percent pane's right edge, which moves with the
    // width its text needs.
    m_status->layoutPanes();
}

void TFKSM_Main::showStatusText(const QString &text)
{
    m_status->showMessage(text);
}

void TFKSM_Main::showStatusOf(const QLabel *pane)
{
    // The pane's own font colour is used; when fontColorOf gives 0xFFFFFFFFu, the colour comes
    // from the window-text colour of the pane's palette instead.
    TColor colour = fontColorOf(pane);
    if (colour == 0xFFFFFFFFu)
        colour = fromQColor(pane->palette().color(QPalette::WindowText));
    m_status->setMessageColour(colour);
    showStatusText(pane->text());
}

// --- Version list ----------------------------------------------------------------

void TFKSM_Main::showVersionBlock(const VersionBlock &block)
{
    m_upgrade->showVersions(block.lines, block.note);
}

// --- Connection dialog -------------------------------------------------------------

void TFKSM_Main::setCommunicationDialogFactory(CommunicationDialogFactory factory)
{
    m_communicationDialogs = std::move(factory);
}

// Installs the default factory, so a factory given to setCommunicationDialogFactory before this
// call is replaced; one given after it is kept.
void TFKSM_Main::connectConnectionDialog()
{
    m_communicationDialogs = [](MainShell &shell) {
        return CommunicationDialogHandle(std::make_unique<TFKSM_Communication>(shell));
    };
    connect(m_title, &TitleBar::deviceClicked, this, &TFKSM_Main::rztb_DeviceClick);
    // The dialogs whose launchers keep them in form variables of the window.
    DialogSlots &open = m_core->dialogs();
    // Binding these form variables lets the core see whether each of these dialogs is open.
    open.FKSM_TAKE.bind(FKSM_TAKE);
    open.FKSM_Schedule.bind(FKSM_Schedule);
    open.FKSM_CustomName.bind(FKSM_CustomName);
    open.FKSM_USB.bind(FKSM_USB);
    if (QAction *item = m_title->communicationItem())
        connect(item, &QAction::triggered, this, &TFKSM_Main::mni_CommunicationClick);
}

void TFKSM_Main::mni_CommunicationClick()
{
    rztb_DeviceClick();
}

void TFKSM_Main::rztb_DeviceClick()
{
    DialogSlot &slot = m_core->dialogs().FKSM_Communication;
    // No dialog opens before the window has started, after shutdown, while one is already open or
    // without a factory; a factory that returns an empty handle also ends the click.
    if (!m_started || m_core->shutDown() || slot.isOpen() || !m_communicationDialogs)
        return;
    const CommunicationDialogHandle d = m_communicationDialogs(*this);
    if (!d)
        return;
    // The enable callback refers to d, which lives only in this call, so the slot is cleared at
    // the end before d goes away.
    slot.set(d.dialog(), d.sink(), [&d](bool bEnable, bool) { d.enable(bEnable); });
    d.dialog()->setWindowIcon(AppIcon());
    d.handle() = hdl();
    // Only the background read-back may run while the dialog addresses the
    // device: it gives way to the dialog's requests.
    const TCommunication *LinkSettings = m_core->linkSettings();
    // For example, while the link is communicating with normal priority the dialog starts
    // disabled; with any other priority, or with no link settings, it starts enabled.
    d.enabled() = !(worker().linkShared().Communicating && LinkSettings && LinkSettings->FPriority == ptNormal);
    // Anything thrown out of the dialog is swallowed, so the follow-up and slot.clear() below
    // still run.
    try {
        d.dialog()->exec();
    } catch (...) {
    }

    // Only outside demo mode and with link settings does the window take over the dialog's
    // results: apply-all, the caption with the model name, the send captions and the dialog's
    // status text.
    if (!session().DemoMode && LinkSettings) {
        m_state.m_ApplyAll = d.applyAll();
        setCaption(BuildCaption(session(), QString::fromLatin1(MainWindowTitle), session().CurrentModelRange.KSM_Name,
                                session().DemoMode));
        Show_SendCaption();
        if (const QLabel *pane = d.statusPane())
            showStatusOf(pane);
        // The enabled state follows the model's connected flag, and setup enabling follows the
        // model range.
        m_state.m_Enabled = session().CurrentModelRange.KSM_Connected;
        m_core->showConnectedDevice(false);
        Init_Enablechange(m_state.m_Enabled, session().CurrentModelRange.Setup_Enable);
    }
    slot.clear();
}
