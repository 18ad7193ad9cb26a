#include "model/globals.h"

#include "model/ksm_data.h"

std::unique_ptr<Tksm> DeviceList;

int CurrentDeviceIndex = 0;

tag_ReadBackStatus ReadBackStatus;

std::vector<tag_KSM_Info> DeviceInfoList;

bool DeviceMismatch = false;
