#include "ui/common/current_device.h"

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

tag_KSM_Info *DeviceInfoOf(Word index)
{
    if (!DeviceList || index >= DeviceList->KSM_DataCount() || index >= DeviceInfoList.size())
        return nullptr;
    tag_KSM_Info &entry = DeviceInfoList[index];
    return entry.Address_No == DeviceList->GetKSM_Datas(index).Address_No ? &entry : nullptr;
}
