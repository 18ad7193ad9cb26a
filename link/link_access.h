#pragma once

// Arbitration of the link between the windows and a running job, by priority.
// Runs on the user-interface thread only.
//
// A window calls RequestLinkAccess before it stages a request and gives up
// when the answer is busy. A user request interrupts the background read-back
// (it raises the abort flag and waits for the read-back to stop at its next
// interruptible exchange) and is refused, with a message, while another user
// job runs. The read-back timers ask ArbitrateLink with ptLow: they start a
// read-back only on an idle link.

#include "link/result_sink.h"
#include "model/types.h"

#include <cstdint>
#include <functional>

class TCommunication;

// The clock and the pauses of the busy wait. The product uses a monotonic
// clock and a pause that keeps the user-interface thread's events flowing
// (the worker's result messages wait for them); tests put a fake clock here.
struct LinkWaitTiming {
    std::int64_t busyWaitLimitMs = 60000; // how long a user request waits
    std::uint32_t pollIntervalMs = 10;
    std::uint32_t settleMs = 20;          // pause after the read-back ended
    std::function<std::int64_t()> clock;  // milliseconds, monotonic
    std::function<void(std::uint32_t ms)> pause;
};

// The settings in force. Default values restore the product's behaviour.
LinkWaitTiming &LinkArbitrationTiming();
LinkWaitTiming DefaultLinkWaitTiming();

// True when a job runs or a request waits for the worker, with the priority of
// that job in *priority. The worker is the one registered in the link's
// shared state (link/link_shared.h).
bool LinkIsBusy(const TCommunication &link, TPriorityType *priority = nullptr);

// Raises the abort flag and waits up to the limit for the running job to end,
// keeping events flowing (the link's LinkWaitRunning is set meanwhile, as it
// is for the pause after it in ArbitrateLink). True when the link is idle at
// the end; the abort flag stays raised either way.
bool WaitLinkIdle(TCommunication &link);

// True means busy: the caller must not send. False means the link is free for
// the caller's request; the abort flag is cleared then.
bool ArbitrateLink(TCommunication &link, TWindowHandle hdl, TPriorityType priority);

// ArbitrateLink with ptNormal.
bool RequestLinkAccess(TCommunication &link, TWindowHandle hdl);
