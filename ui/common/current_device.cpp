/*
 * Looks up the current device and its info entry in the session with bounds checks, returning null
 * rather than indexing past a list.
 */
#include "ui/common/current_device.h"

#include "model/ksm_data.h"
#include "model/session.h"

TKSM_Data *CurrentDevice(TSession &session)
{
    if (!session.DeviceList || session.CurrentDeviceIndex < 0
        || session.CurrentDeviceIndex >= session.DeviceList->KSM_DataCount())
        return nullptr;
    return &session.DeviceList->GetKSM_Datas(session.CurrentDeviceIndex);
}

const tag_KSM_Info *CurrentDeviceInfo(const TSession &session)
{
    const int index = session.CurrentDeviceIndex;
    // Only DeviceInfoList is checked here, so an entry is returned even while DeviceList is
    // missing.
    if (index < 0 || std::size_t(index) >= session.DeviceInfoList.size())
        return nullptr;
    return &session.DeviceInfoList[std::size_t(index)];
}

tag_KSM_Info *DeviceInfoOf(TSession &session, Word index)
{
    if (!session.DeviceList || index >= session.DeviceList->KSM_DataCount()
        || index >= session.DeviceInfoList.size())
        return nullptr;
    tag_KSM_Info &entry = session.DeviceInfoList[index];
    // An entry at the right index whose Address_No differs is taken for another device's and
    // refused.
    return entry.Address_No == session.DeviceList->GetKSM_Datas(index).Address_No ? &entry : nullptr;
}
