#include "model/job_view.h"

#include "model/session.h"

namespace {

thread_local TModelView *threadView = nullptr;

Word userModeCount(const std::vector<tag_KSM_Info> &info, int current)
{
    // The device-information list can be shorter than the device list (after
    // a reconnect): a missing entry falls back to the model's count.
    if (current >= 0 && std::size_t(current) < info.size())
        return info[std::size_t(current)].User_Count;
    return ActiveModelRange().Range_User_Count;
}

} // namespace

TModelView TakeModelView(const TSession &session)
{
    TModelView view;
    view.range = CurrentModelRange;
    view.deviceInfo = session.DeviceInfoList;
    view.currentDevice = session.CurrentDeviceIndex;
    view.session = &session;
    return view;
}

TModelView TakeModelView()
{
    TModelView view;
    view.range = CurrentModelRange;
    return view;
}

TModelView TakeModelView(const TModelView &view)
{
    return view.session ? TakeModelView(*view.session) : TakeModelView();
}

TModelView *ActiveModelView()
{
    return threadView;
}

const tag_KSMRange &ActiveModelRange()
{
    return threadView ? threadView->range : CurrentModelRange;
}

Word ActiveUserModeCount(const TSession &session)
{
    if (threadView)
        return userModeCount(threadView->deviceInfo, threadView->currentDevice);
    return userModeCount(session.DeviceInfoList, session.CurrentDeviceIndex);
}

Word ActiveUserModeCount()
{
    if (threadView)
        return userModeCount(threadView->deviceInfo, threadView->currentDevice);
    return userModeCount({}, 0);
}

TModelViewScope::TModelViewScope(TModelView *view) : m_previous(threadView)
{
    threadView = view;
}

TModelViewScope::~TModelViewScope()
{
    threadView = m_previous;
}
