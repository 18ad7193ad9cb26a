#include "model/globals.h"

#include "model/json_values.h"
#include "model/ksm_data.h"

tag_SysParameter SystemSettings;

QStringList SerialPortNames;
Ttag_adapterInfos WiredAdapters;
Ttag_adapterInfos WirelessAdapters;

QString ExeDir;
QString SettingsPath;
QString FirmwareDir;

nlohmann::ordered_json SettingsJson;

std::unique_ptr<Tksm> DeviceList;

QString VersionText;

int CurrentDeviceIndex = 0;

tag_ReadBackStatus ReadBackStatus;

std::vector<tag_KSM_Info> DeviceInfoList;

bool DeviceMismatch = false;
