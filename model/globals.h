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
// code table (translation layer), the theme palette (model/theme_palette.h),
// the timing settings (model/timing.h), the firmware package record
// (firmware files) and the link settings object (link layer).

#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/types.h"

#include <QMutex>
#include <QStringList>

// The declaration alone: the full JSON header is heavy, and only the readers
// and writers of the settings document need it (model/json_values.h).
#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <memory>
#include <vector>

class Tksm;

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
