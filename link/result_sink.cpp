#include "link/result_sink.h"

#include "link/exchange_rules.h"
#include "link/ui_call.h"
#include "model/job_view.h"

ResultSink *TWindowHandle::sink() const
{
    const std::shared_ptr<Token> token = m_token.lock();
    return token ? token->sink : nullptr;
}

ResultSink::ResultSink() : m_token(std::make_shared<TWindowHandle::Token>(this)) {}

// Dropping the token expires every copy of the handle, in whatever thread it
// is kept.
ResultSink::~ResultSink() = default;

void NotifyWindow(TWindowHandle hdl, const tag_SendStatus &status, const TJobRecord &record)
{
    if (hdl == TWindowHandle{})
        return;
    // The look-up happens in the user-interface thread, where windows are
    // destroyed, so the sink cannot vanish between look-up and call. A record
    // may make the window change the capability record or the device lists;
    // the job goes on with them as the window left them, taken again from the
    // session its view was copied from.
    const bool carriesRecord = !std::holds_alternative<std::monostate>(record);
    TModelView *const view = carriesRecord ? ActiveModelView() : nullptr;
    CallInUiThread([&] {
        ResultSink *sink = hdl.sink();
        if (sink && (!WindowsGone() || sink->takesResultsWithoutWindows()))
            sink->WMCommunicate(status, record);
        if (view)
            *view = TakeModelView(*view);
    });
}

void ReportProgress(bool show, std::uint32_t done, std::uint32_t total, TWindowHandle hdl,
                    tag_SendStatus &status)
{
    if (!show)
        return;
    const long double share = total == 0 ? 1.0L : static_cast<long double>(done) / total;
    status.nPercentValue = static_cast<std::uint32_t>(RoundHalfUp(share * 100.0L));
    NotifyWindow(hdl, status);
}
