#include "ui/common/shell_worker.h"

#include "jobs/job_registry.h"
#include "link/communicate_thread.h"
#include "link/link_access.h"
#include "link/link_settings.h"
#include "model/session.h"

ThreadWorker::ThreadWorker(ControlEnabler *enabler, TSession &session)
    : m_thread(std::make_unique<TCommunicateThread>(m_shared, enabler))
{
    RegisterAllJobs(*m_thread, [&session] { session.CurrentModelRange.KSM_Connected = false; });
    m_shared.Worker = m_thread.get();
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

bool ThreadWorker::SendCommand(TCommunication &ptagCommunication, TJobRequest request)
{
    return m_thread->SendCommand(ptagCommunication, std::move(request));
}

bool ThreadWorker::SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request)
{
    return m_thread->SendCommand(std::move(lent), std::move(request));
}

void ThreadWorker::shutdown()
{
    if (!m_thread)
        return;
    m_thread->shutdown();
    if (m_shared.Worker == m_thread.get())
        m_shared.Worker = nullptr;
}
