#include "model/globals.h"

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

TColor ThemeTextColor = 0;
TColor ThemeGradientStart = 0;
TColor ThemeGradientStop = 0;
TColor ThemeCaptionStart = 0;
TColor ThemeCaptionStop = 0;
TColor ThemePanelColor = 0;
TColor ThemePanelFlatColor = 0;
TColor ThemeSelectedStart = 0;
TColor ThemeButtonSelectStart = 0;
TColor ThemeButtonSelectStop = 0;
TColor ThemeSelectedStop = 0;
TColor ThemeFlatColor = 0;
TColor ThemeAccentColor = 0;
TColor ThemeEditColor = 0;
TColor ThemeFrameColor = 0;
TColor ThemeDisabledColor = 0;
TColor ThemeGridSelectColor = 0;
TColor ThemeButtonColor = 0;
TColor ThemeToolbarStart = 0;
TColor ThemeToolbarStop = 0;
TColor ThemeCanvasColor = 0;
TColor ThemeInfoTextColor = 0;
Byte ThemeFrameStyle = 0;
Byte ThemeFrameHotStyle = 0;
bool ThemeFrameVisible = false;

// The timing settings start at their defaults rather than zero: the link
// settings object is made before the first theme switch and copies the reply
// time-out, and a time-out of zero would fail every exchange at once.
std::atomic<Word> FrameWaitTimeout{TimingDefaults::FrameWaitTimeout};
std::atomic<Word> McuRebootWait{TimingDefaults::McuRebootWait};
std::atomic<Word> RebootReplyTimeout{TimingDefaults::RebootReplyTimeout};
std::atomic<Word> TxcRebootWait{TimingDefaults::TxcRebootWait};
std::atomic<int> IdlePollCount{TimingDefaults::IdlePollCount};
std::atomic<int> IdlePollInterval{TimingDefaults::IdlePollInterval};
std::atomic<int> IdlePollIntervalSpecial{TimingDefaults::IdlePollIntervalSpecial};
std::atomic<int> ParamSetInterval{TimingDefaults::ParamSetInterval};
std::atomic<int> FrameInterval{TimingDefaults::FrameInterval};
bool TimingDefaultsSet = false;

void ApplyTimingDefaults()
{
    if (TimingDefaultsSet)
        return;
    FrameWaitTimeout = TimingDefaults::FrameWaitTimeout;
    McuRebootWait = TimingDefaults::McuRebootWait;
    RebootReplyTimeout = TimingDefaults::RebootReplyTimeout;
    TxcRebootWait = TimingDefaults::TxcRebootWait;
    IdlePollCount = TimingDefaults::IdlePollCount;
    IdlePollInterval = TimingDefaults::IdlePollInterval;
    IdlePollIntervalSpecial = TimingDefaults::IdlePollIntervalSpecial;
    ParamSetInterval = TimingDefaults::ParamSetInterval;
    FrameInterval = TimingDefaults::FrameInterval;
    TimingDefaultsSet = true;
}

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
