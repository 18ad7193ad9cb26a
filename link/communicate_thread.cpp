#include "link/communicate_thread.h"

#include "link/control_enabler.h"
#include "link/link_settings.h"
#include "link/transaction.h"
#include "link/ui_call.h"
#include "model/globals.h"
#include "model/translation.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcWorker, "link.worker")

TCommunicateThread *CommThread = nullptr;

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

QString openFailureText(KSM_Comm_Mode mode)
{
    switch (mode) {
    case Serial_connect:
        return _("Not detected serial, check the serial cable is properly "
                              "connected and installed serial driver!");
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
        ReadBackStatus = rest;
        if (m_enabler)
            m_enabler->ResetReadBackTimer();
    });
}

TCommunicateThread::TCommunicateThread(ControlEnabler *enabler, QObject *parent)
    : QThread(parent), m_enabler(enabler)
{
    start();
}

TCommunicateThread::~TCommunicateThread()
{
    shutdown();
    if (CommThread == this)
        CommThread = nullptr;
}

void TCommunicateThread::shutdown()
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_shutDown && isFinished())
            return;
        m_shutDown = true;
        requestInterruption();
        m_wake.wakeAll();
    }
    // The running job, if any, ends at its next interruptible exchange.
    if (m_heldPriority.load() != ptNone)
        LinkAbortRequest = true;
    // Keep serving the worker's blocking calls into this thread while
    // waiting, or the two threads would wait for each other.
    const bool uiThread = QCoreApplication::instance()
                          && QThread::currentThread() == QCoreApplication::instance()->thread();
    while (!wait(uiThread ? 10 : 100)) {
        if (uiThread)
            QCoreApplication::processEvents();
    }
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

bool TCommunicateThread::stage(TCommunication &link, const std::function<void(TJobRequest &)> &fill)
{
    QMutexLocker lock(&m_mutex);
    if (m_shutDown || m_heldPriority.load() != ptNone) {
        qCInfo(lcWorker) << "request refused: the link is busy";
        return false;
    }
    TJobRequest::Values &v = m_staged.values;
    v.link = &link;
    v.kind = link.FSendType;
    fill(m_staged);
    // The windows change these only between requests, in this thread: the
    // job gets them as they are now.
    v.view = TakeModelView();
    m_heldPriority = v.kind == SendType_KSM_ReadBack ? ptLow : ptNormal;
    thrd_CommandEvent = true;
    m_wake.wakeAll();
    return true;
}

void TCommunicateThread::stageTarget(TJobRequest &r, const QString &szMessagestr, TWindowHandle hdl,
                                     Word nksmtype, Byte nAddress_No, bool bApplyAll)
{
    r.values.szMessagestr = szMessagestr;
    r.values.hdl = hdl;
    r.values.nksmtype = nksmtype;
    r.values.nAddress_No = nAddress_No;
    r.values.bApplyAll = bApplyAll;
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        r.values.szMessagestr = szMessagestr;
        r.values.hdl = hdl;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     Word nSpecialSign)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        r.values.szMessagestr = szMessagestr;
        r.values.hdl = hdl;
        r.values.nSpecialSign = nSpecialSign;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     Word nksmtype, Byte nAddress_No, bool bApplyAll)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication, TWindowHandle hdl,
                                     const tag_ReadBackStatus &ReadBackStatus)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        r.values.hdl = hdl;
        r.values.ReadBackStatus = ReadBackStatus;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     Byte nksm_addr, Word nksmtype, Byte nAddress_No,
                                     bool bApplyAll)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.values.nksm_addr = nksm_addr;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     Byte nksm_addr, Word nksm_data, Word nksmtype,
                                     Byte nAddress_No, bool bApplyAll)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.values.nksm_addr = nksm_addr;
        r.values.nksm_data = nksm_data;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     Byte nksm_addr, Word nksm_data, Word nksmtype,
                                     Byte nAddress_No, bool bApplyAll, Word nSpecialSign)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.values.nksm_addr = nksm_addr;
        r.values.nksm_data = nksm_data;
        r.values.nSpecialSign = nSpecialSign;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     Word nksm_data, Word nksmtype, Byte nAddress_No,
                                     bool bApplyAll, Word nSpecialSign)
{
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.values.nksm_data = nksm_data;
        r.values.nSpecialSign = nSpecialSign;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     const TAnsiCharArray &SendChar, std::uint32_t nSendLength,
                                     Word nksmtype, Byte nAddress_No, bool bRestore,
                                     bool bApplyAll)
{
    // Copied outside the lock: a firmware image is megabytes.
    auto bytes = std::make_shared<const TAnsiCharArray>(SendChar);
    const auto length = static_cast<std::uint32_t>(
        std::min<std::size_t>(nSendLength, bytes->size()));
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.SendChar = bytes;
        r.values.nSendLength = length;
        r.values.bRestore = bRestore;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     const TKSM_para &ZRA_Paras, Word nksmtype,
                                     Byte nAddress_No, bool bApplyAll)
{
    auto copy = std::make_unique<TKSM_para>();
    copy->Assign(ZRA_Paras);
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.ZRA_Paras = std::move(copy);
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     const TKSM_para &ZRA_Paras, Word nksmtype,
                                     Byte nAddress_No, bool bApplyAll, Word nSpecialSign)
{
    auto copy = std::make_unique<TKSM_para>();
    copy->Assign(ZRA_Paras);
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.ZRA_Paras = std::move(copy);
        r.values.nSpecialSign = nSpecialSign;
    });
}

