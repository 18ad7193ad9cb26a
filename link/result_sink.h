#pragma once

// Result messages from the worker thread to the windows.
//
// A window that asks for device work implements ResultSink and passes its
// handle with the request. Every progress message, record and final result of
// the job reaches its WMCommunicate as a typed TJobRecord (job_message.h), in
// the user-interface thread, while the worker waits: the records behind the
// references live on the job's stack and stay valid and unchanged until the
// handler returns. Handlers copy what they keep.
//
// Handles are small numbers, never reused during a run; 0 names no window. A
// message for a window that has gone in the meantime is dropped, so a dialog
// may close while a job for it still runs.

#include "link/job_message.h"
#include "model/types.h"

#include <cstdint>

using TWindowHandle = std::uint32_t;

class ResultSink
{
public:
    ResultSink();
    virtual ~ResultSink();
    ResultSink(const ResultSink &) = delete;
    ResultSink &operator=(const ResultSink &) = delete;

    // The handle to pass with a request.
    TWindowHandle hdl() const { return m_hdl; }

    // Handler of a job's messages, in the user-interface thread. record is
    // std::monostate for a status or progress message; otherwise
    // status.bReadData is set.
    virtual void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) = 0;

    // The live sink of a handle, or null. Only meaningful in the thread that
    // owns the sinks (the user-interface thread).
    static ResultSink *find(TWindowHandle hdl);

private:
    TWindowHandle m_hdl;
};

// Hands a message to the window of hdl and returns when its handler has
// returned; after a record, the running job's model view is taken afresh, as
// the window may have changed what it copies. Sends nothing when hdl is 0 or
// names no live window.
void NotifyWindow(TWindowHandle hdl, const tag_SendStatus &status, const TJobRecord &record = {});

// Sets the percentage of done of total (rounded, half up) and sends a status
// message. Does nothing when show is false. total is never 0 at the callers;
// a 0 total gives 100 %.
void ReportProgress(bool show, std::uint32_t done, std::uint32_t total, TWindowHandle hdl,
                    tag_SendStatus &status);
