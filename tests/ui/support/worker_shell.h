#pragma once

// The recording shell with a worker and a link of the test's own, for window
// tests against the test device through the program's worker thread
// (ThreadWorker): the shell routines are recorded, the requests are real.
// The session is the one the worker copies its requests' record from.

#include "ui/common/request_helper.h"
#include "ui/support/recording_shell.h"

class WorkerShell : public RecordingShell
{
public:
    WorkerShell(ShellWorker &worker, TCommunication &link, TSession &session)
        : m_worker(worker), m_link(link), m_helper(worker, link), m_session(session)
    {
        // As the session core does: the worker's jobs wait by the session's
        // timings.
        worker.linkShared().SessionTiming = m_session.SharedTiming;
    }
    TSession &session() override { return m_session; }
    TCommunication &link() override { return m_link; }
    RequestHelper &requests() override { return m_helper; }
    ShellWorker &worker() override { return m_worker; }

private:
    ShellWorker &m_worker;
    TCommunication &m_link;
    RequestHelper m_helper;
    TSession &m_session;
};
