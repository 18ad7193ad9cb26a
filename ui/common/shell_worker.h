#pragma once

// The worker seam: how the shell, the pages and the dialogs reach the one
// worker thread. Everything that stages a device request goes through a
// ShellWorker, never through TCommunicateThread itself, so that tests hand
// the windows a recording worker and run them without a thread.
//
// A request is one TJobRequest (link/job_request.h) that the window builds
// once and moves in through SendCommand; the real worker hands it to the
// thread as it is. The link arbitration goes through the seam as well, so
// that a test decides whether the link is busy. Windows normally do not call
// these directly but through the request helper (request_helper.h), which
// adds the arbitration, the job kind and the busy notice.
//
// The worker owns the session's shared link state (link/link_shared.h): the
// session makes its link objects on it, and the windows read the busy flag
// and the abort request there.

#include "link/job_request.h"
#include "link/link_shared.h"
#include "link/result_sink.h"
#include "model/types.h"

#include <memory>

class ControlEnabler;
class TCommunication;
class TCommunicateThread;
struct TSession;

class ShellWorker
{
public:
    virtual ~ShellWorker() = default;

    // The state every link object of the session shares; lives as long as
    // the worker.
    virtual TLinkShared &linkShared() = 0;

    // Link arbitration, as link/link_access.h: true means busy, do not send.
    virtual bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl) = 0;
    virtual bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority) = 0;
    virtual bool WaitLinkIdle(TCommunication &link) = 0;

    // Stages the request on ptagCommunication, whose SendType is the job
    // kind: true when staged, false when the worker already holds one
    // (nothing staged).
    virtual bool SendCommand(TCommunication &ptagCommunication, TJobRequest request) = 0;
    // The same on link settings a window owns and lends to the job: the
    // worker keeps a share of them until the job has ended, whatever becomes
    // of the window meanwhile.
    virtual bool SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request) = 0;

    // Ends the worker for good: a running job is stopped and the thread
    // joined. Called once at shut-down, before the link settings are freed.
    // False when the thread did not end within its bound (stuck in a system
    // call): it is left running, and the caller frees neither this worker
    // nor the link settings.
    virtual bool shutdown() = 0;
};

// The program's worker: the real TCommunicateThread with every job
// registered, on the shared link state this worker owns, where it is
// registered as the running worker. enabler receives the thread's enable
// calls and names the session each request copies (JobSession). session is
// the state of the run, where a firmware update marks the record disconnected;
// it must outlive the worker's requests.
class ThreadWorker : public ShellWorker
{
public:
    ThreadWorker(ControlEnabler *enabler, TSession &session);
    ~ThreadWorker() override;

    TLinkShared &linkShared() override { return *m_shared; }
    bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl) override;
    bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority) override;
    bool WaitLinkIdle(TCommunication &link) override;
    bool SendCommand(TCommunication &ptagCommunication, TJobRequest request) override;
    bool SendCommand(std::shared_ptr<TCommunication> lent, TJobRequest request) override;
    bool shutdown() override;

    TCommunicateThread &thread() { return *m_thread; }

private:
    // Made before the thread, which uses it until it ends; a thread that does
    // not end keeps both for good.
    std::unique_ptr<TLinkShared> m_shared;
    std::unique_ptr<TCommunicateThread> m_thread;
    bool m_stuck = false;
};
