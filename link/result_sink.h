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
// A handle is a weak reference to its window: any thread may copy, keep and
// compare it, but only the user-interface thread, where windows are made and
// destroyed, resolves it. The default handle names no window. Once the window
// has gone its handle resolves to nothing and a message for it is dropped, so
// a dialog may close while a job for it still runs.

#include "link/job_message.h"
#include "model/types.h"

#include <cstdint>
#include <memory>

class ResultSink;

class TWindowHandle
{
public:
    TWindowHandle() = default;

    // The live window, or null. User-interface thread only.
    ResultSink *sink() const;

    // Handles are equal when they name the same window, gone or not; the
    // default handle equals only itself.
    friend bool operator==(const TWindowHandle &a, const TWindowHandle &b)
    {
        return !a.m_token.owner_before(b.m_token) && !b.m_token.owner_before(a.m_token);
    }

private:
    friend class ResultSink;
    // A constructor of its own: std::make_shared builds it with parentheses,
    // which not every compiler accepts for an aggregate.
    struct Token {
        explicit Token(ResultSink *window) : sink(window) {}
        ResultSink *sink;
    };
    explicit TWindowHandle(std::weak_ptr<Token> token) : m_token(std::move(token)) {}

    std::weak_ptr<Token> m_token;
};

class ResultSink
{
public:
    ResultSink();
    virtual ~ResultSink();
    ResultSink(const ResultSink &) = delete;
    ResultSink &operator=(const ResultSink &) = delete;

    // The handle to pass with a request.
    TWindowHandle hdl() const { return TWindowHandle(m_token); }

    // Handler of a job's messages, in the user-interface thread. record is
    // std::monostate for a status or progress message; otherwise
    // status.bReadData is set.
    virtual void WMCommunicate(const tag_SendStatus &status, const TJobRecord &record) = 0;
    // Whether it still takes messages once the windows have gone with the
    // display (ui_call.h): a sink that shows nothing and keeps what the
    // close must tell. Windows do not.
    virtual bool takesResultsWithoutWindows() const { return false; }

private:
    std::shared_ptr<TWindowHandle::Token> m_token;
};

// Hands a message to the window of hdl and returns when its handler has
// returned; after a record, the running job's model view is taken afresh, as
// the window may have changed what it copies. Sends nothing when hdl is the
// default handle or names no live window, nor, once the windows have gone,
// to a sink that does not take results without them.
void NotifyWindow(TWindowHandle hdl, const tag_SendStatus &status, const TJobRecord &record = {});

// Sets the percentage of done of total (rounded, half up) and sends a status
// message. Does nothing when show is false. total is never 0 at the callers;
// a 0 total gives 100 %.
void ReportProgress(bool show, std::uint32_t done, std::uint32_t total, TWindowHandle hdl,
                    tag_SendStatus &status);
