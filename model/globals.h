#pragma once

// Process-wide state of the windows and the session.
//
// Everything here is used on the user-interface thread only: the worker
// thread gets what it needs through the request a window builds and the
// view of the capability record and device information (model/job_view.h).
//
// Not here, because other modules own them: the capability record and the
// catalogue document (model catalogue), the demo-model list, the language
// code table (translation layer), the theme palette (model/theme_palette.h),
// the timing settings (model/timing.h), the firmware package record
// (firmware files), the link settings object and the state the link's users
// share across threads, the link lock, abort flag, frame numbering, busy
// flag and transfer sizes among it (link layer, link/link_shared.h). Nor what
// the session holds (model/session.h): the device list, the device
// information, the current device, the mismatch flag and the read-back
// request.

#include "model/theme_palette.h"
#include "model/timing.h"
#include "model/types.h"

#include <QStringList>

// The declaration alone: the full JSON header is heavy, and only the readers
// and writers of the settings document need it (model/json_values.h).
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <vector>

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


extern QString VersionText;
