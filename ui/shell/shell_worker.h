#pragma once

// The worker seam: how the shell, the pages and the dialogs reach the one
// worker thread. Everything that stages a device request goes through a
// ShellWorker, never through TCommunicateThread itself, so that tests hand
// the windows a recording worker and run them without a thread.
//
// The SendCommand forms keep the link thread's names and parameters; each
// fills one WorkerRequest and calls stage(). The link arbitration goes
// through the seam as well, so that a test decides whether the link is busy.
// Windows normally do not call these directly but through the request
// helper (request_helper.h), which adds the arbitration and the busy notice.

#include "link/result_sink.h"
#include "model/types.h"

#include <QString>

#include <cstdint>
#include <memory>

class ControlEnabler;
class TCommunication;
class TCommunicateThread;
class TKSM_para;
class TKSM_TaskList;

// Which SendCommand form a request came through.
enum class RequestForm {
    Plain,          // (link, text, hdl)
    Sign,           // + nSpecialSign
    Device,         // + nksmtype, nAddress_No, bApplyAll
    ReadBack,       // (link, hdl, ReadBackStatus)
    Param,          // + nksm_addr, nksmtype, nAddress_No, bApplyAll
    ParamValue,     // + nksm_addr, nksm_data, nksmtype, nAddress_No, bApplyAll
    ParamValueSign, // ParamValue + nSpecialSign
    ModeValue,      // + nksm_data, nksmtype, nAddress_No, bApplyAll, nSpecialSign
    Firmware,       // + SendChar, nSendLength, nksmtype, nAddress_No, bRestore, bApplyAll
    ParaSet,        // + ZRA_Paras, nksmtype, nAddress_No, bApplyAll
    ParaSetSign,    // ParaSet + nSpecialSign
    TaskList,       // + KSM_TaskList, nksmtype, nAddress_No, bApplyAll
};

// One request as staged. The pointers are borrowed: they are valid during
// stage() only, and a worker that keeps the request copies what they point to.
struct WorkerRequest {
    RequestForm form = RequestForm::Plain;
    TCommunication *link = nullptr;
    TSendType sendType = SendType_KSM_Connecting; // the link's FSendType when staged
    QString szMessagestr;
    TWindowHandle hdl = 0;
    Word nksmtype = 0;
    Byte nAddress_No = 0;
    bool bApplyAll = false;
    Byte nksm_addr = 0;
    Word nksm_data = 0;
    Word nSpecialSign = 0;
    bool bRestore = false;
    const TAnsiCharArray *SendChar = nullptr;
    std::uint32_t nSendLength = 0;
    const TKSM_para *ZRA_Paras = nullptr;
    const TKSM_TaskList *KSM_TaskList = nullptr;
    const tag_ReadBackStatus *ReadBackStatus = nullptr;
};

class ShellWorker
{
public:
    virtual ~ShellWorker() = default;

    // Link arbitration, as link/link_access.h: true means busy, do not send.
    virtual bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl) = 0;
    virtual bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority) = 0;
    virtual bool WaitLinkIdle(TCommunication &link) = 0;

    // Stages the request: true when staged, false when the worker already
    // holds one (nothing staged).
    virtual bool stage(const WorkerRequest &request) = 0;

    // Ends the worker for good: a running job is stopped and the thread
    // joined. Called once at shut-down, before the link settings are freed.
    virtual void shutdown() = 0;

    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Word nSpecialSign);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Word nksmtype, Byte nAddress_No, bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, TWindowHandle hdl,
                     const tag_ReadBackStatus &ReadBackStatus);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Byte nksm_addr, Word nksmtype, Byte nAddress_No,
                     bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll, Word nSpecialSign);
    // User-mode parameters: the value first, the special sign last.
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, Word nksm_data, Word nksmtype, Byte nAddress_No,
                     bool bApplyAll, Word nSpecialSign);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TAnsiCharArray &SendChar,
                     std::uint32_t nSendLength, Word nksmtype, Byte nAddress_No, bool bRestore,
                     bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll, Word nSpecialSign);
    bool SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                     TWindowHandle hdl, const TKSM_TaskList &KSM_TaskList, Word nksmtype,
                     Byte nAddress_No, bool bApplyAll);

private:
    bool stageFrom(WorkerRequest request, TCommunication &link);
};

// The program's worker: the real TCommunicateThread with every job
// registered, made the program's CommThread. enabler receives the thread's
// enable calls.
class ThreadWorker : public ShellWorker
{
public:
    explicit ThreadWorker(ControlEnabler *enabler);
    ~ThreadWorker() override;

    bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl) override;
    bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority) override;
    bool WaitLinkIdle(TCommunication &link) override;
    bool stage(const WorkerRequest &request) override;
    void shutdown() override;

    TCommunicateThread &thread() { return *m_thread; }

private:
    std::unique_ptr<TCommunicateThread> m_thread;
};
