#include "link/result_sink.h"

#include "link/exchange_rules.h"
#include "link/ui_call.h"
#include "model/job_view.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

struct SinkRegistry {
    QMutex mutex;
    QHash<TWindowHandle, ResultSink *> sinks;
    TWindowHandle last = 0;
};

SinkRegistry &registry()
{
    static SinkRegistry r;
    return r;
}

} // namespace

ResultSink::ResultSink()
{
    SinkRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    do {
        ++r.last;
    } while (r.last == 0 || r.sinks.contains(r.last));
    m_hdl = r.last;
    r.sinks.insert(m_hdl, this);
}

ResultSink::~ResultSink()
{
    SinkRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    r.sinks.remove(m_hdl);
}

ResultSink *ResultSink::find(TWindowHandle hdl)
{
    SinkRegistry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.sinks.value(hdl, nullptr);
}

void NotifyWindow(TWindowHandle hdl, const tag_SendStatus &status, const TJobRecord &record)
{
    if (hdl == 0)
        return;
    // The look-up happens in the user-interface thread, where windows are
    // destroyed, so the sink cannot vanish between look-up and call. A record
    // may make the window change the capability record or the device lists;
    // the job goes on with them as the window left them.
    const bool carriesRecord = !std::holds_alternative<std::monostate>(record);
    TModelView *const view = carriesRecord ? ActiveModelView() : nullptr;
    CallInUiThread([&] {
        if (ResultSink *sink = ResultSink::find(hdl))
            sink->WMCommunicate(status, record);
        if (view)
            *view = TakeModelView();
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
