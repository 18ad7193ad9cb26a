#include "model/job_view.h"

#include "model/globals.h"
#include "model/session.h"

namespace {

thread_local TModelView *threadView = nullptr;

} // namespace

TModelView TakeModelView(const TSession &session)
{
    TModelView view;
    view.range = session.CurrentModelRange;
    view.deviceInfo = DeviceInfoList;
    view.currentDevice = CurrentDeviceIndex;
    view.session = &session;
    return view;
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

Word ActiveUserModeCount(const tag_KSMRange &range)
{
    const std::vector<tag_KSM_Info> &info = threadView ? threadView->deviceInfo : DeviceInfoList;
    const int current = threadView ? threadView->currentDevice : CurrentDeviceIndex;
    // The device-information list can be shorter than the device list (after
    // a reconnect): a missing entry falls back to the model's count.
    if (current >= 0 && std::size_t(current) < info.size())
        return info[std::size_t(current)].User_Count;
    return range.Range_User_Count;
}

TModelViewScope::TModelViewScope(TModelView *view) : m_previous(threadView)
{
    threadView = view;
}

TModelViewScope::~TModelViewScope()
{
    threadView = m_previous;
}
