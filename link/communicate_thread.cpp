#include "link/communicate_thread.h"

#include "link/command_support.h"
#include "link/control_enabler.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/serial_lock.h"
#include "link/transaction.h"
#include "link/ui_call.h"
#include "model/format_text.h"
#include "model/session.h"
#include "model/translation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

Q_LOGGING_CATEGORY(lcWorker, "link.worker")

namespace {

constexpr std::size_t KindCount = 29;

bool isKind(TSendType kind, std::initializer_list<TSendType> kinds)
{
    for (TSendType k : kinds)
        if (k == kind)
            return true;
    return false;
}

// Kinds whose write makes a pending read-back of an older change pointless.
bool resetsReadBack(TSendType kind)
{
    return isKind(kind, {SendType_KSM_SetupParas, SendType_KSM_WriteComPara,
                         SendType_ZRA_LEDscreen, SendType_ZRA_Windowparas,
                         SendType_ZRA_Cropparas, SendType_ZRA_EDIDparas, SendType_ZRA_Modepara,
                         SendType_ZRB_Setupmode});
}

// Kinds for which no job is planned: the Wi-Fi module is configured from its
// dialog, and the USB list comes with the background read-back.
bool hasNoJob(TSendType kind)
{
    return isKind(kind, {SendType_KSM_WIFIConfig, SendType_WiFi_Update,
                         SendType_KSM_ReadUSBList});
}

bool showsProgress(TSendType kind)
{
    return !isKind(kind, {SendType_KSM_IPConfig, SendType_KSM_Netsearch, SendType_KSM_VGADDC,
                          SendType_KSM_Timing, SendType_ZRB_SaveMode, SendType_ZRB_Clearmode,
                          SendType_KSM_ReadBack});
}

QString serialHolderText(const QString &port, const SerialPortHolder &holder)
{
    switch (holder.kind) {
    case SerialPortHolder::Kind::LockNotAFile:
        return Format(_("The serial port %s cannot be used: its lock file %s is not a lock file. Remove it "
                        "and try again!"),
                      {port, holder.lockFile});
    case SerialPortHolder::Kind::LockUnnamed:
        return Format(_("The serial port %s is locked by the file %s, which names no program. If no program uses "
                        "the port, remove that file!"),
                      {port, holder.lockFile});
    case SerialPortHolder::Kind::LockUnsettled:
        return Format(_("The serial port %s is not opened: its lock file %s kept changing while it was checked. "
                        "Another program may be taking the port. Try again!"),
                      {port, holder.lockFile});
    case SerialPortHolder::Kind::KernelConsole:
        return Format(_("The serial port %s is the system console and is not opened."), {port});
    case SerialPortHolder::Kind::SessionTerminal:
        if (holder.program.isEmpty())
            return Format(_("The serial port %s is the terminal of a running session and is not opened."),
                          {port});
        return Format(_("The serial port %s is the terminal of a running session (%s) and is not opened."),
                      {port, holder.program});
    case SerialPortHolder::Kind::LockFile:
    case SerialPortHolder::Kind::DeviceLock:
    case SerialPortHolder::Kind::Exclusive:
    case SerialPortHolder::Kind::OpenElsewhere:
        break;
    }
    if (holder.program.isEmpty())
        return Format(_("The serial port %s is in use by another program. Close that program and "
                        "try again!"),
                      {port});
    return Format(_("The serial port %s is in use by another program (%s). Close that program and "
                    "try again!"),
                  {port, holder.program});
}

QString serialDeniedText(const QString &port, const SerialPortDenial &denied)
{
    if (denied.group.isEmpty())
        return Format(_("The user %s may not open the serial port %s."), {denied.user, port});
    return Format(_("The user %s may not open the serial port %s; members of the group %s may. Add the user to "
                    "that group and log in again!"),
                  {denied.user, port, denied.group});
}

QString openFailureText(const TCommunication &link)
{
    switch (link.FKSM_Comm_Mode) {
    case Serial_connect:
        return SerialOpenFailureText(link.FtagKSMPort);
    case Net_connect:
        return _("The device is not detected in the network. Please check "
                              "whether the network is connected to a device!");
    case WIFI_connect:
        return _("The device is not detected by WiFi, please check whether the "
                              "WiFi is connected to a device!");
    }
    return {};
}

} // namespace

QString SerialOpenFailureText(const TSerialPort &port)
{
    if (port.FPortHolder)
        return serialHolderText(port.FszComPort, *port.FPortHolder);
    if (port.FPortDenied)
        return serialDeniedText(port.FszComPort, *port.FPortDenied);
    if (port.FPortNotSerial)
        return Format(_("%s is not a serial port. Choose a serial port and try again!"), {port.FszComPort});
    return _("Not detected serial, check the serial cable is properly connected and installed serial driver!");
}

