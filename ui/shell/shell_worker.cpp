#include "ui/shell/shell_worker.h"

#include "jobs/job_registry.h"
#include "link/communicate_thread.h"
#include "link/link_access.h"
#include "model/link_settings.h"

bool ShellWorker::stageFrom(WorkerRequest request, TCommunication &link)
{
    request.link = &link;
    request.sendType = link.FSendType;
    return stage(request);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl)
{
    WorkerRequest r;
    r.form = RequestForm::Plain;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Word nSpecialSign)
{
    WorkerRequest r;
    r.form = RequestForm::Sign;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Word nksmtype, Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r;
    r.form = RequestForm::Device;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, TWindowHandle hdl,
                              const tag_ReadBackStatus &ReadBackStatus)
{
    WorkerRequest r;
    r.form = RequestForm::ReadBack;
    r.hdl = hdl;
    r.ReadBackStatus = &ReadBackStatus;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Byte nksm_addr, Word nksmtype, Byte nAddress_No,
                              bool bApplyAll)
{
    WorkerRequest r;
    r.form = RequestForm::Param;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.nksm_addr = nksm_addr;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r;
    r.form = RequestForm::ParamValue;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.nksm_addr = nksm_addr;
    r.nksm_data = nksm_data;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Byte nksm_addr, Word nksm_data, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll, Word nSpecialSign)
{
    WorkerRequest r;
    r.form = RequestForm::ParamValueSign;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.nksm_addr = nksm_addr;
    r.nksm_data = nksm_data;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, Word nksm_data, Word nksmtype, Byte nAddress_No,
                              bool bApplyAll, Word nSpecialSign)
{
    WorkerRequest r;
    r.form = RequestForm::ModeValue;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.nksm_data = nksm_data;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TAnsiCharArray &SendChar,
                              std::uint32_t nSendLength, Word nksmtype, Byte nAddress_No,
                              bool bRestore, bool bApplyAll)
{
    WorkerRequest r;
    r.form = RequestForm::Firmware;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.SendChar = &SendChar;
    r.nSendLength = nSendLength;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bRestore = bRestore;
    r.bApplyAll = bApplyAll;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r;
    r.form = RequestForm::ParaSet;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.ZRA_Paras = &ZRA_Paras;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TKSM_para &ZRA_Paras, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll, Word nSpecialSign)
{
    WorkerRequest r;
    r.form = RequestForm::ParaSetSign;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.ZRA_Paras = &ZRA_Paras;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    r.nSpecialSign = nSpecialSign;
    return stageFrom(std::move(r), ptagCommunication);
}

bool ShellWorker::SendCommand(TCommunication &ptagCommunication, const QString &szMessagestr,
                              TWindowHandle hdl, const TKSM_TaskList &KSM_TaskList, Word nksmtype,
                              Byte nAddress_No, bool bApplyAll)
{
    WorkerRequest r;
    r.form = RequestForm::TaskList;
    r.szMessagestr = szMessagestr;
    r.hdl = hdl;
    r.KSM_TaskList = &KSM_TaskList;
    r.nksmtype = nksmtype;
    r.nAddress_No = nAddress_No;
    r.bApplyAll = bApplyAll;
    return stageFrom(std::move(r), ptagCommunication);
}

ThreadWorker::ThreadWorker(ControlEnabler *enabler)
    : m_thread(std::make_unique<TCommunicateThread>(enabler))
{
    RegisterAllJobs(*m_thread);
    CommThread = m_thread.get();
}

ThreadWorker::~ThreadWorker()
{
    shutdown();
}

bool ThreadWorker::RequestLinkAccess(TCommunication &link, TWindowHandle hdl)
{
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
    return false;
}

void ThreadWorker::shutdown()
{
    if (!m_thread)
        return;
    m_thread->shutdown();
    if (CommThread == m_thread.get())
        CommThread = nullptr;
}
