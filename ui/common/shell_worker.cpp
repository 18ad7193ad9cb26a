#include "ui/common/shell_worker.h"

#include "jobs/job_registry.h"
#include "link/communicate_thread.h"
#include "link/link_access.h"
#include "link/link_settings.h"
#include "model/session.h"

ThreadWorker::ThreadWorker(ControlEnabler *enabler, TSession &session)
    : m_shared(std::make_unique<TLinkShared>()),
      m_thread(std::make_unique<TCommunicateThread>(*m_shared, enabler))
{
    RegisterAllJobs(*m_thread, [&session] { session.CurrentModelRange.KSM_Connected = false; });
    m_shared->Worker = m_thread.get();
}

ThreadWorker::~ThreadWorker()
{
    if (!shutdown()) {
        // Freeing the thread object or the state it runs on would pull them
        // from under the thread: both go with the process.
        (void)m_thread.release();
        (void)m_shared.release();
    }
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

bool ThreadWorker::shutdown()
{
    if (!m_thread)
        return true;
    // A thread found stuck once is not waited for again, until it has ended.
    if (m_stuck && !m_thread->isFinished())
        return false;
    if (!m_thread->shutdown()) {
        m_stuck = true;
        return false;
    }
    m_stuck = false;
    if (m_shared->Worker == m_thread.get())
        m_shared->Worker = nullptr;
    return true;
}