void TCommunicateThread::ResetReadBackStatus()
{
    CallInUiThread([this] {
        tag_ReadBackStatus rest;
        rest.Enable = false;
        rest.KSM_Type = 0;
        rest.Address_No = 1;
        rest.CycleType = false;
        rest.CheckSignEnable = false;
        rest.RetryCount = 1;
        rest.IntervalTime = 1000;
        rest.ApplyAll = false;
        if (m_enabler)
            m_enabler->ResetReadBackTimer(rest);
    });
}

TCommunicateThread::TCommunicateThread(TLinkShared &shared, ControlEnabler *enabler, QObject *parent)
    : QThread(parent), m_shared(shared), m_enabler(enabler)
{
    start();
}

TCommunicateThread::~TCommunicateThread()
{
    // A thread object destroyed while its thread runs ends the program; an
    // owner that keeps a stuck thread never gets here, and a late one waits.
    if (!shutdown())
        wait();
    if (m_shared.Worker == this)
        m_shared.Worker = nullptr;
}

bool TCommunicateThread::shutdown()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_shutDown && isFinished())
            return true;
        m_shutDown = true;
        requestInterruption();
        m_wake.wakeAll();
    }
    // The running job, if any, ends at its next interruptible exchange.
    if (m_heldPriority.load() != ptNone)
        m_shared.LinkAbortRequest = true;
    // Keep serving the worker's blocking calls into this thread while
    // waiting, or the two threads would wait for each other.
    const bool uiThread = QCoreApplication::instance()
                          && QThread::currentThread() == QCoreApplication::instance()->thread();
    const QDeadlineTimer deadline(std::max(LinkTiming(m_shared).WorkerEndWait.load(), 0));
    for (;;) {
        const qint64 slice = std::min<qint64>(uiThread ? 10 : 100, deadline.remainingTime());
        if (wait(QDeadlineTimer(std::max<qint64>(slice, 0))))
            return true;
        if (deadline.hasExpired())
            break;
        if (uiThread)
            ServeWorkerWhileWaiting();
    }
    qCWarning(lcWorker) << "the worker did not stop; it is left to end with the program";
    // Its serial port's lock files go now: the program ends soon, and they
    // would name a process that is gone. The line keeps what the job set.
    RemoveOwnSerialLocks();
    return false;
}

void TCommunicateThread::SetJob(TSendType kind, TJobRoutine job)
{
    if (static_cast<std::size_t>(kind) >= KindCount)
        return;
    QMutexLocker lock(&m_mutex);
    m_jobs[kind] = std::move(job);
}

bool TCommunicateThread::HasJob(TSendType kind) const
{
    if (static_cast<std::size_t>(kind) >= KindCount)
        return false;
    QMutexLocker lock(&m_mutex);
    return static_cast<bool>(m_jobs[kind]);
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication, TJobRequest request)
{
    return stage(ptagCommunication, nullptr, std::move(request));
}

bool TCommunicateThread::SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request)
{
    if (!lent)
        return false;
    TCommunication &link = *lent;
    return stage(link, std::move(lent), std::move(request));
}

bool TCommunicateThread::stage(TCommunication &ptagCommunication, std::shared_ptr<TCommunication> lent,
                               TJobRequest request)
{
    request.nSendLength = request.SendChar ? static_cast<std::uint32_t>(std::min<std::size_t>(
                                                 request.nSendLength, request.SendChar->size()))
                                           : 0;
    QMutexLocker lock(&m_mutex);
    if (m_shutDown || m_heldPriority.load() != ptNone) {
        qCInfo(lcWorker) << "request refused: the link is busy";
        return false;
    }
    m_staged.link = &ptagCommunication;
    m_staged.lent = std::move(lent);
    m_staged.kind = ptagCommunication.FSendType;
    m_staged.request = std::move(request);
    // The windows change these only between requests, in this thread: the
    // job gets them as they are now.
    const TSession *session = m_enabler ? m_enabler->JobSession() : nullptr;
    m_staged.view = session ? TakeModelView(*session) : TakeModelView();
    m_heldPriority = m_staged.kind == SendType_KSM_ReadBack ? ptLow : ptNormal;
    thrd_CommandEvent = true;
    m_wake.wakeAll();
    return true;
}

void TCommunicateThread::EnableDeviceControls()
{
    CallInUiThread([this] {
        if (m_enabler)
            m_enabler->EnableDeviceControls();
    });
}

void TCommunicateThread::DisableAllControls()
{
    CallInUiThread([this] {
        if (m_enabler)
            m_enabler->DisableAllControls();
    });
}

void TCommunicateThread::EnableLinkControls()
{
    CallInUiThread([this] {
        if (m_enabler)
            m_enabler->EnableLinkControls();
    });
}

void TCommunicateThread::run()
{
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            while (!thrd_CommandEvent && !isInterruptionRequested())
                m_wake.wait(&m_mutex);
            if (isInterruptionRequested())
                break;
        }
        QThread::yieldCurrentThread();
        {
            TStagedJob work = takeStagedRequest();
            runRequest(work);
        }
        // Counted once the request's copies are freed as well.
        ++m_finished;
    }
    // A request staged but never started holds the link no longer, nor
    // the share of settings lent to it.
    QMutexLocker lock(&m_mutex);
    thrd_CommandEvent = false;
    m_heldPriority = ptNone;
    m_staged = TStagedJob();
}

