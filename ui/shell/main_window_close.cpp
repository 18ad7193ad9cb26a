// The main window's close, whichever way it comes: the close box
// (FormCloseQuery, then FormDestroy), a close put off while a job ran, and a
// signal that asks the program to end. None of them runs below a dialog, a
// box, a menu or a wait of the link: what is open is closed first and the
// close runs from the event loop (pending_close.h).

#include "ui/shell/main_window.h"

#include "link/flash_write.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/prompt_service.h"
#include "model/translation.h"
#include "ui/common/frame_rules.h"
#include "ui/common/shell_worker.h"
#include "ui/shell/pending_close.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QSessionManager>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

void TFKSM_Main::makePendingClose()
{
    m_pendingClose = std::make_unique<PendingClose>(
        [this] {
            return m_core->started() && !m_core->shutDown() && m_core->worker().linkShared().LinkWaitRunning;
        },
        // A close for a signal waits for a write of the device's flash to
        // end: what is open is closed meanwhile, the close runs after.
        [this] { return m_inCloseEvent || m_core->closeWaitsForFlashWrite(); }, [this] { runRequestedClose(); });
}

void TFKSM_Main::connectSessionEnd()
{
#ifndef QT_NO_SESSIONMANAGER
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        if (!m_started || m_core->shutDown())
            return;
        const TLinkShared &shared = worker().linkShared();
        // Cancelled, the desktop tells the operator that the program is busy
        // and keeps the session; the program stays as it was.
        if (logoutRefused(shared.Communicating, m_core->runningJob(), FlashWritePart(shared) != nullptr))
            manager.cancel();
    });
#endif
}

void TFKSM_Main::closeAfterJob()
{
    requestClose(CloseWay::AfterJob);
}

void TFKSM_Main::closeOnSignal()
{
    if (m_started && !m_core->shutDown()) {
        // First, before anything waits (a write of the device's flash, a
        // dialog's job): an operator's repeat of the signal ends the program
        // at once, which must not leave the settings of the run unsaved.
        m_core->saveSettingsForSignal();
        m_core->stopJobsForClose();
        requestClose(CloseWay::Signal);
        return;
    }
    // No close of the window's own can run (any more): the close has run,
    // and what it tells (a settings write that failed) may be open in a box.
    // The pending close, with no close asked of it, closes what is open as
    // its close box would (a box gives its cautious answer); the close goes
    // on to its end, and the program ends as the signal does.
    m_pendingClose->request();
}

void TFKSM_Main::closeWithoutDisplay()
{
    if (!m_started)
        return;
    m_pendingClose->cancel();
    stopDelayTimers();
    if (const QString error = m_core->closeWithoutWindow(); !error.isEmpty())
        qWarning("%s", qPrintable(error));
}

void TFKSM_Main::requestClose(CloseWay way)
{
    if (!m_started || m_core->shutDown())
        return;
    m_requestedClose = std::max(m_requestedClose, way);
    m_pendingClose->request();
}

void TFKSM_Main::runRequestedClose()
{
    const CloseWay way = std::exchange(m_requestedClose, CloseWay::None);
    if (way == CloseWay::None)
        return;
    const QScopedValueRollback closing(m_closing, way);
    close();
}

void TFKSM_Main::closeEvent(QCloseEvent *event)
{
    if (!m_started || m_core->shutDown()) {
        event->accept();
        return;
    }
    const CloseWay way = m_closing == CloseWay::None ? CloseWay::AsAsked : m_closing;
    // Below a dialog's or a box's modal run, a menu or a wait of the link (or
    // a close already under way) the close would free what is still used
    // there once it returns: it comes back once what is open has closed.
    if (m_inCloseEvent || m_pendingClose->nested()) {
        event->ignore();
        requestClose(way);
        return;
    }
    const QScopedValueRollback inClose(m_inCloseEvent, true);
    // FormCloseQuery; a close put off until a job's end was granted then,
    // and a signal's is granted whatever runs.
    if (way == CloseWay::AsAsked) {
        switch (closeDecision(worker().linkShared().Communicating, m_core->runningJob())) {
        case CloseDecision::Refuse:
            ShowPrompt(hdl(),
                       _("Is communication, please close the window again after the "
                         "communication is complete!"),
                       _("Prompt"), PromptIcon::Information, PromptButtons::Ok);
            event->ignore();
            return;
        case CloseDecision::Defer:
            m_core->setCloseState(true);
            event->ignore();
            return;
        case CloseDecision::StopReadBack:
            // The background read-back ends with no final result, so a close
            // put off until then would be lost: stop it as a user request
            // does, then close. A read-back that does not stop leaves the
            // close to the next job's end.
            if (!m_core->stopReadBack()) {
                m_core->setCloseState(true);
                event->ignore();
                return;
            }
            break;
        case CloseDecision::Close:
            break;
        }
    }
    FormDestroy(way == CloseWay::Signal ? TellAtClose::OnConsole : TellAtClose::InBox);
    event->accept();
}

void TFKSM_Main::stopDelayTimers()
{
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
}

void TFKSM_Main::FormDestroy(TellAtClose tell)
{
    if (m_core->shutDown())
        return;
    m_pendingClose->cancel();
    stopDelayTimers();
    const QString error = m_core->shutdown();
    if (error.isEmpty())
        return;
    if (tell == TellAtClose::InBox)
        ShowPrompt(hdl(), error, _("Prompt"), PromptIcon::Warning, PromptButtons::Ok);
    else
        qWarning("%s", qPrintable(error));
}
