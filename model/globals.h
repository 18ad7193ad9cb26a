#pragma once

// Process-wide state shared by the windows, the worker thread and the jobs.
//
// The user-interface thread writes everything here except FrameSeqCounter and
// Communicating, which the worker thread writes. Whatever both threads touch
// is atomic (flags, counters, timing and transfer sizes) or guarded by
// LinkLock; the rest is used on the user-interface thread only.
//
// Not here, because other modules own them: the capability record and the
// catalogue document (model catalogue), the demo-model list, the language
// code table (translation layer), the firmware package record (firmware
// files) and the link settings object (link layer).

#include "model/types.h"

#include <QMutex>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <vector>

class Tksm;

// Defaults of the nine timing settings. Tests shorten the settings below;
// nothing in the product changes them after the first theme switch.
namespace TimingDefaults {
inline constexpr Word FrameWaitTimeout = 1500;   // ms, reply time-out of one exchange
inline constexpr Word McuRebootWait = 30000;     // ms, after rebooting at the end of an MCU update
inline constexpr Word RebootReplyTimeout = 3600; // ms, reply time-out of that reboot command
inline constexpr Word TxcRebootWait = 8000;      // ms, after rebooting a sending card
inline constexpr int IdlePollCount = 10;         // idle polls before a job gives up
inline constexpr int IdlePollInterval = 200;     // ms
inline constexpr int IdlePollIntervalSpecial = 800; // ms, after long device operations
inline constexpr int ParamSetInterval = 800;     // ms, delay of real-time edits
inline constexpr int FrameInterval = 50;         // ms, pause after each command
} // namespace TimingDefaults

inline constexpr Word DefaultTransferLen = 512; // PackageDataLen and SendUnitLen at start

extern tag_SysParameter SystemSettings;

// Link arbitration: the abort request that a waiting user-interface thread
// raises for the background read-back, and the re-entry guard of the wait.
extern std::atomic<bool> LinkAbortRequest;
extern std::atomic<bool> LinkArbitrationBusy;

extern QStringList SerialPortNames;
extern Ttag_adapterInfos WiredAdapters;
extern Ttag_adapterInfos WirelessAdapters;

// Guards opening and closing of the link.
extern QMutex LinkLock;

// Last frame sequence number, cycling 1 to 127; written by the worker thread.
extern std::atomic<int> FrameSeqCounter;

extern QString ExeDir;
extern QString SettingsPath;
extern QString FirmwareDir;

// The settings document read at start and written at exit (null until read).
extern nlohmann::ordered_json SettingsJson;

extern Word SelectedModelType; // model type of the loaded capability record
extern bool DemoMode;

// Theme colours (0x00BBGGRR) and frame styles, set by the theme switch.
extern TColor ThemeTextColor;
extern TColor ThemeGradientStart;
extern TColor ThemeGradientStop;
extern TColor ThemeCaptionStart;
extern TColor ThemeCaptionStop;
extern TColor ThemePanelColor;
extern TColor ThemePanelFlatColor;
extern TColor ThemeSelectedStart;
extern TColor ThemeButtonSelectStart;
extern TColor ThemeButtonSelectStop;
extern TColor ThemeSelectedStop;
extern TColor ThemeFlatColor;
extern TColor ThemeAccentColor;
extern TColor ThemeEditColor;
extern TColor ThemeFrameColor;
extern TColor ThemeDisabledColor;
extern TColor ThemeGridSelectColor;
extern TColor ThemeButtonColor;
extern TColor ThemeToolbarStart;
extern TColor ThemeToolbarStop;
extern TColor ThemeCanvasColor;
extern TColor ThemeInfoTextColor;
extern Byte ThemeFrameStyle;
extern Byte ThemeFrameHotStyle;
extern bool ThemeFrameVisible;

// Timing settings; the worker thread reads them while a job runs.
extern std::atomic<Word> FrameWaitTimeout;
extern std::atomic<Word> McuRebootWait;
extern std::atomic<Word> RebootReplyTimeout;
extern std::atomic<Word> TxcRebootWait;
extern std::atomic<int> IdlePollCount;
extern std::atomic<int> IdlePollInterval;
extern std::atomic<int> IdlePollIntervalSpecial;
extern std::atomic<int> ParamSetInterval;
extern std::atomic<int> FrameInterval;
extern bool TimingDefaultsSet;

// Gives the nine timing settings their defaults, once per run: later calls
// change nothing, so settings a caller has set since stay in force.
void ApplyTimingDefaults();

// The device list; created by the settings reader, freed at shut-down.
extern std::unique_ptr<Tksm> DeviceList;

extern QString VersionText;

// The device the pages show, in DeviceList and DeviceInfoList.
extern int CurrentDeviceIndex;

// A device job is running; written by the worker thread.
extern std::atomic<bool> Communicating;

extern tag_ReadBackStatus ReadBackStatus;

// Per-device information, parallel to DeviceList.
extern std::vector<tag_KSM_Info> DeviceInfoList;

// Transfer sizes of the current model, read by the worker thread.
extern std::atomic<Word> PackageDataLen; // flash and RAM block size
extern std::atomic<Word> SendUnitLen;    // bytes per transport write

// A reply named an address that no device of the list has.
extern bool DeviceMismatch;

// Holds back the one-off read-backs that windows start by timer (the USB file
// list's first read). Nothing sets it yet; the timers test it so that a
// future pause of background traffic reaches them too. User-interface thread
// only.
extern bool ReadBackHold;
