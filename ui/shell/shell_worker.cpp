/*
 * Turns each SendCommand overload into one WorkerRequest tagged with its RequestForm, the link and
 * the link's FSendType, and passes it to the virtual stage(). ThreadWorker's stage() unpacks the
 * same fields into the matching TCommunicateThread::SendCommand overload. So each overload's
 * parameters pass through unchanged, except that a pointer form with a null pointer returns false.
 * request() and deviceRequest() fill the fields shared by every form or by every device form, and
 * each overload adds only its own. ThreadWorker owns the thread, registers every job on it before
 * publishing it as CommThread, and forwards link arbitration to the free functions of the same
 * names.
 */
#include "ui/shell/shell_worker.h"

#include "jobs/job_registry.h"
#include "link/communicate_thread.h"
#include "link/link_access.h"
#include "link/link_settings.h"

namespace {

WorkerRequest request(RequestForm form, const QString &text, TWindowHandle hdl)
{
    // Only the fields common to every form are set. The rest keep WorkerRequest's zero and null
    // defaults, which stage() does not read for forms that lack them.
    WorkerRequest r;
    r.form = form;
    r.szMessagestr = text;
    r.hdl = hdl;
    return r;
}

// A request for one device (or, with apply-to-all, for every device).
WorkerRequest deviceRequest(RequestForm form, const QString &text, TWindowHandle hdl, Word type,
                            Byte address, bool applyAll)
{
    // Device forms start from request() and add the target type, address and apply-to-all flag.
    WorkerRequest r = request(form, text, hdl);
    r.nksmtype = type;
    r.nAddress_No = address;
    r.bApplyAll = applyAll;
    return r;
}

} // namespace