bool TCommunicateThread::SendCommand(TCommunication &ptagCommunication,
                                     const QString &szMessagestr, TWindowHandle hdl,
                                     const TKSM_TaskList &KSM_TaskList, Word nksmtype,
                                     Byte nAddress_No, bool bApplyAll)
{
    auto copy = std::make_unique<TKSM_TaskList>();
    copy->Assign(KSM_TaskList);
    return stage(ptagCommunication, [&](TJobRequest &r) {
        stageTarget(r, szMessagestr, hdl, nksmtype, nAddress_No, bApplyAll);
        r.KSM_TaskList = std::move(copy);
    });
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
        takeStagedRequest();
        runRequest();
    }
    // A request staged but never started holds the link no longer.
    QMutexLocker lock(&m_mutex);
    thrd_CommandEvent = false;
    m_heldPriority = ptNone;
}

void TCommunicateThread::takeStagedRequest()
{
    QMutexLocker lock(&m_mutex);
    // The copies of a parameter set or task list and the firmware bytes
    // belong to this request; a later request that names none gets none.
    m_work = m_staged.take();

    // The link is busy from here on, under the same lock that refuses new
    // requests.
    TCommunication &link = *m_work.values.link;
    link.FPriority = m_heldPriority.load();
    link.FbBusy = true;
}

void TCommunicateThread::runRequest()
{
    TCommunication &link = *m_work.values.link; // the request's link, to its end
    const TSendType kind = m_work.values.kind;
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
    try {
        if (!OpenLink(link)) {
            m_status.szMessagestr = openFailureText(link.FKSM_Comm_Mode);
            link.FSendResult = seOpenCommError;
        } else {
            Communicating = true;
            if (resetsReadBack(kind))
                ResetReadBackStatus();
            if (dispatch(link, job))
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
    if (raised) {
        m_status.bShowProgress = false;
        link.FSendResult = seSendError;
        NotifyWindow(m_work.values.hdl, WM_COMMUNICATE, nullptr, &m_status);
        releaseLink(link);
    } else {
        releaseLink(link);
        m_status.bShowProgress = false;
        NotifyWindow(m_work.values.hdl, WM_COMMUNICATE, nullptr, &m_status);
    }
    sendFinalMessages(link);

    m_work = TJobRequest();
    ++m_finished;
}

bool TCommunicateThread::dispatch(TCommunication &link, const TJobRoutine &job)
{
    TJobRequest::Values &v = m_work.values;
    const TSendType kind = v.kind;
    if (!job) {
        // The result stays seBusy. A kind that should have a job but has
        // none registered is a fault of the program: the request fails
        // visibly instead of passing for a success.
        if (!hasNoJob(kind)) {
            qCWarning(lcWorker) << "no job is registered for kind" << kind;
            m_status.szMessagestr = v.szMessagestr + _(" failed!");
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

    TJobContext context{link,
                        frame,
                        m_status,
                        v.szMessagestr,
                        v.hdl,
                        v.nksmtype,
                        v.nAddress_No,
                        v.bApplyAll,
                        v.nksm_addr,
                        v.nksm_data,
                        v.nSpecialSign,
                        v.bRestore,
                        m_work.SendChar.get(),
                        v.nSendLength,
                        m_work.ZRA_Paras.get(),
                        m_work.KSM_TaskList.get(),
                        v.ReadBackStatus,
                        &v.view};
    // Everything below the windows that the job calls reads this copy.
    const TModelViewScope scope(&v.view);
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

void TCommunicateThread::sendFinalMessages(TCommunication &link)
{
    const TSendType kind = m_work.values.kind;
    if (kind == SendType_KSM_ReadBack) {
        Communicating = false;
        return;
    }
    // Kinds 3 and 4 are never staged; they end like the others.
    const TSendResult result = link.FSendResult;
    TReadDataMsg data{ReadData_SendResult, &result};
    m_status.bReadData = true;
    NotifyWindow(m_work.values.hdl, WM_COMMUNICATE, &data, &m_status);
    m_status.bReadData = false;
    if (result == seOpenCommError || result == seSocketError || result == seNoneSerialProt
        || result == seKSMTypeErr || kind == SendType_KSM_IPConfig
        || kind == SendType_KSM_Netsearch)
        EnableLinkControls();
    else
        EnableDeviceControls();
    Communicating = false;
}
