#include "ui/shell/session_core.h"

#include "link/prompt_service.h"
#include "model/catalog.h"
#include "model/session.h"
#include "model/ksm_data.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/ui_call.h"
#include "link/link_settings_file.h"
#include "model/model_ops.h"
#include "model/model_range.h"
#include "model/settings_file.h"
#include "model/translation.h"
#include "model/format_text.h"
#include "ui/common/main_shell.h"
#include "ui/common/request_helper.h"
#include "ui/common/shell_environment.h"
#include "ui/common/shell_worker.h"

#include <QThread>
#include <QTimer>

#include <utility>

SessionCore::SessionCore(SessionServices services, QObject *parent)
    : QObject(parent), m_services(std::move(services)), m_assembler(m_session)
{
    // The background read-back waits 3000 ms before its first run; a write
    // shortens the wait to 1000 ms (ResetReadBackTimer).
    m_readBack = new QTimer(this);
    m_readBack->setObjectName(QStringLiteral("tmr_ReadBack"));
    m_readBack->setInterval(3000);
    connect(m_readBack, &QTimer::timeout, this, &SessionCore::tmr_ReadBackTimer);

    // The reconnection after a firmware update fires once.
    m_reconnect = new QTimer(this);
    m_reconnect->setObjectName(QStringLiteral("tmr_ReConnect"));
    m_reconnect->setInterval(500);
    m_reconnect->setSingleShot(true);
    connect(m_reconnect, &QTimer::timeout, this, &SessionCore::tmr_ReConnectTimer);
}

SessionCore::~SessionCore()
{
    shutdown();
    releaseLinkObjects();
    if (m_services.prompts)
        SetPromptService(nullptr);
}

StartResult SessionCore::start()
{
    StartResult result;
    if (m_started)
        return result;
    m_started = true;
    ShellEnvironment &env = *m_services.environment;

    if (m_services.prompts)
        SetPromptService(m_services.prompts);

    m_session.WiredAdapters = env.wiredAdapters();
    m_session.WirelessAdapters = env.wirelessAdapters();
    m_session.SerialPortNames = env.serialPorts();

    m_session.ExeDir = env.programFolder();
    if (!m_session.ExeDir.endsWith(QLatin1Char('/')))
        m_session.ExeDir += QLatin1Char('/');
    m_session.FirmwareDir = m_session.ExeDir + QStringLiteral("Firmware/");

    try {
        InstallModelCatalogue(m_services.cataloguePath.isEmpty()
                                  ? LoadModelCatalogue()
                                  : LoadModelCatalogue(m_services.cataloguePath));
        m_catalogue = ModelCatalog.get();
    } catch (const CatalogueError &e) {
        result.ok = false;
        result.fatalText = Format(_("The model catalogue cannot be loaded (%s). The program ends."),
                                  {e.message()});
        return result;
    }

    m_session.SettingsPath = defaultSettingsPath();
    SavedLinkSettings saved;
    LoadSettingsAtStart(m_session, m_session.SettingsPath, m_session.SerialPortNames, saved, result.settings);
    // The worker comes first: it owns the state the link settings share.
    m_worker = m_services.makeWorker(this, m_session);
    TLinkShared &shared = m_worker->linkShared();
    // The jobs wait by the session's timing settings; the link settings take
    // their reply wait from them.
    shared.SessionTiming = m_session.SharedTiming;
    LinkSettings = std::make_unique<TCommunication>(shared);
    ApplySavedLinkSettings(*LinkSettings, saved);

    m_requests = std::make_unique<RequestHelper>(*m_worker, *LinkSettings);

    shared.LinkAbortRequest = false;
    shared.LinkArbitrationBusy = false;
    shared.PackageDataLen = DefaultTransferLen;
    shared.SendUnitLen = DefaultTransferLen;

    LoadDemoModels(m_session, ModelCatalogNode);
    return result;
}

QString SessionCore::shutdown()
{
    if (!m_started || m_shutDown)
        return QString();
    // A signal's close that came before what tells an update's end: told
    // here, or never.
    if (m_stoppingJobs)
        tellUpdateEnd();
    m_shutDown = true;
    m_readBack->stop();
    m_reconnect->stop();

    const QString told = saveSettings();

    // The worker may still use the link settings until its thread has ended.
    // A worker stuck in a system call ends with the process; what it uses
    // (the link, the worker's shared state with the timings it reads, the
    // catalogue) stays for it until then.
    m_workerEnded = !m_worker || m_worker->shutdown();
    m_session.SerialPortNames.clear();
    return told;
}

QString SessionCore::saveSettings()
{
    QStringList told;
    if (LinkSettings && m_session.DeviceList) {
        QString error;
        QString notice;
        if (!SaveSettingsFile(m_session, m_session.SettingsPath, SavedLinkSettingsOf(*LinkSettings), false,
                              &error, &notice)) {
            told << _("The settings could not be saved.");
            if (!error.isEmpty())
                told << error;
        }
        if (!notice.isEmpty())
            told << notice;
    }
    return told.join(QLatin1Char('\n'));
}

void SessionCore::saveSettingsForSignal()
{
    if (!m_started || m_shutDown)
        return;
    if (const QString told = saveSettings(); !told.isEmpty())
        qWarning("%s", qPrintable(told));
}

