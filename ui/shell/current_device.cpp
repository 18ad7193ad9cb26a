/*
 * Looks up the current device's data and its info entry by CurrentDeviceIndex, returning null when
 * no list exists or the index is out of range.
 */
#include "ui/shell/current_device.h"

#include "model/globals.h"
#include "model/ksm_data.h"

TKSM_Data *CurrentDevice()
{
    if (!DeviceList || CurrentDeviceIndex < 0 || CurrentDeviceIndex >= DeviceList->KSM_DataCount())
        return nullptr;
    return &DeviceList->GetKSM_Datas(CurrentDeviceIndex);
}

const tag_KSM_Info *CurrentDeviceInfo()
{
    if (CurrentDeviceIndex < 0 || std::size_t(CurrentDeviceIndex) >= DeviceInfoList.size())
        return nullptr;
    return &DeviceInfoList[std::size_t(CurrentDeviceIndex)];
}
