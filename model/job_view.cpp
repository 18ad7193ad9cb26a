/*
 * Keeps a per-thread pointer to a job's copied view, which TModelViewScope sets and restores.
 * Record and user-mode questions are answered from that view, falling back to the session, or to
 * an empty record, when the thread has none.
 */
#include "model/job_view.h"

#include "model/session.h"

namespace {

// Each thread has its own pointer, so a view set on the worker thread is never seen by the
// user-interface thread. The scope stores the pointer without copying, so the view must outlive
// the scope.
thread_local TModelView *threadView = nullptr;

Word userModeCount(const std::vector<tag_KSM_Info> &info, int current, const tag_KSMRange &range)
{
    // The device-information list can be shorter than the device list (after
    // a reconnect): a missing entry falls back to the model's count.
    if (current >= 0 && std::size_t(current) < info.size())
        return info[std::size_t(current)].User_Count;
    return range.Range_User_Count;
}

} // namespace

TModelView TakeModelView(const TSession &session)
{
    TModelView view;
    view.range = session.CurrentModelRange;
    view.deviceInfo = session.DeviceInfoList;
    view.currentDevice = session.CurrentDeviceIndex;
    view.session = &session;
    return view;
}

TModelView TakeModelView()
{
    return TModelView();
}

TModelView TakeModelView(const TModelView &view)
{
    // A view with no session is returned unchanged, since there is nothing to copy it from again.
    return view.session ? TakeModelView(*view.session) : view;
}

TModelView *ActiveModelView()
{
    return threadView;
}

const tag_KSMRange &ActiveModelRange()
{
    static const tag_KSMRange none;
    return threadView ? threadView->range : none;
}

Word ActiveUserModeCount(const TSession &session)
{
    if (threadView)
        return userModeCount(threadView->deviceInfo, threadView->currentDevice, threadView->range);
    return userModeCount(session.DeviceInfoList, session.CurrentDeviceIndex, session.CurrentModelRange);
}

Word ActiveUserModeCount(const tag_KSMRange &range)
{
    if (threadView)
        return userModeCount(threadView->deviceInfo, threadView->currentDevice, range);
    return range.Range_User_Count;
}

// Scopes nest: each saves the view in force, and the destructor puts it back, so an inner scope
// ending restores the outer view rather than clearing it.
TModelViewScope::TModelViewScope(TModelView *view) : m_previous(threadView)
{
    threadView = view;
}

TModelViewScope::~TModelViewScope()
{
    threadView = m_previous;
}