bool ShellWorker::stageFrom(WorkerRequest request, TCommunication &link)
{
    // The request is taken by value so that the link and its send type can be filled in here.
    // sendType is read once at staging, so a later change of the link's FSendType does not alter a
    // staged request.
    request.link = &link;
    request.sendType = link.FSendType;
    return stage(request);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl)
{
    return stageFrom(request(RequestForm::Plain, szMessagestr, hdl), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Word nSpecialSign)
{
    // The sign form differs from the plain form only by nSpecialSign.
    WorkerRequest r = request(RequestForm::Sign, szMessagestr, hdl);
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Word nksmtype, Byte nAddress_No, bool bApplyAll)
{
    return stageFrom(deviceRequest(RequestForm::Device, szMessagestr, hdl, nksmtype, nAddress_No,
                                   bApplyAll),
                     ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, TWindowHandle hdl,
                              const tag_ReadBackStatus &ReadBackStatus)
{
    // This form carries no message text. Only the address of the caller's status is kept, so that
    // status must outlive stage().
    WorkerRequest r = request(RequestForm::ReadBack, QString(), hdl);
    r.ReadBackStatus = &ReadBackStatus;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Byte nksm_addr, Word nksmtype, Byte nAddress_No,
                              bool bApplyAll)
{
    WorkerRequest r = deviceRequest(RequestForm::Param, szMessagestr, hdl, nksmtype, nAddress_No,
                                    bApplyAll);
    // nksm_addr is set after deviceRequest because only the Param forms carry a parameter address.
    r.nksm_addr = nksm_addr;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r = deviceRequest(RequestForm::ParamValue, szMessagestr, hdl, nksmtype,
                                    nAddress_No, bApplyAll);
    r.nksm_addr = nksm_addr;
    // Both the parameter address and its value are carried; stage() hands them to the thread in
    // this order.
    r.nksm_data = nksm_data;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll, Word nSpecialSign)
{
    WorkerRequest r = deviceRequest(RequestForm::ParamValueSign, szMessagestr, hdl, nksmtype,
                                    nAddress_No, bApplyAll);
    r.nksm_addr = nksm_addr;
    r.nksm_data = nksm_data;
    // Same as ParamValue, with the special sign passed last to the thread.
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Word nksm_data, Word nksmtype, Byte nAddress_No,
                              bool bApplyAll, Word nSpecialSign)
{
    WorkerRequest r = deviceRequest(RequestForm::ModeValue, szMessagestr, hdl, nksmtype,
                                    nAddress_No, bApplyAll);
    // Unlike ParamValue there is no nksm_addr here: the value comes before the type, and the sign
    // is last.
    r.nksm_data = nksm_data;
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TAnsiCharArray &SendChar,
                              std::uint32_t nSendLength, Word nksmtype, Byte nAddress_No,
                              bool bRestore, bool bApplyAll)
{
    WorkerRequest r = deviceRequest(RequestForm::Firmware, szMessagestr, hdl, nksmtype,
                                    nAddress_No, bApplyAll);
    // Only the data's address is kept, and nSendLength travels separately. stage() passes both on
    // unchanged, so the length is not checked against the array here.
    r.SendChar = &SendChar;
    r.nSendLength = nSendLength;
    r.bRestore = bRestore;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r = deviceRequest(RequestForm::ParaSet, szMessagestr, hdl, nksmtype, nAddress_No,
                                    bApplyAll);
    // The parameter set is borrowed by address, like every pointer field; a worker that keeps the
    // request must copy it.
    r.ZRA_Paras = &ZRA_Paras;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll, Word nSpecialSign)
{
    WorkerRequest r = deviceRequest(RequestForm::ParaSetSign, szMessagestr, hdl, nksmtype,
                                    nAddress_No, bApplyAll);
    r.ZRA_Paras = &ZRA_Paras;
    // ParaSet with the special sign added; the same parameter pointer rule applies.
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TKSM_TaskList &KSM_TaskList, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r = deviceRequest(RequestForm::TaskList, szMessagestr, hdl, nksmtype,
                                    nAddress_No, bApplyAll);
    // The task list is borrowed by address, and stage() refuses the request when that pointer is
    // null.
    r.KSM_TaskList = &KSM_TaskList;
    return stageFrom(std::move(r), ptagCommunication);
}

ThreadWorker::ThreadWorker(ControlEnabler *enabler)
    : m_thread(std::make_unique<TCommunicateThread>(enabler))
{
    // Jobs are registered before CommThread is published, so code that reaches the thread through
    // CommThread finds them already in place.
    RegisterAllJobs(*m_thread);
    CommThread = m_thread.get();
}

ThreadWorker::~ThreadWorker()
{
    // The thread is ended before m_thread frees it.
    shutdown();
}

bool ThreadWorker::RequestLinkAccess(TCommunication &link, TWindowHandle hdl)
{
    // The leading :: calls the free function of the same name; without it the member would call
    // itself.
    return ::RequestLinkAccess(link, hdl);
}

bool ThreadWorker::ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority)
{
    return ::ArbitrateLink(link, hdl, priority);
}

bool ThreadWorker::WaitLinkIdle(TCommunication &link)
{
    return ::WaitLinkIdle(link);
}

bool ThreadWorker::stage(const WorkerRequest &r)
{
    TCommunicateThread &t = *m_thread;
    TCommunication &link = *r.link;
    // Each case reads only the fields its form filled. For the pointer forms, && returns false
    // without calling the thread when the pointer is null; otherwise the thread's own answer is
    // returned.
    switch (r.form) {
    case RequestForm::Plain:
        return t.SendCommand(link, r.szMessagestr, r.hdl);
    case RequestForm::Sign:
        return t.SendCommand(link, r.szMessagestr, r.hdl, r.nSpecialSign);
    case RequestForm::Device:
        return t.SendCommand(link, r.szMessagestr, r.hdl, r.nksmtype, r.nAddress_No, r.bApplyAll);
    case RequestForm::ReadBack:
        return r.ReadBackStatus && t.SendCommand(link, r.hdl, *r.ReadBackStatus);
    case RequestForm::Param:
        return t.SendCommand(link, r.szMessagestr, r.hdl, r.nksm_addr, r.nksmtype, r.nAddress_No,
                             r.bApplyAll);
    case RequestForm::ParamValue:
        return t.SendCommand(link, r.szMessagestr, r.hdl, r.nksm_addr, r.nksm_data, r.nksmtype,
                             r.nAddress_No, r.bApplyAll);
    case RequestForm::ParamValueSign:
        return t.SendCommand(link, r.szMessagestr, r.hdl, r.nksm_addr, r.nksm_data, r.nksmtype,
                             r.nAddress_No, r.bApplyAll, r.nSpecialSign);
    case RequestForm::ModeValue:
        return t.SendCommand(link, r.szMessagestr, r.hdl, r.nksm_data, r.nksmtype, r.nAddress_No,
                             r.bApplyAll, r.nSpecialSign);
    case RequestForm::Firmware:
        return r.SendChar && t.SendCommand(link, r.szMessagestr, r.hdl, *r.SendChar, r.nSendLength,
                                           r.nksmtype, r.nAddress_No, r.bRestore, r.bApplyAll);
    case RequestForm::ParaSet:
        return r.ZRA_Paras && t.SendCommand(link, r.szMessagestr, r.hdl, *r.ZRA_Paras, r.nksmtype,
                                            r.nAddress_No, r.bApplyAll);
    case RequestForm::ParaSetSign:
        return r.ZRA_Paras && t.SendCommand(link, r.szMessagestr, r.hdl, *r.ZRA_Paras, r.nksmtype,
                                            r.nAddress_No, r.bApplyAll, r.nSpecialSign);
    case RequestForm::TaskList:
        return r.KSM_TaskList && t.SendCommand(link, r.szMessagestr, r.hdl, *r.KSM_TaskList,
                                               r.nksmtype, r.nAddress_No, r.bApplyAll);
    }
    // Reached only for a form value outside the listed ones, which is then reported as not staged.
    return false;
}

void ThreadWorker::shutdown()
{
    // Without a thread there is nothing to stop.
    if (!m_thread)
        return;
    m_thread->shutdown();
    // CommThread is cleared only while it still points at this worker's thread, so a thread
    // published by someone else stays in place.
    if (CommThread == m_thread.get())
        CommThread = nullptr;
}
