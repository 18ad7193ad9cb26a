#include "link/link_access.h"

#include "link/communicate_thread.h"
#include "link/link_settings.h"
#include "link/link_shared.h"
#include "link/prompt_service.h"
#include "model/translation.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace {

std::int64_t monotonicMs()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

void pauseKeepingEventsFlowing(std::uint32_t ms)
{
    QThread::msleep(ms);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Clears the re-entry guard on every way out.
struct ArbitrationGuard {
    explicit ArbitrationGuard(TLinkShared &shared) : busy(shared.LinkArbitrationBusy) { busy = true; }
    ~ArbitrationGuard() { busy = false; }
    ArbitrationGuard(const ArbitrationGuard &) = delete;
    ArbitrationGuard &operator=(const ArbitrationGuard &) = delete;

    std::atomic<bool> &busy;
};

// Marks a wait whose pauses keep events flowing, on every way out.
struct WaitMark {
    explicit WaitMark(TLinkShared &shared) : running(shared.LinkWaitRunning), before(running.exchange(true)) {}
    ~WaitMark() { running = before; }
    WaitMark(const WaitMark &) = delete;
    WaitMark &operator=(const WaitMark &) = delete;

    std::atomic<bool> &running;
    const bool before;
};

} // namespace

LinkWaitTiming DefaultLinkWaitTiming()
{
    LinkWaitTiming t;
    t.clock = monotonicMs;
    t.pause = pauseKeepingEventsFlowing;
    return t;
}

LinkWaitTiming &LinkArbitrationTiming()
{
    static LinkWaitTiming timing = DefaultLinkWaitTiming();
    return timing;
}

bool LinkIsBusy(const TCommunication &link, TPriorityType *priority)
{
    // With a worker thread its own record is the truth: it also covers a
    // request that is staged but not yet picked up, and a job running on
    // another link object (a dialog's private copy of the settings). The
    // link's flags are what is left without one.
    TPriorityType held = ptNone;
    if (const TCommunicateThread *worker = link.Shared().Worker)
        held = worker->heldPriority();
    else if (link.FbBusy)
        held = link.FPriority == ptNone ? ptNormal : link.FPriority.load();
    if (priority)
        *priority = held;
    return held != ptNone;
}

bool WaitLinkIdle(TCommunication &link)
{
    LinkWaitTiming &timing = LinkArbitrationTiming();
    const WaitMark waiting(link.Shared());
    link.Shared().LinkAbortRequest = true;
    const std::int64_t start = timing.clock();
    while (timing.clock() - start < timing.busyWaitLimitMs) {
        if (!LinkIsBusy(link))
            break;
        timing.pause(timing.pollIntervalMs);
    }
    return !LinkIsBusy(link);
}

bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority)
{
    // A call made from the event processing of an outer wait: the outer call
    // decides.
    TLinkShared &shared = link.Shared();
    if (shared.LinkArbitrationBusy)
        return false;
    ArbitrationGuard guard(shared);

    TPriorityType running = ptNone;
    if (!LinkIsBusy(link, &running)) {
        shared.LinkAbortRequest = false;
        return false;
    }
    if (running < priority) {
        if (WaitLinkIdle(link)) {
            const WaitMark settling(shared);
            LinkArbitrationTiming().pause(LinkArbitrationTiming().settleMs);
            shared.LinkAbortRequest = false;
            return false;
        }
        return true;
    }
    if (running > priority)
        return true;
    if (priority == ptNormal && hdl != TWindowHandle{})
        ShowPrompt(hdl, _("Is communication, please try again later!"),
                   _("Prompt"), PromptIcon::Information, PromptButtons::Ok);
    return true;
}

bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl)
{
    return ArbitrateLink(link, hdl, ptNormal);
}