QString SessionCore::closeWithoutWindow()
{
    SetWindowsGone();
    m_windowGone = true;
    m_window = nullptr;
    if (!m_started)
        return QString();
    if (!m_shutDown) {
        // As a signal's close does, if none has yet.
        saveSettingsForSignal();
        stopJobsForClose(EndAsker::DisplayGone);
        // A job whose call into this thread is under way below (a question
        // it asked) cannot go on until that call returns, which it never
        // does: nothing is waited for then.
        while (closeWaitsForFlashWrite() && !InsideWorkerCall()) {
            ServeWorkerWhileWaiting();
            QThread::msleep(5);
        }
    }
    const QString told = shutdown();
    // A shut-down that was under way below had not seen the worker end yet:
    // its wait goes on here.
    if (m_worker)
        m_workerEnded = m_worker->shutdown();
    return told;
}

void SessionCore::releaseLinkObjects()
{
    // Kept from the shut-down to here: code of the window that was still on
    // its way out of a dialog or a wait when the close ran (a launcher that
    // shows the device's parameters again, with the catalogue's limits)
    // finds them as the shut-down left them, never freed under it.
    m_requests.reset();
    if (m_workerEnded) {
        LinkSettings.reset();
        m_worker.reset();
    } else {
        (void)LinkSettings.release();
        (void)m_worker.release();
    }
    m_session.DeviceList.reset();
    // The catalogue this core installed; one that a later start installed
    // in its place (a test's next window) is that one's.
    if (m_workerEnded && m_catalogue && ModelCatalog.get() == m_catalogue)
        ReleaseModelCatalogue();
    m_catalogue = nullptr;
}

void SessionCore::DisableAllControls()
{
    if (m_windowGone)
        return;
    if (m_window) {
        m_window->shell().Init_Enablechange(false, true);
        m_window->setTitleToolsEnabled(false);
    }
    m_dialogs.forEach([](DialogSlot &slot) { slot.enable(false, true); });
}

void SessionCore::EnableDeviceControls()
{
    if (m_windowGone)
        return;
    const bool setup = m_session.CurrentModelRange.Setup_Enable;
    if (m_window) {
        m_window->shell().Init_Enablechange(true, setup);
        m_window->setTitleToolsEnabled(true);
    }
    m_dialogs.forEach([setup](DialogSlot &slot) { slot.enable(true, setup); });
    afterWorkerEnabled();
}

void SessionCore::EnableLinkControls()
{
    if (m_windowGone)
        return;
    if (m_window) {
        m_window->shell().Init_Enablechange(false, true);
        m_window->setTitleToolsEnabled(true);
    }
    // The link dialogs are usable again after a failed link or a network
    // configuration job, so that the operator can choose and try again; the
    // device's dialogs wait for a device.
    m_dialogs.forEach([this](DialogSlot &slot) {
        const bool linkDialog = &slot == &m_dialogs.FKSM_Communication || &slot == &m_dialogs.FKSM_NetConfig;
        slot.enable(linkDialog, true);
    });
    afterWorkerEnabled();
}

void SessionCore::ResetReadBackTimer(const tag_ReadBackStatus &rest)
{
    m_session.ReadBackStatus = rest;
    m_readBack->stop();
    m_readBack->setInterval(1000);
}

void SessionCore::afterWorkerEnabled()
{
    // The worker calls this after the final result of a job: the job is over,
    // and the close put off during it happens once this call has returned.
    if (m_updateEndToTell == UpdateEnd::Completed && !m_stoppingJobs) {
        m_updateEndToTell = UpdateEnd::None; // the status line says it
    } else if (m_updateEndToTell != UpdateEnd::None) {
        // A box runs events: never inside the worker's delivery. A signal's
        // close may run first (it waited for this job, and retries on its
        // own timer): its shut-down tells it then.
        QTimer::singleShot(0, this, &SessionCore::tellUpdateEnd);
    }
    if (!m_closeAtJobEnd)
        return;
    m_closeAtJobEnd = false;
    QTimer::singleShot(0, this, [this] {
        if (m_window && !m_shutDown)
            m_window->closeAfterJob();
    });
}

void SessionCore::tellUpdateEnd()
{
    // The shut-down has told what there was to tell.
    if (m_shutDown)
        return;
    const UpdateEnd end = std::exchange(m_updateEndToTell, UpdateEnd::None);
    if (end == UpdateEnd::None)
        return;
    const TJobText &last = m_updateResult.text();
    if (m_stoppingJobs) {
        // A close for a signal: the operator at the terminal learns here
        // whether the update must be run again.
        qWarning("%s", qPrintable(end == UpdateEnd::Failed ? updateFailureText(last) : last()));
        return;
    }
    // The box stays until the operator closes it; the search after the update
    // goes on behind it. A stop comes from a signal's close alone; should
    // another ever stop an update, its account is told the same way.
    if (!m_window || end == UpdateEnd::Completed)
        return;
    ShowPrompt(hdl(), end == UpdateEnd::Failed ? updateFailureText(last) : last(), _("Prompt"), PromptIcon::Error,
               PromptButtons::Ok);
}
