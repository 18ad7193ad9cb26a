#include "model/globals.h"

#include "model/json_values.h"
#include "model/ksm_data.h"

tag_SysParameter SystemSettings;

std::atomic<bool> LinkAbortRequest{false};
std::atomic<bool> LinkArbitrationBusy{false};

QStringList SerialPortNames;
Ttag_adapterInfos WiredAdapters;
Ttag_adapterInfos WirelessAdapters;

QMutex LinkLock;

std::atomic<int> FrameSeqCounter{0};

QString ExeDir;
QString SettingsPath;
QString FirmwareDir;

nlohmann::ordered_json SettingsJson;

Word SelectedModelType = 0;
bool DemoMode = false;


std::unique_ptr<Tksm> DeviceList;

QString VersionText;

int CurrentDeviceIndex = 0;

std::atomic<bool> Communicating{false};

tag_ReadBackStatus ReadBackStatus;

std::vector<tag_KSM_Info> DeviceInfoList;

std::atomic<Word> PackageDataLen{DefaultTransferLen};
std::atomic<Word> SendUnitLen{DefaultTransferLen};

bool DeviceMismatch = false;
bool ReadBackHold = false;
