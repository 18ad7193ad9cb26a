#pragma once

// Process-wide state of the windows and the session.
//
// Everything here is used on the user-interface thread only: the worker
// thread gets what it needs through the request a window builds and the
// view of the capability record and device information (model/job_view.h).
//
// Not here: the capability record in force and the demo-model list, which
// are the session's (model/session.h). Nor, because other modules own them:
// the catalogue document (model catalogue), the language code table
// (translation layer), the theme palette (model/theme_palette.h), the timing
// settings (model/timing.h), the firmware package record
// (firmware files), the link settings object and the state the link's users
// share across threads, the link lock, abort flag, frame numbering, busy
// flag and transfer sizes among it (link layer, link/link_shared.h).

#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/types.h"

#include <QStringList>

// The declaration alone: the full JSON header is heavy, and only the readers
// and writers of the settings document need it (model/json_values.h).
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

class Tksm;

extern tag_SysParameter SystemSettings;

extern QStringList SerialPortNames;
extern Ttag_adapterInfos WiredAdapters;
extern Ttag_adapterInfos WirelessAdapters;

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

extern tag_ReadBackStatus ReadBackStatus;

// Per-device information, parallel to DeviceList.
extern std::vector<tag_KSM_Info> DeviceInfoList;

// A reply named an address that no device of the list has.
extern bool DeviceMismatch;