TCommunicateThread::TStagedJob TCommunicateThread::takeStagedRequest()
{
    QMutexLocker lock(&m_mutex);
    TStagedJob work = std::move(m_staged);
    m_staged = TStagedJob();

    // The link is busy from here on, under the same lock that refuses new
    // requests.
    TCommunication &link = *work.link;
    link.FPriority = m_heldPriority.load();
    link.FbBusy = true;
    return work;
}

void TCommunicateThread::runRequest(TStagedJob &work)
{
    TCommunication &link = *work.link; // the request's link, to its end
    const TSendType kind = work.kind;
    const TWindowHandle hdl = work.request.hdl; // the job gets the request itself
    m_status.bReadData = false;
    m_status.bShowString = false;

    thrd_phy1 = std::make_unique<TPhy1Packet>();
    thrd_phy1->setSrc_addr(ComputerAddress);
    link.FSendResult = seBusy;
    m_status.nPercentValue = 0;

    TJobRoutine job;
    {
        QMutexLocker lock(&m_mutex);
        if (static_cast<std::size_t>(kind) < KindCount)
            job = m_jobs[kind];
    }

    bool raised = false;
    m_shared.JobStopped = false;
    try {
        if (!OpenLink(link)) {
            m_status.szMessagestr = openFailureText(link);
            link.FSendResult = seOpenCommError;
        } else {
            m_shared.FlashJobRunning = JobWritesDeviceFlash(kind);
            m_shared.Communicating = true;
            if (resetsReadBack(kind))
                ResetReadBackStatus();
            if (dispatch(work, job))
                link.FSendResult = seOK;
        }
    } catch (const std::exception &e) {
        qCWarning(lcWorker) << "job of kind" << kind << "failed:" << e.what();
        raised = true;
    } catch (...) {
        qCWarning(lcWorker) << "job of kind" << kind << "failed";
        raised = true;
    }

    thrd_phy1.reset();
    CloseLink(link);
    // The job's last text goes out again with its end, and a window may keep
    // it: made anew, it reads in the language in force now, though the
    // operator switched while the job's last steps ran.
    m_status.remakeMessage();
    if (raised) {
        m_status.bShowProgress = false;
        link.FSendResult = seSendError;
        m_shared.JobStopped = false; // it failed, whatever it had told
        NotifyWindow(hdl, m_status);
        releaseLink(link);
    } else {
        releaseLink(link);
        m_status.bShowProgress = false;
        NotifyWindow(hdl, m_status);
    }
    sendFinalMessages(link, kind, hdl);
}

bool TCommunicateThread::dispatch(TStagedJob &work, const TJobRoutine &job)
{
    const TSendType kind = work.kind;
    if (!job) {
        // The result stays seBusy. A kind that should have a job but has
        // none registered is a fault of the program: the request fails
        // visibly instead of passing for a success.
        if (!hasNoJob(kind)) {
            qCWarning(lcWorker) << "no job is registered for kind" << kind;
            m_status.setMessage(FailedText(work.request.szMessagestr));
        }
        return false;
    }

    TPhy1Packet &frame = *thrd_phy1;
    if (kind == SendType_KSM_ReadBack) {
        m_status.bShowProgress = false;
    } else {
        DisableAllControls();
        m_status.bShowProgress = showsProgress(kind);
    }
    frame.setDst_addr(ProcessorAddress);
    frame.setController_Class(ProcessorClass);

    TJobContext context(*work.link, frame, m_status, std::move(work.request), &work.view);
    // Everything below the windows that the job calls reads this copy.
    const TModelViewScope scope(&work.view);
    return job(context);
}

void TCommunicateThread::releaseLink(TCommunication &link)
{
    // Event first, then the busy mark: once a window sees the link free, a
    // request it stages is never lost to this reset.
    QMutexLocker lock(&m_mutex);
    thrd_CommandEvent = false;
    link.FPriority = ptNone;
    link.FbBusy = false;
    m_heldPriority = ptNone;
}

void TCommunicateThread::sendFinalMessages(TCommunication &link, TSendType kind, TWindowHandle hdl)
{
    if (kind == SendType_KSM_ReadBack) {
        m_shared.Communicating = false;
        return;
    }
    // Told as over once its last messages are out and the controls enabled:
    // a close that waited for its write runs after all of that.
    const auto ended = qScopeGuard([this] {
        m_shared.Communicating = false;
        m_shared.FlashJobRunning = false;
    });
    // Kinds 3 and 4 are never staged; they end like the others.
    const TSendResult result = link.FSendResult;
    m_status.bReadData = true;
    NotifyWindow(hdl, m_status, result);
    m_status.bReadData = false;
    if (result == seOpenCommError || result == seSocketError || result == seNoneSerialProt
        || result == seKSMTypeErr || kind == SendType_KSM_IPConfig
        || kind == SendType_KSM_Netsearch)
        EnableLinkControls();
    else
        EnableDeviceControls();
}
